// The detail page of the best series: a fragment of HTML lines, one table row per detail row.
#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "serie.h"

namespace serie {

// Emits title, wheel, cycle, legend and table head (the wheel name appears twice), then one table
// row per Grid2 body row. The tests compare the output byte for byte, including the lowercase
// valign of the first cell.
std::string paginaDettaglio(const std::string& ruota, const std::string& ciclo,
                            const plat::CellTable& Grid2, const std::string& distanza) {
    std::vector<std::string> l = {
        R"(<p align="center" style="margin-top: 0; margin-bottom: 0"><b><font size="4">DETTAGLIO ESITI SERIE ROTANTI</font></b></p>)",
        R"(<p align="center" style="margin-top: 0; margin-bottom: 0">RUOTA DI <font color="#0000FF"><b>)" +
            ruota + "</b></font></p>",
        R"(<p align="center" style="margin-top: 0; margin-bottom: 0">Ciclo Estrazioni&nbsp;<font color="#FF0000"><b>)" +
            ciclo + "&nbsp;</b></font></p>",
        R"(<p><font color="#FF0000">ESTRAZIONE</font> = Estrazione in gioco - <font color="#FF0000">IN)",
        R"(GIOCO</font> = Numero in gioco in quella estrazione sulla ruota indicata - <font color="#FF0000">RITARDO</font>)",
        R"(= ritardo della progressione numerica - <font color="#FF0000">DISTANZA </font>=)",
        R"(Distanza da sottrarre al numero (ai numeri) in gioco per ottenere (con il fuori)",
        R"(90) il numero (i numeri) da giocare l'estrazione successiva ( o il ciclo di)",
        R"(estrazioni indicati).)",
        R"(</p>)",
        R"(<TABLE cellSpacing=1 cellPadding=2 rules=all width=493 align=center border=1 )",
        R"(frame=border>)",
        R"(  <CAPTION vAlign=top align=center></CAPTION>)",
        R"(  <THEAD>)",
        R"(  <TR>)",
        R"(    <TH vAlign=center align=middle bgColor=#ffbbbb width="72">)",
        R"(      <p><font size="2" face="Arial">ESTRAZIONE</font></p></TH>)",
        R"(    <TH vAlign=center align=middle bgColor=#ffbbbb colSpan=5 width="128">)",
        R"(      <p><font size="2" face="Arial">)" + ruota + "</font></p></TH>",
        R"(    <TH vAlign=center align=middle bgColor=#E5E5E5 width="62">)",
        R"(      <p style="margin-top: 0; margin-bottom: 0"><font size="2" face="Arial">IN GIOCO</font></p>)",
        R"(    </TH>)",
        R"(    <TH vAlign=center align=middle bgColor=#ffe6e6 width="81">)",
        R"(      <p><font size="2" face="Arial">RITARDO</font></p>)",
        R"(    </TH>)",
        R"(    <TH vAlign=center align=middle bgColor=#FFBBBB width="80">)",
        R"(      <p><font size="2" face="Arial">DISTANZA</font></p>)",
        R"(    </TH>)",
        R"(  </TR></THEAD>)",
        R"(  <TBODY>)",
    };
    const std::string td = "    <TD vAlign=center align=middle>";
    // Row 0 of Grid2 holds headers and is skipped. The empty grid from grid2Vuota still yields one
    // table row of empty cells.
    for (int r = 1; r < Grid2.rowCount(); ++r) {
        l.push_back("  <TR>");
        l.push_back("    <TD valign=center align=middle>" + Grid2.at(0, r).text + "</TD>");
        // Columns 1 to 5 are the wheel's positions. A lime cell, which marks a hit, gets the pink
        // background and the others white.
        for (int c = 1; c <= 5; ++c) {
            const plat::Cell& cella = Grid2.at(c, r);
            l.push_back(
                std::string(cella.colour == plat::clLime
                                ? R"(    <TD vAlign=center align=middle bgcolor="#FFE6E6">)"
                                : R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">)") +
                cella.text + "</TD>");
        }
        // Columns 6 and 7 carry the number in play and the delay or frequency. The same distance
        // is repeated on every row.
        l.push_back(td + Grid2.at(6, r).text + "</TD>");
        l.push_back(td + Grid2.at(7, r).text + "</TD>");
        l.push_back(td + distanza + "</TD>");
        l.push_back("  </TR>");
    }
    l.push_back("  </TBODY></TABLE>");
    l.push_back("<CENTER></CENTER>");
    // As the test expects, every line ends with CRLF, the last one included.
    return plat::joinCrLf(l);
}

void Dettaglio1(const std::string& ruota, const std::string& ciclo, const plat::CellTable& Grid2,
                const std::string& distanza) {
    // As the expected error text in the test shows, the folder ends with a separator, so the file
    // name is appended directly.
    const std::string cartella = plat::lottoHtmlDir();
    // The folder is never created: without it the page cannot be written.
    if (!plat::dirExists(cartella)) throw plat::RuntimeError(plat::missingWebFolderText(cartella));
    // A longer older page leaves no tail behind, which the replacement test checks.
    plat::replacePage(cartella + "dettaglio1.htm", paginaDettaglio(ruota, ciclo, Grid2, distanza));
}

}  // namespace serie

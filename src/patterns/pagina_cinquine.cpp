/*
 * Builds the lines of the quintet detail page from a Risultato. The page shows the forecast
 * quintet, the totals of earlier outcomes, and then one block for each occurrence row, with its
 * draw number, date, wheels and outcomes. Html joins the lines with CRLF and replaces the page
 * file in the given folder.
 */
#include "pagina_cinquine.h"

#include <algorithm>

#include "file_set.h"
#include "files.h"
#include "text.h"

namespace schemi {

namespace {

const std::string PJ = R"(<p ALIGN="justify" style="margin-top: 0; margin-bottom: 0">)";
const std::string RED =
    R"(<p ALIGN="justify" style="margin-top: 0; margin-bottom: 0"><font size="2" face="Arial" color="#0000FF"><font color="#FF0000"> )";
const std::string HR =
    R"(<table border="0" cellPadding="0" cellSpacing="0" width="100%"><tr><td><hr SIZE="1"></td></tr></table>)";
const std::string BLU = R"(<font color="#0000FF">)";

}  // namespace

std::vector<std::string> righePaginaCinquine(const Risultato& r) {
    std::vector<std::string> l;
    std::string cinquina;
    // The quintet is r.cinquina plus multiples of 18. For example, 3 gives "3.21.39.57.75".
    for (int j = 0; j < 5; ++j) {
        if (j) cinquina += '.';
        cinquina += plat::intToStr(r.cinquina + 18 * j);
    }
    l.push_back(R"(<font size="2" face="Arial" color="#0000FF">)");
    l.push_back(PJ + "Previsione&nbsp;");
    l.push_back(PJ + "Cinquina: " + cinquina);
    l.push_back(HR);
    l.push_back(PJ + "Riepilogo Esiti precedenti:");
    l.push_back(
        R"(<p ALIGN="justify" style="margin-top: 0; margin-bottom: 0" >Previsioni positive: )" +
        BLU + r.totale(0) + "</font>");
    l.push_back(" - negative: " + BLU + r.totale(1) + "</font></p>");
    l.push_back("Ambate: " + BLU + r.totale(2) + "</font>");
    l.push_back(" - ambi: " + BLU + r.totale(3) + "</font>");
    l.push_back(" - terni: " + BLU + r.totale(4) + "</font>");
    l.push_back(" - quaterne: " + BLU + r.totale(5) + "</font>");
    l.push_back(" - cinquine: " + BLU + r.totale(6) + "</font>");
    l.push_back(HR);
    // Rows are 1-based and capped both by the rows held in righe and by RowCount - 1. Row n reads
    // righe[n - 1].
    const int righe = std::min(static_cast<int>(r.righe.size()), r.RowCount - 1);
    for (int row = 1; row <= righe; ++row) {
        const RigaEsito& re = r.righe[static_cast<std::size_t>(row - 1)];
        // Only a row marked propria opens a block. The rows after it are printed as that block's
        // further outcomes.
        if (!re.propria) continue;
        const Occorrenza& o = r.occorrenze.at(static_cast<std::size_t>(re.occorrenza));
        l.push_back(PJ + R"(<font SIZE="2" face="Arial" color="#FF0000">Estr.n°: )" +
                    r.archivio->estDati(1, o[1]));
        l.push_back(" del " + r.archivio->estDati(2, o[1]) + "</font></p>");
        l.push_back(PJ + R"(<font size="2" face="Arial" color="#0000FF">Ruote)");
        l.push_back(std::string("di: ") + arch::RuotaS[o[2]] + " e " + arch::RuotaS[o[4]]);
        // The "Esito" heading appears only when column 4 of the row has text.
        if (const std::string esito = r.Cells(4, row); !esito.empty()) {
            l.push_back(PJ + "Esito");
            l.push_back(RED + esito + "</font></p>");
        }
        // Prints the following rows until the next row marked propria, or until the last row is
        // reached.
        for (int c = row + 1; c <= righe && !r.righe[static_cast<std::size_t>(c - 1)].propria; ++c)
            l.push_back(RED + r.Cells(4, c) + "</font></p>");
        l.push_back(HR);
    }
    return l;
}

void Html(const Risultato& r, const std::string& folder) {
    plat::replacePage(folder + kPaginaCinquine, plat::joinCrLf(righePaginaCinquine(r)));
}

}  // namespace schemi

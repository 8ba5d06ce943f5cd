// The detail page, byte for byte, for a small archive worked out by hand, and its writing into
// the web-page folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "errors.h"
#include "files.h"
#include "serie.h"
#include "serie_test_util.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;

// The streak of the number 10 with step 20 over two draws (see the search tests).
serie::Esito esitoDueEstrazioni() {
    // Built once and shared by every test: two draws on wheel 1, the first holding 30 and the
    // second 10, each in position 1.
    static serietest::Piccolo p = [] {
        serietest::Piccolo x;
        x.aggiungi(23, 12, 2008, {{1, {30, 85, 86, 87, 88}}}, 149)
            .aggiungi(27, 12, 2008, {{1, {10, 50, 60, 70, 80}}}, 150);
        return x;
    }();
    static const arch::GiorniEstrazione g = serietest::martediGiovediSabato();
    serie::Serie s(p.archivio(), g);
    s.SelezioneEstrazioni(serietest::mesi({}));
    // A one-number frequency search from draw 2, with cycles of one draw, on wheel 1.
    return s.Calcola(serie::Ricerca::CalcolaFreq1, 2, 1, 1);
}

// The head expected for wheel "Bari" and cycle "1". It must match paginaDettaglio's literal lines
// character for character.
const char* const kTesta[] = {
    R"(<p align="center" style="margin-top: 0; margin-bottom: 0"><b><font size="4">DETTAGLIO ESITI SERIE ROTANTI</font></b></p>)",
    R"(<p align="center" style="margin-top: 0; margin-bottom: 0">RUOTA DI <font color="#0000FF"><b>Bari</b></font></p>)",
    R"(<p align="center" style="margin-top: 0; margin-bottom: 0">Ciclo Estrazioni&nbsp;<font color="#FF0000"><b>1&nbsp;</b></font></p>)",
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
    R"(      <p><font size="2" face="Arial">Bari</font></p></TH>)",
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

// Grid2 order puts 23/12 before 27/12. Only position 1 is a hit, N. reads 30 then 10, Fr. reads
// cycle+1 as 2 then 1, and every row repeats the distance -20.
const char* const kRighe[] = {
    R"(  <TR>)",
    R"(    <TD valign=center align=middle>23/12/2008</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFE6E6">30</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">85</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">86</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">87</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">88</TD>)",
    R"(    <TD vAlign=center align=middle>30</TD>)",
    R"(    <TD vAlign=center align=middle>2</TD>)",
    R"(    <TD vAlign=center align=middle>-20</TD>)",
    R"(  </TR>)",
    R"(  <TR>)",
    R"(    <TD valign=center align=middle>27/12/2008</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFE6E6">10</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">50</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">60</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">70</TD>)",
    R"(    <TD vAlign=center align=middle bgcolor="#FFFFFF">80</TD>)",
    R"(    <TD vAlign=center align=middle>10</TD>)",
    R"(    <TD vAlign=center align=middle>1</TD>)",
    R"(    <TD vAlign=center align=middle>-20</TD>)",
    R"(  </TR>)",
    R"(  </TBODY></TABLE>)",
    R"(<CENTER></CENTER>)",
};

// Every line ends with CRLF, the last one included.
std::string attesa() {
    std::string s;
    for (const char* l : kTesta) s += std::string(l) + "\r\n";
    for (const char* l : kRighe) s += std::string(l) + "\r\n";
    return s;
}

TEST(PaginaDettaglio, RigaPerRiga) {
    const serie::Esito e = esitoDueEstrazioni();
    // Stops at once if the distance differs, since the page would then fail for that reason alone.
    ASSERT_EQ(e.Grid1.at(6, 1).text, "-20");
    EXPECT_EQ(serie::paginaDettaglio("Bari", "1", e.Grid2, e.Grid1.at(6, 1).text), attesa());
}

TEST(PaginaDettaglio, GrigliaVuotaSenzaRighe) {
    // After "11 ruote" the detail grid holds one empty row: one table row of empty cells.
    const std::string p = serie::paginaDettaglio("", "3", serie::grid2Vuota(), "");
    // The empty wheel name leaves the bold tags empty.
    EXPECT_NE(p.find("RUOTA DI <font color=\"#0000FF\"><b></b></font></p>\r\n"), std::string::npos);
    EXPECT_NE(p.find("  <TBODY>\r\n  <TR>\r\n    <TD valign=center align=middle></TD>\r\n"),
              std::string::npos);
    EXPECT_TRUE(p.ends_with("\r\n  </TR>\r\n  </TBODY></TABLE>\r\n<CENTER></CENTER>\r\n"));
}

// Points LOTTOHTML at a per-process temporary folder and restores the previous value, or unsets
// it, afterwards, so later tests see the environment unchanged.
class CartellaHtml : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps concurrent test processes from sharing the folder.
        dir_ = fs::temp_directory_path() / ("merolan_serie_html_" + std::to_string(::getpid()));
        // Removes leftovers, so each test starts without the folder and creates it only when
        // needed.
        fs::remove_all(dir_);
        const char* prima = std::getenv("LOTTOHTML");
        if (prima) prima_ = prima;
        ::setenv("LOTTOHTML", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (prima_)
            ::setenv("LOTTOHTML", prima_->c_str(), 1);
        else
            ::unsetenv("LOTTOHTML");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::optional<std::string> prima_;
};

TEST_F(CartellaHtml, ScriveOSostituisceLaPagina) {
    fs::create_directories(dir_);
    const fs::path pagina = dir_ / "dettaglio1.htm";
    // The old content is much longer than the new page, so a leftover tail would show up in the
    // comparison.
    plat::writeFileBytes(pagina.string(), "vecchia pagina, molto più lunga di quella nuova " +
                                              std::string(5000, 'x'));
    const serie::Esito e = esitoDueEstrazioni();
    // The distance is passed as text, just as the window takes it from the forecast grid.
    serie::Dettaglio1("Bari", "1", e.Grid2, "-20");
    EXPECT_EQ(plat::readFileBytes(pagina.string()), attesa());
}

TEST_F(CartellaHtml, SenzaCartellaNessunaPagina) {
    const serie::Esito e = esitoDueEstrazioni();
    try {
        serie::Dettaglio1("Bari", "1", e.Grid2, "-20");
        // Reached only if no exception was thrown.
        FAIL();
    } catch (const plat::RuntimeError& err) {
        // The folder looked for, and how to choose another, as every page writer says it.
        EXPECT_EQ(err.what(), plat::missingWebFolderText(dir_.string() + "/"));
        // The message must also show the folder path in quotes.
        EXPECT_NE(std::string(err.what()).find("\"" + dir_.string() + "\""), std::string::npos)
            << err.what();
    }
    // A failed write must not create the folder.
    EXPECT_FALSE(fs::exists(dir_));
}

}  // namespace

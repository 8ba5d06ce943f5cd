// The decade pages: their bytes for the three hand-made draws, the pink cells against the
// highlights of the sintetica grid on the real archive, and the writing into the folder.
#include "pagine_decine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archivi_di_prova.h"
#include "decine_test_util.h"
#include "errors.h"
#include "files.h"
#include "text.h"
#include "tsv_import.h"

namespace {

// Reads the expected page bytes stored under TESTDATA_DIR.
std::string atteso(const std::string& nome) {
    return plat::readFileBytes(std::string(TESTDATA_DIR) + "/" + nome);
}

TEST(PagineDecine, SinteticaPageOfTheThreeDraws) {
    auto a = decinetest::archivioTre();
    // Byte-for-byte comparison of the page for the grid of draw 3 over 5 draws.
    EXPECT_EQ(decine::Decinefin(decine::Griglia1(*a, 3, 5), *a), atteso("decinefin.htm"));
}

TEST(PagineDecine, AnaliticaPageOfBari) {
    auto a = decinetest::archivioTre();
    EXPECT_EQ(decine::Decinedet(decine::calcolaAnalitica(*a, 3, 5, 1), *a),
              atteso("decinedet1.htm"));
}

// The background colours of the nine count cells of each wheel row of "decinefin.htm".
std::vector<std::vector<std::string>> coloriConteggi(const std::string& pagina) {
    std::vector<std::vector<std::string>> righe;
    // The second search starts one past the first <tr>, so the heading row is skipped.
    std::size_t pos = pagina.find("<tr>", pagina.find("<tr>") + 1);  // after the headings
    while (pos != std::string::npos) {
        const std::size_t fine = pagina.find("</tr>", pos);
        std::vector<std::string> colori;
        // Collects each bgcolor in this row only. The bound c < fine stops at the row's end, and
        // npos is never less than fine.
        for (std::size_t c = pagina.find("bgcolor=\"", pos); c < fine;
             c = pagina.find("bgcolor=\"", c + 1))
            colori.push_back(pagina.substr(c + 9, 7));
        colori.erase(colori.begin());  // the wheel's name
        righe.push_back(colori);
        // Past the table's last row no <tr> remains, so pos becomes npos and the loop ends.
        pos = pagina.find("<tr>", fine);
    }
    return righe;
}

TEST(PagineDecine, PinkCellsAreTheHighlightedOnesTiesIncluded) {
    const arch::Archivio& a = arch::archivioReale();
    const std::string ultima = "<font color=\"#FF0000\">" + a.estDati(2, a.TotEst) + ".&nbsp;";
    int pari = 0;
    // Pairs of (last draw, draw count), from the whole archive down to early and short spans.
    for (auto [b, N] : {std::pair{a.TotEst, 5}, {a.TotEst, 13}, {3000, 90}, {5, 5}, {200, 7}}) {
        plat::CellTable g = decine::Griglia1(a, b, N);
        const std::string pagina = decine::Decinefin(g, a);
        auto colori = coloriConteggi(pagina);
        // One row per wheel: 11.
        ASSERT_EQ(colori.size(), 11u);
        for (int w = 1; w <= 11; ++w) {
            int gialle = 0;
            for (int k = 1; k <= 9; ++k) {
                const bool gialla = g.at(k, w).colour == plat::clYellow;
                gialle += gialla;
                EXPECT_EQ(colori[w - 1][k - 1], gialla ? "#FFBBBB" : "#FFFFFF")
                    << b << " " << N << " " << w << " " << k;
            }
            // Counts wheel rows with more than one yellow cell, meaning tied highest frequencies.
            pari += gialle > 1;
        }
        // Whatever the window shows, the page states 13 draws and the archive's last date.
        EXPECT_NE(pagina.find("Estrazioni esaminate <font color=\"#FF0000\"><b>13</b>"),
                  std::string::npos);
        EXPECT_NE(pagina.find(ultima), std::string::npos);
    }
    EXPECT_GT(pari, 0);  // the cases hold ties
}

TEST(PagineDecine, WritersReplaceThePageAndNeverMakeTheFolder) {
    testsupport::CartellaTemporanea dir;
    const std::string MyDir = dir.str() + "/";
    auto a = decinetest::archivioTre();
    // A much longer file is put there first, so that an exact match proves the page replaces the
    // old content instead of overwriting only its start.
    plat::writeFileBytes(MyDir + "decinefin.htm", std::string(100000, 'x'));
    decine::Scrivedecinefin(MyDir, decine::Griglia1(*a, 3, 5), *a);
    EXPECT_EQ(plat::readFileBytes(MyDir + "decinefin.htm"), atteso("decinefin.htm"));
    decine::Analitica an = decine::calcolaAnalitica(*a, 3, 5, 11);
    decine::Scrivedecinedet1(MyDir, 11, an, *a);
    EXPECT_EQ(plat::readFileBytes(MyDir + "decinedet11.htm"), decine::Decinedet(an, *a));

    // A subfolder that does not exist, used for both writers.
    const std::string manca = MyDir + "manca/";
    try {
        decine::Scrivedecinefin(manca, decine::Griglia1(*a, 3, 5), *a);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        // The folder looked for, and how to choose another, as every page writer says it.
        EXPECT_EQ(e.what(), plat::missingWebFolderText(manca));
        EXPECT_NE(std::string(e.what()).find("\"" + MyDir + "manca\""), std::string::npos)
            << e.what();
    }
    try {
        decine::Scrivedecinedet1(manca, 1, an, *a);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.what(), plat::missingWebFolderText(manca));
    }
    // Neither failed write created the folder.
    EXPECT_FALSE(std::filesystem::exists(manca));
}

TEST(PagineDecine, ElevenAnaliticaPagesAndNoLinkToTheLast) {
    testsupport::CartellaTemporanea dir;
    const std::string MyDir = dir.str() + "/";
    const arch::Archivio& a = arch::archivioReale();
    // Uses the draws up to TotEst − 3, 20 of them; the view returned must be wheel 11's.
    decine::Analitica ultima = decine::ScriviPagineAnalitica(MyDir, a, a.TotEst - 3, 20);
    EXPECT_EQ(ultima.Ruota, 11);
    for (int w = 1; w <= 11; ++w) {
        const std::string pagina = plat::readFileBytes(MyDir + decine::nomeDecinedet(w));
        EXPECT_EQ(pagina, decine::Decinedet(decine::calcolaAnalitica(a, a.TotEst - 3, 20, w), a));
        // No page links to the eleventh wheel's page.
        EXPECT_EQ(pagina.find("decinedet11.htm"), std::string::npos) << w;
        EXPECT_NE(pagina.find("<b>" + std::string(arch::RuotaC[w]) + "</b>"), std::string::npos);
    }
}

TEST(PagineDecine, AFailedPageKeepsThePagesWrittenBefore) {
    testsupport::CartellaTemporanea dir;
    const std::string MyDir = dir.str() + "/";
    // A directory with page 5's name makes the fifth write fail.
    std::filesystem::create_directory(MyDir + "decinedet5.htm");  // cannot be replaced
    auto a = decinetest::archivioTre();
    EXPECT_THROW(decine::ScriviPagineAnalitica(MyDir, *a, 3, 5), plat::RuntimeError);
    // Pages 1–4 were written before the failure and stay.
    for (int w = 1; w <= 4; ++w) EXPECT_TRUE(plat::fileExists(MyDir + decine::nomeDecinedet(w)));
    // The loop stopped at wheel 5, so pages 6–11 were never written.
    for (int w = 6; w <= 11; ++w)
        EXPECT_FALSE(std::filesystem::exists(MyDir + decine::nomeDecinedet(w))) << w;
}

}  // namespace

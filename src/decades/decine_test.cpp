// The sintetica and analitica views: counts, highlights with their ties, presences, delays and
// totals on small archives worked out by hand, the range at the start of a short archive, and the
// views against the plain loops on the real archive.
#include "decine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "decine_letterale.h"
#include "decine_test_util.h"
#include "errors.h"
#include "tsv_import.h"

namespace {

using decinetest::archivioTre;

// The expected row of one wheel in the sintetica: nine decade counts and which ones are yellow. A
// short initializer leaves the rest at 0 and false, so {true} means only the first decade is
// yellow.
struct RigaAttesa {
    int w;
    std::array<int, 9> conta;
    std::array<bool, 9> gialla;
};

// Column 0 must hold the wheel's name, and columns 1..9 the count text with yellow or white as
// expected.
void controllaRiga(const plat::CellTable& g, const RigaAttesa& r, const std::string& dove) {
    EXPECT_EQ(g.at(0, r.w).text, arch::RuotaC[r.w]) << dove;
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(g.at(k, r.w).text, std::to_string(r.conta[k - 1])) << dove << " k " << k;
        EXPECT_EQ(g.at(k, r.w).colour, r.gialla[k - 1] ? plat::clYellow : plat::clWhite)
            << dove << " k " << k;
    }
}

// A wheel with no numbers ties all nine decades at 0, and every tie for the highest count is
// yellow.
constexpr std::array<bool, 9> kTutte{true, true, true, true, true, true, true, true, true};

TEST(Sintetica, CountsAndHighlightsOfTheThreeDraws) {
    auto a = archivioTre();
    // Draw 3 and five draws back, though only three exist: the range stops at draw 1.
    plat::CellTable g = decine::Griglia1(*a, 3, 5);
    ASSERT_EQ(g.cols, 10);
    // Ten columns (name plus 9 decades) and 12 rows (headings plus 11 wheels).
    ASSERT_EQ(g.rowCount(), 12);
    const char* intest[] = {"",      "1-10",  "11-20", "21-30", "31-40",
                            "41-50", "51-60", "61-70", "71-80", "81-90"};
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(g.at(k, 0).text, intest[k]);
    // Bari: 1..5 and 10 in the first decade; Cagliari ties five decades at 2; the wheels
    // without draws are all 0 and all yellow.
    controllaRiga(g, {1, {6, 4, 1, 0, 2, 0, 0, 0, 2}, {true}}, "Bari");
    // Cagliari's 5 15 25 35 45 and 1 11 21 31 41 put 2 in each of the first five decades, so all
    // five share the yellow.
    controllaRiga(g,
                  {2,
                   {2, 2, 2, 2, 2, 0, 0, 0, 0},
                   {true, true, true, true, true, false, false, false, false}},
                  "Cagliari");
    for (int w = 3; w <= 11; ++w) controllaRiga(g, {w, {}, kTutte}, arch::RuotaC[w]);
}

TEST(Sintetica, ExaminedRangeNeverReachesBeforeDrawOne) {
    auto a = archivioTre();
    struct Caso {
        int b, N;
        std::array<int, 9> bari;
        std::array<bool, 9> gialla;
    };
    // The range is draws b - N + 1 .. b, cut at 1. With b 3 and N 1, only draw 3 (10 20 30 45 46)
    // gives 1,1,1,0,2, and only the fifth decade is yellow. With N 2, draws 2 and 3 give 4 in the
    // second decade. With b 2 and N 5, draws 1 and 2 give 5,3,...,2. With N 12000 the result
    // equals N 3.
    const Caso casi[] = {
        {3, 1, {1, 1, 1, 0, 2, 0, 0, 0, 0}, {false, false, false, false, true}},
        {3, 2, {1, 4, 1, 0, 2, 0, 0, 0, 2}, {false, true}},
        {2, 5, {5, 3, 0, 0, 0, 0, 0, 0, 2}, {true}},
        {1, 90, {5, 0, 0, 0, 0, 0, 0, 0, 0}, {true}},
        {3, 3, {6, 4, 1, 0, 2, 0, 0, 0, 2}, {true}},
        {3, 12000, {6, 4, 1, 0, 2, 0, 0, 0, 2}, {true}},
        {3, 0, {}, kTutte},  // a count typed by hand: nothing examined
        {3, -7, {}, kTutte},
    };
    for (const Caso& c : casi) {
        const std::string dove = "b " + std::to_string(c.b) + " N " + std::to_string(c.N);
        plat::CellTable g = decine::Griglia1(*a, c.b, c.N);
        controllaRiga(g, {1, c.bari, c.gialla}, dove);
        // The first draw of the range agrees with the plain loops for every case, including N of
        // zero or below.
        EXPECT_EQ(decine::esaminate(*a, c.b, c.N).primo, letterale::primaEsaminata(c.b, c.N))
            << dove;
    }
}

TEST(Sintetica, EmptyArchiveCountsNothingAndADrawOutsideIsRefused) {
    arch::Archivio vuoto;
    // Draw 0 is accepted on an empty archive, and every wheel counts nothing.
    plat::CellTable g = decine::Griglia1(vuoto, 0, 5);
    for (int w = 1; w <= 11; ++w) controllaRiga(g, {w, {}, kTutte}, "vuoto");
    EXPECT_EQ(decine::esaminate(vuoto, 0, 5).quante(), 0);

    auto a = archivioTre();
    // Draw -1 and draw 4, past TotEst 3, are both refused with a range-check error.
    for (int b : {-1, 4}) {
        try {
            decine::Griglia1(*a, b, 5);
            ADD_FAILURE() << b;
        } catch (const plat::RuntimeError& e) {
            EXPECT_STREQ(e.what(), plat::msg::RangeCheck);
        }
    }
}

TEST(Sintetica, FiveDrawsOfAWheelDrawnEachTimeSumToTwentyFive) {
    const arch::Archivio& a = arch::archivioReale();
    plat::CellTable g = decine::Griglia1(a, a.TotEst, 5);
    for (int w = 1; w <= 11; ++w) {
        int somma = 0;
        for (int k = 1; k <= 9; ++k) somma += std::stoi(g.at(k, w).text);
        // Five numbers a draw over five draws gives 25, as long as the wheel was drawn each time.
        EXPECT_EQ(somma, 25) << w;
    }
    // In the first draws Cagliari and Genova were not drawn.
    plat::CellTable primi = decine::Griglia1(a, 5, 5);
    // Draws 1..5: both wheels' rows are all zero and all yellow.
    for (int w : {2, 4}) controllaRiga(primi, {w, {}, kTutte}, arch::RuotaC[w]);
}

TEST(Analitica, BariOfTheThreeDrawsByHand) {
    auto a = archivioTre();
    decine::Analitica an = decine::calcolaAnalitica(*a, 3, 5, 1);
    plat::CellTable g = decine::Griglia2(*a, an);
    // 92 columns: the date, the numbers 1..90, then the drawn numbers. Rows are headings,
    // presences, delays, then one per draw, newest first.
    ASSERT_EQ(g.cols, 92);
    ASSERT_EQ(g.rowCount(), 6);  // the range starts at draw 1: three draw rows
    EXPECT_EQ(g.at(0, 0).text, "Estrazione");
    EXPECT_EQ(g.at(1, 0).text, "1");
    EXPECT_EQ(g.at(90, 0).text, "90");
    EXPECT_EQ(g.at(91, 0).text, "Estratti");
    EXPECT_EQ(g.at(0, 1).text, "Presenze");
    EXPECT_EQ(g.at(0, 2).text, "Ritardo");
    const char* date[] = {" 5/ 1/2024", " 4/ 1/2024", " 2/ 1/2024"};
    const char* estratti[] = {" 10 20 30 45 46", " 11 12 13 81 90", "  1  2  3  4  5"};
    const std::vector<int> numeri[] = {{10, 20, 30, 45, 46}, {11, 12, 13, 81, 90}, {1, 2, 3, 4, 5}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.at(0, r + 3).text, date[r]);
        EXPECT_EQ(g.at(91, r + 3).text, estratti[r]);
        for (int n = 1; n <= 90; ++n) {
            bool x = std::find(numeri[r].begin(), numeri[r].end(), n) != numeri[r].end();
            EXPECT_EQ(g.at(n, r + 3).text, x ? "X" : "") << r << " " << n;
        }
    }
    // Delay: the chosen draw's numbers none, the older ones 1 and 2, the others the three rows.
    struct Numero {
        int n;
        const char* presenza;
        const char* ritardo;
    };
    // A delay of 0 and a presence count of 0 both print as empty text.
    const Numero attesi[] = {{10, "1", ""}, {46, "1", ""}, {11, "1", "1"}, {90, "1", "1"},
                             {1, "1", "2"}, {5, "1", "2"}, {6, "", "3"},   {89, "", "3"}};
    for (const Numero& x : attesi) {
        EXPECT_EQ(g.at(x.n, 1).text, x.presenza) << x.n;
        EXPECT_EQ(g.at(x.n, 2).text, x.ritardo) << x.n;
    }
    // Each total is padded to width 3 after "Totale".
    const char* totali[] = {"Totale   6", "Totale   4", "Totale   1", "Totale   0", "Totale   2",
                            "Totale   0", "Totale   0", "Totale   0", "Totale   2"};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(an.intestazioni[k], totali[k]);
    EXPECT_EQ(an.intestazioni[9], "Bari");
    // The presence and delay rows are yellow across all 92 columns; draw rows are white.
    for (int c = 0; c < 92; ++c) {
        EXPECT_EQ(g.at(c, 1).colour, plat::clYellow);
        EXPECT_EQ(g.at(c, 2).colour, plat::clYellow);
        EXPECT_EQ(g.at(c, 3).colour, plat::clWhite);
    }
}

TEST(Analitica, AWheelWithoutADrawKeepsItsDateAndARepeatCountsOnce) {
    // Cagliari is not drawn in draw 1; in draw 2 a damaged record holds 7 twice.
    auto a = decinetest::archivio({
        {2, 1, 2024, {{1, {1, 2, 3, 4, 5}}}},
        {4, 1, 2024, {{2, {7, 7, 25, 35, 45}}}},
    });
    decine::Analitica an = decine::calcolaAnalitica(*a, 2, 5, 2);
    plat::CellTable g = decine::Griglia2(*a, an);
    // Headings plus two draw rows.
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.at(0, 4).text, " 2/ 1/2024");
    // Draw 1 has no Cagliari numbers: its row keeps the date, shows zeros, and marks no number.
    EXPECT_EQ(g.at(91, 4).text, "  0  0  0  0  0");
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(g.at(n, 4).text, "") << n;
    EXPECT_EQ(g.at(7, 3).text, "X");
    // 7 appears twice in one record yet counts as one presence and adds one to the first decade.
    EXPECT_EQ(g.at(7, 1).text, "1");
    EXPECT_EQ(an.intestazioni[0], "Totale   1");
    EXPECT_EQ(g.at(1, 2).text, "2");  // a Bari number is no Cagliari number
}

TEST(Analitica, EmptyArchiveHasNoDrawRowsAndNoFigures) {
    arch::Archivio vuoto;
    decine::Analitica an = decine::calcolaAnalitica(vuoto, 0, 5, 11);
    plat::CellTable g = decine::Griglia2(vuoto, an);
    // Only the three heading rows, and no presence or delay.
    ASSERT_EQ(g.rowCount(), 3);
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(g.at(n, 1).text, "");
        EXPECT_EQ(g.at(n, 2).text, "");
    }
    EXPECT_EQ(an.intestazioni[9], "Nazionale");
    // Wheel 12 lies past the eleventh, Nazionale, and is refused.
    EXPECT_THROW(decine::calcolaAnalitica(vuoto, 0, 5, 12), plat::RuntimeError);
    // The grid is read cell by cell: outside it is a range error, never another draw.
    for (auto [col, row] : {std::pair{92, 1}, {-1, 1}, {1, 3}, {0, -1}})
        EXPECT_THROW(decine::cellaGriglia2(vuoto, an, col, row), plat::RuntimeError);
    std::vector<plat::Cell> riga;
    for (int row : {-1, 3})
        EXPECT_THROW(decine::rigaGriglia2(vuoto, an, row, riga), plat::RuntimeError);
}

TEST(Confronto, ViewsMatchThePlainLoopsOnTheRealArchive) {
    const arch::Archivio& a = arch::archivioReale();
    struct Caso {
        int b, N;
    };
    // These cases include the whole archive, a count past the archive (800), draw 1, and ranges
    // cut at the start.
    const Caso casi[] = {{a.TotEst, 5}, {a.TotEst, 90}, {a.TotEst - 100, 37}, {3, 5},
                         {1, 90},       {2000, 1},      {a.TotEst, 800},      {4000, 60}};
    for (const Caso& c : casi) {
        const std::string dove = "b " + std::to_string(c.b) + " N " + std::to_string(c.N);
        ASSERT_EQ(decine::Griglia1(a, c.b, c.N), letterale::Griglia1(a, c.b, c.N)) << dove;
        for (int w = 1; w <= 11; ++w) {
            decine::Analitica an = decine::calcolaAnalitica(a, c.b, c.N, w);
            letterale::Analitica l = letterale::Griglia2(a, c.b, c.N, w);
            ASSERT_EQ(decine::Griglia2(a, an), l.Grid2) << dove << " w " << w;
            // The window reads the grid cell by cell.
            for (int row = 0; row < l.Grid2.rowCount(); ++row)
                for (int col = 0; col < decine::kColonneAnalitica; ++col)
                    ASSERT_EQ(decine::cellaGriglia2(a, an, col, row), l.Grid2.at(col, row).text)
                        << dove << " w " << w << " cell " << col << "," << row;
            for (int k = 0; k < 10; ++k)
                ASSERT_EQ(an.intestazioni[k], l.intestazioni[k]) << dove << " w " << w;
        }
    }
}

}  // namespace

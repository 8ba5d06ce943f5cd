// The distance search: rows of hand-made draws, the order within a group, the choice of exactly
// five distances, what counts as something to print, and the search against the plain loops on
// the real archive.
#include "distanze.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "decine_test_util.h"
#include "errors.h"
#include "tsv_import.h"

namespace {

// Builds a choice from distances 1..45 given in any order.
distanze::Scelta scelta(std::initializer_list<int> distanze) {
    distanze::Scelta s{};
    for (int d : distanze) s[static_cast<std::size_t>(d - 1)] = true;
    return s;
}

// The four cells of group k in a row, joined by " ".
std::string gruppo(const plat::CellTable& g, int k, int row) {
    // An empty group joins to three spaces.
    std::string s;
    for (int c = 4 * k; c < 4 * k + 4; ++c) s += (c > 4 * k ? " " : "") + g.at(c, row).text;
    return s;
}

TEST(Distanze, RowsOfEachChosenDistanceInSearchOrder) {
    // Bari 1 and 46, Cagliari 10 and 55: distance 45 on both. Firenze 1 and 90: distance 1.
    auto a = decinetest::archivio({
        {3, 3, 2025, {{1, {1, 46, 2, 4, 8}}, {2, {10, 55, 12, 13, 30}}, {3, {1, 90, 50, 60, 70}}}},
    });
    // The distances are given out of order; aDifCer and the headings come out ascending, with
    // aDifCer[0] unused.
    auto r = distanze::CercaAmbi(*a, 1, scelta({45, 2, 42, 1, 3}));
    ASSERT_TRUE(r);
    EXPECT_EQ((std::array<int, 6>{0, 1, 2, 3, 42, 45}), r->aDifCer);
    const plat::CellTable& g = r->Grid0;
    ASSERT_EQ(g.cols, 20);
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(distanze::intestazioni(g),
              (std::array<std::string, 5>{"Distanza 1", "Distanza 2", "Distanza 3", "Distanza 42",
                                          "Distanza 45"}));
    // Row 1 holds one Bari-Cagliari row per distance, such as 42 from 46-4 and 55-13. Distance 1
    // also matches Bari-Firenze and Cagliari-Firenze, so only its group reaches rows 2 and 3, in
    // wheel pair order.
    const char* attese[4][5] = {
        {},
        {"BA 1-2 CA 12-13", "BA 2-4 CA 10-12", "BA 1-4 CA 10-13", "BA 46-4 CA 55-13",
         "BA 1-46 CA 10-55"},
        {"BA 1-2 FI 1-90", "   ", "   ", "   ", "   "},
        {"CA 12-13 FI 1-90", "   ", "   ", "   ", "   "},
    };
    for (int row = 1; row < 4; ++row)
        for (int k = 0; k < 5; ++k) EXPECT_EQ(gruppo(g, k, row), attese[row][k]) << row << " " << k;
    // Rows added by the search are coloured like row 1.
    for (int row = 1; row < 4; ++row)
        for (int c = 0; c < 20; ++c)
            EXPECT_EQ(g.at(c, row).colour, (c / 4) % 2 == 0 ? plat::clYellow : plat::clWhite);
}

TEST(Distanze, TwoPairsAgainstThreeGiveSixRows) {
    auto a = decinetest::archivio({
        {3, 3, 2025, {{1, {1, 2, 3, 50, 70}}, {2, {10, 11, 12, 13, 80}}}},
    });
    // Bari has two pairs at distance 1 (1-2 and 2-3) and Cagliari has three (10-11, 11-12 and
    // 12-13). That gives 2 x 3 rows, with the Bari pair changing slowest.
    auto r = distanze::CercaAmbi(*a, 1, scelta({1, 5, 6, 7, 8}));
    ASSERT_TRUE(r);
    const char* attese[] = {"BA 1-2 CA 10-11", "BA 1-2 CA 11-12", "BA 1-2 CA 12-13",
                            "BA 2-3 CA 10-11", "BA 2-3 CA 11-12", "BA 2-3 CA 12-13"};
    ASSERT_EQ(r->Grid0.rowCount(), 7);
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(gruppo(r->Grid0, 0, row), attese[row - 1]);
    EXPECT_TRUE(distanze::haRighe(r->Grid0));
}

TEST(Distanze, OnlyFiveChosenDistancesSearch) {
    auto a = decinetest::archivioTre();
    // Zero, four and six chosen distances all give no result.
    for (auto s : {scelta({}), scelta({1, 2, 3, 4}), scelta({1, 2, 3, 4, 5, 6})})
        EXPECT_FALSE(distanze::CercaAmbi(*a, 3, s)) << distanze::NumDifSel(s);
    EXPECT_EQ(distanze::NumDifSel(scelta({1, 2, 3, 4, 45})), 5);
    // Draws -1 and 4 both throw for this archive.
    for (int e : {-1, 4})
        EXPECT_THROW(distanze::CercaAmbi(*a, e, scelta({1, 2, 3, 4, 5})), plat::RuntimeError);
    // Draw 0 is accepted and yields a grid with no rows.
    auto vuota = distanze::CercaAmbi(*a, 0, scelta({1, 2, 3, 4, 5}));  // the empty draw 0
    ASSERT_TRUE(vuota);
    EXPECT_FALSE(distanze::haRighe(vuota->Grid0));
}

TEST(Distanze, PrintableWhenAnyGroupHasARow) {
    // Of the chosen distances only 9, the last, is on both wheels (1-10 and 5-14).
    auto a = decinetest::archivio({
        {3, 3, 2025, {{1, {1, 10, 30, 60, 85}}, {2, {5, 14, 40, 70, 88}}}},
    });
    auto r = distanze::CercaAmbi(*a, 1, scelta({2, 3, 4, 6, 9}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Grid0.at(0, 1).text, "");  // the first chosen distance found nothing
    EXPECT_EQ(gruppo(r->Grid0, 4, 1), "BA 1-10 CA 5-14");
    EXPECT_TRUE(distanze::haRighe(r->Grid0));
    EXPECT_FALSE(distanze::haRighe(distanze::grigliaVuota(distanze::intestazioniIniziali())));
    // None of 11, 12, 13, 14 and 16 appears on both wheels, so the grid keeps its two rows.
    auto nessuna = distanze::CercaAmbi(*a, 1, scelta({11, 12, 13, 14, 16}));
    ASSERT_TRUE(nessuna);
    EXPECT_FALSE(distanze::haRighe(nessuna->Grid0));
    EXPECT_EQ(nessuna->Grid0.rowCount(), 2);
}

// The search as plain loops: the first empty row of the group's column, looked for each time.
plat::CellTable letterale(const arch::Archivio& a, int CiEst, const distanze::Scelta& s) {
    // Starts from the plain "Distanza" headings and rewrites the chosen ones, as the search does.
    plat::CellTable g = distanze::grigliaVuota(distanze::intestazioniIniziali());
    int Colonna[46] = {}, k = 0;
    for (int d = 1; d <= 45; ++d)
        if (s[static_cast<std::size_t>(d - 1)]) {
            g.at(4 * k, 0).text = "Distanza " + std::to_string(d);
            Colonna[d] = 4 * k++;
        }
    const int coppie[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                               {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    // This reference's distance rule gives 0 for numbers outside 1..90 and folds differences of 46
    // or more to 90 - d; 1 and 90, for example, give 89 and then 1.
    auto dist = [](int x, int y) {
        if (x < 1 || x > 90 || y < 1 || y > 90) return 0;
        int d = x > y ? x - y : y - x;
        return d >= 46 ? 90 - d : d;
    };
    // Wheels 1 to 11, each pair r1 < r2, then pair i before pair j: the same order CercaAmbi
    // follows.
    for (int r1 = 1; r1 <= 10; ++r1)
        for (int r2 = r1 + 1; r2 <= 11; ++r2)
            for (auto& i : coppie)
                for (auto& j : coppie) {
                    int a1 = a.estn(r1, i[0], CiEst), b1 = a.estn(r1, i[1], CiEst);
                    int a2 = a.estn(r2, j[0], CiEst), b2 = a.estn(r2, j[1], CiEst);
                    int d = dist(a1, b1);
                    if (d == 0 || d != dist(a2, b2) || !s[static_cast<std::size_t>(d - 1)])
                        continue;
                    // Scans the group's first column for its first empty row each time instead of
                    // keeping a counter.
                    int riga = 1;
                    while (riga < g.rowCount() && !g.at(Colonna[d], riga).text.empty()) ++riga;
                    if (riga >= g.rowCount()) {
                        g.rows.resize(static_cast<std::size_t>(riga) + 1,
                                      std::vector<plat::Cell>(20));
                        for (int c = 0; c < 20; ++c)
                            g.at(c, riga).colour = (c / 4) % 2 ? plat::clWhite : plat::clYellow;
                    }
                    const std::string t[4] = {
                        arch::RuotaS[r1], std::to_string(a1) + "-" + std::to_string(b1),
                        arch::RuotaS[r2], std::to_string(a2) + "-" + std::to_string(b2)};
                    for (int c = 0; c < 4; ++c) g.at(Colonna[d] + c, riga).text = t[c];
                }
    return g;
}

TEST(Distanze, SearchMatchesThePlainLoopsOnTheRealArchive) {
    const arch::Archivio& a = arch::archivioReale();
    // The fixed seed of 17 makes every run test the same draws and choices.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> estr(1, a.TotEst), dist(1, 45);
    for (int prova = 0; prova < 300; ++prova) {
        // The first five trials take the last five draws; the rest take random draws.
        const int e = prova < 5 ? a.TotEst - prova : estr(rng);
        distanze::Scelta s{};
        while (distanze::NumDifSel(s) < 5) s[static_cast<std::size_t>(dist(rng) - 1)] = true;
        auto r = distanze::CercaAmbi(a, e, s);
        ASSERT_TRUE(r);
        // The whole grid must equal the reference's.
        ASSERT_EQ(r->Grid0, letterale(a, e, s)) << "draw " << e;
    }
}

}  // namespace

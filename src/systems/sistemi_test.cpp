#include "sistemi.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "sistemi_test_util.h"

namespace {

using sistemi::Colonna;
using sistemi::Esito;
using sistemi::kNonTrovato;
using sistemitest::archivio;

TEST(Classifica, EqualValuesComeByTheGreaterTextOfTheNumber) {
    std::array<int32_t, 91> zero{};
    const sistemi::Classifica c = sistemi::classifica(zero);
    const std::vector<int> inizio{90, 9, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 8, 79};
    EXPECT_EQ(std::vector<int>(c.begin(), c.begin() + 14), inizio);
    const std::vector<int> fine{20, 2, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 1};
    EXPECT_EQ(std::vector<int>(c.end() - 13, c.end()), fine);

    // By value, greatest first: 1000 before 101 and 100, not between them.
    std::array<int32_t, 91> v{};
    v[5] = 100, v[6] = 1000, v[7] = 101, v[9] = 7, v[90] = 7;
    const sistemi::Classifica d = sistemi::classifica(v);
    EXPECT_EQ(std::vector<int>(d.begin(), d.begin() + 5), (std::vector<int>{6, 7, 5, 90, 9}));
}

TEST(SisRitFre, FrequencyOverNinetyDrawsAndCurrentDelay) {
    // 95 draws on Bari: 1 2 3 4 5 in the oldest five, 10..14 in draw 6, then 6 7 8 9 90 every
    // draw; the last draw 9 90 11 12 13.
    std::vector<sistemitest::Estrazione> e;
    for (int i = 1; i <= 5; ++i) e.push_back({{1, {1, 2, 3, 4, 5}}});
    e.push_back({{1, {10, 11, 12, 13, 14}}});
    for (int i = 7; i <= 94; ++i) e.push_back({{1, {6, 7, 8, 9, 90}}});
    e.push_back({{1, {9, 90, 11, 12, 13}}});
    auto a = std::make_unique<arch::Archivio>();
    {
        int i = 0;
        for (const auto& est : e) {
            uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
            for (int p = 1; p <= 5; ++p) n[1][p] = est[0].second[static_cast<std::size_t>(p - 1)];
            ++i;
            a->setDraw(i, arch::completa{static_cast<uint16_t>(i), 1, 1, 2024}, n);
        }
        a->TotEst = i;
    }
    const auto s = sistemi::SisRitFre(*a, 1, 95);
    EXPECT_EQ(s.aSisFre[9], 89);  // draws 6..95 hold 9 in 89 of them
    EXPECT_EQ(s.aSisFre[90], 89);
    EXPECT_EQ(s.aSisFre[6], 88);
    EXPECT_EQ(s.aSisFre[10], 1);
    EXPECT_EQ(s.aSisFre[1], 0);  // drawn only before the window
    EXPECT_EQ(s.aSisRit[9], 0);
    EXPECT_EQ(s.aSisRit[6], 1);
    EXPECT_EQ(s.aSisRit[10], 89);
    EXPECT_EQ(s.aSisRit[1], 90);
    EXPECT_EQ(s.aSisRit[50], 95);  // never drawn: the chosen draw's index
    EXPECT_EQ(std::vector<int>(s.GriFre.begin(), s.GriFre.begin() + 6),
              (std::vector<int>{90, 9, 8, 7, 6, 13}));
    EXPECT_EQ(s.GriRit[0], 89);  // 95 like every number never drawn; 89 the greatest text

    // No draw chosen: every value 0. Another wheel, never drawn: every delay the draw.
    const auto z = sistemi::SisRitFre(*a, 1, 0);
    EXPECT_EQ(z.aSisFre, (std::array<int32_t, 91>{}));
    EXPECT_EQ(z.aSisRit, (std::array<int32_t, 91>{}));
    EXPECT_EQ(sistemi::SisRitFre(*a, 11, 40).aSisRit[1], 40);
    EXPECT_THROW(sistemi::SisRitFre(*a, 1, 96), plat::RuntimeError);

    const plat::CellTable g = sistemi::grigliaClassifica(s.aSisRit, s.GriRit, "rit.");
    EXPECT_EQ(g.at(0, 0).text, "n.");
    EXPECT_EQ(g.at(1, 0).text, "rit.");
    EXPECT_EQ(g.at(0, 1).text, "89");
    EXPECT_EQ(g.at(1, 1).text, " 95");
    EXPECT_EQ(g.rowCount(), 91);
}

sistemi::Sistema sistema(int giocati, int numeri, std::vector<Colonna> colonne) {
    sistemi::Sistema s;
    s.rec = {"s.rid", "S", giocati, numeri, static_cast<int>(colonne.size()), 2};
    s.aSisPos = std::move(colonne);
    return s;
}

TEST(Sostituisce, PositionsTakeTheirNumbersAndRigaGiocatiListsThemAscending) {
    sistemi::Classifica numeri{};
    numeri[0] = 45, numeri[1] = 3, numeri[2] = 17, numeri[3] = 88;
    const auto r = sistemi::Sostituisce(sistema(3, 2, {{1, 2}, {2, 3}, {3, 1}}), numeri);
    EXPECT_EQ(r.aSisNum, (std::vector<Colonna>{{45, 3}, {3, 17}, {17, 45}}));
    EXPECT_EQ(r.RigaGiocati, "3.17.45");

    const plat::CellTable g = sistemi::Grid2(r, {{5, 1, 0, 12}, {}, {0, 0, 2, kNonTrovato}});
    ASSERT_EQ(g.rowCount(), 4);
    const std::vector<std::string> riga1{"1", "45", "3", " ",    " ",    " ",    " ",    " ",
                                         " ", " ",  " ", "   5", "   1", "   0", "  12", ""};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(g.at(k, 1).text, riga1[k]) << k;
    EXPECT_EQ(g.at(13, 2).text, "");  // a delay not found stays empty
    EXPECT_EQ(g.at(14, 3).text, "");
    EXPECT_EQ(g.at(13, 3).text, "   2");
    EXPECT_EQ(g.at(0, 0).text, "n.");
    EXPECT_EQ(g.at(15, 0).text, "St.");

    sistemi::Classifica vuoti{};
    EXPECT_THROW(sistemi::Sostituisce(sistema(3, 2, {{1, 2}}), vuoti), plat::RuntimeError);
    EXPECT_EQ(sistemi::Grid2Vuota().rowCount(), 20);
}

TEST(Verifica0, HitsGiveTheAmbataAndAmboValuesOfTheTable) {
    // Bari: draw 1 without numbers, then one draw per count of hits of the column 1 2 3 4 5.
    auto a = archivio({
        {},
        {{1, {1, 2, 3, 4, 5}}},      // 5 hits: 5 ambate, 10 ambi
        {{1, {1, 2, 3, 4, 60}}},     // 4: 4 and 6
        {{1, {1, 2, 3, 70, 80}}},    // 3: 3 and 3
        {{1, {60, 2, 3, 70, 80}}},   // 2: 2 and 1
        {{1, {60, 61, 3, 70, 80}}},  // 1: 1 and 0
        {{2, {1, 2, 3, 4, 5}}},      // Bari not drawn: no hit, still a draw
    });
    const std::vector<Colonna> col{{1, 2, 3, 4, 5}, {3}, {4, 5}, {88, 89}};
    const auto e = sistemi::Verifica0(*a, 1, 7, col);
    EXPECT_EQ(e[0], (Esito{15, 20, 1, 2}));
    EXPECT_EQ(e[1], (Esito{5, 0, 1, kNonTrovato}));  // one number: never an ambo
    EXPECT_EQ(e[2], (Esito{3, 1, 4, 5}));
    EXPECT_EQ(e[3], (Esito{0, 0, kNonTrovato, kNonTrovato}));
    // Two numbers drawn in the chosen draw: both delays 0.
    EXPECT_EQ(sistemi::Verifica0(*a, 1, 5, {{2, 3}})[0], (Esito{8, 4, 0, 0}));
    // No draw chosen: nothing found.
    EXPECT_EQ(sistemi::Verifica0(*a, 1, 0, col)[0], (Esito{}));
}

TEST(GetSort, ByValueGreatestFirstNotFoundFirstTiesByTheTextOfTheRowNumber) {
    plat::CellTable g = sistemi::Grid2Vuota(12);
    const char* ritardi[13] = {"",     "   3", "",     "   3", "1000", "   3", "  99",
                               "   3", "   3", "   3", "   3", "",     "   3"};
    for (int r = 1; r <= 12; ++r) {
        g.at(0, r).text = std::to_string(r);
        g.at(14, r).text = ritardi[r];
    }
    g.at(15, 6).text = "x";
    g.at(3, 6).colour = plat::clLime;
    sistemi::GetSort(g, 14);
    std::vector<std::string> ordine;
    for (int r = 1; r <= 12; ++r) ordine.push_back(g.at(0, r).text);
    EXPECT_EQ(ordine, (std::vector<std::string>{"2", "11", "4", "6", "9", "8", "7", "5", "3", "12",
                                                "10", "1"}));
    // The mark and its colour move with their row.
    EXPECT_EQ(g.at(15, 4).text, "x");
    EXPECT_EQ(g.at(3, 4).colour, plat::clLime);
    EXPECT_EQ(g.at(3, 6).colour, plat::clWhite);
    EXPECT_EQ(g.at(0, 0).text, "n.");
}

}  // namespace

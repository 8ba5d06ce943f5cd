// The engine against the plain loops on the real archive: every record of the working table, the
// store and the grids, for every technique at several analysed draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "metodi.h"
#include "metodi_letterale.h"
#include "tsv_import.h"

namespace {

using metodi::Tecnica;

// The real archive up to draw 200 with damaged wheels from draw 100 on: a repeated number, a
// number above 90 and a lone 0, as a damaged archive file could hold them.
const arch::Archivio& archivioGuasto() {
    static std::unique_ptr<arch::Archivio> a = [] {
        auto x = std::make_unique<arch::Archivio>();
        arch::importTsv(*x, LOTTO_TSV);
        for (int e = 100; e <= 200; e += 3) {
            uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
            for (int w = 1; w <= arch::kRuote; ++w)
                for (int p = 1; p <= arch::kPos; ++p) nums[w][p] = x->estn(w, p, e);
            const int w = 1 + e % 10;
            switch (e % 4) {
                case 0:
                    nums[w][2] = nums[w][1];
                    break;
                case 1:
                    nums[w][4] = 95;
                    break;
                case 2:
                    nums[w][3] = 0;
                    break;
                default:
                    nums[w][5] = nums[w][4];
                    break;
            }
            arch::completa rec{1, 1, 1, 1950};
            x->setDraw(e, rec, nums);
        }
        x->TotEst = 200;
        return x;
    }();
    return *a;
}

// The engine and the plain loops after the same computation: the store, every row of the
// working table and the grids.
void confronta(const metodi::Metodi& m, const letterale::Metodi& l,
               const std::optional<metodi::Griglie>& griglie, const letterale::Risultato& atteso,
               const std::string& dove) {
    for (int d = 1; d <= metodi::MaxDiffe; ++d) {
        ASSERT_EQ(m.Uguali(d), l.Uguali(d)) << dove << " d " << d;
        for (int k = 1; k <= m.Uguali(d); ++k) {
            ASSERT_EQ(m.Trovati(d, k), l.Trovati(d, k)) << dove << " d " << d << " k " << k;
            for (int t = 1; t <= m.Trovati(d, k); ++t)
                for (int f = 1; f <= metodi::kCampi; ++f)
                    ASSERT_EQ(m.Posizioni(d, t, k, f), l.Posizioni(d, t, k, f))
                        << dove << " d " << d << " t " << t << " k " << k << " f " << f;
        }
    }
    const metodi::TabellaLavoro& g1 = m.Grid1();
    ASSERT_EQ(g1.RowCount(), static_cast<int>(atteso.grid1.size()) + 1) << dove;
    for (int row = 1; row < g1.RowCount(); ++row)
        for (int col = 0; col < 12; ++col)
            ASSERT_EQ(
                g1.Cells(col, row),
                atteso.grid1[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)])
                << dove << " row " << row << " col " << col;
    ASSERT_EQ(griglie.has_value(), atteso.migliore) << dove;
    if (griglie) {
        EXPECT_EQ(griglie->Grid2, atteso.Grid2) << dove;
        EXPECT_EQ(griglie->riepilogo, atteso.riepilogo) << dove;
    }
}

struct Caso {
    int ciEst;  // 0: the last draw
    int quanti;
    int quante;
    bool guasto = false;
};

class Confronto : public ::testing::TestWithParam<std::tuple<Tecnica, Caso>> {};

TEST_P(Confronto, EngineEqualsPlainLoops) {
    const auto [tecnica, caso] = GetParam();
    const arch::Archivio& a = caso.guasto ? archivioGuasto() : arch::archivioReale();
    const int ciEst = caso.ciEst == 0 ? a.TotEst : caso.ciEst;
    metodi::Metodi m(a);
    auto griglie = m.CercaCiclo(tecnica, ciEst, caso.quanti, caso.quante);
    letterale::Metodi l(a);
    auto atteso =
        l.calcola(std::string(metodi::codiceTecnica(tecnica)), ciEst, caso.quanti, caso.quante);

    confronta(m, l, griglie, atteso, "");
    if (griglie) {
        EXPECT_GT(griglie->Grid2.rowCount(), 2);
    }
}

// 245 is 11/09/1943, when five wheels were not drawn; 3000 and 1500 lie in the middle of the
// archive with later draws for the follow-up; 0 is the last draw; 7360 has a follow-up of nine
// draws of which ten exist; draw 2 has one older draw only; the damaged archive puts its bad
// wheels both among the occurrences and among the draws played.
const Caso kCasi[] = {{245, 35, 7},   {3000, 35, 7}, {0, 35, 7},          {7360, 12, 9},
                      {1500, 25, 30}, {2, 60, 60},   {200, 35, 30, true}, {150, 60, 60, true}};

std::string nomeCaso(const ::testing::TestParamInfo<std::tuple<Tecnica, Caso>>& info) {
    const Tecnica t = std::get<0>(info.param);
    const Caso c = std::get<1>(info.param);
    return std::string(metodi::codiceTecnica(t)) + "_" +
           (c.ciEst == 0 ? "ultima" : std::to_string(c.ciEst)) + "_" + std::to_string(c.quanti) +
           "_" + std::to_string(c.quante) + (c.guasto ? "_guasto" : "");
}

INSTANTIATE_TEST_SUITE_P(Tecniche, Confronto,
                         ::testing::Combine(::testing::ValuesIn(metodi::kTecniche),
                                            ::testing::ValuesIn(kCasi)),
                         nomeCaso);

// ---- small made-up archives: few draws and many wheels not drawn, so that short histories,
// occurrences several per draw and records without positives are common

class ConfrontoCasuale : public ::testing::TestWithParam<Tecnica> {};

TEST_P(ConfrontoCasuale, EngineEqualsPlainLoopsOnSmallArchives) {
    const Tecnica t = GetParam();
    std::mt19937 caso(20240611u);
    auto numero = [&](unsigned n) { return static_cast<int>(caso() % n); };
    // One archive, rewritten at each round: a computation reads no draw after the last one.
    auto a = std::make_unique<arch::Archivio>();
    metodi::Metodi m(*a);
    letterale::Metodi l(*a);
    for (int giro = 0; giro < 40; ++giro) {
        const int totale = 2 + numero(30);
        const unsigned percento = 10u + static_cast<unsigned>(numero(85));
        for (int e = 1; e <= totale; ++e) {
            uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
            // Now and then a wheel repeats an earlier draw, so configurations come back.
            const int copia =
                e > 1 && numero(2) == 0 ? 1 + numero(static_cast<unsigned>(e - 1)) : 0;
            for (int w = 1; w <= arch::kRuote; ++w) {
                if (copia && numero(2) == 0) {
                    for (int p = 1; p <= arch::kPos; ++p) nums[w][p] = a->estn(w, p, copia);
                    continue;
                }
                if (caso() % 100 >= percento) continue;
                for (int p = 1; p <= arch::kPos; ++p) {
                    int n;
                    do {
                        n = 1 + numero(90);
                    } while (std::find(nums[w] + 1, nums[w] + p, n) != nums[w] + p);
                    nums[w][p] = static_cast<uint8_t>(n);
                }
            }
            arch::completa rec{static_cast<uint16_t>(e), static_cast<uint16_t>(1 + e % 28), 5,
                               1990};
            a->setDraw(e, rec, nums);
        }
        a->TotEst = totale;
        const int ciEst = 1 + numero(static_cast<unsigned>(totale));
        const int quanti = 1 + numero(60), quante = 1 + numero(8);
        auto griglie = m.CercaCiclo(t, ciEst, quanti, quante);
        auto atteso = l.calcola(std::string(metodi::codiceTecnica(t)), ciEst, quanti, quante);
        confronta(m, l, griglie, atteso, "giro " + std::to_string(giro));
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Tecniche, ConfrontoCasuale, ::testing::ValuesIn(metodi::kTecniche),
                         [](const ::testing::TestParamInfo<Tecnica>& info) {
                             return std::string(metodi::codiceTecnica(info.param));
                         });

// ---- the ranking's ties and the cases without positives, on a hand-made archive, both ways

// Draw 5 (analysed) and draw 3 hold Bari 10 20 1 4 50, Cagliari 35 45 88 60 73 and Firenze
// 70 73 1 3 15; draw 1 only Bari and Cagliari; draws 2 and 4 `dopo` on Bari (nothing when empty).
// Two configurations: distance 3 on Bari (1,4) and Firenze (70,73), occurrence at draw 3 (total
// 1), then distance 10 on Bari (10,20) and Cagliari (35,45), occurrences at draws 3 and 1 (total
// 2). With Quante 1 each occurrence plays only the draw after it.
std::unique_ptr<arch::Archivio> archivioClassifica(std::array<int, 5> dopo) {
    auto a = std::make_unique<arch::Archivio>();
    const std::array<int, 5> bari = {10, 20, 1, 4, 50}, cagliari = {35, 45, 88, 60, 73},
                             firenze = {70, 73, 1, 3, 15}, vuota = {};
    const std::array<std::array<std::array<int, 5>, 3>, 5> estrazioni = {{
        {bari, cagliari, vuota},
        {vuota, vuota, vuota},
        {bari, cagliari, firenze},
        {dopo, vuota, vuota},
        {bari, cagliari, firenze},
    }};
    for (int e = 1; e <= 5; ++e) {
        uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
        for (int w = 1; w <= 3; ++w)
            for (int p = 1; p <= 5; ++p)
                nums[w][p] = static_cast<uint8_t>(estrazioni[static_cast<std::size_t>(
                    e - 1)][static_cast<std::size_t>(w - 1)][static_cast<std::size_t>(p - 1)]);
        arch::completa rec{static_cast<uint16_t>(e), static_cast<uint16_t>(e), 3, 2001};
        a->setDraw(e, rec, nums);
    }
    a->TotEst = 5;
    return a;
}

TEST(ConfrontoClassifica, TiesAndNoPositivesGiveTheRuleBestBothWays) {
    const std::vector<std::string> nessuno(12);
    struct {
        const char* nome;
        Tecnica t;
        std::array<int, 5> dopo;
        int quanti;
        std::vector<std::string> riga1;
    } casi[] = {
        // Draw 4 holds 5 and 53 of distance 3's five (5 53 71 74 77): positive at shift 0. The
        // later configuration is positive once too (its ambata 55 turns into 5 at shift 40) and
        // has more occurrences, yet the first one found stays the best.
        {"pari",
         Tecnica::Ciclo1,
         {5, 53, 2, 3, 6},
         35,
         {"3", "BA", "FI", "0", "1", "0", "1", "0", "1", "0", "1", "1"}},
        // No draw after an occurrence is drawn: technique 1 takes the first record with the most
        // occurrences, the others the very last record.
        {"zero 1",
         Tecnica::Ciclo1,
         {},
         35,
         {"10", "BA", "CA", "0", "0", "2", "2", "0", "0", "0", "2", "1"}},
        {"zero A",
         Tecnica::CicloA,
         {},
         35,
         {"10", "BA", "CA", "89", "0", "2", "2", "0", "0", "0", "2", "1"}},
        {"zero D",
         Tecnica::CicloD,
         {},
         35,
         {"10", "BA", "CA", "89", "0", "2", "2", "0", "0", "0", "2", "1"}},
        // No older occurrence at all: technique 1 has no best record, the others the last one.
        {"uno 1", Tecnica::Ciclo1, {5, 53, 2, 3, 6}, 1, nessuno},
        {"uno B",
         Tecnica::CicloB,
         {5, 53, 2, 3, 6},
         1,
         {"10", "BA", "CA", "89", "0", "0", "0", "0", "0", "0", "0", "1"}},
    };
    for (const auto& c : casi) {
        auto a = archivioClassifica(c.dopo);
        metodi::Metodi m(*a);
        auto griglie = m.CercaCiclo(c.t, 5, c.quanti, 1);
        letterale::Metodi l(*a);
        auto r = l.calcola(std::string(metodi::codiceTecnica(c.t)), 5, c.quanti, 1);
        std::vector<std::string> riga1;
        for (int col = 0; col < 12; ++col) riga1.push_back(m.Grid1().Cells(col, 1));
        EXPECT_EQ(riga1, c.riga1) << c.nome;
        EXPECT_EQ(r.grid1.at(0), c.riga1) << c.nome;
        EXPECT_EQ(r.migliore, c.riga1 != nessuno) << c.nome;
        EXPECT_EQ(griglie.has_value(), r.migliore) << c.nome;
        // Two configurations of 90 shifts each.
        EXPECT_EQ(r.grid1.size(), 2u + 180u) << c.nome;
    }
}

}  // namespace

// The engine against the plain loops on the real archive: every record of the working table, the
// store and the grids, for every technique at several analysed draws.
#include <gtest/gtest.h>

#include <memory>

#include "archivio_reale.h"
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

struct Caso {
    int ciEst;  // 0: the last draw
    int quanti;
    int quante;
    bool guasto = false;
};

class Confronto : public ::testing::TestWithParam<std::tuple<Tecnica, Caso>> {};

TEST_P(Confronto, EngineEqualsPlainLoops) {
    const auto [tecnica, caso] = GetParam();
    const arch::Archivio& a = caso.guasto ? archivioGuasto() : metodi::archivioReale();
    const int ciEst = caso.ciEst == 0 ? a.TotEst : caso.ciEst;
    metodi::Metodi m(a);
    auto griglie = m.CercaCiclo(tecnica, ciEst, caso.quanti, caso.quante);
    letterale::Metodi l(a);
    auto atteso =
        l.calcola(std::string(metodi::codiceTecnica(tecnica)), ciEst, caso.quanti, caso.quante);

    for (int d = 1; d <= metodi::MaxDiffe; ++d) {
        ASSERT_EQ(m.Uguali(d), l.Uguali(d)) << "d " << d;
        for (int k = 1; k <= m.Uguali(d); ++k) {
            ASSERT_EQ(m.Trovati(d, k), l.Trovati(d, k)) << "d " << d << " k " << k;
            for (int t = 1; t <= m.Trovati(d, k); ++t)
                for (int f = 1; f <= metodi::kCampi; ++f)
                    ASSERT_EQ(m.Posizioni(d, t, k, f), l.Posizioni(d, t, k, f))
                        << "d " << d << " t " << t << " k " << k << " f " << f;
        }
    }
    const metodi::TabellaLavoro& g1 = m.Grid1();
    ASSERT_EQ(g1.RowCount(), static_cast<int>(atteso.grid1.size()) + 1);
    for (int row = 1; row < g1.RowCount(); ++row)
        for (int col = 0; col < 12; ++col)
            ASSERT_EQ(
                g1.Cells(col, row),
                atteso.grid1[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)])
                << "row " << row << " col " << col;
    ASSERT_EQ(griglie.has_value(), atteso.migliore);
    if (griglie) {
        EXPECT_EQ(griglie->Grid2, atteso.Grid2);
        EXPECT_EQ(griglie->riepilogo, atteso.riepilogo);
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

}  // namespace

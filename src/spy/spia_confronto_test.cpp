// The engine against the loops written literally, on the sample archive: the ranking after the
// spies for several wheels, spies, ranges and look-aheads, and the columns developed from the
// ranked numbers for every base size and every reduction.
#include <gtest/gtest.h>

#include <algorithm>

#include "spia.h"
#include "spia_letterale.h"
#include "spia_test_util.h"
#include "tsv_import.h"

namespace {

// One scenario given to both implementations: the spies, the wheel, the draw range first..last and
// the look-ahead N.
struct Caso {
    spia::Spie spie;
    int ruota, first, last, N;
};

// Five scenarios: one spy over the last 55 draws, all 24 spies over the whole archive at the
// largest look-ahead of 30, three and two spies, and 501 draws with N 12.
std::vector<Caso> casi(const arch::Archivio& a) {
    const int t = a.TotEst;
    return {
        {spiatest::spie({7}), 1, t - 54, t, 3},
        {spiatest::spie({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                         13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
         8, 1, t, 30},
        {spiatest::spie({90, 45, 33}), 11, 1, t, 5},
        {spiatest::spie({12, 60}), 4, 3000, 3400, 1},
        {spiatest::spie({81, 18, 27, 72}), 10, t - 500, t, 12},
    };
}

TEST(Confronto, RankingAfterTheSpiesAgrees) {
    const arch::Archivio& a = arch::archivioReale();
    for (const Caso& c : casi(a)) {
        const auto engine =
            spia::Classifica(spia::SpiaSintet(a, c.spie, c.ruota, c.first, c.last, c.N));
        const auto plain = letterale::SpiaSintet(a, c.spie, c.ruota, c.first, c.last, c.N);
        // Two empty rankings would agree trivially, so the engine must rank something.
        EXPECT_FALSE(engine.empty()) << c.ruota;
        EXPECT_EQ(engine, plain) << "wheel " << c.ruota << " from " << c.first;
    }
}

TEST(Confronto, ColumnsOfEveryBaseSizeAndReductionAgree) {
    const arch::Archivio& a = arch::archivioReale();
    // Case 1, with 24 spies and N 30, is used because the largest base needs at least 23 ranked
    // numbers.
    const Caso c = casi(a)[1];
    const auto ranking =
        spia::Classifica(spia::SpiaSintet(a, c.spie, c.ruota, c.first, c.last, c.N));
    ASSERT_GE(ranking.size(), 23u);
    letterale::Sviluppo plain;
    for (int n = 5; n <= spia::kMaxBase; ++n) {
        std::vector<int> base;
        for (int k = 0; k < n; ++k) base.push_back(ranking[static_cast<std::size_t>(k)].numero);
        // The development expects the base ascending.
        std::sort(base.begin(), base.end());
        for (int ridu = 5; ridu >= 2; --ridu) {
            // Only the full development outgrows the table: C(18, 5) = 8568 fits, C(19, 5) = 11628
            // does not, so level 5 is skipped from 19 numbers on.
            if (spia::troppoGrande(n, ridu)) {
                EXPECT_EQ(ridu, 5) << n;
                EXPECT_GE(n, 19);
                continue;
            }
            EXPECT_EQ(spia::Sistema5numeri(base, ridu), plain.Sistema5numeri(base, ridu))
                << n << " numbers, level " << ridu;
        }
    }
}

}  // namespace

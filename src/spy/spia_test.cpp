// The spy count with its windows after the spy draws, the ranking, the candidate and column
// grids, the size check and the developments with their guarantee.
#include "spia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "errors.h"
#include "spia_test_util.h"
#include "tsv_import.h"

namespace {

using spiatest::archivio;
using spiatest::Numeri;
using spiatest::spie;

// Draw i holds 5i−4 .. 5i on Bari, so each count names the draw that was looked at; the spy of
// draw i is its first number.
std::unique_ptr<arch::Archivio> numerate(int draws) {
    std::vector<Numeri> e;
    for (int i = 1; i <= draws; ++i) {
        // For draw i the block starts at 5(i−1)+1, so draw 3 holds 11..15; the modulo wraps after
        // 18 draws, and draw 19 would reuse 1..5, which is why guardate allows at most 18 draws.
        const int b = (5 * (i - 1)) % 90 + 1;
        e.push_back({uint8_t(b), uint8_t(b + 1), uint8_t(b + 2), uint8_t(b + 3), uint8_t(b + 4)});
    }
    return archivio(e);
}

// The draws whose numbers were counted, from the counts of an archive made by numerate (18 draws
// at most, so no number repeats).
std::vector<int> guardate(const spia::Conteggi& c) {
    std::vector<int> out;
    // Only the first number of each five-number block is tested, because a counted draw adds all
    // five of its numbers; a count at 11, for example, maps back to (11−1)/5+1 = 3.
    for (int n = 1; n <= 90; n += 5)
        if (c[static_cast<std::size_t>(n)] > 0) out.push_back((n - 1) / 5 + 1);
    return out;
}

// Inverse of the block start in numerate: draw 3 gives 11, the number that marks draw 3 as a spy
// draw.
int spiaDi(int draw) {
    return 5 * (draw - 1) + 1;
}

TEST(SpiaSintet, CountsTheDrawsWithinTheWindowsAfterEachSpyDraw) {
    auto a = numerate(18);
    struct Caso {
        const char* cosa;
        std::vector<int> spyDraws;
        int first, last, N;
        std::vector<int> attese;
    } casi[] = {
        {"one window", {3}, 1, 18, 3, {4, 5, 6}},
        {"a spy draw inside a window is skipped and starts its own", {3, 4}, 1, 18, 3, {5, 6, 7}},
        {"windows that overlap are counted once", {2, 4}, 1, 18, 3, {3, 5, 6, 7}},
        {"the window stops at the range's last draw", {10}, 1, 12, 5, {11, 12}},
        {"a window entirely after the range counts nothing", {12}, 1, 12, 3, {}},
        {"a spy before the range opens no window", {2}, 3, 18, 3, {}},
        {"no spy draw in the range", {}, 1, 18, 3, {}},
        {"a typed look-ahead of nothing", {3}, 1, 18, 0, {}},
        {"a typed look-ahead below nothing", {3}, 1, 18, -4, {}},
        {"a typed look-ahead beyond the up-down", {15}, 1, 18, 1000000, {16, 17, 18}},
        {"a range wider than the archive is cut to it", {17}, -5, 40, 3, {18}},
    };
    // Each case marks the first number of every listed draw as a spy, so {3} marks 11. With N = 3
    // over draws 1..18 that opens the window 4, 5, 6. In the overlap case, draw 2 opens 3..5 with
    // the spy draw 4 skipped, and draw 4 opens 5..7, so the union is 3, 5, 6, 7.
    for (const Caso& c : casi) {
        spia::Spie s{};
        for (int d : c.spyDraws) s[static_cast<std::size_t>(spiaDi(d))] = true;
        // The arguments after the spies are the wheel (1 is Bari, the wheel numerate fills), the
        // first and last draw of the range, and the look-ahead N.
        EXPECT_EQ(guardate(spia::SpiaSintet(*a, s, 1, c.first, c.last, c.N)), c.attese) << c.cosa;
    }
}

TEST(SpiaSintet, AWheelWithoutADrawTakesItsPlaceInTheWindowAndCountsNothing) {
    // Draw 2 has no Bari numbers; with N = 2 the window after draw 1 is draws 2 and 3.
    auto a =
        archivio({{7, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, {10, 11, 12, 13, 14}, {20, 21, 22, 23, 24}});
    // The spy 7 sits in draw 1, so the window is draws 2 and 3. The empty draw 2 adds nothing,
    // draw 3 adds 10..14 once each, which gives five ones, and draw 4 lies outside the window.
    const spia::Conteggi c = spia::SpiaSintet(*a, spie({7}), 1, 1, 4, 2);
    // The zeros of the empty draw must not be counted as a number 0.
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[10], 1);
    EXPECT_EQ(c[20], 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), 1), 5);
    // The other wheels hold no draw at all.
    EXPECT_EQ(spia::SpiaSintet(*a, spie({7}), 2, 1, 4, 2), spia::Conteggi{});
    // Wheel 12 is outside the wheel range and must raise plat::RuntimeError rather than read past
    // the table.
    EXPECT_THROW(spia::SpiaSintet(*a, spie({7}), 12, 1, 4, 2), plat::RuntimeError);
}

TEST(SpiaSintet, RangesReachingTheArchiveCapacityFitTheMarks) {
    const arch::Archivio& a = arch::archivioReale(true);
    ASSERT_EQ(a.TotEst, arch::kMaxEst);
    const spia::Spie s = spie({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    for (int N : {1, 30, 31, 5000}) {
        // Wheel 3 over draws 10001 up to the archive's capacity, with all twelve first numbers as
        // spies, for look-aheads from one draw to far beyond the range.
        const spia::Conteggi c = spia::SpiaSintet(a, s, 3, 10001, arch::kMaxEst, N);
        int totale = 0;
        for (int n = 1; n <= 90; ++n) totale += c[static_cast<std::size_t>(n)];
        EXPECT_GT(totale, 0) << N;
        // Each counted draw adds exactly five numbers, so the total must be a multiple of five.
        EXPECT_EQ(totale % 5, 0) << N;  // whole draws only
    }
}

TEST(Classifica, HigherFrequencyFirstAndTheSmallerNumberAmongEquals) {
    spia::Conteggi c{};
    c[40] = 3;
    c[7] = 3;
    c[90] = 12;
    c[1] = 1;
    c[55] = 3;
    // Counts sort descending; among the three numbers with count 3 the smaller number comes first.
    // Numbers left at zero do not appear, so five entries are expected.
    const std::vector<spia::Frequenza> attesa = {{90, 12}, {7, 3}, {40, 3}, {55, 3}, {1, 1}};
    EXPECT_EQ(spia::Classifica(c), attesa);
    EXPECT_TRUE(spia::Classifica(spia::Conteggi{}).empty());
    // Counts beyond four digits still rank by their value.
    c[2] = 10000;
    c[3] = 9999;
    EXPECT_EQ(spia::Classifica(c)[0], (spia::Frequenza{2, 10000}));
    EXPECT_EQ(spia::Classifica(c)[1], (spia::Frequenza{3, 9999}));
}

TEST(Griglie, FrequenciesCandidatesAndBase) {
    std::vector<spia::Frequenza> f;
    // Numbers 1..40 with frequencies 99 down to 60, already in ranking order.
    for (int n = 1; n <= 40; ++n) f.push_back({n, 100 - n});
    const plat::CellTable g = spia::GridNum(f);
    // One header row plus one row per ranked number. Cells are addressed as (column, row): column
    // 0 holds the frequency and column 1 the number, both right-aligned to four characters.
    ASSERT_EQ(g.rowCount(), 41);
    EXPECT_EQ(g.at(0, 0).text, "Fr.");
    EXPECT_EQ(g.at(0, 1).text, "  99");
    EXPECT_EQ(g.at(1, 1).text, "   1");
    EXPECT_EQ(g.at(1, 40).text, "  40");
    for (int r = 1; r <= 6; ++r) {
        // The first five numbers are highlighted in the number column only; the frequency column
        // stays white.
        EXPECT_EQ(g.at(1, r).colour, r <= 5 ? plat::clYellow : plat::clWhite) << r;
        EXPECT_EQ(g.at(0, r).colour, plat::clWhite) << r;
    }
    EXPECT_EQ(spia::GridNum({}), spia::GridNumVuota());

    const plat::CellTable s = spia::GridSist(f);
    // The candidate grid is 15 wide and 3 high. The first 30 ranked numbers fill two rows, so the
    // third row stays empty here.
    ASSERT_EQ(s.rowCount(), 3);
    ASSERT_EQ(s.cols, 15);
    EXPECT_EQ(s.at(0, 0).text, "1");
    EXPECT_EQ(s.at(14, 0).text, "15");
    EXPECT_EQ(s.at(0, 1).text, "16");
    EXPECT_EQ(s.at(14, 1).text, "30");
    EXPECT_EQ(s.at(0, 2).text, "");  // the 31st number is no candidate
    // The first 13 candidates are marked as the base (aqua); the 14th is white.
    EXPECT_EQ(s.at(12, 0).colour, plat::clAqua);
    EXPECT_EQ(s.at(13, 0).colour, plat::clWhite);

    // Fewer than 13 numbers are all the base.
    const plat::CellTable poche = spia::GridSist({{8, 2}, {3, 1}});
    EXPECT_EQ(poche.at(0, 0).text, "8");
    EXPECT_EQ(poche.at(1, 0).colour, plat::clAqua);
    EXPECT_EQ(poche.at(2, 0).text, "");
}

TEST(CombiRidu, EstimatesRoundedUp) {
    const struct {
        int limite, gruppo, atteso;
    } casi[] = {{23, 4, 591}, {23, 3, 89}, {23, 2, 506}, {10, 4, 14}, {6, 3, 1},
                {5, 4, 1},    {13, 4, 48}, {4, 4, 1},    {3, 4, 0},   {0, 2, 0}};
    // Each case is (limit, group, expected). The results are 0 when the limit is below the group
    // and 1 when it equals it, as in (3, 4) and (4, 4).
    for (const auto& c : casi)
        EXPECT_EQ(spia::CombiRidu(c.limite, c.gruppo), c.atteso) << c.limite << "," << c.gruppo;
}

TEST(SizeCheck, IntegralUpToEighteenNumbersEveryReductionUpToTwentyThree) {
    // The integral size is the binomial C(n, 5): C(18, 5) = 8568 is accepted and C(19, 5) = 11628
    // is refused.
    EXPECT_EQ(spia::dimensioneSistema(18, 5), 8568);
    EXPECT_FALSE(spia::troppoGrande(18, 5));
    EXPECT_EQ(spia::dimensioneSistema(19, 5), 11628);
    EXPECT_TRUE(spia::troppoGrande(19, 5));
    for (int n = 0; n <= spia::kMaxBase; ++n)
        for (int r = 2; r <= 4; ++r) EXPECT_FALSE(spia::troppoGrande(n, r)) << n << "," << r;
    // For a reduction the size check uses the same estimate as CombiRidu(23, 4).
    EXPECT_EQ(spia::dimensioneSistema(23, 4), 591);
}

std::vector<int> base(int n) {
    std::vector<int> b;
    for (int i = 1; i <= n; ++i) b.push_back(i);
    return b;
}

TEST(Sistema5numeri, ColumnCountsDependOnTheBaseSizeAndTheReduction) {
    const struct {
        int n, ridu;
        std::size_t colonne;
    } casi[] = {{4, 5, 0},     {4, 4, 0},     {5, 5, 1},     {5, 4, 1},   {5, 3, 1},   {5, 2, 1},
                {6, 4, 1},     {10, 2, 2},    {13, 5, 1287}, {13, 4, 87}, {13, 3, 12}, {13, 2, 3},
                {18, 5, 8568}, {23, 4, 1099}, {23, 3, 113},  {23, 2, 21}};
    // These counts come from building the columns. For 23 numbers at level 4 that gives 1099
    // columns, not the 591 of the size check's estimate.
    for (const auto& c : casi)
        EXPECT_EQ(spia::Sistema5numeri(base(c.n), c.ridu).size(), c.colonne)
            << c.n << " numbers, level " << c.ridu;
    // The column table holds at most ten thousand columns.
    EXPECT_THROW(spia::Sistema5numeri(base(19), 5), plat::RuntimeError);
}

TEST(Sistema5numeri, KeepsTheFirstCombinationsInTheirOrder) {
    using C = spia::Cinquina;
    // Every other combination of six numbers shares four numbers with {1..5}, so at level 4 only
    // the first survives.
    EXPECT_EQ(spia::Sistema5numeri(base(6), 4), std::vector<C>({{1, 2, 3, 4, 5}}));
    EXPECT_EQ(spia::Sistema5numeri(base(10), 2),
              std::vector<C>({{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}}));
    // At level 5 any two distinct combinations share fewer than five numbers, so all C(6, 5) = 6
    // are kept, in lexicographic order of positions.
    EXPECT_EQ(spia::Sistema5numeri(std::vector<int>{3, 17, 40, 41, 88, 90}, 5),
              std::vector<C>({{3, 17, 40, 41, 88},
                              {3, 17, 40, 41, 90},
                              {3, 17, 40, 88, 90},
                              {3, 17, 41, 88, 90},
                              {3, 40, 41, 88, 90},
                              {17, 40, 41, 88, 90}}));
    // Levels outside the window's reductions still follow the rule.
    EXPECT_EQ(spia::Sistema5numeri(base(15), 1),
              std::vector<C>({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    EXPECT_EQ(spia::Sistema5numeri(base(15), 0), std::vector<C>({{1, 2, 3, 4, 5}}));
}

// Every five-number combination of the base, the last position changing fastest.
std::vector<spia::Cinquina> tutte(const std::vector<int>& b) {
    // The nested loops yield the combinations in lexicographic order of base positions, the same
    // order in which Sistema5numeri considers them.
    std::vector<spia::Cinquina> out;
    const std::size_t n = b.size();
    auto u = [&](std::size_t i) { return static_cast<uint8_t>(b[i]); };
    for (std::size_t i1 = 0; i1 < n; ++i1)
        for (std::size_t i2 = i1 + 1; i2 < n; ++i2)
            for (std::size_t i3 = i2 + 1; i3 < n; ++i3)
                for (std::size_t i4 = i3 + 1; i4 < n; ++i4)
                    for (std::size_t i5 = i4 + 1; i5 < n; ++i5)
                        out.push_back({u(i1), u(i2), u(i3), u(i4), u(i5)});
    return out;
}

// A column as a set of numbers: numbers 1..63 in the first word, 64..90 in the second.
struct Insieme {
    // Bit a % 64 of word a / 64, so 64 lands on bit 0 of the second word and 90 on bit 26.
    uint64_t w[2] = {0, 0};
    explicit Insieme(const spia::Cinquina& c) {
        for (uint8_t a : c) w[a / 64] |= uint64_t(1) << (a % 64);
    }
};

int comuni(const Insieme& x, const Insieme& y) {
    // The number of shared numbers is the popcount of the intersection of the two bit sets.
    return __builtin_popcountll(x.w[0] & y.w[0]) + __builtin_popcountll(x.w[1] & y.w[1]);
}

TEST(Sistema5numeri, ReducedSystemsMeetTheirDefinition) {
    // A base of real-looking numbers, not 1..n, so that order by position and by number agree
    // only because the base is ascending.
    const std::vector<int> numeri = {2,  5,  9,  14, 20, 27, 31, 38, 44, 47, 52, 58,
                                     61, 66, 70, 73, 77, 80, 84, 86, 88, 89, 90};
    for (int n : {5, 6, 9, 13, 17, 23}) {
        const std::vector<int> b(numeri.begin(), numeri.begin() + n);
        const std::vector<spia::Cinquina> ogni = tutte(b);
        if (n <= 18) {
            // The integral system exists only up to 18 numbers, so only those bases are compared
            // with the full list.
            EXPECT_EQ(spia::Sistema5numeri(b, 5), ogni);
        }
        for (int ridu = 2; ridu <= 4; ++ridu) {
            const std::vector<spia::Cinquina> kept = spia::Sistema5numeri(b, ridu);
            ASSERT_FALSE(kept.empty());
            std::vector<Insieme> insiemi;
            for (const spia::Cinquina& k : kept) insiemi.emplace_back(k);
            for (std::size_t i = 0; i < kept.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    ASSERT_LT(comuni(insiemi[i], insiemi[j]), ridu) << n << "," << ridu;
            EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end())) << n << "," << ridu;
            // Every combination left out meets a column kept before it.
            std::size_t k = 0;
            for (const spia::Cinquina& c : ogni) {
                if (k < kept.size() && kept[k] == c) {
                    ++k;
                    continue;
                }
                bool conflitto = false;
                const Insieme x(c);
                for (std::size_t j = 0; j < k && !conflitto; ++j)
                    conflitto = comuni(x, insiemi[j]) >= ridu;
                ASSERT_TRUE(conflitto) << n << "," << ridu;
            }
            // All kept columns were found in order, so the kept list is a subsequence of all
            // combinations.
            EXPECT_EQ(k, kept.size());
        }
    }
}

TEST(SistGrid, OneRowPerColumnBelowAnEmptyRow) {
    const plat::CellTable g = spia::SistGrid({{1, 2, 3, 4, 5}, {10, 20, 30, 40, 90}});
    ASSERT_EQ(g.rowCount(), 3);
    ASSERT_EQ(g.cols, 7);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.at(c, 0).text, "");
    // Column 0 of a data row holds a blank and column 1 the row's index padded to three
    // characters, followed by the five numbers.
    const std::vector<std::string> riga2 = {" ", "  2", "10", "20", "30", "40", "90"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.at(c, 2).text, riga2[static_cast<std::size_t>(c)]);
    // With no columns only the leading empty row remains.
    EXPECT_EQ(spia::SistGrid({}).rowCount(), 1);
}

}  // namespace

// Sorting 5,000 combinations of "Controlla Vincite" by "Punti" (many ties) and by the
// combination number from the reverse order (every pass swaps), and the plain exchange sort
// over the cell texts that Sortgrid replaces.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "controlla_vincite.h"
#include "sortgrid_letterale.h"

namespace {

constexpr int kRighe = 5000;

enum class Ordine { PuntiCasuali, NumeriRovesciati };

plat::CellTable griglia(Ordine o) {
    plat::CellTable g;
    g.resize(schede::kColonnaPunti + 1, kRighe + 1);
    g.at(0, 0).text = "n.";
    g.at(schede::kColonnaPunti, 0).text = "Punti";
    std::mt19937 rng(90);
    for (int r = 1; r <= kRighe; ++r) {
        g.at(0, r).text = std::to_string(o == Ordine::NumeriRovesciati ? kRighe + 1 - r : r);
        for (int c = 1; c <= 10; ++c) g.at(c, r).text = std::to_string(1 + rng() % 90);
        g.at(schede::kColonnaPunti, r).text = std::to_string(rng() % 7);
    }
    return g;
}

template <void (*Sort)(plat::CellTable&, int, bool, int)>
void sortBench(benchmark::State& state) {
    Ordine o = static_cast<Ordine>(state.range(0));
    const plat::CellTable base = griglia(o);
    int col = o == Ordine::PuntiCasuali ? schede::kColonnaPunti : 0;
    bool asc = o != Ordine::PuntiCasuali;
    for (auto _ : state) {
        state.PauseTiming();
        plat::CellTable g = base;
        state.ResumeTiming();
        Sort(g, col, asc, 1);
        benchmark::DoNotOptimize(g.rows.data());
    }
}

}  // namespace

BENCHMARK(sortBench<schede::Sortgrid>)
    ->Name("Sortgrid")
    ->ArgName("puntiCasuali0_numeriRovesciati1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(sortBench<schede::SortgridLetterale>)
    ->Name("SortgridLetterale")
    ->ArgName("puntiCasuali0_numeriRovesciati1")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();

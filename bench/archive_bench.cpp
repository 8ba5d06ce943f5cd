// Loading and rewriting the archive set at its full size: 12,000 draws (the real ones extended
// with made-up draws), in a folder of its own under the temporary directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "archivio.h"
#include "file_set.h"
#include "tsv_import.h"

namespace {

namespace fs = std::filesystem;

struct BenchArchive {
    fs::path dir;
    std::unique_ptr<arch::Archivio> a = std::make_unique<arch::Archivio>();
    BenchArchive() {
        dir = fs::temp_directory_path() / ("merolan_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        arch::loadBenchArchive(*a, LOTTO_TSV);
        a->dir = dir.string();
        a->RegistraNum();
    }
    ~BenchArchive() { fs::remove_all(dir); }
};

BenchArchive& bench() {
    static BenchArchive b;
    return b;
}

void BM_LeggeRuote(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        b.a->LeggeRuote();
        benchmark::DoNotOptimize(b.a->TotEst);
    }
    if (b.a->TotEst != arch::kMaxEst) state.SkipWithError("archive not full");
}
BENCHMARK(BM_LeggeRuote)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The first load of a run: a new archive and its load, as merolan starts (fresh memory included).
void BM_PrimaLettura(benchmark::State& state) {
    auto& b = bench();
    for (auto _ : state) {
        auto a = std::make_unique<arch::Archivio>();
        a->dir = b.a->dir;
        a->LeggeRuote();
        benchmark::DoNotOptimize(a->TotEst);
    }
}
BENCHMARK(BM_PrimaLettura)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// With the flushes to disk (as the programs run) and without them (the rest of the work).
void BM_RegistraNum(benchmark::State& state) {
    auto& b = bench();
    b.a->LeggeRuote();
    plat::setFileSetFlush(state.range(0) != 0);
    for (auto _ : state) b.a->RegistraNum();
    plat::setFileSetFlush(true);
}
BENCHMARK(BM_RegistraNum)
    ->ArgName("flush")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

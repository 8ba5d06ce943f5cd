#pragma once
// The main of the benchmark programs that can also print their results as text: with
// "--print" as first argument the printing mode runs, otherwise the benchmarks.
#include <benchmark/benchmark.h>

#include <string>

inline int benchmarkOStampa(int argc, char** argv, int (*stampa)(int, char**)) {
    if (argc > 1 && std::string(argv[1]) == "--print") return stampa(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Timing of the decade views, the decade pages and the distance search on a full archive (the
// real draws extended with made-up ones to 12,000), chosen draw the last, and of the plain loops
// the views replace.
//
// Also prints one result as text, for comparisons outside the tests:
//   decades_bench --print sintetica DIR|FILE.tsv DRAW N
//   decades_bench --print analitica DIR|FILE.tsv DRAW N WHEEL
//   decades_bench --print distanze  DIR|FILE.tsv DRAW D1 D2 D3 D4 D5
// DIR holds the twelve archive files. One line per grid row, cells separated by tabs; the
// analitica view starts with its ten headings on one line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "decine.h"
#include "decine_letterale.h"
#include "distanze.h"
#include "errors.h"
#include "pagine_decine.h"
#include "text.h"
#include "tsv_import.h"

namespace {

const arch::Archivio& completo() {
    return arch::archivioReale(true);
}

void BM_Sintetica(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(decine::Griglia1(a, a.TotEst, N));
}

// The analitica view as the window shows it: the figures, then every cell of the grid read once
// (as scrolling through the whole grid would read them).
void BM_Analitica(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) {
        decine::Analitica an = decine::calcolaAnalitica(a, a.TotEst, N, 1);
        std::size_t lunghezza = 0;
        for (int row = 0; row < decine::righeGriglia2(an); ++row)
            for (int col = 0; col < decine::kColonneAnalitica; ++col)
                lunghezza += decine::cellaGriglia2(a, an, col, row).size();
        benchmark::DoNotOptimize(lunghezza);
    }
}

// The figures alone: what a change of draw, count or wheel computes before the grid is drawn.
void BM_AnaliticaCifre(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(decine::calcolaAnalitica(a, a.TotEst, N, 1));
}

// The whole grid as one table of cells, as printing takes it.
void BM_AnaliticaTabella(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(decine::Griglia2(a, decine::calcolaAnalitica(a, a.TotEst, N, 1)));
}

void BM_AnaliticaLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(letterale::Griglia2(a, a.TotEst, N, 1));
}

// The eleven analitica pages written into a folder.
void BM_PagineAnalitiche(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("decades_bench_") += std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string MyDir = dir.string() + "/";
    for (auto _ : state) {
        benchmark::DoNotOptimize(decine::ScriviPagineAnalitica(MyDir, a, a.TotEst, N));
    }
    std::filesystem::remove_all(dir);
}

// The grids of the eleven wheels from the plain loops, which the pages would be written from.
void BM_PagineAnaliticheLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int w = 1; w <= 11; ++w)
            benchmark::DoNotOptimize(letterale::Griglia2(a, a.TotEst, N, w));
}

void BM_Distanze(benchmark::State& state) {
    const arch::Archivio& a = completo();
    distanze::Scelta s{};
    for (int d : {1, 7, 18, 30, 45}) s[static_cast<std::size_t>(d - 1)] = true;
    for (auto _ : state) benchmark::DoNotOptimize(distanze::CercaAmbi(a, a.TotEst, s));
}

BENCHMARK(BM_Sintetica)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analitica)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnaliticaCifre)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnaliticaTabella)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnaliticaLetterale)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagineAnalitiche)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagineAnaliticheLetterale)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distanze)->Unit(benchmark::kMicrosecond);

void stampaTabella(const plat::CellTable& g) {
    for (const auto& riga : g.rows) {
        for (std::size_t c = 0; c < riga.size(); ++c) std::cout << (c ? "\t" : "") << riga[c].text;
        std::cout << '\n';
    }
}

std::unique_ptr<arch::Archivio> carica(const std::string& sorgente) {
    auto a = std::make_unique<arch::Archivio>();
    if (sorgente.size() > 4 && sorgente.substr(sorgente.size() - 4) == ".tsv") {
        arch::importTsv(*a, sorgente);
    } else {
        a->dir = sorgente;
        a->LeggeRuote();
    }
    return a;
}

int stampa(int argc, char** argv) {
    const std::string uso =
        "uso: decades_bench --print sintetica CARTELLA|FILE.tsv ESTRAZIONE N\n"
        "     decades_bench --print analitica CARTELLA|FILE.tsv ESTRAZIONE N RUOTA\n"
        "     decades_bench --print distanze CARTELLA|FILE.tsv ESTRAZIONE D1 D2 D3 D4 D5\n";
    if (argc < 6) {
        std::cerr << uso;
        return 2;
    }
    try {
        const std::string vista = argv[2];
        auto a = carica(argv[3]);
        const int b = plat::strToInt(argv[4]);
        if (vista == "sintetica" && argc == 6) {
            stampaTabella(decine::Griglia1(*a, b, plat::strToInt(argv[5])));
        } else if (vista == "analitica" && argc == 7) {
            decine::Analitica an =
                decine::calcolaAnalitica(*a, b, plat::strToInt(argv[5]), plat::strToInt(argv[6]));
            for (int k = 0; k < 10; ++k) std::cout << (k ? "\t" : "") << an.intestazioni[k];
            std::cout << '\n';
            stampaTabella(decine::Griglia2(*a, an));
        } else if (vista == "distanze" && argc == 10) {
            distanze::Scelta s{};
            for (int i = 5; i < 10; ++i) {
                const int d = plat::strToInt(argv[i]);
                if (d < 1 || d > 45) throw plat::RuntimeError("distanza fuori da 1..45");
                s[static_cast<std::size_t>(d - 1)] = true;
            }
            auto r = distanze::CercaAmbi(*a, b, s);
            if (!r) throw plat::RuntimeError("Indicare 5 distanze da esaminare.");
            stampaTabella(r->Grid0);
        } else {
            std::cerr << uso;
            return 2;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return benchmarkOStampa(argc, argv, stampa);
}

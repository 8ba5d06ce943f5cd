// Timing of the five techniques on a full archive (the real draws extended with made-up ones to
// 12,000), analysed draw the last: the engine's whole computation (search, backtest, grid rows)
// and the plain loops it replaces.
//
// Also prints one result as text, for comparisons outside the tests:
//   methods_bench --print DIR|FILE.tsv TECNICA DRAW QUANTI QUANTE
// DIR holds the twelve archive files; the best record (row 1 of the working table, its twelve
// columns) comes first, then one line per row of the history grid, cells separated by tabs and
// the line breaks inside a cell written as \r.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "errors.h"
#include "metodi.h"
#include "metodi_letterale.h"
#include "text.h"
#include "tsv_import.h"

namespace {

void BM_Metodi(benchmark::State& state) {
    const auto t = static_cast<metodi::Tecnica>(state.range(0));
    const arch::Archivio& a = arch::archivioReale(true);
    metodi::Metodi m(a);
    for (auto _ : state) {
        auto g = m.CercaCiclo(t, a.TotEst, static_cast<int>(state.range(1)),
                              static_cast<int>(state.range(2)));
        benchmark::DoNotOptimize(g);
    }
    state.SetLabel(std::string(metodi::codiceTecnica(t)) + " records " +
                   std::to_string(m.Grid1().records().size()));
}

void BM_Letterale(benchmark::State& state) {
    const auto t = static_cast<metodi::Tecnica>(state.range(0));
    const arch::Archivio& a = arch::archivioReale(true);
    letterale::Metodi l(a);
    for (auto _ : state) {
        auto r = l.calcola(std::string(metodi::codiceTecnica(t)), a.TotEst,
                           static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(std::string(metodi::codiceTecnica(t)));
}

void argomenti(benchmark::internal::Benchmark* b) {
    for (int t = 0; t < 5; ++t) {
        b->Args({t, 35, 7});
        b->Args({t, 60, 60});
    }
}

BENCHMARK(BM_Metodi)->Apply(argomenti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Letterale)->Apply(argomenti)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string riga(const std::vector<std::string>& celle) {
    std::string s;
    for (std::size_t i = 0; i < celle.size(); ++i) {
        if (i) s += '\t';
        for (char c : celle[i]) s += c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return s;
}

int stampa(int argc, char** argv) {
    if (argc != 7) {
        std::cerr
            << "uso: methods_bench --print CARTELLA|FILE.tsv TECNICA ESTRAZIONE QUANTI QUANTE\n";
        return 2;
    }
    try {
        const std::string sorgente = argv[2];
        auto t = metodi::tecnicaDaCodice(argv[3]);
        if (!t) throw plat::RuntimeError(std::string("tecnica sconosciuta: ") + argv[3]);
        auto a = std::make_unique<arch::Archivio>();
        if (sorgente.size() > 4 && sorgente.substr(sorgente.size() - 4) == ".tsv") {
            arch::importTsv(*a, sorgente);
        } else {
            a->dir = sorgente;
            try {
                a->LeggeRuote();
            } catch (const std::exception& e) {
                throw plat::RuntimeError("archivio in " + sorgente + ": " + e.what());
            }
        }
        const int ciEst = plat::strToInt(argv[4]), quanti = plat::strToInt(argv[5]),
                  quante = plat::strToInt(argv[6]);
        if (std::string e = metodi::controllaParametri(quanti, quante); !e.empty())
            throw plat::RuntimeError(e);
        if (ciEst < 1 || ciEst > a->TotEst)
            throw plat::RuntimeError("estrazione fuori dall'archivio (1.." +
                                     std::to_string(a->TotEst) + ")");
        metodi::Metodi m(*a);
        auto g = m.CercaCiclo(*t, ciEst, quanti, quante);
        if (!g) {
            std::cout << "nessuna previsione\n";
            return 0;
        }
        std::vector<std::string> best;
        for (int c = 0; c < 12; ++c) best.push_back(m.Grid1().Cells(c, 1));
        std::cout << riga(best) << '\n';
        for (std::size_t r = 1; r < g->Grid2.rows.size(); ++r) {
            std::vector<std::string> celle;
            for (const plat::Cell& c : g->Grid2.rows[r]) celle.push_back(c.text);
            std::cout << riga(celle) << '\n';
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

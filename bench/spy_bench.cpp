// Timing of the spy-numbers window's work: the count after 24 spies over the whole 12,000-draw
// archive (the real draws extended with made-up ones), the reduced developments of a base of 23
// numbers, and the plain loops they replace.
//
// Also prints results as text, for comparisons outside the tests:
//   spy_bench --print frequenze DIR|FILE.tsv WHEEL FIRST LAST N SPY1 SPY2 ...
//     the ranking after the spies, one "n count" line per number in the window's order;
//   spy_bench --print sistema REDUCTION N1 N2 ...
//     REDUCTION 0 "Integrale", 1 "Ridotto -1", 2 "Ridotto -2", 3 "Ridotto -3": the kept columns
//     of the base, one a line, five numbers ascending, in order, then their count.
// DIR holds the twelve archive files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "errors.h"
#include "spia.h"
#include "spia_letterale.h"
#include "text.h"
#include "tsv_import.h"

namespace {

const arch::Archivio& completo() {
    static std::unique_ptr<arch::Archivio> a = [] {
        auto x = std::make_unique<arch::Archivio>();
        arch::loadBenchArchive(*x, LOTTO_TSV);
        return x;
    }();
    return *a;
}

// 24 spies spread over the numbers.
spia::Spie ventiquattro() {
    spia::Spie s{};
    for (int k = 0; k < spia::kMaxSpie; ++k) s[static_cast<std::size_t>(k * 11 % 90 + 1)] = true;
    return s;
}

// The 23 numbers most frequent after the spies, ascending.
std::vector<int> base23() {
    const arch::Archivio& a = completo();
    const auto f = spia::Classifica(spia::SpiaSintet(a, ventiquattro(), 1, 1, a.TotEst, 3));
    std::vector<int> b;
    for (std::size_t k = 0; k < 23 && k < f.size(); ++k) b.push_back(f[k].numero);
    std::sort(b.begin(), b.end());
    return b;
}

void BM_SpiaSintet(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const spia::Spie s = ventiquattro();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(spia::Classifica(spia::SpiaSintet(a, s, 1, 1, a.TotEst, N)));
}

void BM_SpiaSintetLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const spia::Spie s = ventiquattro();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(letterale::SpiaSintet(a, s, 1, 1, a.TotEst, N));
}

// Argument: the item of "Riduzione" (1 "Ridotto -1" .. 3 "Ridotto -3").
void BM_Sistema5numeri(benchmark::State& state) {
    const std::vector<int> b = base23();
    const int ridu = 5 - static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(spia::Sistema5numeri(b, ridu));
}

void BM_Sistema5numeriLetterale(benchmark::State& state) {
    const std::vector<int> b = base23();
    const int ridu = 5 - static_cast<int>(state.range(0));
    letterale::Sviluppo s;
    for (auto _ : state) benchmark::DoNotOptimize(s.Sistema5numeri(b, ridu));
}

// The largest integral system the table takes: 18 numbers, 8,568 columns.
void BM_Integrale18(benchmark::State& state) {
    std::vector<int> b = base23();
    b.resize(18);
    for (auto _ : state) benchmark::DoNotOptimize(spia::Sistema5numeri(b, spia::kIntegrale));
}

BENCHMARK(BM_SpiaSintet)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpiaSintetLetterale)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sistema5numeri)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sistema5numeriLetterale)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Integrale18)->Unit(benchmark::kMicrosecond);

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

int numero(const char* testo) {
    const int n = plat::strToInt(testo);
    if (n < 1 || n > 90) throw plat::RuntimeError("numero non valido: " + std::string(testo));
    return n;
}

int frequenze(int argc, char** argv) {
    auto a = carica(argv[3]);
    const int ruota = plat::strToInt(argv[4]);
    if (ruota < 1 || ruota > arch::kRuote) throw plat::RuntimeError("ruota non valida");
    const int first = plat::strToInt(argv[5]);
    const int last = plat::strToInt(argv[6]);
    const int N = plat::strToInt(argv[7]);
    spia::Spie s{};
    int quante = 0;
    for (int i = 8; i < argc; ++i) {
        s[static_cast<std::size_t>(numero(argv[i]))] = true;
        ++quante;
    }
    if (quante > spia::kMaxSpie) throw plat::RuntimeError("troppi numeri!");
    for (const spia::Frequenza& f :
         spia::Classifica(spia::SpiaSintet(*a, s, ruota, first, last, N)))
        std::cout << f.numero << ' ' << f.conta << '\n';
    return 0;
}

int sistema(int argc, char** argv) {
    const int item = plat::strToInt(argv[3]);
    if (item < 0 || item > 3) throw plat::RuntimeError("riduzione non valida");
    std::set<int> base;
    for (int i = 4; i < argc; ++i)
        if (!base.insert(numero(argv[i])).second)
            throw plat::RuntimeError("numero ripetuto: " + std::string(argv[i]));
    const std::vector<int> b(base.begin(), base.end());
    const int ridu = 5 - item;
    if (spia::troppoGrande(static_cast<int>(b.size()), ridu))
        throw plat::RuntimeError(spia::kTroppeColonne);
    const auto colonne = spia::Sistema5numeri(b, ridu);
    for (const spia::Cinquina& c : colonne)
        std::cout << int{c[0]} << ' ' << int{c[1]} << ' ' << int{c[2]} << ' ' << int{c[3]} << ' '
                  << int{c[4]} << '\n';
    std::cout << colonne.size() << '\n';
    return 0;
}

int stampa(int argc, char** argv) {
    const std::string uso =
        "uso: spy_bench --print frequenze CARTELLA|FILE.tsv RUOTA INIZIALE FINALE N SPIA1 ...\n"
        "     spy_bench --print sistema RIDUZIONE(0-3) N1 N2 ...\n";
    const std::string modo = argc > 2 ? argv[2] : "";
    try {
        if (modo == "frequenze" && argc >= 9) return frequenze(argc, argv);
        if (modo == "sistema" && argc >= 4) return sistema(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    std::cerr << uso;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    return benchmarkOStampa(argc, argv, stampa);
}

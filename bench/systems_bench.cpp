// Timing of the systems window's work on a full archive (the real draws extended with made-up
// ones to 12,000), chosen draw the last: the verification of a 10,000-column system for one to
// ten numbers per column, the statistics and rankings of a wheel, and the plain loops they
// replace.
//
// Also prints one result as text, for comparisons outside the tests:
//   systems_bench --print DIR|FILE.tsv FILE.rid WHEEL DRAW fre|rit
//   systems_bench --print DIR|FILE.tsv FILE.rid WHEEL DRAW per N1 N2 ...
// DIR holds the twelve archive files. First the delay ranking and then the frequency ranking,
// one "n value" line per number in ranking order; then one line per row of the result grid
// below its caption row, cells separated by tabs as the grid shows them.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "errors.h"
#include "rid.h"
#include "sistemi.h"
#include "sistemi_letterale.h"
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

std::vector<sistemi::Colonna> colonne(int n) {
    std::mt19937 g(static_cast<unsigned>(n));
    std::vector<sistemi::Colonna> out;
    std::array<uint8_t, 90> tutti;
    for (int i = 0; i < 90; ++i) tutti[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (int c = 0; c < sistemi::MaxColonne; ++c) {
        std::shuffle(tutti.begin(), tutti.end(), g);
        sistemi::Colonna col{};
        std::copy(tutti.begin(), tutti.begin() + n, col.begin());
        out.push_back(col);
    }
    return out;
}

void BM_Verifica(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const auto col = colonne(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(sistemi::Verifica0(a, 1, a.TotEst, col));
}

void BM_VerificaLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int n = static_cast<int>(state.range(0));
    const auto col = colonne(n);
    for (auto _ : state) benchmark::DoNotOptimize(letterale::Verifica0(a, 1, a.TotEst, col, n));
}

// What a filling shows: the numbers put in, the verification and the whole result grid.
void BM_Riempimento(benchmark::State& state) {
    const arch::Archivio& a = completo();
    sistemi::Sistema s;
    const int n = static_cast<int>(state.range(0));
    s.rec = {"b.rid", "B", 90, n, sistemi::MaxColonne, 2};
    s.aSisPos = colonne(n);
    const auto st = sistemi::SisRitFre(a, 1, a.TotEst);
    for (auto _ : state) {
        const auto r = sistemi::Sostituisce(s, st.GriFre);
        benchmark::DoNotOptimize(sistemi::Grid2(r, sistemi::Verifica0(a, 1, a.TotEst, r.aSisNum)));
    }
}

// The result grid's cells alone, from a filled and verified system.
void BM_TabellaRisultati(benchmark::State& state) {
    const arch::Archivio& a = completo();
    sistemi::Sistema s;
    const int n = static_cast<int>(state.range(0));
    s.rec = {"b.rid", "B", 90, n, sistemi::MaxColonne, 2};
    s.aSisPos = colonne(n);
    const auto r = sistemi::Sostituisce(s, sistemi::SisRitFre(a, 1, a.TotEst).GriFre);
    const auto e = sistemi::Verifica0(a, 1, a.TotEst, r.aSisNum);
    for (auto _ : state) benchmark::DoNotOptimize(sistemi::Grid2(r, e));
}

void BM_SisRitFre(benchmark::State& state) {
    const arch::Archivio& a = completo();
    for (auto _ : state) benchmark::DoNotOptimize(sistemi::SisRitFre(a, 11, a.TotEst));
}

void BM_SisRitFreLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    for (auto _ : state) benchmark::DoNotOptimize(letterale::SisRitFre(a, 11, a.TotEst));
}

BENCHMARK(BM_Verifica)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerificaLetterale)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Riempimento)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabellaRisultati)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SisRitFre)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SisRitFreLetterale)->Unit(benchmark::kMicrosecond);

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
        "uso: systems_bench --print CARTELLA|FILE.tsv FILE.rid RUOTA ESTRAZIONE fre|rit\n"
        "     systems_bench --print CARTELLA|FILE.tsv FILE.rid RUOTA ESTRAZIONE per N1 N2 ...\n";
    if (argc < 7) {
        std::cerr << uso;
        return 2;
    }
    try {
        auto a = carica(argv[2]);
        const std::string rid = argv[3];
        const int ruota = plat::strToInt(argv[4]);
        const int est = plat::strToInt(argv[5]);
        const std::string modo = argv[6];
        const auto l = sistemi::leggiSistema(plat::readFileBytes(rid), rid);
        if (!l.sistema) throw plat::RuntimeError(l.avviso);
        const auto st = sistemi::SisRitFre(*a, ruota, est);
        sistemi::Classifica numeri{};
        if (modo == "fre" && argc == 7) {
            numeri = st.GriFre;
        } else if (modo == "rit" && argc == 7) {
            numeri = st.GriRit;
        } else if (modo == "per") {
            std::set<int> visti;
            const int quanti = argc - 7;
            if (quanti != l.sistema->rec.Giocati)
                throw plat::RuntimeError("il sistema gioca " +
                                         plat::intToStr(l.sistema->rec.Giocati) + " numeri");
            for (int i = 0; i < quanti; ++i) {
                const int n = plat::strToInt(argv[7 + i]);
                if (n < 1 || n > 90 || !visti.insert(n).second)
                    throw plat::RuntimeError("numero non valido o ripetuto: " + plat::intToStr(n));
                numeri[static_cast<std::size_t>(i)] = static_cast<uint8_t>(n);
            }
        } else {
            std::cerr << uso;
            return 2;
        }
        for (const auto* c : {&st.GriRit, &st.GriFre}) {
            const auto& valori = c == &st.GriRit ? st.aSisRit : st.aSisFre;
            for (uint8_t n : *c) std::cout << int{n} << ' ' << valori[n] << '\n';
        }
        const auto r = sistemi::Sostituisce(*l.sistema, numeri);
        const plat::CellTable g = sistemi::Grid2(r, sistemi::Verifica0(*a, ruota, est, r.aSisNum));
        for (int row = 1; row < g.rowCount(); ++row) {
            for (int c = 0; c < g.cols; ++c) std::cout << (c ? "\t" : "") << g.at(c, row).text;
            std::cout << '\n';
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

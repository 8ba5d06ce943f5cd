// Timing of the rotating series on a full archive (the real draws extended with made-up ones to
// 12,000), at the last draw: the two statistics passes and the seven searches, in the engine and
// in the plain loops it replaces.
//
// Also prints results as text, for comparisons outside the tests:
//   series_bench --stats DIR|FILE.tsv DRAW [MONTHS]
//     after both passes, one line "n m w rit max fre" per entry: m = 0 and every m > n, wheels
//     1..11;
//   series_bench --search DIR|FILE.tsv DRAW CODE WHEEL N [MONTHS]
//     the forecast rows of the search CODE (its method's name) on WHEEL (1..11, 12 "11 ruote",
//     13 "tutte") with cycles of N draws, then the detail rows; cells separated by tabs.
// MONTHS is a list such as 1,2; empty or absent: no month filter. DIR holds the twelve archive
// files (and Giorni.imt, else draws fall on Tuesday, Thursday and Saturday).
#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <memory>
#include <string>

#include "archivio.h"
#include "errors.h"
#include "files.h"
#include "serie.h"
#include "serie_letterale.h"
#include "text.h"
#include "tsv_import.h"

namespace {

using serie::Ricerca;

// The default draw days, used whenever no Giorni.imt is read: slots 3, 5 and 7 of aEsGiorni are
// set, and TotGiorni is kept at 3 to match the count of set slots.
arch::GiorniEstrazione martediGiovediSabato() {
    arch::GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;
    g.TotGiorni = 3;
    return g;
}

// Built once before main runs and shared by every timed case, so all of them lay the archive on
// the same three days.
const arch::GiorniEstrazione kGiorni = martediGiovediSabato();

// A template, so the same helper drives both serie::Serie and letterale::Serie; a Passo that is
// neither ambate nor ambi fills nothing.
template <class S>
void passo(S& s, serie::Passo p, int c) {
    if (p == serie::Passo::ambate) s.RitFreAmbate(c);
    if (p == serie::Passo::ambi) s.RitFreAmbi(c);
}

// Each iteration recomputes the whole pass up to the last draw, a.TotEst, on an engine built once
// outside the loop.
void BM_PassoAmbate(benchmark::State& state) {
    const arch::Archivio& a = arch::archivioReale(true);
    serie::Serie s(a, kGiorni);
    for (auto _ : state) s.RitFreAmbate(a.TotEst);
}
void BM_PassoAmbi(benchmark::State& state) {
    const arch::Archivio& a = arch::archivioReale(true);
    serie::Serie s(a, kGiorni);
    for (auto _ : state) s.RitFreAmbi(a.TotEst);
}
void BM_LetteralePassoAmbate(benchmark::State& state) {
    const arch::Archivio& a = arch::archivioReale(true);
    letterale::Serie s(a, kGiorni);
    for (auto _ : state) s.RitFreAmbate(a.TotEst);
}
void BM_LetteralePassoAmbi(benchmark::State& state) {
    const arch::Archivio& a = arch::archivioReale(true);
    letterale::Serie s(a, kGiorni);
    for (auto _ : state) s.RitFreAmbi(a.TotEst);
}

// Args: search, wheel toggle, cycle. The statistics the columns read are filled once, outside
// the timing.
template <class S>
void ricerca(benchmark::State& state) {
    const arch::Archivio& a = arch::archivioReale(true);
    // The search arrives as its enum index, the first value that argomenti puts in each argument
    // list.
    const auto r = static_cast<Ricerca>(state.range(0));
    const int ruota = static_cast<int>(state.range(1)), N = static_cast<int>(state.range(2));
    S s(a, kGiorni);
    passo(s, serie::passoStatistiche(r), a.TotEst);
    for (auto _ : state) {
        serie::Esito e = s.Calcola(r, a.TotEst, N, ruota);
        benchmark::DoNotOptimize(e);
    }
    // The label names the wheel: kTutte gives "tutte", kUndiciRuote gives "11 ruote", and anything
    // else indexes RuotaC, which in argomenti is only wheel 1.
    const std::string dove = ruota == serie::kTutte         ? "tutte"
                             : ruota == serie::kUndiciRuote ? "11 ruote"
                                                            : arch::RuotaC[ruota];
    state.SetLabel(std::string(serie::nomeRicerca(r)) + " " + dove + " N=" + std::to_string(N));
}
void BM_Ricerca(benchmark::State& state) {
    ricerca<serie::Serie>(state);
}
void BM_LetteraleRicerca(benchmark::State& state) {
    ricerca<letterale::Serie>(state);
}

// For each search and each cycle N in {1, 30}, a search that takes only all wheels gets one case
// on kTutte; any other gets two, wheel 1 and kUndiciRuote. A search therefore yields either 2 or 4
// cases.
void argomenti(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < serie::kRicerche; ++i) {
        const auto r = static_cast<Ricerca>(i);
        for (int N : {1, 30}) {
            if (serie::soloTutte(r)) {
                b->Args({i, serie::kTutte, N});
            } else {
                b->Args({i, 1, N});
                b->Args({i, serie::kUndiciRuote, N});
            }
        }
    }
}

BENCHMARK(BM_PassoAmbate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassoAmbi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ricerca)->Apply(argomenti)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetteralePassoAmbate)->Unit(benchmark::kMillisecond);
// The plain-loop passes and searches below run a single timed iteration each.
BENCHMARK(BM_LetteralePassoAmbi)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LetteraleRicerca)->Apply(argomenti)->Unit(benchmark::kMillisecond)->Iterations(1);

// The archive sits on the heap, so returning a Sorgente from carica moves only the pointer and
// never the archive itself; g starts with the default days.
struct Sorgente {
    std::unique_ptr<arch::Archivio> a = std::make_unique<arch::Archivio>();
    arch::GiorniEstrazione g = martediGiovediSabato();
};

Sorgente carica(const std::string& sorgente) {
    Sorgente s;
    // A path counts as TSV only if it is longer than the suffix: "x.tsv" qualifies, ".tsv" alone
    // does not. The TSV route leaves g at its default days.
    if (sorgente.size() > 4 && sorgente.substr(sorgente.size() - 4) == ".tsv") {
        arch::importTsv(*s.a, sorgente);
        return s;
    }
    s.a->dir = sorgente;
    try {
        // The failure is rethrown with the folder named in the message, and main prints it and
        // exits with 1.
        s.a->LeggeRuote();
    } catch (const std::exception& e) {
        throw plat::RuntimeError("archivio in " + sorgente + ": " + e.what());
    }
    // A slash is added only when missing, so "dati" becomes "dati/". The days file is read only if
    // it exists, otherwise the defaults stay.
    s.g.dir = sorgente.empty() || sorgente.back() == '/' ? sorgente : sorgente + "/";
    if (plat::fileExists(s.g.path())) s.g.GetRegVal2();
    return s;
}

// Turns a comma list into flags indexed by month; slot 0 stays false. For example "1,2" sets m[1]
// and m[2]; an empty list sets none, which means no filter. A month outside 1..12 throws.
std::array<bool, 13> mesi(const std::string& elenco) {
    std::array<bool, 13> m{};
    std::size_t i = 0;
    while (i < elenco.size()) {
        std::size_t j = elenco.find(',', i);
        if (j == std::string::npos) j = elenco.size();
        const int x = plat::strToInt(elenco.substr(i, j - i));
        if (x < 1 || x > 12) throw plat::RuntimeError("mese fuori da 1..12: " + std::to_string(x));
        m[static_cast<std::size_t>(x)] = true;
        i = j + 1;
    }
    return m;
}

// Draws are numbered from 1 up to a.TotEst; any other value throws with the valid range in the
// message.
int estrazione(const arch::Archivio& a, const std::string& testo) {
    const int c = plat::strToInt(testo);
    if (c < 1 || c > a.TotEst)
        throw plat::RuntimeError("estrazione fuori dall'archivio (1.." + std::to_string(a.TotEst) +
                                 ")");
    return c;
}

// Row 0 is not printed; every other row becomes one line of cells joined by tabs.
void stampaRighe(const plat::CellTable& t) {
    for (int r = 1; r < t.rowCount(); ++r) {
        std::string s;
        for (int c = 0; c < t.cols; ++c) {
            if (c) s += '\t';
            s += t.at(c, r).text;
        }
        std::cout << s << '\n';
    }
}

// A wrong argument count prints the usage and exits with 2, apart from the error exit 1.
int statistiche(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "uso: series_bench --stats CARTELLA|FILE.tsv ESTRAZIONE [MESI]\n";
        return 2;
    }
    Sorgente src = carica(argv[2]);
    const int c = estrazione(*src.a, argv[3]);
    serie::Serie s(*src.a, src.g);
    s.SelezioneEstrazioni(mesi(argc == 5 ? argv[4] : ""));
    s.RitFreAmbate(c);
    s.RitFreAmbi(c);
    std::string out;
    // For each n, the pair m = 0 comes first, then every m above n. For n = 1 that is 0, 2, 3 and
    // so on, and each pair is printed for wheels 1..kRuote.
    for (int n = 1; n <= serie::kNumeri; ++n)
        for (int m = 0; m <= serie::kNumeri; ++m) {
            if (m != 0 && m <= n) continue;
            for (int w = 1; w <= arch::kRuote; ++w)
                out += std::to_string(n) + ' ' + std::to_string(m) + ' ' + std::to_string(w) + ' ' +
                       std::to_string(s.aSrRit(n, m, w)) + ' ' + std::to_string(s.aSrMax(n, m, w)) +
                       ' ' + std::to_string(s.aSrFre(n, m, w)) + '\n';
        }
    std::cout << out;
    return 0;
}

int cerca(int argc, char** argv) {
    if (argc < 7 || argc > 8) {
        std::cerr
            << "uso: series_bench --search CARTELLA|FILE.tsv ESTRAZIONE METODO RUOTA N [MESI]\n";
        return 2;
    }
    Sorgente src = carica(argv[2]);
    const int c = estrazione(*src.a, argv[3]);
    const auto r = serie::ricercaDaNome(argv[4]);
    if (!r) throw plat::RuntimeError(std::string("metodo sconosciuto: ") + argv[4]);
    const int ruota = plat::strToInt(argv[5]), N = plat::strToInt(argv[6]);
    if (ruota < 1 || ruota > serie::kTutte) throw plat::RuntimeError("ruota fuori da 1..13");
    // Methods that take only all wheels require wheel 13, and all other methods refuse it.
    if (serie::soloTutte(*r) != (ruota == serie::kTutte))
        throw plat::RuntimeError(serie::soloTutte(*r) ? "il metodo vuole la ruota 13 (tutte)"
                                                      : "il metodo non va con la ruota 13 (tutte)");
    if (N < 1) throw plat::RuntimeError("ciclo sotto 1");
    serie::Serie s(*src.a, src.g);
    s.SelezioneEstrazioni(mesi(argc == 8 ? argv[7] : ""));
    passo(s, serie::passoStatistiche(*r), c);
    const serie::Esito e = s.Calcola(*r, c, N, ruota);
    // The message listing the series without results comes before both grids.
    if (!e.senzaSerie.empty()) std::cout << serie::messaggioNessunaSerie(e.senzaSerie) << '\n';
    stampaRighe(e.Grid1);
    stampaRighe(e.Grid2);
    return 0;
}

}  // namespace

// --stats and --search bypass the benchmark library entirely; any exception becomes a message on
// stderr and exit 1. Otherwise the library parses its flags, and an unrecognized flag exits with 1
// before anything runs.
int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "--stats" || modo == "--search") {
        try {
            return modo == "--stats" ? statistiche(argc, argv) : cerca(argc, argv);
        } catch (const std::exception& e) {
            std::cerr << e.what() << '\n';
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

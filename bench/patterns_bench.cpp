// Timing of the four pattern techniques on a full archive (the real draws extended with made-up
// ones to 12,000): one search with its verification, and "La Migliore!" over every candidate,
// on the whole archive and on the window's default range; the engine, and the engine against
// the plain loops in the same run with how many times faster it is.
//
// Also prints one result as text, for comparisons outside the tests:
//   patterns_bench --print DIR|FILE.tsv WINDOW PARAM FIRST LAST [name=value ...] [--migliore]
// WINDOW is Differenze, AmbataTerno, DifferenzeConsecutive or 18Cinquine; PARAM the distance or
// quintuplet (ignored with --migliore); FIRST and LAST the draws of the range. The options are
// named after the window's controls: Edit1 (draws examined, default 7), Check1..Check5 and
// CheckAll (positions), GroupRuote (Si/No), CheckAmbata, CheckAmbo, CheckTerno, GroupRipe
// (Si/No), Check3a..Check6a; check boxes take 1/0. Every row of the result grid follows, cells
// separated by tabs, then the totals row; with --migliore the chosen candidate comes first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "errors.h"
#include "schemi.h"
#include "schemi_letterale.h"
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

// range(0): rule; range(1): 1 the whole archive, 0 the window's default range.
schemi::Opzioni opzioni(const benchmark::State& state, schemi::Regola r) {
    const arch::Archivio& a = completo();
    schemi::Opzioni o;
    o.prima = state.range(1) ? 1 : a.TotEst - schemi::distanzaPrima(r);
    o.ultima = a.TotEst;
    return o;
}

std::string etichetta(schemi::Regola r, const benchmark::State& state) {
    return std::string(schemi::nome(r)) + (state.range(1) ? " archivio" : " intervallo");
}

void BM_Cerca(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Opzioni o = opzioni(state, r);
    o.parametro = static_cast<int>(state.range(2));
    schemi::Schemi s(completo());
    schemi::Risultato out;
    for (auto _ : state) {
        s.Cerca1(r, o, out);
        s.Verifica(r, o, 7, out);
        benchmark::DoNotOptimize(out.totali);
    }
    state.SetLabel(etichetta(r, state) + " param " + std::to_string(o.parametro) + " occorrenze " +
                   std::to_string(s.tavola().NumTecTro) + " righe " +
                   std::to_string(out.righe.size()));
}

// The first search after a show: the archive laid out again, then the search.
void BM_CercaDopoRicarica(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Opzioni o = opzioni(state, r);
    o.parametro = static_cast<int>(state.range(2));
    schemi::Schemi s(completo());
    schemi::Risultato out;
    for (auto _ : state) {
        s.ricarica();
        s.Cerca1(r, o, out);
        s.Verifica(r, o, 7, out);
        benchmark::DoNotOptimize(out.totali);
    }
    state.SetLabel(etichetta(r, state) + " param " + std::to_string(o.parametro));
}

void BM_Migliore(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Schemi s(completo());
    schemi::Risultato out;
    int scelta = 0;
    for (auto _ : state) {
        scelta = s.Migliore(r, opzioni(state, r), 7, out).scelta;
        benchmark::DoNotOptimize(out.totali);
    }
    state.SetLabel(etichetta(r, state) + " scelta " + std::to_string(scelta));
}

// The trials alone, without the final search of the choice.
void BM_Punteggi(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Schemi s(completo());
    for (auto _ : state) {
        auto p = s.Punteggi(r, opzioni(state, r), 7);
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(etichetta(r, state));
}

// Seconds of the fastest of `volte` runs of f: on a shared machine the fastest run is the one
// least disturbed by others.
template <class F>
double piuVeloce(int volte, F&& f) {
    double best = 1e300;
    for (int i = 0; i < volte; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// The engine against the plain loops in the same run, taking turns: the time shown is the
// engine's; "letterale_ms" the plain loops' and "volte" how many times faster the engine is.
template <class Motore, class Letterale>
void controLetterale(benchmark::State& state, Motore&& motore, Letterale&& letterale) {
    double m = 1e300, l = 1e300;
    for (auto _ : state) {
        // Enough runs of the engine for a tenth of a second, in each of three turns.
        const double prima = piuVeloce(1, motore);
        const int volte = std::clamp(static_cast<int>(0.1 / std::max(prima, 1e-9)), 1, 1000);
        m = prima;
        for (int turno = 0; turno < 3; ++turno) {
            l = std::min(l, piuVeloce(1, letterale));
            m = std::min(m, piuVeloce(volte, motore));
        }
        state.SetIterationTime(m);
    }
    state.counters["letterale_ms"] = l * 1e3;
    state.counters["volte"] = l / m;
}

// "Calcola previsione": one search with its verification.
void BM_CercaControLetterale(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Opzioni o = opzioni(state, r);
    o.parametro = static_cast<int>(state.range(2));
    schemi::Schemi s(completo());
    schemi::Risultato out;
    letterale::Schemi l(completo());
    controLetterale(
        state,
        [&] {
            s.Cerca1(r, o, out);
            s.Verifica(r, o, 7, out);
            benchmark::DoNotOptimize(out.totali);
        },
        [&] {
            auto x = l.Cerca1(r, o, 7);
            benchmark::DoNotOptimize(x);
        });
    state.SetLabel(etichetta(r, state) + " param " + std::to_string(o.parametro));
}

// "La Migliore!": every candidate's trial, then the choice's search and verification.
void BM_MiglioreControLetterale(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    const schemi::Opzioni o = opzioni(state, r);
    schemi::Schemi s(completo());
    schemi::Risultato out;
    letterale::Schemi l(completo());
    int scelta = 0, sceltaLetterale = 0;
    controLetterale(
        state,
        [&] {
            scelta = s.Migliore(r, o, 7, out).scelta;
            benchmark::DoNotOptimize(out.totali);
        },
        [&] {
            letterale::Risultato ultimo;
            std::vector<std::string> messaggi;
            sceltaLetterale = l.Migliore(r, o, 7, ultimo, messaggi);
            benchmark::DoNotOptimize(ultimo);
        });
    if (scelta != sceltaLetterale) state.SkipWithError("the choices differ");
    state.SetLabel(etichetta(r, state) + " scelta " + std::to_string(scelta));
}

void ricerche(benchmark::internal::Benchmark* b) {
    for (int r = 0; r < 4; ++r) {
        // A distance of many occurrences; quintuplet 1.
        const int p = r == 3 ? 1 : 10;
        b->Args({r, 1, p});
        b->Args({r, 0, p});
    }
}

void migliori(benchmark::internal::Benchmark* b) {
    for (int r = 0; r < 4; ++r) {
        b->Args({r, 1});
        b->Args({r, 0});
    }
}

BENCHMARK(BM_Cerca)->Apply(ricerche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CercaDopoRicarica)->Apply(ricerche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Migliore)->Apply(migliori)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Punteggi)->Apply(migliori)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CercaControLetterale)
    ->Apply(ricerche)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_MiglioreControLetterale)
    ->Apply(migliori)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

bool spunta(const std::string& nome, const std::string& v) {
    if (v == "1" || v == "Si" || v == "si") return true;
    if (v == "0" || v == "No" || v == "no") return false;
    throw plat::RuntimeError("valore non valido per " + nome + ": " + v);
}

// Sets one option named after its control; false when the name is unknown.
bool opzione(schemi::Opzioni& o, int& n, const std::string& nome, const std::string& v) {
    if (nome == "Edit1") {
        n = plat::strToInt(v);
        return true;
    }
    if (nome == "CheckAll") {
        for (int p = 1; p <= 5; ++p) o.posizione[p] = spunta(nome, v);
        return true;
    }
    if (nome.size() == 6 && nome.rfind("Check", 0) == 0 && nome[5] >= '1' && nome[5] <= '5') {
        o.posizione[nome[5] - '0'] = spunta(nome, v);
        return true;
    }
    if (nome.size() == 7 && nome.rfind("Check", 0) == 0 && nome[6] == 'a' && nome[5] >= '3' &&
        nome[5] <= '6') {
        o.dimensione[nome[5] - '0'] = spunta(nome, v);
        return true;
    }
    const std::map<std::string, bool*> caselle = {{"GroupRuote", &o.ruoteConsecutive},
                                                  {"CheckAmbata", &o.ambata},
                                                  {"CheckAmbo", &o.ambo},
                                                  {"CheckTerno", &o.terno},
                                                  {"GroupRipe", &o.ripetuti}};
    auto it = caselle.find(nome);
    if (it == caselle.end()) return false;
    *it->second = spunta(nome, v);
    return true;
}

void stampaRighe(const schemi::Risultato& r) {
    for (int row = 1; row < r.RowCount; ++row) {
        for (int c = 0; c < schemi::Risultato::kColonne; ++c)
            std::cout << (c ? "\t" : "") << r.Cells(c, row);
        std::cout << '\n';
    }
    for (int c = 0; c < r.colonneTotali(); ++c) std::cout << (c ? "\t" : "") << r.totale(c);
    std::cout << '\n';
}

int stampa(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "uso: patterns_bench --print CARTELLA|FILE.tsv FINESTRA PARAMETRO PRIMA "
                     "ULTIMA [nome=valore ...] [--migliore]\n";
        return 2;
    }
    try {
        const std::string sorgente = argv[2];
        const auto r = schemi::regolaDaNome(argv[3]);
        if (!r) throw plat::RuntimeError(std::string("finestra sconosciuta: ") + argv[3]);
        auto a = std::make_unique<arch::Archivio>();
        if (sorgente.size() > 4 && sorgente.substr(sorgente.size() - 4) == ".tsv") {
            arch::importTsv(*a, sorgente);
        } else {
            a->dir = sorgente;
            a->LeggeRuote();
        }
        schemi::Opzioni o;
        o.parametro = plat::strToInt(argv[4]);
        o.prima = plat::strToInt(argv[5]);
        o.ultima = plat::strToInt(argv[6]);
        if (o.prima < 0 || o.ultima > a->TotEst)
            throw plat::RuntimeError("intervallo fuori dall'archivio (1.." +
                                     std::to_string(a->TotEst) + ")");
        int n = 7;
        bool migliore = false;
        for (int i = 7; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--migliore") {
                migliore = true;
                continue;
            }
            const auto eq = arg.find('=');
            if (eq == std::string::npos || !opzione(o, n, arg.substr(0, eq), arg.substr(eq + 1)))
                throw plat::RuntimeError("opzione sconosciuta: " + arg);
        }
        schemi::Schemi s(*a);
        schemi::Risultato out;
        if (migliore) {
            schemi::Opzioni prova = o;
            prova.parametro = 1;
            if (auto e = schemi::valida(*r, prova)) throw plat::RuntimeError(e->testo);
            const auto scelta = s.Migliore(*r, o, n, out);
            for (int k : scelta.pieni) std::cerr << k << ": " << schemi::msg::Pieno << '\n';
            std::cout << scelta.scelta << '\n';
            if (scelta.ultimo == schemi::Schemi::Stato::Pieno)
                throw plat::RuntimeError(schemi::msg::Pieno);
        } else {
            schemi::Errore e;
            switch (s.Cerca1(*r, o, out, &e)) {
                case schemi::Schemi::Stato::NonValido:
                    throw plat::RuntimeError(e.testo);
                case schemi::Schemi::Stato::Pieno:
                    throw plat::RuntimeError(schemi::msg::Pieno);
                case schemi::Schemi::Stato::Fatto:
                    break;
            }
            s.Verifica(*r, o, n, out);
        }
        stampaRighe(out);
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

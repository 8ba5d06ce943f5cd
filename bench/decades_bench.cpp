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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "archivio.h"
#include "bench_main.h"
#include "decine.h"
#include "decine_letterale.h"
#include "decine_model.h"
#include "distanze.h"
#include "errors.h"
#include "pagine_decine.h"
#include "report_template.h"
#include "text.h"
#include "tsv_import.h"

namespace {

const arch::Archivio& completo() {
    return arch::archivioReale(true);
}

// Each figure against its plain loop in the same run: the two run in turn, and the ratio of
// their fastest runs is the counter vs_literal (above 1: faster than the plain loop).
template <class Proprio, class Letterale>
void controLetterale(benchmark::State& state, Proprio&& proprio, Letterale&& letterale) {
    using Orologio = std::chrono::steady_clock;
    auto tempo = [](auto& f) {
        const auto t0 = Orologio::now();
        f();
        return std::chrono::duration<double>(Orologio::now() - t0).count();
    };
    double p = 1e9, l = 1e9, speso = 0;
    for (int volta = 0; volta < 40 && (volta < 3 || speso < 0.5); ++volta) {
        const double tp = tempo(proprio), tl = tempo(letterale);
        p = std::min(p, tp);
        l = std::min(l, tl);
        speso += tp + tl;
    }
    state.counters["vs_literal"] = l / p;
}

void BM_Sintetica(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(decine::Griglia1(a, a.TotEst, N));
}

void analiticaLetterale(const arch::Archivio& a, int N) {
    benchmark::DoNotOptimize(letterale::Griglia2(a, a.TotEst, N, 1));
}

// The analitica view as the window shows it: the figures, then every cell of the grid read once
// (as scrolling through the whole grid would read them).
void BM_Analitica(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    auto proprio = [&] {
        decine::Analitica an = decine::calcolaAnalitica(a, a.TotEst, N, 1);
        std::size_t lunghezza = 0;
        for (int row = 0; row < decine::righeGriglia2(an); ++row)
            for (int col = 0; col < decine::kColonneAnalitica; ++col)
                lunghezza += decine::cellaGriglia2(a, an, col, row).size();
        benchmark::DoNotOptimize(lunghezza);
    };
    for (auto _ : state) proprio();
    controLetterale(state, proprio, [&] { analiticaLetterale(a, N); });
}

// The figures alone: what a change of draw, count or wheel computes before the grid is drawn.
void BM_AnaliticaCifre(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(decine::calcolaAnalitica(a, a.TotEst, N, 1));
}

// The whole grid as one table of cells (the text print of --print and the tests).
void BM_AnaliticaTabella(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    auto proprio = [&] {
        benchmark::DoNotOptimize(decine::Griglia2(a, decine::calcolaAnalitica(a, a.TotEst, N, 1)));
    };
    for (auto _ : state) proprio();
    controLetterale(state, proprio, [&] { analiticaLetterale(a, N); });
}

// What a table of cells keeps in memory.
double megabyte(const plat::CellTable& t) {
    std::size_t b = sizeof t + t.rows.capacity() * sizeof(std::vector<plat::Cell>);
    for (const auto& riga : t.rows) {
        b += riga.capacity() * sizeof(plat::Cell);
        for (const plat::Cell& c : riga)
            if (c.text.capacity() > std::string().capacity()) b += c.text.capacity() + 1;
    }
    return static_cast<double>(b) / (1 << 20);
}

// The analitica table as its printout reads it: the print button, then both parts of the draw
// rows walked through the report host as the layout walks them, each record's date, numbers
// and first mark read. held_MB: what the host keeps of the table for the print.
void BM_AnaliticaStampa(benchmark::State& state) {
    const arch::Archivio& a = completo();
    decine::DecineModel m(a);
    m.Edit1 = std::to_string(state.range(0));
    m.FormShow();
    m.RuotaButtonClick(1);
    plat::CellReportHost& host = m.frReport2();
    plat::ReportTemplate vuoto;  // the table alone, without the template's objects
    double tenuti = 0;
    auto proprio = [&] {
        m.btnStampaClick();
        host.begin(vuoto);
        std::size_t lunghezza = 0;
        host.recordCount("Band2");
        for (int parte = 1; parte <= 2; ++parte) {
            parte == 1 ? host.first("Band2") : host.next("Band2");
            const int righe = host.recordCount("Band5").value_or(0);
            for (int r = 0; r < righe; ++r) {
                r == 0 ? host.first("Band5") : host.next("Band5");
                for (const char* v : {"b01", "b01a", "e1a"}) lunghezza += host.value(v).size();
            }
        }
        host.end();
        tenuti = megabyte(host.band("Band5").cells());
        m.fineStampa();
        benchmark::DoNotOptimize(lunghezza);
    };
    for (auto _ : state) proprio();
    controLetterale(state, proprio,
                    [&] { analiticaLetterale(a, static_cast<int>(state.range(0))); });
    state.counters["held_MB"] = tenuti;
}

void BM_AnaliticaLetterale(benchmark::State& state) {
    const arch::Archivio& a = completo();
    const int N = static_cast<int>(state.range(0));
    for (auto _ : state) analiticaLetterale(a, N);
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
BENCHMARK(BM_AnaliticaTabella)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnaliticaStampa)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnaliticaLetterale)->Arg(5)->Arg(90)->Arg(12000)->Unit(benchmark::kMillisecond);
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

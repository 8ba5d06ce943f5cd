// The result grids on the offscreen platform: a press of "Calcola previsione" on a full archive
// (handler, layout and paint), a history grid of 1,000 rows filled and painted, a wide grid of
// 92 columns by 12,000 rows filled, and the result grid of a pattern window with about 100,000
// rows: its cell table, its load and paint, and the window's own search and display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <memory>
#include <string>

#include "dialogs.h"
#include "hgrid.h"
#include "schemi.h"
#include "schemi_window.h"
#include "technique_window.h"
#include "tsv_import.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char arg0[] = "grid_bench";
    static char* argv[] = {arg0, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

// A grid as wide as the history grid, with its column widths.
void colonneStorico(plat::HGrid& g) {
    const int larghezze[4] = {80, 60, 230, 212};
    g.setSize(4, 2);
    for (int c = 0; c < 4; ++c) g.setColWidth(c, larghezze[c]);
    g.setFixed(0, 1);
    g.setRowHeights(25, 20);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    g.setFont(f);
}

// Rows like those of the history grid: dates, a wheel pair, two-line forecasts and outcomes.
plat::CellTable storico(int rows) {
    plat::CellTable t;
    t.resize(4, rows + 1);
    const char* titoli[4] = {"Estrazione", "Ruote", "Numeri in gioco", "Esito"};
    for (int c = 0; c < 4; ++c) t.at(c, 0).text = titoli[c];
    for (int r = 1; r <= rows; ++r) {
        if (r % 3 == 1) {
            t.at(0, r).text = " 4/ 5/2010";
            t.at(2, r).text = "Ambo-Terno: \r12.34.56.78.90.1.2.3.4.5";
        }
        if (r == 1) t.at(1, r).text = "BA-NA";
        t.at(3, r).text = r % 5 == 0 ? "Previsioni positive: 12 - negative: 3\rAmbi: 4 - Terni: 1"
                                     : "Bari Ambo 12. 34., 3° colpo.";
        for (int c = 0; c < 4; ++c) t.at(c, r).colour = r == 1 ? plat::clLime : plat::clWhite;
    }
    return t;
}

void BM_CalcolaPrevisione(benchmark::State& state) {
    app();
    plat::DialogsRecorder dialogs;
    const char* codici[5] = {"Ciclo1", "CicloA", "CicloB", "CicloC", "CicloD"};
    TForm2 w(arch::archivioReale(true));
    w.setTecnica(codici[state.range(0)]);
    w.show();
    QApplication::processEvents();
    w.Edit1()->setText("60");
    w.Edit2()->setText("60");
    for (auto _ : state) {
        w.Button1Click();
        QApplication::processEvents();
        QPixmap p = w.grab();
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(std::string(codici[state.range(0)]) + " rows " +
                   std::to_string(w.Grid2()->rowCount()));
}
BENCHMARK(BM_CalcolaPrevisione)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The engine's part of the press, for comparison: the rest is the window's.
void BM_SoloMotore(benchmark::State& state) {
    const auto t = static_cast<metodi::Tecnica>(state.range(0));
    const arch::Archivio& a = arch::archivioReale(true);
    metodi::Metodi m(a);
    for (auto _ : state) {
        auto g = m.CercaCiclo(t, a.TotEst, 60, 60);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_SoloMotore)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_Griglia1000Righe(benchmark::State& state) {
    app();
    const plat::CellTable t = storico(1000);
    plat::HGrid g;
    colonneStorico(g);
    g.resize(620, 224);
    g.show();
    QApplication::processEvents();
    for (auto _ : state) {
        g.load(t);
        QPixmap p = g.grab();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_Griglia1000Righe)->Unit(benchmark::kMillisecond);

void BM_Griglia92x12000(benchmark::State& state) {
    app();
    auto tabella = [] {
        plat::CellTable t;
        t.resize(92, 12001);
        for (int r = 0; r <= 12000; ++r)
            for (int c = 0; c < 92; ++c) t.at(c, r).text = std::to_string((r * 7 + c) % 90 + 1);
        return t;
    };
    plat::HGrid g;
    g.resize(800, 500);
    for (int c = 0; c < 92; ++c) g.setColWidth(c, 30);
    g.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The window hands over the table the engine computed, as the technique window does.
        state.PauseTiming();
        plat::CellTable t = tabella();
        state.ResumeTiming();
        g.load(std::move(t));
        benchmark::DoNotOptimize(g.rowCount());
    }
}
BENCHMARK(BM_Griglia92x12000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole archive of 12,000 draws at a distance of many occurrences: "Differenze" gives about
// 109,000 result rows, "Ambata e Terno" about 89,000.
const arch::Archivio& completo() {
    static std::unique_ptr<arch::Archivio> a = [] {
        auto x = std::make_unique<arch::Archivio>();
        arch::loadBenchArchive(*x, LOTTO_TSV);
        return x;
    }();
    return *a;
}

const schemi::Risultato& risultatoGrande(schemi::Regola r) {
    static std::unique_ptr<schemi::Risultato> fatti[4];
    auto& x = fatti[static_cast<int>(r)];
    if (!x) {
        static schemi::Schemi s(completo());
        x = std::make_unique<schemi::Risultato>();
        schemi::Opzioni o;
        o.parametro = 10;
        o.prima = 1;
        o.ultima = completo().TotEst;
        s.Cerca1(r, o, *x);
        s.Verifica(r, o, 7, *x);
    }
    return *x;
}

std::string righe(schemi::Regola r) {
    return std::string(schemi::nome(r)) + " rows " +
           std::to_string(risultatoGrande(r).RowCount - 1);
}

// The engine's cell table of the result grid.
void BM_SchemiTabella(benchmark::State& state) {
    const auto r = static_cast<schemi::Regola>(state.range(0));
    const schemi::Risultato& x = risultatoGrande(r);
    for (auto _ : state) {
        plat::CellTable t = x.Grid1();
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.SetLabel(righe(r));
}
BENCHMARK(BM_SchemiTabella)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The table loaded into a grid laid out as the window's result grid, and painted.
void BM_SchemiGriglia(benchmark::State& state) {
    app();
    const auto r = static_cast<schemi::Regola>(state.range(0));
    const plat::CellTable tabella = risultatoGrande(r).Grid1();
    plat::HGrid g;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    g.setFont(f);
    g.setSize(schemi::Risultato::kColonne, 2);
    const int larghezze[5] = {80, 130, 130, 130, 225};
    for (int c = 0; c < schemi::Risultato::kColonne; ++c) g.setColWidth(c, larghezze[c]);
    g.setFixed(0, 1);
    g.resize(720, 288);
    g.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        plat::CellTable t = tabella;
        state.ResumeTiming();
        g.load(std::move(t));
        QPixmap p = g.grab();
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(righe(r) + " height " + std::to_string(g.rowHeight(1)) + " default " +
                   std::to_string(g.verticalHeader()->defaultSectionSize()));
}
BENCHMARK(BM_SchemiGriglia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Calcola previsione" in the window over the whole archive, then a click on the selector
// (which shows the grids again), each painted.
void BM_SchemiFinestra(benchmark::State& state) {
    app();
    plat::DialogsRecorder dialogs;
    const auto r = static_cast<schemi::Regola>(state.range(0));
    schemi::Schemi s(completo());
    SchemiWindow w(r, completo(), s);
    w.show();
    QApplication::processEvents();
    w.ComboBox1()->setCurrentIndex(0);
    w.NumGriSelectCell(9, 0);
    w.btn1Click();
    for (auto _ : state) {
        if (state.range(1) == 0) {
            w.btn1Click();
        } else {
            w.NumGriSelectCell(9, 0);
            w.NumGriSelectCell(9, 0);
        }
        QApplication::processEvents();
        QPixmap p = w.grab();
        benchmark::DoNotOptimize(p);
    }
    state.SetLabel(std::string(schemi::nome(r)) + (state.range(1) ? " selettore" : " ricerca") +
                   " rows " + std::to_string(w.Grid1()->rowCount() - 1));
}
BENCHMARK(BM_SchemiFinestra)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

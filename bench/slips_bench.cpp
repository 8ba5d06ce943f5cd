// The play-slip print manager: one slip drawn at 600 dpi onto its 1-bit page picture, and the
// list of systems of a folder of 5,000 systems files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "immagine_canvas.h"
#include "libreria.h"
#include "scheda.h"
#include "stampa.h"
#include "text.h"

using namespace schede;

namespace {

plat::CellTable sistemaDieci() {
    plat::CellTable g;
    g.resize(11, 2);
    g.at(0, 1).text = "1";
    int numbers[10] = {5, 17, 23, 44, 58, 61, 79, 86, 90, 10};
    for (int k = 0; k < 10; ++k) g.at(k + 1, 1).text = plat::intToStr(numbers[k]);
    return g;
}

void BM_SchedaStampa600dpi(benchmark::State& state) {
    StatoScheda s;
    s.importi.edt_Estratto = "1,50";
    s.importi.edt_Ambo = "0,35";
    s.importi.cbxAmbetto = true;
    s.importi.edt_ImpAmbetto = "2";
    s.lotto10.cbxEstrazioneLotto = true;
    s.lotto10.Edt_Importo10 = "2";
    DisegnoScheda d(s);
    plat::CellTable g = sistemaDieci();
    Densita px{fisso(600 / 25.4), fisso(600 / 25.4)};
    d.pxStampa = px;
    for (auto _ : state) {
        FoglioScheda f = foglioScheda(s.calibrazione, px);
        ImmagineCanvas pic(ImmagineCanvas::immagineMono(f.width, f.height));
        Didascalia t = didascaliaScheda(f);
        pic.text(t.x, t.y, "Scheda n°1", t.pixels, true);
        d.DrawSegni(1, g, pic, true);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_SchedaStampa600dpi)->Unit(benchmark::kMillisecond);

// 5,000 systems files of ten combinations each, one in three with a description line.
const std::string& cartellaSistemi() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        std::string d =
            (fs::temp_directory_path() / ("slips_bench_" + std::to_string(::getpid()))).string() +
            "/";
        fs::create_directories(d);
        for (int i = 0; i < 5000; ++i) {
            std::string text = i % 3 == 0 ? "Sistema numero " + plat::intToStr(i) + "\r\n" : "";
            for (int r = 0; r < 10; ++r) {
                for (int k = 0; k < 6; ++k) {
                    if (k) text += ';';
                    text += plat::intToStr((i * 7 + r * 11 + k * 13) % 90 + 1);
                }
                text += "\r\n";
            }
            plat::writeFileBytes(d + "sistema" + plat::intToStr(i) + ".csv", text);
        }
        return d;
    }();
    return dir;
}

void BM_ListaSistemi5000(benchmark::State& state) {
    const std::string& dir = cartellaSistemi();
    for (auto _ : state) {
        LibreriaSistemi lib(dir);
        lib.LoadCsv();
        benchmark::DoNotOptimize(lib.sgr_ListaSistemi.rows.data());
    }
}
BENCHMARK(BM_ListaSistemi5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all("/tmp/slips_bench_" + std::to_string(::getpid()), ec);
    return 0;
}

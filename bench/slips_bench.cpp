// The play-slip print manager: one slip drawn at 600 dpi onto its 1-bit page picture, the list
// of a folder of 5,000 systems files, and printing through the windows into PDF files at 300,
// 600 and 1,200 dpi: a system of ten slips printed by "Stampa Sistema" of the print manager
// against the sum of its slips' pictures and their jobs made by hand on Qt's printer, and the
// slip panel's test print against its page's picture and job; each print through a window is
// also timed against its floor in the same run (vs_floor).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "dialogs.h"
#include "immagine_canvas.h"
#include "libreria.h"
#include "pannello_window.h"
#include "scheda.h"
#include "stampa.h"
#include "stampa_schede_window.h"
#include "text.h"

using namespace schede;

namespace {

// The folder of the benchmarks' files, made at the first call.
const std::string& cartellaBench() {
    static const std::string dir = [] {
        const std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("slips_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    return dir;
}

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
        std::string d = cartellaBench() + "libreria/";
        std::filesystem::create_directories(d);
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

// --- Printing through the windows -------------------------------------------------------

constexpr int kSchede = 10;

// A PDF printer on an A4 sheet whose printable area starts 10 mm from the left and 15 mm from
// the top, as a printer's margins put it.
void preparaPdf(QPrinter& p, const std::string& pdf, int dpi) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf));
    p.setResolution(dpi);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(10, 15, 10, 10), QPageLayout::Millimeter));
}

// Ten combinations of six numbers.
const std::string& cartellaSistema() {
    static const std::string dir = [] {
        std::string d = cartellaBench() + "sistema/";
        std::filesystem::create_directories(d);
        std::string text = "Dieci sestine\r\n";
        for (int r = 0; r < kSchede; ++r) {
            for (int k = 0; k < 6; ++k) {
                if (k) text += ';';
                text += plat::intToStr((r * 11 + k * 13) % 90 + 1);
            }
            text += "\r\n";
        }
        plat::writeFileBytes(d + "sestine.csv", text);
        return d;
    }();
    return dir;
}

// The floor of printing a system: each slip's 1-bit picture, drawn as the print manager draws
// it, and one job of that picture on Qt's printer, in the 1-bit form Qt keeps as it is (index 0
// black), on the whole sheet.
class PavimentoSistema {
  public:
    explicit PavimentoSistema(int dpi)
        : lib_(cartellaSistema()),
          d_(s_),
          printer_(QPrinter::HighResolution),
          px_{fisso(dpi / 25.4), fisso(dpi / 25.4)} {
        lib_.LoadCsv();
        s_.importi.edt_Estratto = "1";
        preparaPdf(printer_, cartellaBench() + "lavoro.pdf", dpi);
        printer_.setFullPage(true);
        d_.pxStampa = px_;
    }
    bool caricato() const { return lib_.sgr_Sistema.rowCount() == kSchede + 1; }
    void operator()() {
        for (int i = 1; i < lib_.sgr_Sistema.rowCount(); ++i) {
            const std::string numero = lib_.sgr_Sistema.at(0, i).text;
            FoglioScheda f = foglioScheda(s_.calibrazione, px_);
            QImage img(f.width, f.height, QImage::Format_Mono);
            img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            img.fill(1);
            ImmagineCanvas pic(std::move(img));
            Didascalia t = didascaliaScheda(f);
            pic.text(t.x, t.y, "Scheda n°" + numero, t.pixels, true);
            d_.DrawSegni(i, lib_.sgr_Sistema, pic, true);
            printer_.setOutputFileName(
                QString::fromStdString(cartellaBench() + "lavoro-" + numero + ".pdf"));
            printer_.setDocName(QString::fromStdString("Scheda " + numero));
            QPainter p(&printer_);
            p.drawImage(QPointF(0, 0), pic.image());
            p.end();
        }
    }

  private:
    LibreriaSistemi lib_;
    StatoScheda s_;
    DisegnoScheda d_;
    QPrinter printer_;
    Densita px_;
};

// A print through the windows against its floor in the same run, taking turns: "vs_floor" is
// the ratio of their fastest runs (at most about 1: the window adds nothing to its floor).
template <class Finestra, class Pavimento>
void controPavimento(benchmark::State& state, Finestra&& finestra, Pavimento&& pavimento) {
    using Orologio = std::chrono::steady_clock;
    auto tempo = [](auto& f) {
        const auto t0 = Orologio::now();
        f();
        return std::chrono::duration<double>(Orologio::now() - t0).count();
    };
    double a = 1e9, b = 1e9;
    for (int volta = 0; volta < 5; ++volta) {
        a = std::min(a, tempo(finestra));
        b = std::min(b, tempo(pavimento));
    }
    state.counters["vs_floor"] = a / b;
}

// "Stampa Sistema" of the print manager: every slip of the system, with its number, each into
// a PDF file of its own; the progress window is shown and the closing message answered.
void BM_SistemaDallaFinestra(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    plat::DialogsRecorder rec;
    TfrmStampaSchede w(cartellaSistema());
    preparaPdf(w.printer(), cartellaBench() + "finestra.pdf", dpi);
    w.model().tipoStampa = [](int righe) -> std::optional<SceltaStampa> {
        return SceltaStampa{0, 1, righe, true};
    };
    w.edt_Importi[0]->setText("1");
    w.show();
    QApplication::processEvents();
    bool fallita = false;
    auto stampa = [&] {
        rec.printAnswers = {true};
        w.btnStampaSistemaClick();
        if (rec.lastMessage().rfind("Schede inviate alla stampante : 10", 0) != 0) {
            if (!fallita) state.SkipWithError(rec.lastMessage().c_str());
            fallita = true;
        }
        rec.clear();
    };
    for (auto _ : state) {
        stampa();
        if (fallita) break;
    }
    if (fallita) return;
    PavimentoSistema pavimento(dpi);
    controPavimento(state, stampa, pavimento);
    state.counters["schede"] = kSchede;
}
BENCHMARK(BM_SistemaDallaFinestra)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_SistemaSchedeELavori(benchmark::State& state) {
    PavimentoSistema pavimento(static_cast<int>(state.range(0)));
    for (auto _ : state) pavimento();
    if (!pavimento.caricato()) state.SkipWithError("the system was not loaded");
    state.counters["schede"] = kSchede;
}
BENCHMARK(BM_SistemaSchedeELavori)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

// A calibration of the slip panel that fits the printable area, in pixels of `dpi`.
CalibrazionePannello calibrazionePannello(int dpi) {
    CalibrazionePannello c{3900, 600, 300, 103, 60, 1700, 1900};
    for (const ValoreTaratura& v : kValoriTaratura) c.*v.globale = c.*v.globale * dpi / 600;
    return c;
}

// The floor of the panel's test print: the marks on a 1-bit picture of the printable area and
// one job of it.
class PavimentoProva {
  public:
    explicit PavimentoProva(int dpi) : dpi_(dpi), printer_(QPrinter::HighResolution) {
        preparaPdf(printer_, cartellaBench() + "pagina.pdf", dpi);
        area_ = printer_.pageLayout().paintRectPixels(printer_.resolution());
        c_ = calibrazionePannello(dpi);
        segni_ = segniDentro(segniProva(c_), c_, area_.width(), area_.height());
    }
    void operator()() {
        QImage img(area_.width(), area_.height(), QImage::Format_Mono);
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        img.fill(1);
        ImmagineCanvas pic(std::move(img));
        disegnaSegni(pic, segni_, c_, dpi_);
        QPainter p(&printer_);
        p.drawImage(QPointF(0, 0), pic.image());
        p.end();
    }

  private:
    int dpi_;
    QPrinter printer_;
    QRect area_;
    CalibrazionePannello c_;
    SegniPannello segni_;
};

// "Stampa di prova" of the slip panel's calibration: every box marked on the printable area.
void BM_ProvaDalPannello(benchmark::State& state) {
    const int dpi = static_cast<int>(state.range(0));
    plat::DialogsRecorder rec;
    QWidget parent;
    parent.resize(837, 608);
    auto* p = new PannelloSchedina(&parent);
    preparaPdf(p->printer(), cartellaBench() + "pannello.pdf", dpi);
    p->model().cal = calibrazionePannello(dpi);
    p->model().mostraCalibrazione();
    parent.show();
    p->StampaProcedi();
    p->BitBtn15Click();
    QApplication::processEvents();
    auto prova = [&] {
        rec.printAnswers = {true};
        p->btnStampaTarClick();
        rec.clear();
    };
    for (auto _ : state) prova();
    PavimentoProva pavimento(dpi);
    controPavimento(state, prova, pavimento);
}
BENCHMARK(BM_ProvaDalPannello)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_ProvaPaginaELavoro(benchmark::State& state) {
    PavimentoProva pavimento(static_cast<int>(state.range(0)));
    for (auto _ : state) pavimento();
}
BENCHMARK(BM_ProvaPaginaELavoro)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(cartellaBench(), ec);
    return 0;
}

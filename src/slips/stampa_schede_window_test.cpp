/*
 * Tests the print manager window end to end on the offscreen platform: each test writes systems
 * files into a temporary program folder, builds the window on it, drives it through its public
 * handlers and fields, and checks the grids, the corrected option fields, the preview's black
 * pixels and the messages and print dialogs the recorder caught. The printing tests swap the
 * model's slip-range question and printer factory for lambdas and send the slips to PDF files or a
 * test print queue. They then rasterise the output with pdftoppm and find each mark by its centre
 * in millimetres.
 */
#include "stampa_schede_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "dialogs.h"
#include "hgrid.h"
#include "pitture_di_prova.h"
#include "schede_test_util.h"
#include "stampante_spia.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::ora;
using schedetest::scrivi;

namespace {

// Pixels that are exactly black: the marks; the blank slip is printed in red.
int neri(const QImage& img) {
    // The colour is masked to its 24 RGB bits, so alpha plays no part: a pixel counts only if red,
    // green and blue are all zero.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) ++n;
    return n;
}

// Each test gets a fresh temporary folder and a recorder that stands in for the message and print
// dialogs, so the tests can answer the dialogs and read the messages.
class Finestra : public ::testing::Test {
  protected:
    CartellaTemporanea dir;
    plat::DialogsRecorder rec;
};

}  // namespace

TEST_F(Finestra, ShowsTheLibraryAndThePreviewOfTheFirstSystem) {
    // The CSV's first line is the system's description and the later lines are its combinations.
    // The list is expected to show the later-dated file first, with "2" as its number of
    // combinations.
    scrivi(dir, "ambi.csv", "Ambi per Roma\r\n5;17;23\r\n44;58;61;79\r\n", ora(2024, 5, 1, 10, 0));
    scrivi(dir, "vecchio.csv", "1;2\r\n", ora(2024, 1, 1, 10, 0));
    TfrmStampaSchede w(dir.str());
    EXPECT_EQ(w.windowTitle(), "Gestione Stampa Schedine");
    EXPECT_EQ(w.size(), QSize(1015, 681));
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 0), "Descrizione Sistema");
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 1), "Ambi per Roma");
    EXPECT_EQ(w.sgr_ListaSistemi->cell(1, 1), "2");
    // A file with no description line is listed under its name without the extension.
    EXPECT_EQ(w.sgr_ListaSistemi->cell(0, 2), "vecchio");
    EXPECT_EQ(w.sgr_Sistema->cell(0, 0), "n.");
    EXPECT_EQ(w.sgr_Sistema->cell(3, 1), "23");
    EXPECT_EQ(w.edt_MargineSx->text(), "7,40");
    EXPECT_TRUE(w.cbxRuota[kTutte]->isChecked());

    const QImage& preview = w.anteprima();
    EXPECT_EQ(preview.size(), QSize(300, 612));
    // With "Tutte" checked and no amount set, the black pixels come from four equal discs, so a
    // quarter of them is one disc's size.
    int oneDisc = neri(preview) / 4;  // three numbers and "Tutte"
    EXPECT_GT(oneDisc, 20);
    {
        std::vector<uint8_t> black(300 * 612, 0);
        for (int y = 0; y < 612; ++y)
            for (int x = 0; x < 300; ++x)
                if ((preview.pixel(x, y) & 0xFFFFFF) == 0)
                    black[static_cast<std::size_t>(y) * 300 + x] = 1;
        auto discs = schedetest::macchie(black, 300, 612);
        ASSERT_EQ(discs.size(), 4u);
        // Number n sits at column (n - 1) % 10 and row (n - 1) / 10, with steps of 1.08 and 1.58
        // units. For example 17 gives column 6 and row 1, so X = 0.20 + 6.48 = 6.68 and Y = 0.20 +
        // 1.58 = 1.78.
        std::pair<double, double> expected[] = {{0.20 + 1.08 * 4, 0.20},
                                                {0.20 + 1.08 * 6, 1.78},
                                                {0.20 + 1.08 * 2, 3.36},
                                                {13.06, 11.90}};
        for (auto [X, Y] : expected) {
            // Units become millimetres from the margins (7.4 mm left, 25.5 mm top, at 6.42 and
            // 4.35 mm per unit), and millimetres become preview pixels at 3 per mm. Number 5 gives
            // x = (7.4 + 6.42 * 4.52) * 3 ≈ 109.3.
            double x = (7.4 + 6.42 * X) * 3, y = (25.5 + 4.35 * Y) * 3;
            bool found = false;
            // Pixel i covers [i, i + 1): a disc's middle is half a pixel past its mean index.
            for (const auto& d : discs)
                if (std::fabs(d.cx + 0.5 - x) <= 1 && std::fabs(d.cy + 0.5 - y) <= 1) found = true;
            EXPECT_TRUE(found) << X << ", " << Y;
        }
    }

    // The option fields redraw at once and are corrected by the redraw.
    w.edt_Importi[0]->setText("0,4");
    // Setting the text triggers the redraw, which writes the corrected amount back into the field
    // and into the total.
    EXPECT_EQ(w.edt_Importi[0]->text(), "0,35");
    EXPECT_EQ(w.edt_Importo->text(), "0,35");
    // Seven discs' worth of black: the four from before plus three more for the amount.
    EXPECT_EQ(neri(w.anteprima()), oneDisc * 7);
    // The up arrow on the Estratto moves 0,35 up to 0,50.
    w.UpD_EstrattoClick(0, true);
    EXPECT_EQ(w.edt_Importi[0]->text(), "0,50");
    w.UpD_Importo10Click(true);
    EXPECT_EQ(w.Edt_Importo10->text(), "1,00");

    QDir().mkpath(QStringLiteral(REPO_BUILD_DIR));
    // The window is saved as a picture in the build folder so its layout can be looked at by eye.
    w.grab().save(QStringLiteral(REPO_BUILD_DIR "/stampa_schede.png"));

    // Selecting a row of the combination grid redraws once the timer runs.
    w.sgr_SistemaSelectCell(2);
    // Selecting a combination row only starts the timer; the preview waits for a model tick.
    EXPECT_TRUE(w.timer()->isActive());
    // A tick one second in the future is late enough for the model to stop its timer.
    w.model().TimerTick(QDateTime::currentMSecsSinceEpoch() + 1000);
    EXPECT_FALSE(w.model().timerAttivo);

    // The older file has no description, so its single combination "1;2" fills the grid. The page
    // controls are hidden for this one-row system.
    w.sgr_ListaSistemiSelectCell(2);
    EXPECT_EQ(w.sgr_Sistema->cell(1, 1), "1");
    EXPECT_FALSE(w.pnlPagine->isVisibleTo(&w));
}

TEST_F(Finestra, CalibrationArrowsAndChecksBeforePrinting) {
    TfrmStampaSchede w(dir.str());
    w.calibraClick(CampoCalibrazione::MargineSx, true);
    // One step of a calibration arrow adds 0.05 mm to the left margin.
    EXPECT_EQ(w.edt_MargineSx->text(), "7,45");
    // The calibration sheet: 90 numbers among the marks, and the choices as they were.
    EXPECT_TRUE(w.cbxRuota[kTutte]->isChecked());
    EXPECT_FALSE(w.cbxRuota[1]->isChecked());
    EXPECT_FALSE(w.cbx5Minuti->isChecked());

    // The recorder is cleared so that only the message raised by the print attempt is counted.
    rec.clear();
    w.edt_Importi[1]->setText("0,07");  // corrected to 0.05 by the redraw
    w.edt_Importi[0]->setText("0,50");
    w.btnStampaSistemaClick();
    ASSERT_EQ(rec.messages().size(), 1u);
    // rfind at position 0 checks that the message starts with this text, whatever detail follows
    // it.
    EXPECT_EQ(rec.lastMessage().rfind("Il Totale non è valido", 0), 0u);
}

TEST_F(Finestra, PrintsTheChosenSlipIntoAPdf) {
    scrivi(dir, "s.csv", "1;2;3\r\n10;20;30\r\n45;89;90\r\n");
    TfrmStampaSchede w(dir.str());
    std::string pdf = dir.file("uscita.pdf");
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QString::fromStdString(pdf));
    int asked = 0;
    // The model asks how many rows the system has; the answer's second and third fields pick slip
    // 2 alone, as the count of one slip and the "-2" file name show.
    w.model().tipoStampa = [&](int righe) -> std::optional<SceltaStampa> {
        asked = righe;
        return SceltaStampa{0, 2, 2, true};
    };
    w.edt_Importi[0]->setText("1");
    // The single queued answer accepts the print dialog.
    rec.printAnswers = {true};
    w.btnStampaSistemaClick();
    EXPECT_EQ(asked, 3);
    // Printed to a file, the slip goes to a file of its own, numbered.
    const std::string slip = dir.file("uscita-2.pdf");
    EXPECT_EQ(rec.lastMessage(),
              "Schede inviate alla stampante : 1\r\n\r\nLa scheda è nel file \"" + slip + "\".");
    EXPECT_GT(plat::readFileBytes(slip).size(), 500u);
    // The file chosen in the dialog is never written itself, yet the printer keeps its name for
    // the next print.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(w.printer().outputFileName().toStdString(), pdf);
    // No busy cursor is left once printing is over.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The print dialog set up the printer the slips went to; the test slip's too.
    auto printDialogs = [&] {
        std::vector<QPrinter*> out;
        for (const auto& r : rec.records)
            if (r.kind == plat::DialogsRecorder::Record::Print) out.push_back(r.printer);
        return out;
    };
    EXPECT_EQ(printDialogs(), std::vector<QPrinter*>{&w.printer()});
    rec.clear();
    rec.printAnswers = {false};
    // The dialog for the test slip is refused, and it still reused the same printer object.
    w.btnStampaProvaClick();
    EXPECT_EQ(printDialogs(), std::vector<QPrinter*>{&w.printer()});
}

// Printed to a file, every slip of the system is kept, each in a file of its own with its
// own marks; the printer keeps its file and page for the next print.
TEST_F(Finestra, EverySlipPrintedToAFileIsKept) {
    // The test is skipped where pdftoppm cannot run, since the PDFs are checked by rasterising
    // them.
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
    scrivi(dir, "s.csv", "1;2;3\r\n10;20;30;40\r\n45;89\r\n");
    TfrmStampaSchede w(dir.str());
    const std::string pdf = dir.file("sistema.pdf");
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QString::fromStdString(pdf));
    w.printer().setResolution(300);
    w.model().tipoStampa = [](int righe) -> std::optional<SceltaStampa> {
        return SceltaStampa{0, 1, righe, false};
    };
    // With "Tutte" cleared, each page holds only the slip's numbers plus the Estratto's 1 euro
    // box.
    w.cbxRuota[kTutte]->setChecked(false);
    w.edt_Importi[0]->setText("1");
    rec.printAnswers = {true};
    w.btnStampaSistemaClick();
    EXPECT_EQ(rec.lastMessage(),
              "Schede inviate alla stampante : 3\r\n\r\nUna scheda per file, con il suo numero "
              "prima dell'estensione, nella cartella \"" +
                  dir.str() + "\": da \"sistema-1.pdf\" a \"sistema-3.pdf\".");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // Each file: its numbers and the Estratto's box 1 euro, nothing else.
    const std::vector<std::vector<int>> numeri = {{1, 2, 3}, {10, 20, 30, 40}, {45, 89}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::string file = dir.file("sistema-" + std::to_string(k) + ".pdf");
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string base = dir.file("pagina" + std::to_string(k));
        ASSERT_EQ(std::system(
                      ("pdftoppm -r 100 -gray -singlefile '" + file + "' '" + base + "'").c_str()),
                  0);
        int pw = 0, ph = 0;
        auto black = schedetest::leggiPgm(base + ".pgm", pw, ph);
        auto discs = schedetest::macchie(black, pw, ph);
        // One disc per number plus the amount box; a stray or merged mark changes the count.
        ASSERT_EQ(discs.size(), numeri[k - 1].size() + 1);
        for (int n : numeri[k - 1]) {
            // At 100 dpi a millimetre is 100 / 25.4 ≈ 3.937 pixels, and the top margin on paper is
            // 23.4 mm. Number 45 gives column 4 and row 4, so x = (7.40 + 6.42 * 4.52) * 3.937 ≈
            // 143.4 and y = (23.4 + 4.35 * 6.52) * 3.937 ≈ 203.8.
            const double x = (7.40 + 6.42 * (0.20 + 1.08 * ((n - 1) % 10))) * 100 / 25.4;
            const double y = (23.4 + 4.35 * (0.20 + 1.58 * ((n - 1) / 10))) * 100 / 25.4;
            bool found = false;
            for (const auto& d : discs)
                if (std::fabs(d.cx + 0.5 - x) <= 1 && std::fabs(d.cy + 0.5 - y) <= 1) found = true;
            EXPECT_TRUE(found) << n;
        }
    }
    EXPECT_EQ(w.printer().outputFileName().toStdString(), pdf);
    EXPECT_EQ(w.printer().resolution(), 300);
    // After the job, full-page mode is back off, as the printer had it before.
    EXPECT_FALSE(w.printer().fullPage());
}

// Through the print queue of the tests' own CUPS server (scripts/test starts it): three slips,
// three jobs, each a page with its marks where the slip puts them.
TEST_F(Finestra, PrintsASystemThroughAPrintQueue) {
    const char* queue = std::getenv("MEROLAN_TEST_PRINTER");
    const char* out = std::getenv("MEROLAN_TEST_PDF_DIR");
    // Without both variables there is no queue to print to, so the test skips rather than fails.
    if (!queue || !out) GTEST_SKIP() << "no print queue of the tests";
    namespace fs = std::filesystem;
    const std::vector<std::vector<int>> combos = {{1, 2, 3}, {10, 20, 30}, {45, 89, 90}};
    scrivi(dir, "tre.csv", "1;2;3\r\n10;20;30\r\n45;89;90\r\n");
    TfrmStampaSchede w(dir.str());
    w.printer().setPrinterName(QString::fromUtf8(queue));
    ASSERT_TRUE(w.printer().isValid());
    w.model().tipoStampa = [](int righe) -> std::optional<SceltaStampa> {
        return SceltaStampa{0, 1, righe, true};
    };
    w.edt_Importi[0]->setText("1");
    // The printer names its files after the job's title: files of an earlier run are replaced.
    auto start = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    rec.printAnswers = {true};
    w.btnStampaSistemaClick();
    EXPECT_EQ(rec.lastMessage(), "Schede inviate alla stampante : 3");

    std::vector<std::string> pdfs;
    // The test polls every 100 ms, up to about a minute, until three fresh, non-empty slip files
    // have appeared.
    for (int wait = 0; wait < 600 && pdfs.size() < 3; ++wait) {
        QThread::msleep(100);
        pdfs.clear();
        // Only this system's slips: other tests print to the same queue at the same time.
        for (const auto& e : fs::directory_iterator(out)) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() == ".pdf" && name.size() > 7 && name.starts_with("Scheda_") &&
                std::isdigit(static_cast<unsigned char>(name[7])) &&
                fs::last_write_time(e.path()) >= start && fs::file_size(e.path()) > 0)
                pdfs.push_back(e.path().string());
        }
    }
    ASSERT_EQ(pdfs.size(), 3u);
    // A file can be listed before the queue has finished writing it; the pause lets the last one
    // complete.
    QThread::msleep(500);  // the last file complete
    for (int slip = 1; slip <= 3; ++slip) {
        SCOPED_TRACE(slip);
        std::string pdf;
        for (const auto& p : pdfs)
            if (fs::path(p).filename().string().starts_with("Scheda_" + std::to_string(slip)))
                pdf = p;
        ASSERT_FALSE(pdf.empty());
        std::string base = dir.file("pagina" + std::to_string(slip));
        ASSERT_EQ(
            std::system(("pdftoppm -r 150 -gray -singlefile '" + pdf + "' '" + base + "'").c_str()),
            0);
        int pw = 0, ph = 0;
        std::vector<uint8_t> black = schedetest::leggiPgm(base + ".pgm", pw, ph);
        ASSERT_FALSE(black.empty());
        // At 150 dpi a millimetre is about 5.9 pixels.
        const double px = 150 / 25.4;
        std::vector<schedetest::Macchia> marks;
        for (const auto& m : schedetest::macchie(black, pw, ph))
            if (m.cy > 15 * px) marks.push_back(m);  // below the slip number caption
        std::vector<std::pair<double, double>> expected;
        for (int n : combos[static_cast<std::size_t>(slip - 1)])
            expected.push_back({0.20 + 1.08 * ((n - 1) % 10), 0.20 + 1.58 * ((n - 1) / 10)});
        expected.push_back({13.06, 11.90});  // "Tutte"
        expected.push_back({9.62, 17.06});   // Estratto 1
        ASSERT_EQ(marks.size(), expected.size());
        // Here the centres are compared directly, within 1.5 pixels.
        for (auto [X, Y] : expected) {
            double x = (7.40 + 6.42 * X) * px, y = (23.4 + 4.35 * Y) * px;
            bool found = false;
            for (const auto& m : marks)
                if (std::fabs(m.cx - x) <= 1.5 && std::fabs(m.cy - y) <= 1.5) found = true;
            EXPECT_TRUE(found) << X << ", " << Y;
        }
    }
}

// The slips are printed without an event loop: when the first slip is rendered the progress
// window is on the screen, painted, with its caption and an empty bar, and the print manager
// has painted what was pending.
TEST_F(Finestra, TheProgressWindowIsPaintedBeforeTheFirstSlip) {
    scrivi(dir, "s.csv", "1;2;3\r\n10;20;30\r\n");
    TfrmStampaSchede w(dir.str());
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QString::fromStdString(dir.file("sistema.pdf")));
    w.printer().setResolution(300);
    w.model().tipoStampa = [](int righe) -> std::optional<SceltaStampa> {
        return SceltaStampa{0, 1, righe, true};
    };
    w.edt_Importi[0]->setText("1");
    // The window is shown and its pending events are run, so that it has been painted once before
    // the test starts watching paints.
    w.show();
    QApplication::processEvents();
    testsupport::Pitture pitture;
    // The repaint scheduled here is still pending when the print starts, and it must be painted by
    // the time the first slip is drawn.
    w.update();
    bool visto = false;
    // The factory hands out a spy printer around the window's printer; its hook runs when the
    // first slip is rendered.
    w.model().stampante = [&]() -> std::unique_ptr<Stampante> {
        auto s = std::make_unique<schedetest::StampanteSpia>(w.printer());
        s->primo = [&] {
            visto = true;
            QDialog* progresso = nullptr;
            // The progress window is found as the visible top-level window with a progress bar as
            // a direct child.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() &&
                    t->findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly))
                    progresso = qobject_cast<QDialog*>(t);
            ASSERT_NE(progresso, nullptr);
            ASSERT_NE(progresso->windowHandle(), nullptr);
            EXPECT_TRUE(progresso->windowHandle()->isExposed());
            EXPECT_TRUE(pitture.dipinta(progresso));
            EXPECT_EQ(progresso->windowTitle(), "Scheda 1");
            EXPECT_EQ(progresso->findChild<QProgressBar*>()->value(), 0);
            EXPECT_TRUE(pitture.dipinta(&w));
        };
        return s;
    };
    rec.printAnswers = {true};
    w.btnStampaSistemaClick();
    EXPECT_TRUE(visto);
    EXPECT_EQ(rec.lastMessage().rfind("Schede inviate alla stampante : 2", 0), 0u)
        << rec.lastMessage();
}

int main(int argc, char** argv) {
    // The offscreen platform is the default, so the tests run without a display; a platform set in
    // the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

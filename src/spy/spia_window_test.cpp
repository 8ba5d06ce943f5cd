// The spy-numbers window under the offscreen platform, on the real archive: its controls follow
// the model, their signals reach the handlers, and the printout goes through the shipped
// template. Screenshots and a PDF are left in the build folder.
#include "spia_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "applicazione_di_prova.h"
#include "cartella_temporanea.h"
#include "consegna_di_prova.h"
#include "dialogs.h"
#include "handover.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "report.h"
#include "sistemi_csv.h"
#include "stampa_schede_window.h"
#include "text.h"
#include "tsv_import.h"
#include "updown_control.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh window on the real archive inside its own temporary folder, and the
// recorded dialogs collect every message the window raises.
class Finestra : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application object must exist before any widget is built.
        testsupport::ensureApplication();
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "spia", testsupport::CartellaTemporanea::Entra::Si);
        // spia::kModello comes from the installation into the temporary folder before the window
        // exists.
        dir_->copiaDaInstallazione(spia::kModello);
        w = std::make_unique<TForm12>(arch::archivioReale());
        w->show();
        // Lets the show event and the first layout run before any test reads the controls.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first and then the folder, the reverse of the order SetUp made them in.
        w.reset();
        dir_.reset();
    }
    // A mouse click on a cell of a grid.
    void clic(QTableView* g, int col, int row) {
        QWidget* vp = g->viewport();
        // Both events land at the centre of the cell's visual rectangle, in viewport coordinates.
        const QPoint p = g->visualRect(g->model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        // The release carries Qt::NoButton as the buttons still held, since the left button is up
        // by then.
        QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        // Handlers reached through the click run before the caller checks the result.
        QApplication::processEvents();
    }
    // Numbers fill the grid ten to a row: 43 gives column 2, row 4, and 90 gives column 9, row 8,
    // the cells the tests check.
    void spia(int n) { clic(w->SceNum(), (n - 1) % 10, (n - 1) / 10); }
    void foto(const char* nome) {
        QApplication::processEvents();
        // Each picture replaces the one saved under the same name in SHOT_DIR.
        w->grab().save(QString(SHOT_DIR) + "/" + nome + ".png");
    }
    std::string colonna(int col, int row) const {
        // Reads the text that the table view's own model gives, so any mismatch with the model's
        // table shows up.
        const QAbstractItemModel* m = w->SistGrid()->model();
        return plat::us(m->data(m->index(row, col)).toString());
    }
    // The widgets show what the model holds.
    void comeIlModello() {
        const spia::SpiaModel& m = w->model();
        EXPECT_EQ(plat::us(w->Label5()->text()), m.Label5);
        EXPECT_EQ(plat::us(w->Label9()->text()), m.Label9);
        EXPECT_EQ(w->GridNum()->table(), m.GridNum());
        EXPECT_EQ(w->GridSist()->table(), m.GridSist());
        ASSERT_EQ(w->SistGrid()->model()->rowCount(), m.SistGrid().rowCount());
        // Sampling every 37th row from row 1 keeps the check cheap on the integral system's 1287
        // rows while still reaching deep into the table; column 0 is hidden, so columns 1 to 6 are
        // checked.
        for (int r = 1; r < m.SistGrid().rowCount(); r += 37)
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(colonna(c, r), m.SistGrid().at(c, r).text);
        EXPECT_TRUE(w->RadioRidu2(m.RadioRidu2)->isChecked());
        // The spy grid is 9 rows of 10 cells, numbers 1 to 90.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 10; ++c)
                EXPECT_EQ(w->SceNum()->cellColour(c, r), m.SceNumColour(c, r));
    }
    plat::DialogsRecorder dialogs;
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
    std::unique_ptr<TForm12> w;
};

TEST_F(Finestra, ComputesDevelopsUnderEveryReductionAndEditsTheBase) {
    const arch::Archivio& a = arch::archivioReale();
    EXPECT_EQ(w->windowTitle(), "Numeri Spia");
    EXPECT_EQ(w->ComboBox1()->count(), a.TotEst);
    // The default range covers 55 draws, from index TotEst-55 to TotEst-1.
    EXPECT_EQ(w->ComboBox1()->currentIndex(), a.TotEst - 55);
    EXPECT_EQ(w->ComboBox2()->currentIndex(), a.TotEst - 1);
    EXPECT_EQ(plat::us(w->ComboBox2()->currentText()),
              a.estDati(1, a.TotEst) + " - " + a.estDati(2, a.TotEst));
    EXPECT_EQ(w->Edit1()->text(), "3");
    EXPECT_EQ(w->btnRuota(11)->text(), "Nazionale");
    EXPECT_EQ(w->btnRuota(11)->objectName(), "btn10ruote");
    // Red marks the chosen wheel and green the others; Bari, button 1, is chosen at the start.
    EXPECT_TRUE(w->btnRuota(1)->styleSheet().contains("red"));
    EXPECT_TRUE(w->btnRuota(2)->styleSheet().contains("green"));
    EXPECT_EQ(w->SceNum()->cell(2, 4), "43");
    EXPECT_TRUE(w->RadioRidu2(1)->isChecked());
    EXPECT_EQ(w->SistGrid()->isColumnHidden(0), true);

    // Spies 7, 33 and 61 on Venezia over the last 500 draws.
    for (int n : {7, 33, 61}) spia(n);
    // 61 (column 0, row 6) is now marked, while 63 (column 2, row 6) is not.
    EXPECT_EQ(w->SceNum()->cellColour(2, 6), plat::clWhite);
    EXPECT_EQ(w->SceNum()->cellColour(0, 6), plat::clAqua);
    w->btnRuota(10)->click();
    EXPECT_TRUE(w->btnRuota(10)->styleSheet().contains("red"));
    EXPECT_TRUE(w->btnRuota(1)->styleSheet().contains("green"));
    w->ComboBox1()->setCurrentIndex(a.TotEst - 500);
    w->ComboBox1Change();
    w->btnElaNumeri()->click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w->model().SpiaRuoAtt, 10);
    // 13 candidates and 87 columns under the default reduction, item 1.
    EXPECT_EQ(w->Label5()->text(), "13");
    EXPECT_EQ(w->Label9()->text(), "87");
    EXPECT_EQ(w->GridNum()->cellColour(1, 5), plat::clYellow);
    EXPECT_EQ(w->GridSist()->cellColour(12, 0), plat::clAqua);
    EXPECT_EQ(w->GridSist()->cellColour(13, 0), plat::clWhite);
    EXPECT_EQ(colonna(1, 1), "  1");
    comeIlModello();
    foto("spia_calcolo");

    const std::pair<int, const char*> riduzioni[] = {
        {0, "spia_integrale"}, {2, "spia_ridotto2"}, {3, "spia_ridotto3"}, {1, "spia_ridotto1"}};
    // Indexed by reduction item: 1287 is C(13,5), every five-number column of the 13 candidates,
    // and the reduced items give 87, 12 and 3.
    const char* colonne[] = {"1287", "87", "12", "3"};
    // Item 1 comes last, so the loop leaves the window in the reduction it started with.
    for (auto [item, nome] : riduzioni) {
        w->RadioRidu2(item)->click();
        EXPECT_EQ(w->model().RadioRidu2, item);
        EXPECT_EQ(w->Label9()->text(), colonne[item]);
        comeIlModello();
        foto(nome);
    }

    // The base: one more candidate, then one less.
    clic(w->GridSist(), 0, 1);
    EXPECT_EQ(w->Label5()->text(), "14");
    EXPECT_EQ(w->GridSist()->cellColour(0, 1), plat::clAqua);
    comeIlModello();
    clic(w->GridSist(), 0, 1);
    // Row 0 is in the base, so this click drops it: 13 minus 1 gives 12.
    clic(w->GridSist(), 0, 0);
    EXPECT_EQ(w->Label5()->text(), "12");
    comeIlModello();
    foto("spia_base");

    // The up-down empties the results after stepping N.
    const QString colonneBase = w->Label9()->text();
    // Button 0 steps N up from 3 to 4, and the found count nTro falls to 0.
    w->UpDown9()->bottone(0)->click();
    EXPECT_EQ(w->Edit1()->text(), "4");
    EXPECT_EQ(w->model().nTro, 0);
    EXPECT_EQ(w->Label9()->text(), colonneBase);  // the labels keep what they showed
    comeIlModello();

    // A typed N that is no number ends in the standard error box.
    w->Edit1()->setText("x");
    // With N not a number, the calculation stops at the conversion, whose standard message quotes
    // the text.
    w->btnElaNumeri()->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.lastMessage().find("'x' is not a valid integer value"), std::string::npos);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape hides the window without destroying it, so w can be shown again.
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    // A new show keeps N and starts from Bari with no spy.
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->Edit1()->text(), "x");
    EXPECT_TRUE(w->btnRuota(1)->styleSheet().contains("red"));
    EXPECT_EQ(w->SceNum()->cellColour(6, 0), plat::clWhite);
    comeIlModello();
}

TEST_F(Finestra, PrintsThroughTheTemplateAndHandsTheColumnsOver) {
    // Printing before any calculation gives only the message.
    w->btnStampa()->click();
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    dialogs.clear();
    // Collects the prepared report of each preview made while it exists.
    plat::ReportRecorder report;
    for (int n : {7, 33}) spia(n);
    // The last 1000 draws, with spies 7 and 33 on the default wheel, Bari.
    w->ComboBox1()->setCurrentIndex(w->ComboBox1()->count() - 1000);
    w->ComboBox1Change();
    w->btnElaNumeri()->click();
    w->RadioRidu2(2)->click();
    // The printout checks below depend on these 12 columns, so the test stops here if the
    // calculation gave otherwise.
    ASSERT_EQ(w->model().nTro, 12);
    w->btnStampa()->click();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(report.previews.size(), 1u);
    const plat::PreparedReport& r = report.previews.back();
    int righe = 0;
    std::string testi;
    for (const plat::PreparedPage& p : r.pages) {
        // Counts the placements of Band2 over all pages and joins every placed text with a bar, so
        // each string searched below must end at an object's boundary.
        for (const plat::PlacedBand& b : p.bands) righe += b.name == "Band2";
        for (const plat::PlacedObject& o : p.objects) testi += o.object.text + "|";
    }
    EXPECT_EQ(righe, 13);
    for (const char* t : {"Numeri Spia|", "Ruota: Bari|", "Numeri spia: 7 33 |",
                          "Sistema ridotto -2 di 13 numeri: 12 colonne|"})
        EXPECT_NE(testi.find(t), std::string::npos) << t;
    plat::writeReportPdf(r, std::string(SHOT_DIR) + "/spia_stampa.pdf");
    EXPECT_TRUE(fs::exists(std::string(SHOT_DIR) + "/spia_stampa.pdf"));

    int righeDate = 0;
    // rowCount minus 1 leaves out row 0, so the 12 rows handed over match the 12 columns of nTro.
    w->model().DoSalvaSistema = [&](const plat::CellTable& g, int first, int last) {
        righeDate = g.rowCount() - 1;
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, 6);
    };
    w->btnStaSched()->click();
    EXPECT_EQ(righeDate, 12);
}

TEST_F(Finestra, ATwentyFifthSpyIsRefused) {
    for (int n = 1; n <= 24; ++n) spia(n);
    EXPECT_TRUE(dialogs.messages().empty());
    spia(90);
    // The 25th spy, 90 at column 9, row 8, gets the message and stays unmarked.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"troppi numeri!"});
    EXPECT_EQ(w->SceNum()->cellColour(9, 8), plat::clWhite);
    // The cancel button clears every spy mark on the grid.
    w->Office97Button1()->click();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(w->SceNum()->cellColour(c, r), plat::clWhite);
}

// "Salva Sistema" while the window runs modally, as the main window shows it: the print manager
// comes in front and takes the click into its list at once; closing it gives the window back.
TEST_F(Finestra, SalvaSistemaShowsThePrintManagerInFrontOfTheWindow) {
    const fs::path cartella = dir_->path() / "gestore";
    // The print manager works on a library built in a subfolder of the test folder; its path is
    // given with a trailing slash.
    testsupport::libreriaDiUnSistema(cartella);
    TfrmStampaSchede gestore(cartella.string() + "/");
    // A window of its own, opened the way the menu opens it.
    w->hide();
    TForm12 spie(arch::archivioReale());
    // The save goes through schede::DoSalvaSistema, whose callback reloads the manager's CSV and
    // hands over to it.
    spie.model().DoSalvaSistema = [&](const plat::CellTable& g, int first, int last) {
        schede::DoSalvaSistema(g, first, last, [&] {
            gestore.LoadCsv();
            plat::handOver(gestore);
        });
    };
    // The recorded dialogs answer the next text request with this path, so the system is saved as
    // salvato.csv.
    dialogs.texts.push_back((cartella / "salvato.csv").string());
    const testsupport::EsitoConsegna e = testsupport::consegnaModale(
        spie,
        [&] {
            // The handlers are called directly inside the modal run, with the same choices as the
            // printing test: spies 7 and 33, 1000 draws and reduction item 2.
            for (int n : {7, 33}) spie.SceNumSelectCell((n - 1) % 10, (n - 1) / 10);
            spie.ComboBox1()->setCurrentIndex(spie.ComboBox1()->count() - 1000);
            spie.ComboBox1Change();
            spie.btnElaNumeriClick();
            spie.RadioRidu2(2)->click();
            spie.btnStaSchedClick();
        },
        gestore, *gestore.sgr_ListaSistemi, 2);
    testsupport::controllaConsegna(e, 1, 2);
    // The manager's list shows the saved file with its 12 columns.
    EXPECT_EQ(gestore.sgr_ListaSistemi->cell(0, 1), "salvato");
    EXPECT_EQ(gestore.sgr_ListaSistemi->cell(1, 1), "12");
    EXPECT_EQ(gestore.sgr_Sistema->cell(3, 1), "3");
    EXPECT_EQ(gestore.sgr_Sistema->rowCount(), 2);
}

}  // namespace

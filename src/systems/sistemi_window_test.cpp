// The systems window under the offscreen platform, on the real archive with the shipped
// systems: its controls follow the model, the controls' signals reach the handlers, and the
// printout goes through the shipped template. Screenshots and a PDF are left in the build folder.
#include "sistemi_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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

namespace fs = std::filesystem;

namespace {

class Finestra : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::ensureApplication();
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "sistemistica", testsupport::CartellaTemporanea::Entra::Si);
        fs::copy(fs::path(INSTALL_SRC_DIR) / "sistemi", dir_->path() / "sistemi");
        dir_->copiaDaInstallazione("StaSis1.frf");
        a_ = std::make_unique<arch::Archivio>();
        arch::importTsv(*a_, LOTTO_TSV);
        w = std::make_unique<TForm11>(*a_);
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        dir_.reset();
    }
    // The row of the list holding the system of that file.
    int riga(const std::string& nomeFile) const {
        const auto& s = w->model().aSisRec;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].NomeFile == nomeFile) return static_cast<int>(i) + 1;
        return 0;
    }
    void clic(QTableView* g, int col, int row) {
        QWidget* vp = g->viewport();
        g->scrollTo(g->model()->index(row, col));
        const QPoint p = g->visualRect(g->model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        QApplication::processEvents();
    }
    void foto(const char* nome) {
        QApplication::processEvents();
        w->grab().save(QString(SHOT_DIR) + "/" + nome + ".png");
    }
    // What the result grid shows in a cell, and its colour.
    std::string testo(int col, int row) const {
        const QAbstractItemModel* m = w->Grid2()->model();
        return plat::us(m->data(m->index(row, col)).toString());
    }
    uint32_t colore(int col, int row) const {
        const QAbstractItemModel* m = w->Grid2()->model();
        return m->data(m->index(row, col), Qt::BackgroundRole).value<QColor>().rgb() & 0xFFFFFF;
    }
    void grigliaUgualeAlModello() {
        const plat::CellTable& m = w->model().Grid2();
        ASSERT_EQ(w->Grid2()->model()->rowCount(), m.rowCount());
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < m.cols; ++c) {
                EXPECT_EQ(testo(c, r), m.at(c, r).text) << c << "," << r;
                if (r > 0 && c > 0) {
                    EXPECT_EQ(colore(c, r), m.at(c, r).colour) << c << "," << r;
                }
            }
    }
    plat::DialogsRecorder dialogs;
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
    std::unique_ptr<arch::Archivio> a_;
    std::unique_ptr<TForm11> w;
};

TEST_F(Finestra, FillsByFrequencyDelayAndPersonalNumbers) {
    EXPECT_EQ(w->windowTitle(), "Sistemistica");
    EXPECT_EQ(w->ComboBox1()->count(), a_->TotEst);
    EXPECT_EQ(w->ComboBox1()->currentIndex(), a_->TotEst - 1);
    EXPECT_EQ(w->btnRuota(11)->text(), "NAZIONALE");
    EXPECT_TRUE(w->btnRuota(1)->styleSheet().contains("red"));
    EXPECT_FALSE(w->PanelNumeri()->isVisible());
    ASSERT_GE(w->Grid1()->rowCount(), 11);
    EXPECT_EQ(w->Grid2()->model()->rowCount(), 20);
    EXPECT_TRUE(dialogs.messages().empty());

    const int sette = riga("07_numeri_3_ambo.rid");
    ASSERT_GT(sette, 0);
    clic(w->Grid1(), 0, sette);
    EXPECT_EQ(w->model().SisScelto, sette);
    EXPECT_EQ(w->Grid1()->cellColour(0, sette), plat::clAqua);

    w->btnAnaFre()->click();
    EXPECT_TRUE(w->btnAnaFre()->styleSheet().contains("#00ffff"));
    EXPECT_EQ(w->Grid2()->model()->rowCount(), 8);
    grigliaUgualeAlModello();
    EXPECT_EQ(plat::us(w->GriFre()->cell(0, 1)), w->model().GriFre().at(0, 1).text);
    foto("sistemi_frequenza");

    w->btnRuota(6)->click();
    EXPECT_TRUE(w->btnRuota(6)->styleSheet().contains("red"));
    EXPECT_TRUE(w->btnRuota(1)->styleSheet().contains("green"));
    EXPECT_EQ(testo(1, 1), "");
    w->btnAnaRit()->click();
    grigliaUgualeAlModello();
    clic(w->Grid2(), 3, 2);  // marks row 2
    EXPECT_EQ(testo(15, 2), "x");
    EXPECT_EQ(colore(1, 2), plat::clLime);
    clic(w->Grid2(), 13, 0);  // sort by the ambata delay
    grigliaUgualeAlModello();
    foto("sistemi_ritardo");

    w->btnAnaPer()->click();
    EXPECT_TRUE(w->PanelNumeri()->isVisible());
    EXPECT_TRUE(w->n(1)->hasFocus() || !w->isActiveWindow());
    const char* numeri[7] = {"5", "17", "33", "41", "62", "78", "90"};
    const int campi[7] = {1, 2, 3, 11, 12, 6, 7};
    for (int i = 0; i < 7; ++i) w->n(campi[i])->setText(numeri[i]);
    w->n(50)->setText("abc");
    w->BitBtnOk()->click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w->n(50)->text(), "");
    EXPECT_EQ(w->model().RitFreScelta, "per");
    // Read left five columns first: n01 n02 n03 n11 n12, then n06 n07.
    EXPECT_EQ(w->model().RigaGiocati, "5.17.33.41.62.78.90");
    EXPECT_EQ(testo(1, 1), "5");
    grigliaUgualeAlModello();
    foto("sistemi_personale");

    // Enter moves the focus from field to field, from n90 to "Ok".
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->n(10), &invio);
    EXPECT_EQ(w->model().NumeroAttivo, 11);
    QApplication::sendEvent(w->n(90), &invio);
    EXPECT_EQ(w->model().Fuoco, sistemi::SistemiModel::kFuocoOk);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
}

// The keys that move the list's row choose the system of the new row, as a click does: the
// results are reset and the highlight moves.
TEST_F(Finestra, KeysInTheListChooseTheSystem) {
    plat::HGrid* lista = w->Grid1();
    const int ultima = lista->rowCount() - 1;
    ASSERT_GE(ultima, 3);
    auto tasto = [&](int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent giu(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(lista, &giu);
        QKeyEvent su(QEvent::KeyRelease, key, mod);
        QApplication::sendEvent(lista, &su);
        QApplication::processEvents();
    };
    clic(lista, 0, 1);
    ASSERT_EQ(w->model().SisScelto, 1);
    w->btnAnaFreClick();
    ASSERT_NE(testo(1, 1), "");
    // End moves along the row; with Ctrl it goes to the last row.
    const struct {
        int key;
        Qt::KeyboardModifiers mod;
        int riga;
    } casi[] = {{Qt::Key_Down, {}, 2},
                {Qt::Key_Down, {}, 3},
                {Qt::Key_Up, {}, 2},
                {Qt::Key_End, Qt::ControlModifier, ultima},
                {Qt::Key_Up, {}, ultima - 1}};
    int prima = 1;
    for (const auto& c : casi) {
        tasto(c.key, c.mod);
        EXPECT_EQ(lista->currentRow(), c.riga) << c.key;
        EXPECT_EQ(w->model().SisScelto, c.riga) << c.key;
        EXPECT_EQ(lista->cellColour(0, c.riga), plat::clAqua) << c.key;
        // No selection's highlight over the chosen system's colour.
        EXPECT_FALSE(lista->selectionModel()->hasSelection()) << c.key;
        EXPECT_EQ(lista->cellColour(0, prima), plat::clWhite) << c.key;
        EXPECT_EQ(testo(1, 1), "") << c.key;  // the results of the other system are gone
        prima = c.riga;
        // The chosen system is the one that fills.
        w->btnAnaFreClick();
        EXPECT_EQ(w->Grid2()->model()->rowCount(),
                  w->model().aSisRec[static_cast<std::size_t>(c.riga - 1)].Schede + 1)
            << c.key;
    }
    // The caption row holds no system: reaching it chooses nothing, and the filling stays.
    tasto(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_EQ(w->model().SisScelto, ultima - 1);
    EXPECT_NE(testo(1, 1), "");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Finestra, PrintsOneBandRowPerPairOfColumns) {
    plat::ReportRecorder report;
    const int sette = riga("07_numeri_3_ambo.rid");
    w->Grid1SelectCell(0, sette);
    w->btnAnaFreClick();
    w->btnCartaClick();
    ASSERT_EQ(report.previews.size(), 1u);
    const plat::PreparedReport& r = report.previews.back();
    int righe = 0;
    std::vector<std::string> testi;
    for (const plat::PreparedPage& p : r.pages) {
        for (const plat::PlacedBand& b : p.bands) righe += b.name == "Band2";
        for (const plat::PlacedObject& o : p.objects) testi.push_back(o.object.text);
    }
    EXPECT_EQ(righe, 4);
    const std::string titolo = w->model().Grid1().at(0, sette).text;
    EXPECT_NE(std::find(testi.begin(), testi.end(), titolo), testi.end());
    EXPECT_NE(std::find(testi.begin(), testi.end(), "Numeri giocati: " + w->model().RigaGiocati),
              testi.end());
    plat::writeReportPdf(r, std::string(SHOT_DIR) + "/sistemi_stampa.pdf");
    EXPECT_TRUE(fs::exists(std::string(SHOT_DIR) + "/sistemi_stampa.pdf"));

    // Saving hands the grid to the print manager's writer.
    int righeDate = 0;
    w->model().DoSalvaSistema = [&](const plat::CellTable& g, int, int) {
        righeDate = g.rowCount() - 1;
    };
    w->btnSchedeClick();
    EXPECT_EQ(righeDate, 7);
}

// "Salva Sistema" while the window runs modally, as the main window shows it: the print manager
// comes in front and takes the click into its list at once; closing it gives the window back.
TEST_F(Finestra, SalvaSistemaShowsThePrintManagerInFrontOfTheWindow) {
    const fs::path cartella = dir_->path() / "gestore";
    testsupport::libreriaDiUnSistema(cartella);
    TfrmStampaSchede gestore(cartella.string() + "/");
    // A window of its own, opened the way the menu opens it.
    w->hide();
    TForm11 sistemistica(*a_);
    sistemistica.model().DoSalvaSistema = [&](const plat::CellTable& g, int first, int last) {
        schede::DoSalvaSistema(g, first, last, [&] {
            gestore.LoadCsv();
            plat::handOver(gestore);
        });
    };
    dialogs.texts.push_back((cartella / "salvato.csv").string());
    const testsupport::EsitoConsegna e = testsupport::consegnaModale(
        sistemistica,
        [&] {
            sistemistica.Grid1SelectCell(0, riga("07_numeri_3_ambo.rid"));
            sistemistica.btnAnaFreClick();
            sistemistica.btnSchedeClick();
        },
        gestore, *gestore.sgr_ListaSistemi, 2, QString(SHOT_DIR) + "/sistemi_consegna.png");
    testsupport::controllaConsegna(e, 1, 2);
    // The saved system is the newest of the library; the click loaded the older one.
    EXPECT_EQ(gestore.sgr_ListaSistemi->cell(0, 1), "salvato");
    EXPECT_EQ(gestore.sgr_ListaSistemi->cell(1, 1), "7");
    EXPECT_EQ(gestore.sgr_Sistema->cell(3, 1), "3");
    EXPECT_EQ(gestore.sgr_Sistema->rowCount(), 2);
}

}  // namespace

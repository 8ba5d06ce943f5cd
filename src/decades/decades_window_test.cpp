// The decade-totals and distances windows under the offscreen platform: their controls follow
// the models, the controls' own signals reach the handlers, and the print buttons reach the
// preview (the printouts are left as PDF files in the test's folder for looking at).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "cartella_temporanea.h"
#include "decine_test_util.h"
#include "decine_window.h"
#include "dialogs.h"
#include "distanze_window.h"
#include "errors.h"
#include "files.h"
#include "hgrid.h"
#include "report.h"
#include "text.h"
#include "tsv_import.h"
#include "updown_control.h"

namespace {

// Keeps one QApplication for the whole program and a three-draw archive. dir_ holds copies of the
// report templates; later steps remove a template by a relative path, so dir_ is the working
// folder. uscita_ keeps the folder the test started in, so the PDFs outlive the temporary one.
class Finestre : public ::testing::Test {
  protected:
    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "decades_window_test";
        static char* argv[] = {arg0, nullptr};
        // Created once and never deleted, since only one QApplication may exist; argc and argv are
        // static because Qt keeps referring to them for the application's lifetime.
        if (!qApp) new QApplication(argc, argv);
        a = decinetest::archivioTre();
        // Read before dir_ is made, while the working folder is still the test's own.
        uscita_ = std::filesystem::current_path();
        dir_ = std::make_unique<testsupport::CartellaTemporanea>(
            "decades_window", testsupport::CartellaTemporanea::Entra::Si);
        for (const char* t : {"StaDecineSin.frf", "StaDecineAna10.frf", "StaDista.frf"})
            dir_->copiaDaInstallazione(t);
    }
    void TearDown() override { dir_.reset(); }
    // Only the message boxes with the error icon, in the order they were shown.
    std::vector<std::string> errori() const {
        std::vector<std::string> out;
        for (const auto& r : dialogs.records)
            if (r.kind == plat::DialogsRecorder::Record::Message &&
                r.message.icon == plat::Icon::Error)
                out.push_back(r.message.text);
        return out;
    }
    void mostra(QWidget* w) {
        w->show();
        // Lets the show and layout events run, so visibility and geometry are settled before they
        // are checked.
        QApplication::processEvents();
    }
    plat::DialogsRecorder dialogs;
    plat::ReportRecorder report;
    std::unique_ptr<arch::Archivio> a;
    std::filesystem::path uscita_;  // the test's own folder, where the PDFs are left
    std::unique_ptr<testsupport::CartellaTemporanea> dir_;
};

QString testo(QTableView* v, int col, int row) {
    return v->model()->data(v->model()->index(row, col)).toString();
}

TEST_F(Finestre, DecadeWindowShowsBothViews) {
    TForm3 w(*a);
    mostra(&w);
    EXPECT_EQ(w.windowTitle(), "Totali per decine");
    // The window has a fixed size.
    EXPECT_EQ(w.size(), QSize(575, 405));
    EXPECT_EQ(w.ComboBox1()->count(), 3);
    // The draw list ends at the newest draw, which is also the one chosen at first.
    EXPECT_EQ(w.ComboBox1()->currentText(), " 5/ 1/2024");
    EXPECT_EQ(w.Edit1()->text(), "5");
    EXPECT_FALSE(w.Button1()->isVisible());
    EXPECT_TRUE(w.Panel1()->isVisible());
    EXPECT_FALSE(w.Panel2()->isVisible());
    EXPECT_EQ(w.Grid1()->table(), w.model().Grid1());
    // Column 1 is decade 1-10 and row 1 is wheel 1. Over the three draws this is 5 from draw 1,
    // none from draw 2 and 1 from draw 3, so 6; it is yellow as the wheel's highest decade.
    EXPECT_EQ(w.Grid1()->cell(1, 1), "6");
    EXPECT_EQ(w.Grid1()->cellColour(1, 1), plat::clYellow);

    // A wheel button switches to the analitica view of that wheel.
    w.ruotaButton(1)->click();
    EXPECT_FALSE(w.Panel1()->isVisible());
    EXPECT_TRUE(w.Panel2()->isVisible());
    EXPECT_EQ(w.Panel2()->y(), 120);
    EXPECT_EQ(w.ComboBox2()->currentText(), "Bari");
    EXPECT_TRUE(w.ruotaButton(1)->styleSheet().contains("red"));
    EXPECT_TRUE(w.ruotaButton(2)->styleSheet().contains("green"));
    QTableView* g = w.Grid2();
    EXPECT_EQ(g->model()->rowCount(), 7);  // headings, captions, two figure rows, three draws
    EXPECT_EQ(testo(g, 0, 0), "Bari");
    // The view puts a heading row above the model's rows, with the wheel name in column 0 and each
    // decade's total spanning its ten columns; decade 81-90 holds 81 and 90 from draw 2.
    EXPECT_EQ(testo(g, 1, 0), "Totale   6");
    EXPECT_EQ(testo(g, 81, 0), "Totale   2");
    EXPECT_EQ(testo(g, 10, 1), "10");
    EXPECT_EQ(testo(g, 0, 2), "Presenze");
    // Row 3 is Ritardo: number 1 was last drawn in draw 1, two draws before the chosen one, so its
    // delay is 2.
    EXPECT_EQ(testo(g, 1, 3), "2");
    // Row 4 is the newest draw, where 10 is the number counted in decade 1-10.
    EXPECT_EQ(testo(g, 10, 4), "X");
    // The oldest draw is the last row; its Estratti cell lists its five numbers, each after a
    // blank.
    EXPECT_EQ(testo(g, 91, 6), "  1  2  3  4  5");
    EXPECT_EQ(g->columnSpan(0, 1), 10);

    // The fixed wheel names of the sintetica grid and the draw list reach the model.
    w.btnSintetica()->click();
    EXPECT_TRUE(w.Panel1()->isVisible());
    // cellClicked takes the row first: row 2 of the sintetica grid chooses wheel 2 and opens its
    // analitica view.
    emit w.Grid1()->cellClicked(2, 0);
    EXPECT_EQ(w.model().Ruota, 2);
    EXPECT_TRUE(w.Panel2()->isVisible());
    w.ComboBox1()->setCurrentIndex(0);
    // The first draw becomes b, so with the count 5 only draw 1 is examined, and its five numbers
    // on wheel 1 all fall in 1-10.
    EXPECT_EQ(w.model().b(), 1);
    EXPECT_EQ(w.Grid1()->cell(1, 1), "5");
    EXPECT_TRUE(dialogs.records.empty());
}

// A date edited in the archive window, the count unchanged, is in the list at the next showing.
TEST_F(Finestre, ADateEditedBetweenShowingsIsListed) {
    TForm3 w(*a);
    mostra(&w);
    EXPECT_EQ(w.ComboBox1()->itemText(2), " 5/ 1/2024");
    w.hide();
    // Only the date text changes and TotEst stays 3, so the list has to re-read the texts and
    // cannot go by the count.
    a->estDati(2, 3) = " 6/ 1/2024";
    mostra(&w);
    EXPECT_EQ(w.ComboBox1()->count(), 3);
    EXPECT_EQ(w.ComboBox1()->currentText(), " 6/ 1/2024");
    EXPECT_EQ(w.ComboBox1()->itemText(2), " 6/ 1/2024");
}

TEST_F(Finestre, UpDownRecomputesWithTheNewCount) {
    TForm3 w(*a);
    mostra(&w);
    w.UpDown1()->bottone(1)->click();  // at 5 already: stays
    EXPECT_EQ(w.Edit1()->text(), "5");
    w.Edit1()->setText("1");  // typed: read at the next change
    w.UpDown1()->bottone(0)->click();
    EXPECT_EQ(w.Edit1()->text(), "6");
    EXPECT_EQ(w.model().Edit1, "6");
    w.Edit1()->setText("1");
    w.ComboBox1()->setCurrentIndex(1);
    EXPECT_EQ(w.Grid1()->cell(1, 1), "0");  // draw 2 alone: 11 12 13 81 90
    w.Edit1()->setText("uno");
    w.UpDown1()->bottone(0)->click();
    // The count before the step is refused; the step puts a number in the box, which is then
    // computed.
    EXPECT_EQ(dialogs.lastMessage(), plat::errorBoxText("'uno' is not a valid integer value"));
    EXPECT_EQ(w.Edit1()->text(), "7");
    EXPECT_EQ(w.Grid1()->cell(1, 1), "5");
}

TEST_F(Finestre, DistancesWindowSearchesAndKeysEmptyIt) {
    // Three draws on single wheels; draw 2 has 1 and 46 on wheel 1 and 10 and 55 on wheel 2.
    auto b = decinetest::archivio({
        {2, 1, 2024, {{1, {1, 2, 3, 4, 5}}}},
        {4, 1, 2024, {{1, {1, 46, 2, 4, 8}}, {2, {10, 55, 12, 13, 30}}}},
        {5, 1, 2024, {{3, {1, 90, 50, 60, 70}}}},
    });
    TForm4 w(*b);
    mostra(&w);
    EXPECT_EQ(w.windowTitle(), "Distanze");
    EXPECT_EQ(w.size(), QSize(624, 467));
    EXPECT_EQ(w.ci0b()->text(), " 5/ 1/2024");
    EXPECT_EQ(w.ci(12)->text(), "90");
    // NumGri is 15 columns wide, with cell(column, row): number 45 is at column 44 % 15 = 14, row
    // 44 / 15 = 2.
    EXPECT_EQ(w.NumGri()->cell(14, 2), "45");
    w.btnCiPrevClick();
    EXPECT_EQ(w.ci(1)->text(), " 1");
    // cellClicked takes the row and then the column, so these clicks choose the numbers 1, 2, 3,
    // 42 and 45.
    for (int d : {1, 2, 3, 42, 45}) emit w.NumGri()->cellClicked((d - 1) / 15, (d - 1) % 15);
    EXPECT_EQ(w.NumGri()->cellColour(14, 2), plat::clYellow);
    w.button1()->click();
    EXPECT_TRUE(dialogs.records.empty());
    EXPECT_EQ(w.Grid0()->cell(0, 0), "Distanza 1");
    EXPECT_EQ(w.Grid0()->columnSpan(0, 0), 4);
    EXPECT_EQ(w.Grid0()->cell(16, 1), "BA");
    // Wheel 2's pair 10-55 lies 45 apart, one of the chosen distances.
    EXPECT_EQ(w.Grid0()->cell(19, 1), "10-55");
    EXPECT_EQ(w.Grid0()->cellColour(16, 1), plat::clYellow);
    EXPECT_EQ(w.Grid0()->cellColour(4, 1), plat::clWhite);
    w.btnStampa()->click();
    EXPECT_TRUE(dialogs.records.empty());
    ASSERT_EQ(report.previews.size(), 1u);
    EXPECT_EQ(report.previews[0].pages.size(), 1u);
    // Left as a PDF in the test's starting folder for looking at.
    plat::writeReportPdf(report.previews[0], (uscita_ / "distanze.pdf").string());

    // A key goes to the focused control; the window sees it once.
    w.button1()->setFocus();
    QKeyEvent sinistra(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // The left key steps back one draw, so CiEst becomes 1 and the results shrink to their two
    // heading rows; printing then asks for a new computation.
    QApplication::sendEvent(w.button1(), &sinistra);
    EXPECT_EQ(w.model().CiEst, 1);
    EXPECT_EQ(w.Grid0()->rowCount(), 2);
    EXPECT_EQ(w.Grid0()->cell(16, 1), "");
    w.btnStampa()->click();
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    EXPECT_EQ(report.previews.size(), 1u);
    // End returns to the newest of the three draws.
    w.FormKeyDown(Qt::Key_End);
    EXPECT_EQ(w.ci0a()->text(), "  3");
}

TEST_F(Finestre, DecadePrintButtonPrintsTheActiveView) {
    const arch::Archivio& reale = arch::archivioReale();
    TForm3 w(reale);
    // Eight draws examined, set before the first showing so that the first computation uses them.
    w.Edit1()->setText("8");
    mostra(&w);
    w.btnStampa()->click();
    ASSERT_EQ(report.previews.size(), 1u);
    EXPECT_EQ(report.previews[0].pages.size(), 1u);
    plat::writeReportPdf(report.previews[0], (uscita_ / "decine_sintetica.pdf").string());

    // The analitica view prints in two parts; the grid keeps its rows.
    w.ruotaButton(8)->click();
    const int righe = w.Grid2()->model()->rowCount();
    // One heading row of the view, plus the model's 3 fixed rows, plus 8 draws, makes 12.
    EXPECT_EQ(righe, 12);
    w.btnStampa()->click();
    ASSERT_EQ(report.previews.size(), 2u);
    EXPECT_EQ(report.previews[1].pages.size(), 2u);
    EXPECT_EQ(w.Grid2()->model()->rowCount(), righe);
    // The model's own count leaves out the view's heading row: 8 + 3 = 11.
    EXPECT_EQ(w.model().righeGrid2(), 11);
    plat::writeReportPdf(report.previews[1], (uscita_ / "decine_analitica.pdf").string());
    // Forty draws: each part runs over two pages.
    w.Edit1()->setText("40");
    // Re-reads the typed count and computes again before printing.
    w.ComboBox1Change();
    w.btnStampa()->click();
    ASSERT_EQ(report.previews.size(), 3u);
    plat::writeReportPdf(report.previews[2], (uscita_ / "decine_analitica_40.pdf").string());
    EXPECT_TRUE(dialogs.records.empty());

    // A missing template shows the error box and nothing else.
    std::filesystem::remove("StaDecineAna10.frf");
    w.btnStampa()->click();
    EXPECT_EQ(report.previews.size(), 3u);
    ASSERT_EQ(errori().size(), 1u);
    EXPECT_NE(errori()[0].find("StaDecineAna10.frf"), std::string::npos);
    // The failed print still left the model at the 40 typed draws: 40 + 3 = 43 rows.
    EXPECT_EQ(w.model().righeGrid2(), 43);
}

TEST_F(Finestre, DesignButtonOpensTheSinteticaTemplate) {
    // With this empty file present in the working folder, the design button is shown; in the other
    // tests it stays hidden.
    plat::writeFileBytes("30857602.w", "");
    // This window is given the folder holding the template copies.
    TForm3 w(*a, dir_->cartella());
    mostra(&w);
    ASSERT_TRUE(w.Button1()->isVisible());
    w.Button1()->click();
    ASSERT_EQ(report.designs.size(), 1u);
    EXPECT_EQ(std::filesystem::path(report.designs[0]).filename(), "StaDecineSin.frf");
    EXPECT_TRUE(dialogs.records.empty());
}

}  // namespace

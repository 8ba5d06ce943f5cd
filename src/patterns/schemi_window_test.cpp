// The four windows bound to their model: controls read before each command, grids shown after.
#include "schemi_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs.h"
#include "hgrid.h"
#include "schemi_test_util.h"
#include "tsv_import.h"

namespace {

class Finestre : public ::testing::Test {
  protected:
    // QApplication keeps argc and argv by reference, so they are static to outlive it; it is
    // created only when qApp is null, so every later test in the process reuses the first one.
    void SetUp() override {
        static int argc = 1;
        static char nome[] = "test";
        static char* argv[] = {nome, nullptr};
        if (!qApp) new QApplication(argc, argv);
        // Each test starts from a freshly imported archive, since the fixture and its archive are
        // rebuilt per test.
        arch::importTsv(a, LOTTO_TSV);
    }
    arch::Archivio a;
    // As a fixture member the recorder is installed before the windows exist and restores the
    // previous dialogs when the fixture is destroyed, so every box the windows raise is captured.
    plat::DialogsRecorder dialoghi;
};

TEST_F(Finestre, SearchAndBestShowTheirGrids) {
    schemi::Schemi engine(a);
    TForm7 f7(a, engine);
    TForm8 f8(a, engine);
    TForm9 f9(a, engine);
    TForm10 f10(a, engine);
    SchemiWindow* tutte[] = {&f7, &f8, &f9, &f10};
    const char* nomi[] = {"differenze", "ambata_terno", "differenze_consecutive", "18_cinquine"};
    for (int i = 0; i < 4; ++i) {
        SchemiWindow& w = *tutte[i];
        w.show();
        QApplication::processEvents();
        // After show, ComboBox2 sits on index TotEst - 1, that is, its last entry if it lists the
        // extractions in order.
        EXPECT_EQ(w.ComboBox2()->currentIndex(), a.TotEst - 1);
        w.NumGriSelectCell(4, 0);
        EXPECT_EQ(w.NumGri()->cellColour(4, 0), plat::clYellow);
        w.btn1Click();
        EXPECT_EQ(w.Grid1()->rowCount(), w.model().risultato().RowCount);
        EXPECT_EQ(w.Grid1()->cell(1, 1).toStdString(), w.model().risultato().Cells(1, 1));
        EXPECT_EQ(w.Grid0()->cell(0, 1).toStdString(), w.model().risultato().totale(0));
        ASSERT_TRUE(w.grab().save(QString("finestra_%1_calcola.png").arg(nomi[i])));
        w.btnMiglioreClick();
        // scelto is 1-based and the number grid fills row by row: with 10 columns, scelto 23 gives
        // column 22 % 10 = 2 and row 22 / 10 = 2.
        EXPECT_EQ(w.NumGri()->cellColour((w.model().scelto - 1) % w.model().NumGriCols(),
                                         (w.model().scelto - 1) / w.model().NumGriCols()),
                  plat::clYellow);
        ASSERT_TRUE(w.grab().save(QString("finestra_%1_migliore.png").arg(nomi[i])));
        w.hide();
    }
    // None of the eight commands across the four windows raised a message box.
    EXPECT_TRUE(dialoghi.messages().empty());
    EXPECT_FALSE(f7.Office97Button1()->isVisible());
    EXPECT_TRUE(f9.GroupPosizioni()->isHidden());
}

TEST_F(Finestre, OptionsKeepTheirStateAcrossShows) {
    schemi::Schemi engine(a);
    TForm7 w(a, engine);
    w.show();
    w.Check(2)->setChecked(false);
    w.Edit1()->setText("12");
    w.hide();
    w.show();
    EXPECT_FALSE(w.Check(2)->isChecked());
    // The unchecked box kept its state across hide and show, while Edit1 came back as "7" rather
    // than the "12" typed before hiding.
    EXPECT_EQ(w.Edit1()->text(), "7");
    w.CheckAll()->setChecked(false);
    // With every position unchecked, the following search must raise exactly one box, the
    // Posizione message, and nothing else.
    w.CheckAllClick();
    w.NumGriSelectCell(0, 0);
    w.btn1Click();
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{schemi::msg::Posizione});
}

}  // namespace

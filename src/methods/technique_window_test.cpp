// The technique window under the offscreen platform, on the real archive.
#include "technique_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "dialogs.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "report.h"
#include "tsv_import.h"
#include "updown_control.h"

namespace {

// Each test gets a new window on the real archive. The QApplication is created once per process,
// and the recorder collects the message boxes the tests check.
class Finestra : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, because QApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char arg0[] = "technique_window_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
        w = std::make_unique<TForm2>(arch::archivioReale());
    }
    void mostra(const std::string& tecnica) {
        w->setTecnica(tecnica);
        w->show();
        // Processing events lets the show event run FormShow before the test reads the window.
        QApplication::processEvents();
    }
    void nascondi() {
        w->hide();
        QApplication::processEvents();
    }
    plat::DialogsRecorder dialogs;
    std::unique_ptr<TForm2> w;
};

// After the first show: the caption for the code, the fixed size, the last draw in every box, the
// parameter defaults and the empty grids.
TEST_F(Finestra, ShowsTheLastDrawWithCaptionAndDefaults) {
    const arch::Archivio& a = arch::archivioReale();
    mostra("CicloA");
    EXPECT_EQ(w->windowTitle(), "La super lunghetta");
    EXPECT_EQ(w->size(), QSize(620, 450));
    EXPECT_EQ(w->CiEst, a.TotEst);
    EXPECT_EQ(w->ci0a()->text(), plat::qs(a.estDati(1, a.TotEst)));
    EXPECT_EQ(w->ci0b()->text(), plat::qs(a.estDati(2, a.TotEst)));
    for (int wheel = 1; wheel <= 11; ++wheel)
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(w->ci(5 * (wheel - 1) + p)->text(),
                      plat::qs(std::string(a.est(wheel, p, a.TotEst).str())));
    // The 11th wheel's first box uses the upper-case name.
    EXPECT_EQ(w->ci(51)->objectName(), "CI51");
    EXPECT_EQ(w->Edit1()->text(), "35");
    EXPECT_EQ(w->Edit2()->text(), "7");
    EXPECT_TRUE(w->btnCiPrev()->autoRepeat());
    EXPECT_EQ(w->btnCiNext()->autoRepeatDelay(), 1000);
    EXPECT_FALSE(w->btnCiFirst()->autoRepeat());
    EXPECT_EQ(w->btnCiFirst()->toolTip(), "Prima estrazione");
    EXPECT_EQ(w->Grid2()->rowCount(), 2);
    EXPECT_EQ(w->Grid2()->cell(3, 0), "Esito");
    EXPECT_EQ(w->Grid0()->cell(0, 0), "Positive");
    ASSERT_TRUE(w->grab().save("finestra_aperta.png"));
}

// Next at the last draw stays there and empties the working table, but grid2 keeps the last
// result.
TEST_F(Finestra, NavigationStaysWithinTheArchiveAndEmptiesTheWorkingTable) {
    const arch::Archivio& a = arch::archivioReale();
    mostra("Ciclo1");
    w->Button1Click();
    ASSERT_TRUE(w->Grid1().migliore());
    const QString prima = w->Grid2()->cell(3, 1);
    w->btnCiNextClick();
    EXPECT_EQ(w->CiEst, a.TotEst);
    EXPECT_FALSE(w->Grid1().migliore());
    EXPECT_EQ(w->Grid2()->cell(3, 1), prima);  // the visible grids keep the last result
    w->btnCiFirstClick();
    // First then Previous: Previous at draw 1 stays at 1.
    w->btnCiPrevClick();
    EXPECT_EQ(w->CiEst, 1);
    EXPECT_EQ(w->ci0b()->text(), plat::qs(a.estDati(2, 1)));
    w->btnCiNextClick();
    EXPECT_EQ(w->CiEst, 2);
    w->btnCiLastClick();
    EXPECT_EQ(w->CiEst, a.TotEst);
    // Showing again starts from the last draw.
    w->btnCiPrevClick();
    // Hiding and showing again reruns FormCreate, which undoes the earlier Previous.
    nascondi();
    mostra("Ciclo1");
    EXPECT_EQ(w->CiEst, a.TotEst);
}

// One First click and 5999 Next clicks land on draw 1 + 5999 = 6000. A separate engine with the
// default parameters 35 and 7 must give the same tables.
TEST_F(Finestra, ComputesTheGridsOfTheEngine) {
    const arch::Archivio& a = arch::archivioReale();
    mostra("CicloD");
    w->btnCiFirstClick();
    for (int i = 0; i < 5999; ++i) w->btnCiNextClick();
    ASSERT_EQ(w->CiEst, 6000);
    w->Button1Click();
    EXPECT_TRUE(dialogs.records.empty());
    metodi::Metodi m(a);
    auto g = m.CercaCiclo(metodi::Tecnica::CicloD, 6000, 35, 7);
    ASSERT_TRUE(g);
    EXPECT_EQ(w->Grid2()->table(), g->Grid2);
    EXPECT_EQ(w->Grid2()->cellColour(2, 1), plat::clLime);
    EXPECT_EQ(w->Grid0()->cell(2, 0), "Ambi");
    EXPECT_EQ(w->Grid0()->cell(3, 0), "Terni");
    EXPECT_EQ(w->Grid0()->cell(0, 1).toStdString(), g->riepilogo.at(0, 1).text);
    EXPECT_FALSE(w->Grid3()->isVisible());
    // Multi-line cells get rows tall enough for two lines.
    EXPECT_GT(w->Grid2()->rowHeight(1), 24);
    EXPECT_EQ(w->Grid2()->rowHeight(0), 25);
    // "Estrazione" and "Ruote" are centred, heading and rows; the other two are not.
    const QAbstractItemModel* celle = w->Grid2()->model();
    // Checks the heading and the first two data rows in all four columns.
    for (int r : {0, 1, 2})
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(celle->index(r, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                      c < 2 ? Qt::Alignment(Qt::AlignCenter)
                            : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter))
                << r << "," << c;
}

// Ciclo1 raises grid3; a later show of another technique empties it without hiding it, and that
// technique's computation hides it.
TEST_F(Finestra, TechniqueOneUsesGrid3UntilAnotherTechniqueComputes) {
    mostra("Ciclo1");
    EXPECT_EQ(w->windowTitle(), "Super previsione");
    w->Button1Click();
    EXPECT_EQ(w->windowTitle(), "Numeri Spia");
    EXPECT_TRUE(w->Grid3()->isVisible());
    EXPECT_FALSE(w->Grid3()->cell(0, 1).isEmpty());
    nascondi();
    mostra("CicloC");
    EXPECT_EQ(w->windowTitle(), "Ambi secchi");
    EXPECT_TRUE(w->Grid3()->isVisible());
    EXPECT_TRUE(w->Grid3()->cell(0, 1).isEmpty());
    EXPECT_TRUE(w->Grid2()->cell(0, 1).isEmpty());
    EXPECT_EQ(w->Grid2()->cell(0, 0), "Estrazione");
    w->Button1Click();
    EXPECT_FALSE(w->Grid3()->isVisible());
}

// Each case fails before the engine runs; because Button1Click clears first, grid2 and the working
// table stay empty.
TEST_F(Finestra, ParametersAreCheckedAndKept) {
    mostra("CicloB");
    struct {
        QString e1, e2, messaggio;
    } casi[] = {
        {"61", "7", "\"Previsioni da elaborare\" deve essere un numero da 1 a 60."},
        {"0", "7", "\"Previsioni da elaborare\" deve essere un numero da 1 a 60."},
        {"35", "0", "\"Estrazioni in gioco previsione\" deve essere almeno 1."},
        {"abc", "7", "'abc' is not a valid integer value."},
    };
    for (const auto& c : casi) {
        dialogs.clear();
        w->Edit1()->setText(c.e1);
        w->Edit2()->setText(c.e2);
        w->Button1Click();
        EXPECT_EQ(plat::qs(dialogs.lastMessage()), c.messaggio);
        EXPECT_TRUE(w->Grid2()->cell(0, 1).isEmpty());
        EXPECT_FALSE(w->Grid1().migliore());
    }
    // The up-down controls stay within 1..60 and the values live on to the next show.
    w->Edit1()->setText("60");
    w->UpDown1()->Click(1);
    EXPECT_EQ(w->Edit1()->text(), "60");
    w->Edit2()->setText("1");
    w->UpDown2()->Click(-1);
    EXPECT_EQ(w->Edit2()->text(), "1");
    w->UpDown2()->Click(1);
    w->Edit1()->setText("12");
    nascondi();
    mostra("CicloA");
    EXPECT_EQ(w->Edit1()->text(), "12");
    EXPECT_EQ(w->Edit2()->text(), "2");
}

TEST_F(Finestra, NoBestRecordShowsAMessageAndFillsNoGrid) {
    mostra("Ciclo1");
    w->Edit1()->setText("1");  // no older occurrence can be collected
    w->Button1Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.lastMessage().find("Nessuna previsione"), std::string::npos);
    EXPECT_EQ(w->Grid2()->rowCount(), 2);
    EXPECT_TRUE(w->Grid2()->cell(0, 1).isEmpty());
    EXPECT_TRUE(w->Grid3()->cell(0, 1).isEmpty());
}

// Printing with nothing computed gives one warning, and Escape sent to the window closes it.
TEST_F(Finestra, PrintWithoutResultAndEsc) {
    mostra("CicloC");
    w->btnStampaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    EXPECT_EQ(dialogs.records.back().message.icon, plat::Icon::Warning);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
}

// An unknown code shows no caption from it, opens no box and leaves the working table empty.
TEST_F(Finestra, UnknownTechniqueComputesNothing) {
    mostra("CicloZ");
    w->Button1Click();
    EXPECT_TRUE(dialogs.records.empty());
    EXPECT_FALSE(w->Grid1().migliore());
}

// Pictures of the window for each technique on the real archive, for looking at.
TEST_F(Finestra, Screenshots) {
    // The number is the draw to analyse; 0 keeps the last draw.
    const std::pair<const char*, int> casi[] = {
        {"Ciclo1", 7000}, {"CicloA", 0}, {"CicloB", 245}, {"CicloC", 7360}, {"CicloD", 6000}};
    for (const auto& [tecnica, estrazione] : casi) {
        mostra(tecnica);
        if (estrazione > 0) {
            w->btnCiFirstClick();
            // First plus estrazione − 1 Next clicks lands on draw estrazione.
            for (int i = 1; i < estrazione; ++i) w->btnCiNextClick();
        }
        w->Button1Click();
        QApplication::processEvents();
        ASSERT_TRUE(w->grab().save(QString("finestra_%1.png").arg(tecnica)));
        nascondi();
    }
}

}  // namespace

// Enter presses no button: in a parameter box, on a button or in the grid it neither computes
// nor prints nor closes, before and after a computation.
TEST_F(Finestra, EnterStartsNothingWhateverHasTheFocus) {
    // Records report previews, so the test can check that nothing was printed.
    plat::ReportRecorder anteprime;
    mostra("CicloC");
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    for (bool calcolato : {false, true}) {
        SCOPED_TRACE(calcolato ? "dopo il calcolo" : "appena aperta");
        if (calcolato) w->Button1Click();
        const plat::CellTable prima = w->Grid2()->table();
        // The null first entry tests Enter with no focused widget, so the event is sent to the
        // window itself.
        std::vector<QWidget*> controlli{nullptr};
        for (QWidget* x : w->findChildren<QWidget*>())
            if (x->isVisible() && x->isEnabled() && x->focusPolicy() != Qt::NoFocus)
                controlli.push_back(x);
        for (QWidget* x : controlli) {
            if (x) {
                x->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), x);
            }
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
            SCOPED_TRACE(target->objectName().toStdString());
            // With this value a computation would show its box about the parameters.
            w->Edit1()->setText("0");
            for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
                QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
                QApplication::sendEvent(target, &e);
            }
            w->Edit1()->setText("35");
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->Grid2()->table(), prima);
            EXPECT_TRUE(anteprime.previews.empty());
            EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
        }
    }
}

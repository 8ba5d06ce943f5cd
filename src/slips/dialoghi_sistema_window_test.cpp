// The dialogs "Modifica Numeri" and "Controlla Vincite", and the manager's buttons that open
// them, the listing and the help file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "cell_model.h"
#include "controlla_vincite_window.h"
#include "dialogs.h"
#include "hgrid.h"
#include "modifica_numeri_window.h"
#include "schede_test_util.h"
#include "shell.h"
#include "stampa_schede_window.h"
#include "tipo_stampa_window.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::scrivi;

namespace {

// Runs `answer` on the next modal dialog of type D once it is shown.
template <class D>
void allaProssima(std::function<void(D&)> answer) {
    // The zero-delay shot fires only when the event loop runs, which is the nested loop of the
    // modal dialog the test opens next, so that dialog is the active modal widget by then.
    // ASSERT_NE returns only from the lambda, skipping answer.
    QTimer::singleShot(0, [answer] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        answer(*d);
    });
}

// Stands in for the desktop shell while alive: it installs itself as the handler and restores the
// previous one when destroyed, records every path it is asked to open, answers with `answer`, and
// reports every start as failed.
class ShellFinta : public plat::ShellHandler {
  public:
    ShellFinta() : previous_(plat::setShellHandler(this)) {}
    ~ShellFinta() override { plat::setShellHandler(previous_); }
    bool open(const std::string& p) override {
        opened.push_back(p);
        return answer;
    }
    bool start(const std::string&, const std::vector<std::string>&, const std::string&) override {
        return false;
    }
    std::vector<std::string> opened;
    bool answer = true;

  private:
    plat::ShellHandler* previous_;
};

// Row 0 is the heading, with "n." in its first cell, and entry r fills row r + 1. at takes the
// column first, so rows[r][c] lands in column c; cells beyond a short entry stay empty.
plat::CellTable pagina(const std::vector<std::vector<std::string>>& rows) {
    plat::CellTable g;
    g.resize(kColonneSistema, static_cast<int>(rows.size()) + 1);
    g.at(0, 0).text = "n.";
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.at(static_cast<int>(c), static_cast<int>(r) + 1).text = rows[r][c];
    return g;
}

// Sends a press and then a release straight to the viewport, so the grid's mouse-up handling runs
// without a real pointer; the release reports no button still held.
void rilascia(QWidget* viewport, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
}

}  // namespace

// sgr_NumClick takes row then column, while cell and cellColour take column then row. The number
// at row r, column c is 10r + c + 1: click (1, 1) is 12, and (3, 9) is 40, read back at (9, 3).
TEST(FinestraModificaNumeri, ShowsTheNumbersInPlayAndFollowsTheClicks) {
    TfrmModNum d;
    EXPECT_EQ(d.windowTitle(), "Modifica Numeri");
    EXPECT_EQ(d.timer->interval(), 1000);
    d.prepara(3, 2, {"12", "3", "5"});
    EXPECT_EQ(d.lbd_Info->text(), "Sostituzione numeri in gioco: 3 numeri - 2 schede");
    EXPECT_EQ(d.lbd_Selezionati->text(), "Selezionati: 3");
    EXPECT_TRUE(d.btnSostituisci->isEnabled());
    EXPECT_EQ(d.sgr_Num->columnCount(), 10);
    EXPECT_EQ(d.sgr_Num->rowCount(), 9);
    EXPECT_EQ(d.sgr_Num->cell(1, 1), "12");
    EXPECT_EQ(d.sgr_Num->cellColour(1, 1), kColoreScelto);

    d.sgr_NumClick(1, 1);  // 12 out
    EXPECT_FALSE(d.btnSostituisci->isEnabled());
    EXPECT_EQ(d.lbd_Selezionati->text(), "Selezionati: 2");
    EXPECT_EQ(d.sgr_Num->cellColour(1, 1), kColoreInGioco);
    d.sgr_NumClick(3, 9);  // 40 in its place
    EXPECT_TRUE(d.btnSostituisci->isEnabled());
    EXPECT_EQ(d.sgr_Num->cellColour(9, 3), kColoreScelto);
    // 40 takes the place 12 left in the list, not the end of it.
    EXPECT_EQ(d.model().tslNumMod, (std::vector<std::string>{"40", "3", "5"}));

    d.btnCancella->click();
    EXPECT_EQ(d.lbd_Selezionati->text(), "Selezionati: 0");
    EXPECT_FALSE(d.btnSostituisci->isEnabled());
    d.btnCasuali->click();
    EXPECT_EQ(d.lbd_Selezionati->text(), "Selezionati: 3");
    EXPECT_TRUE(d.btnSostituisci->isEnabled());
}

// In both endings the timer runs while the dialog is shown and is stopped after, but `out` is
// written only when the dialog is accepted.
TEST(FinestraModificaNumeri, ExecuteGivesTheListOnlyOnSostituisci) {
    for (bool ok : {true, false}) {
        TfrmModNum d;
        std::vector<std::string> out{"untouched"};
        allaProssima<TfrmModNum>([ok](TfrmModNum& m) {
            EXPECT_TRUE(m.timer->isActive());
            m.sgr_NumClick(0, 4);  // 5 out
            m.sgr_NumClick(8, 9);  // 90 in
            (ok ? m.btnSostituisci : m.btnAnnulla)->click();
        });
        // Clicks (0, 4) and (8, 9) are 5 and 90, so accepting turns {"3", "5"} into {"3", "90"}
        // with the order kept.
        int result = d.Execute(2, 1, out, {"3", "5"});
        EXPECT_EQ(result, ok ? QDialog::Accepted : QDialog::Rejected);
        std::vector<std::string> expected =
            ok ? std::vector<std::string>{"3", "90"} : std::vector<std::string>{"untouched"};
        EXPECT_EQ(out, expected);
        EXPECT_FALSE(d.timer->isActive());
    }
}

// Rows 1 to 3 hold 5 and 17, 7 and 5, and 9; column 11 holds the points. Drawing a number blanks
// the old points and paints matches. With 5 and 7 drawn, row 2 scores 2 and row 1 scores 1.
TEST(FinestraControllaVincite, ChecksSortsAndPaints) {
    TfrmCtrlVinci d;
    EXPECT_EQ(d.windowTitle(), "Controlla Vincite");
    EXPECT_EQ(d.lblEstrazione->text(), "Inserire l'estrazione");
    EXPECT_EQ(d.pnlSistema->text(), "Sistema");
    d.prepara(pagina({{"1", "5", "17"}, {"2", "7", "5"}, {"3", "9"}}));
    ASSERT_EQ(d.sgr_Sistema->columnCount(), 12);
    EXPECT_EQ(d.sgr_Sistema->cell(11, 0), "Punti");

    d.btnVerificaVincite->click();
    EXPECT_EQ(d.sgr_Sistema->cell(11, 1), "0");
    d.sgr_NumClick(0, 4);  // 5
    d.sgr_NumClick(0, 6);  // 7
    EXPECT_EQ(d.sgr_Num->cellColour(4, 0), kColoreEstratto);
    EXPECT_EQ(d.sgr_Sistema->cell(11, 1), "");
    EXPECT_EQ(d.sgr_Sistema->cellColour(1, 1), kColoreEstratto);
    EXPECT_EQ(d.sgr_Sistema->cellColour(11, 1), plat::clAqua);
    d.btnVerificaVincite->click();
    EXPECT_EQ(d.sgr_Sistema->cell(11, 2), "2");

    d.show();
    QWidget* vp = d.sgr_Sistema->viewport();
    // index takes row then column: (0, 11) is the Punti heading, and releasing there sorts by
    // points, highest first, so combination 2 (2 points), then 1 (1), then 3 (0). Releasing on
    // heading (0, 0) sorts back by number.
    rilascia(vp, d.sgr_Sistema->visualRect(d.sgr_Sistema->cellModel()->index(0, 11)).center());
    EXPECT_EQ(d.sgr_Sistema->cell(0, 1), "2");
    EXPECT_EQ(d.sgr_Sistema->cell(0, 2), "1");
    EXPECT_EQ(d.sgr_Sistema->cell(0, 3), "3");
    rilascia(vp, d.sgr_Sistema->visualRect(d.sgr_Sistema->cellModel()->index(1, 0)).center());
    EXPECT_EQ(d.sgr_Sistema->cell(0, 1), "2");  // not the heading: nothing
    rilascia(vp, d.sgr_Sistema->visualRect(d.sgr_Sistema->cellModel()->index(0, 0)).center());
    EXPECT_EQ(d.sgr_Sistema->cell(0, 1), "1");

    // Cancella blanks the points and whitens the drawn numbers.
    d.btnCancella->click();
    EXPECT_EQ(d.sgr_Sistema->cell(11, 2), "");
    EXPECT_EQ(d.sgr_Num->cellColour(4, 0), plat::clWhite);
}

// Each test gets an empty temporary folder, a recorder of the messages shown and the fake shell,
// which is uninstalled when the test ends.
class GestoreComandi : public ::testing::Test {
  protected:
    CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    ShellFinta shell;
};

// The file holds 5, 12, 23 and 40 over two combinations, hence 4 numbers and 2 schede. Replacing
// 12 by 61 rewrites both rows in the file, heading and CR LF line ends unchanged, and refreshes
// the manager's grid.
TEST_F(GestoreComandi, SostituisciNumeriThroughTheDialog) {
    std::string path = scrivi(dir, "ambi.csv", "Ambi\r\n5;12;23\r\n12;40\r\n");
    TfrmStampaSchede w(dir.str());
    ASSERT_TRUE(w.btnSostituisciNumeri->isEnabled());
    allaProssima<TfrmModNum>([](TfrmModNum& m) {
        EXPECT_EQ(m.lbd_Selezionati->text(), "Selezionati: 4");
        EXPECT_EQ(m.lbd_Info->text(), "Sostituzione numeri in gioco: 4 numeri - 2 schede");
        m.sgr_NumClick(1, 1);  // 12 out
        m.sgr_NumClick(6, 0);  // 61 in
        m.btnSostituisci->click();
    });
    w.btnSostituisciNumeri->click();
    EXPECT_EQ(plat::readFileBytes(path), "Ambi\r\n5;61;23\r\n61;40\r\n");
    EXPECT_EQ(w.sgr_Sistema->cell(2, 1), "61");
    EXPECT_EQ(rec.lastMessage(), "Numeri Sostituiti");
}

// With no heading line, the first combination sits in row 1. The dialog shows a copy with the
// Punti column added; after it closes, the manager's grid still has kColonneSistema columns.
TEST_F(GestoreComandi, VerificaVinciteLeavesTheManagersGrid) {
    scrivi(dir, "ambi.csv", "5;12\r\n");
    TfrmStampaSchede w(dir.str());
    allaProssima<TfrmCtrlVinci>([](TfrmCtrlVinci& d) {
        EXPECT_EQ(d.sgr_Sistema->cell(2, 1), "12");
        d.sgr_NumClick(0, 4);
        d.btnVerificaVincite->click();
        EXPECT_EQ(d.sgr_Sistema->cell(11, 1), "1");
        d.btnChiudi->click();
    });
    w.btnVerificaVincite->click();
    EXPECT_EQ(w.sgr_Sistema->columnCount(), kColonneSistema);
    EXPECT_EQ(w.sgr_Sistema->cell(1, 1), "5");
}

// The help file is created empty only so that it exists. The listing is written as ambi.htm beside
// ambi.csv and handed to the shell, and no message appears while the shell succeeds.
TEST_F(GestoreComandi, StampaTabulatoAndAiutoOpenLocalFiles) {
    scrivi(dir, "ambi.csv", "Ambi\r\n5;12\r\n");
    scrivi(dir, "Aiuto.chm", "");
    TfrmStampaSchede w(dir.str());
    w.edt_Importi[0]->setText(QStringLiteral("1"));
    allaProssima<TfrmTipoStampa>([](TfrmTipoStampa& d) {
        d.rbTabulato->setChecked(true);
        d.btnStampa->click();
    });
    w.btnStampaSistema->click();
    EXPECT_TRUE(rec.messages().empty());
    std::string listing = dir.file("ambi.htm");
    ASSERT_EQ(shell.opened, std::vector<std::string>{listing});
    std::string page = plat::readFileBytes(listing);
    EXPECT_NE(page.find("<H4><CENTER>Estratto: 1 \x80</CENTER></H4>\r\n"), std::string::npos);
    EXPECT_NE(page.find("\r\n5 12\r\n"), std::string::npos);

    w.btnAiuto->click();
    EXPECT_EQ(shell.opened.back(), dir.file("Aiuto.chm"));
}

// The help file that is not there, and a listing the desktop has no program for, are told by
// name.
TEST_F(GestoreComandi, AiutoAndStampaTabulatoTellWhatTheDesktopCouldNotOpen) {
    // No help file here: the shell is never asked, and the message names the missing file.
    scrivi(dir, "ambi.csv", "Ambi\r\n5;12\r\n");
    TfrmStampaSchede w(dir.str());
    w.btnAiuto->click();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{"Il desktop non ha potuto aprire \"" +
                                       dir.file("Aiuto.chm") + "\".\n\nIl file non esiste."});
    // Cleared so the second check sees only the listing's message.
    rec.clear();
    // Now opening fails, so the listing is still handed to the shell once, and the message says no
    // program opens it.
    shell.answer = false;
    w.edt_Importi[0]->setText(QStringLiteral("1"));
    allaProssima<TfrmTipoStampa>([](TfrmTipoStampa& d) {
        d.rbTabulato->setChecked(true);
        d.btnStampa->click();
    });
    w.btnStampaSistema->click();
    EXPECT_EQ(shell.opened, std::vector<std::string>{dir.file("ambi.htm")});
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{"Il desktop non ha potuto aprire \"" + dir.file("ambi.htm") +
                                       "\".\n\nNessun programma del desktop apre questo tipo "
                                       "di file."});
}

/*
 * Drives the archive window as a user would, on archives written to a fresh temporary folder for
 * each test, and checks both what the window shows and the bytes left in the files. The Window
 * fixture replaces the program's end with a counter and the date dialog with the archive's own
 * NewDate, and a DialogsRecorder catches every message and supplies answers. HandOver adds an
 * updater folder holding a shell script that leaves a mark of its argument count, while FakeShell
 * records start requests without running anything. Files are compared through archiveFiles against
 * expectedFiles of the draws written.
 */
#include "archive_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <fstream>
#include <functional>

#include "archivi_di_prova.h"
#include "data_est_window.h"
#include "dialogs.h"
#include "files.h"
#include "shell.h"
#include "tsv_import.h"

using namespace arch;
using namespace testsupport;
using plat::Button;

namespace {

// Window tests need an application object; offscreen it needs no display.
class Window : public ::testing::Test {
  protected:
    // QApplication keeps argc and argv by reference, so they are static; it is made once for the
    // run and reused by the later tests.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "archive_window_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        cartella = std::make_unique<CartellaTemporanea>("finestra_archivio");
        dir = cartella->path();
        a = std::make_unique<Archivio>();
        a->dir = dir.string();
        g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;  // Tuesday, Thursday, Saturday
    }
    void TearDown() override {
        w.reset();
        cartella.reset();
    }
    // The window is made after the files are written, so its load at creation reads them.
    // chiediData answers with the date the model already prepared, so no dialog opens, and quits
    // counts the ends the window asks for.
    void open(const std::vector<Draw>& d) {
        draws = d;
        writeArchive(dir, d);
        w = std::make_unique<TForm13>(*a, g);
        w->chiudiProgramma = [this] { ++quits; };
        w->model().chiediData = [this] { return plat::strToDate(a->NewDate); };
    }
    // The real archive is loaded into a separate Archivio, cut to its first n draws and registered
    // in dir; the window's own Archivio then loads those files.
    void openReal(int n) {
        // The first n real draws.
        auto real = std::make_unique<Archivio>();
        importTsv(*real, LOTTO_TSV);
        real->dir = dir.string();
        real->TotEst = n;
        real->RegistraNum();
        w = std::make_unique<TForm13>(*a, g);
        w->chiudiProgramma = [this] { ++quits; };
        w->model().chiediData = [this] { return plat::strToDate(a->NewDate); };
    }
    // Sent straight to the target rather than through the focus, so it reaches the window's event
    // filter on that control.
    void key(QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    std::string shown(int wheel, int p) const { return w->campo(wheel, p)->text().toStdString(); }

    std::unique_ptr<CartellaTemporanea> cartella;
    fs::path dir;
    std::unique_ptr<Archivio> a;
    GiorniEstrazione g;
    std::unique_ptr<TForm13> w;
    std::vector<Draw> draws;
    plat::DialogsRecorder rec;
    int quits = 0;
};

// Records every start request instead of starting anything.
struct FakeShell : plat::ShellHandler {
    bool result = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    // open always fails, and start returns result without running a program.
    bool open(const std::string&) override { return false; }
    bool start(const std::string& path, const std::vector<std::string>& args,
               const std::string&) override {
        started.emplace_back(path, args);
        return result;
    }
};

}  // namespace

// Checks the window's fixed size, flags, labels, tooltips and starting state, and that the 55
// number fields fit the client area without overlapping their neighbours.
TEST_F(Window, LayoutAtCreation) {
    open(drawsOf(3));
    EXPECT_EQ(w->windowTitle(), "Archivio");
    EXPECT_EQ(w->size(), QSize(180, 490));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Conc.", "del", "BARI", "CAGLIARI", "FIRENZE", "GENOVA", "MILANO",
                          "NAPOLI", "PALERMO", "ROMA", "TORINO", "VENEZIA", "NAZIONALE"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(t))) << t;

    const char* navHints[] = {"Primo", "Precedente", "Seguente", "Ultimo"};
    const char* editHints[] = {"Cancella", "Aggiungi", "Modifica", "Copia incolla"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w->bottoneNavigazione(k)->toolTip(), navHints[k]);
        EXPECT_TRUE(w->bottoneNavigazione(k)->autoRepeat());
        EXPECT_EQ(w->bottoneModifica(k)->toolTip(), editHints[k]);
    }
    EXPECT_EQ(w->bottoneOk()->text(), "Ok");
    EXPECT_EQ(w->bottoneOk()->toolTip(), "Conferma");
    EXPECT_EQ(w->bottoneNo()->text(), "No");
    EXPECT_EQ(w->bottoneNo()->toolTip(), "Annulla");
    EXPECT_EQ(w->bottoneClose()->text(), "&Close");
    EXPECT_EQ(w->bottoneAggiorna()->text(), "Aggiorna tramite internet");
    EXPECT_EQ(w->bottoneModificaData()->text(), "Modifica data estrazione?");
    EXPECT_EQ(w->bottoneModificaData()->pos(), QPoint(5, 325));
    EXPECT_FALSE(w->bottoneModificaData()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->buffer()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    EXPECT_FALSE(w->bottoneNo()->isEnabled());
    EXPECT_TRUE(w->edit0a()->isReadOnly());
    EXPECT_TRUE(w->edit0b()->isReadOnly());
    for (int r = 1; r <= kRuote; ++r)
        for (int p = 1; p <= kPos; ++p) {
            QLineEdit* f = w->campo(r, p);
            EXPECT_TRUE(f->isReadOnly());
            // Before any edit the fields have click focus only, so Tab skips them.
            EXPECT_FALSE(f->focusPolicy() & Qt::TabFocus);
            EXPECT_TRUE(QRect(0, 0, 180, 490).contains(f->geometry()));
            if (p > 1) {
                EXPECT_FALSE(f->geometry().intersects(w->campo(r, p - 1)->geometry()));
            }
            if (r > 1) {
                EXPECT_FALSE(f->geometry().intersects(w->campo(r - 1, p)->geometry()));
            }
        }
    // Every visible control placed directly on the window lies inside it.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->isVisibleTo(w.get()) && c->parentWidget() == w.get()) {
            EXPECT_TRUE(QRect(0, 0, 180, 490).contains(c->geometry()))
                << c->metaObject()->className();
        }
}

TEST_F(Window, ShowsTheLastDrawAndMovesThroughTheArchive) {
    open(drawsOf(3));
    // Opened, the window shows the last draw, its number right-aligned in three characters.
    EXPECT_EQ(w->edit0a()->text(), "  3");
    EXPECT_EQ(w->edit0b()->text(), " 8/ 1/2005");
    EXPECT_EQ(shown(1, 1), std::string(a->est(1, 1, 3).str()));
    w->bottoneNavigazione(0)->click();
    EXPECT_EQ(w->edit0a()->text(), "  1");
    // Precedente on the first draw stays there.
    w->bottoneNavigazione(1)->click();
    EXPECT_EQ(w->edit0a()->text(), "  1");
    w->bottoneNavigazione(2)->click();
    EXPECT_EQ(w->edit0a()->text(), "  2");
    w->bottoneNavigazione(3)->click();
    EXPECT_EQ(w->edit0a()->text(), "  3");
    // Every show reloads the files and shows the last draw.
    auto more = drawsOf(4);
    writeArchive(dir, more);
    // Moving to the first draw before the show proves that the show reloaded instead of keeping
    // the current position.
    w->Primo();
    w->show();
    EXPECT_EQ(w->edit0a()->text(), "  4");
    EXPECT_EQ(a->TotEst, 4);
    w->hide();
}

TEST_F(Window, AddingByTypingThenOk) {
    open({drawOf(152, 29, 12, 2005, 1), drawOf(153, 30, 12, 2005, 2)});
    // After draw 153 of 2005, Aggiungi proposes 154 on 31/12/2005; the date button replaces the
    // update one, and only Ok and No work.
    w->bottoneModifica(1)->click();  // Aggiungi
    EXPECT_EQ(w->edit0a()->text(), "154");
    EXPECT_EQ(w->edit0b()->text(), "31/12/2005");
    EXPECT_TRUE(w->bottoneModificaData()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->bottoneClose()->isVisibleTo(w.get()));
    EXPECT_TRUE(w->bottoneOk()->isEnabled());
    EXPECT_TRUE(w->bottoneNo()->isEnabled());
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(w->bottoneNavigazione(k)->isEnabled());
        EXPECT_FALSE(w->bottoneModifica(k)->isEnabled());
    }
    EXPECT_EQ(w->focusWidget(), w->campo(1, 1));
    Draw added = drawOf(1, 3, 1, 2006, 7);
    for (int r = 1; r <= kRuote; ++r)
        for (int p = 1; p <= kPos; ++p) {
            EXPECT_EQ(shown(r, p), "  ");
            EXPECT_FALSE(w->campo(r, p)->isReadOnly());
            EXPECT_TRUE(w->campo(r, p)->focusPolicy() & Qt::TabFocus);
            w->campo(r, p)->setText(QString::number(added.n[r][p]));
        }
    // A new date in the next year restarts the numbering.
    w->model().chiediData = [] { return plat::strToDate("3/1/2006"); };
    w->bottoneModificaData()->click();
    // While editing, the date shows as the model gives it, 03/01/2006; after Ok the registered
    // draw shows padded as " 3/ 1/2006".
    EXPECT_EQ(w->edit0a()->text(), "1");
    EXPECT_EQ(w->edit0b()->text(), "03/01/2006");
    w->bottoneOk()->click();
    EXPECT_TRUE(rec.messages().empty());
    auto expected = draws;
    expected.push_back(added);
    // The files now hold exactly the two old draws plus the new one.
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
    EXPECT_EQ(w->edit0a()->text(), "  1");
    EXPECT_EQ(w->edit0b()->text(), " 3/ 1/2006");
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    EXPECT_FALSE(w->bottoneModificaData()->isVisibleTo(w.get()));
    EXPECT_TRUE(w->bottoneClose()->isVisibleTo(w.get()));
    EXPECT_FALSE(w->campo(1, 1)->isReadOnly());  // once opened the fields stay open
}

TEST_F(Window, ARefusedFieldGetsTheFocusAndNothingIsWritten) {
    // Milano is wheel 5. The value 95 is refused with the wheel's name, the field keeps the focus
    // and the edit stays open; No then restores the stored number and leaves the files untouched.
    open(drawsOf(3));
    auto before = archiveFiles(dir);
    w->Modifica();
    w->campo(5, 3)->setText("95");
    w->Ok();
    EXPECT_EQ(rec.lastMessage(), "Ruota di Milano: \"95\" non è un numero da 1 a 90.");
    EXPECT_EQ(w->focusWidget(), w->campo(5, 3));
    EXPECT_TRUE(w->bottoneOk()->isEnabled());
    w->No();
    EXPECT_EQ(shown(5, 3), std::string(a->est(5, 3, 3).str()));
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Window, ConfirmingARealDrawUnchangedRewritesTheSameFiles) {
    // The first real draws have wheels without a draw (Cagliari, Genova, Nazionale in 1939).
    openReal(40);
    // Confirming draw 1 as loaded must give back the same bytes, empty wheels included, which show
    // as " 0".
    auto before = archiveFiles(dir);
    w->Primo();
    EXPECT_EQ(shown(2, 1), " 0");
    w->Modifica();
    w->Ok();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(archiveFiles(dir), before);
    EXPECT_EQ(w->edit0a()->text(), " 40");
}

TEST_F(Window, PastingFromTheClipboard) {
    openReal(5);
    // After a header line, each wheel name is followed by five numbers r + 10 * (p - 1): Bari's
    // first is 1, wheel 10's first is 10 and wheel 11's fifth is 11 + 40 = 51.
    std::string text = "Estrazione del 30 12 2005 n 153 ore 20 \r\n";
    for (int r = 1; r <= kRuote; ++r) {
        text += RuotaC[r];
        for (int p = 1; p <= kPos; ++p) text += " " + std::to_string(r + 10 * (p - 1));
        text += " \r\n";
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    w->CopiaIncolla();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(w->buffer()->toPlainText().toStdString().substr(0, 10), "Estrazione");
    EXPECT_EQ(shown(1, 1), "1");
    EXPECT_EQ(shown(11, 5), "51");
    EXPECT_EQ(w->focusWidget(), w->bottoneOk());
    EXPECT_TRUE(w->campo(1, 1)->isReadOnly());  // a paste does not open the fields
    EXPECT_EQ(w->edit0a()->text().toStdString(), a->NewConc);
    // Ok registers the pasted draw as the sixth.
    w->Ok();
    EXPECT_EQ(a->TotEst, 6);
    EXPECT_EQ(a->estn(11, 5, 6), 51);
    EXPECT_EQ(a->estn(10, 1, 6), 10);

    // An empty clipboard and a text with stray number lines are both refused with a message; Ok
    // stays disabled and nothing is added.
    QGuiApplication::clipboard()->clear();
    w->CopiaIncolla();
    EXPECT_EQ(rec.lastMessage(), "Dati non corretti.");
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    QGuiApplication::clipboard()->setText(
        QString::fromStdString("1 2 3 4 5 \n" + text + "1 2 3 4 5 \n"));
    w->CopiaIncolla();
    EXPECT_EQ(rec.lastMessage(), "Range check error.");
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    EXPECT_EQ(a->TotEst, 6);
}

TEST_F(Window, EnterMovesTheFocusInOrderAndEscCloses) {
    open(drawsOf(2));
    w->show();
    w->Modifica();
    const auto& order = w->ordineInvio();
    // There are 58 stops: 2 header fields, 55 numbers and Ok. Both Return and Enter move one step.
    ASSERT_EQ(order.size(), 2 + 55 + 1);
    EXPECT_EQ(order[0], w->edit0a());
    EXPECT_EQ(order[1], w->edit0b());
    EXPECT_EQ(order[2], w->campo(1, 1));
    // Wheel 2 starts after the 2 header fields and wheel 1's 5 numbers: 2 + 5 = 7.
    EXPECT_EQ(order[7], w->campo(2, 1));
    EXPECT_EQ(order[56], w->campo(11, 5));
    EXPECT_EQ(order[57], w->bottoneOk());
    for (int k = 0; k + 1 < order.size(); ++k) {
        key(order[k], k % 2 ? Qt::Key_Return : Qt::Key_Enter);
        EXPECT_EQ(w->focusWidget(), order[k + 1]) << k;
    }
    // Esc with nothing typed closes without asking and writes nothing.
    key(w->campo(4, 2), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(archiveFiles(dir) == expectedFiles(draws));
    // Shown again, the window is back on the files in the browse state.
    w->show();
    EXPECT_TRUE(w->bottoneClose()->isVisible());
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    w->bottoneClose()->click();
    EXPECT_FALSE(w->isVisible());
    // Close leaves Azione empty in the model.
    EXPECT_EQ(w->model().Azione, "");
}

TEST_F(Window, TheDateDialogOpensOverTheEditStateInItalian) {
    writeArchive(dir, {drawOf(152, 29, 12, 2005, 1), drawOf(153, 30, 12, 2005, 2)});
    // Here the real date dialog runs. The zero timer fires once events are processed, which in
    // this test can happen only while Aggiungi waits on the date. It reads the window's state
    // then, checks that the calendar names months in Italian and confirms 3 January 2006.
    w = std::make_unique<TForm13>(*a, g);  // with its own date dialog
    w->show();
    bool okEnabled = false, closeVisible = true, dataVisible = false, navEnabled = true;
    QString mese;
    QTimer::singleShot(0, [&] {
        okEnabled = w->bottoneOk()->isEnabled();
        closeVisible = w->bottoneClose()->isVisible();
        dataVisible = w->bottoneModificaData()->isVisible();
        navEnabled = w->bottoneNavigazione(0)->isEnabled();
        mese = w->dataEst()->calendario()->locale().monthName(12);
        w->dataEst()->calendario()->setSelectedDate(QDate(2006, 1, 3));
        w->dataEst()->Ok();
    });
    w->Aggiungi();
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(closeVisible);
    EXPECT_TRUE(dataVisible);
    EXPECT_FALSE(navEnabled);
    EXPECT_EQ(mese, "dicembre");
    EXPECT_EQ(w->edit0b()->text(), "03/01/2006");
    // The new year restarts the numbering.
    EXPECT_EQ(w->edit0a()->text(), "1");
    w->No();
    w->hide();
}

// Esc during an addition with a number typed asks first: Cancel keeps the window and what was
// typed, No closes it and drops the draw, so the files stay as they were.
TEST_F(Window, EscAsksBeforeDroppingATypedDraw) {
    open(drawsOf(2));
    w->show();
    w->Aggiungi();
    w->campo(3, 2)->setText("7");
    // The answer queued here replies to the next question: Cancel keeps the window and what was
    // typed.
    rec.answers = {Button::Cancel};
    key(w->campo(3, 2), Qt::Key_Escape);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastMessage(),
              "I numeri dell'estrazione n. 3 del 08/01/2005 non sono stati registrati.\n"
              "Registrare l'estrazione prima di chiudere?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->campo(3, 2)->text(), "7");
    EXPECT_TRUE(w->bottoneOk()->isEnabled());
    rec.answers = {Button::No};
    key(w->campo(3, 2), Qt::Key_Escape);
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(archiveFiles(dir) == expectedFiles(draws));
}

TEST_F(Window, EscEndsTheModalWindow) {
    open(drawsOf(2));
    bool wasVisible = false;
    // The timer fires inside exec's loop and sends Esc. The 5-second guard ends the dialog only if
    // that failed, so a guard still active shows that Esc closed it.
    QTimer::singleShot(0, [&] {
        wasVisible = w->isVisible();
        key(w->focusWidget() ? w->focusWidget() : w.get(), Qt::Key_Escape);
    });
    QTimer guard;  // never hang the run
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { w->done(QDialog::Rejected); });
    guard.start(5000);
    w->apriModale();
    EXPECT_TRUE(guard.isActive());
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Window, EscInTheDateDialogLeavesBothOpen) {
    open(drawsOf(2));
    w->show();
    w->Aggiungi();
    w->dataEst()->show();
    // The date dialog is its own window, outside this window's filter, and it ignores Esc; only
    // its Ok closes it.
    key(w->dataEst()->calendario(), Qt::Key_Escape);
    key(w->dataEst(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->dataEst()->isVisible());
    w->dataEst()->Ok();
    EXPECT_FALSE(w->dataEst()->isVisible());
    w->hide();
}

TEST_F(Window, DeletingDisablesEveryButtonWhileTheQuestionIsOpen) {
    open(drawsOf(5));
    w->show();
    // Moves to the third of five draws. The Watcher checks the buttons at the moment the question
    // is asked.
    w->Primo();
    w->Seguente();
    w->Seguente();
    struct Watcher : plat::DialogsRecorder {
        TForm13* w = nullptr;
        bool anyEnabled = true;
        bool closeVisible = true;
        Button message(const plat::MessageRequest& r) override {
            anyEnabled = w->bottoneOk()->isEnabled() || w->bottoneNo()->isEnabled() ||
                         w->bottoneAggiorna()->isEnabled();
            for (int k = 0; k < 4; ++k)
                anyEnabled = anyEnabled || w->bottoneNavigazione(k)->isEnabled() ||
                             w->bottoneModifica(k)->isEnabled();
            closeVisible = w->bottoneClose()->isVisible();
            return DialogsRecorder::message(r);
        }
    } watcher;
    watcher.w = w.get();
    watcher.answers = {Button::Yes};
    w->bottoneModifica(0)->click();
    EXPECT_EQ(watcher.messages(), std::vector<std::string>{"Cancello questa estrazione?"});
    EXPECT_FALSE(watcher.anyEnabled);
    EXPECT_FALSE(watcher.closeVisible);
    auto expected = draws;
    // The third draw is gone from the files; the window then shows the draw numbered 5 and is back
    // in the browse state.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
    EXPECT_EQ(w->edit0a()->text(), "  5");
    EXPECT_TRUE(w->bottoneClose()->isVisible());
    EXPECT_TRUE(w->bottoneModifica(0)->isEnabled());
    EXPECT_FALSE(w->bottoneOk()->isEnabled());
    w->hide();
}

// The updater's folder with the updater and its control file, as an installation has them.
class HandOver : public Window {
  protected:
    void SetUp() override {
        Window::SetUp();
        aggiornamento = std::make_unique<CartellaTemporanea>("aggiornamento");
        // The folder string ends in "/" because the window joins it to the program name without a
        // separator.
        cartellaAggiornamento = aggiornamento->path().string() + "/";
        programma = cartellaAggiornamento + "verdanil";
        marker = aggiornamento->path() / "verdanil_ran";
        prepara();
        // The window is made once the updater folder is ready, and is then pointed at it.
        open(drawsOf(1));
        w->cartellaAggiornamento = cartellaAggiornamento;
    }
    void TearDown() override {
        Window::TearDown();
        aggiornamento.reset();
    }
    // The updater, which leaves a mark of its arguments, and the control file, made anew.
    void prepara() {
        fs::remove_all(programma);
        fs::remove(marker);
        {
            // The script writes $#, its argument count, into the marker.
            std::ofstream s(programma);
            // The mark appears whole (written aside, then renamed), so a test that sees it can
            // read it at once.
            s << "#!/bin/sh\necho \"$#\" > '" << marker.string() << ".tmp' && mv '"
              << marker.string() << ".tmp' '" << marker.string() << "'\n";
        }
        // owner_all includes execute, so the script can be started.
        fs::permissions(programma,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        std::ofstream(cartellaAggiornamento + "Quarzana.GLL") << "controllo";
    }
    std::unique_ptr<CartellaTemporanea> aggiornamento;
    std::string cartellaAggiornamento, programma;
    fs::path marker;
};

TEST_F(HandOver, StartsTheUpdaterBesideTheProgramAndEnds) {
    w->bottoneAggiorna()->click();
    // The updater is a separate process, so the marker is polled for up to 200 * 50 ms = 10 s.
    for (int k = 0; k < 200 && !fs::exists(marker); ++k) QThread::msleep(50);
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_EQ(plat::readFileBytes(marker.string()), "0\n");  // no arguments
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rec.messages().empty());
    // Without a folder of its own it is this program's.
    TForm13 other(*a, g);
    EXPECT_TRUE(other.cartellaAggiornamento.empty());
}

// An installed package keeps its programs in one folder and works in the user's: the updater
// is started from the first and looks for its control file in the second.
TEST_F(HandOver, TheUpdaterComesFromTheProgramsFolderAndItsControlFileFromTheWorkingFolder) {
    // The user's folder has no control file yet, so the updater must not start and the warning
    // names that folder.
    CartellaTemporanea utente("utente");
    w->cartellaAggiornamento = utente.cartella();
    w->cartellaProgrammi = cartellaAggiornamento;
    w->bottoneAggiorna()->click();
    QThread::msleep(200);
    EXPECT_FALSE(fs::exists(marker)) << "started without the user's control file";
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_NE(rec.lastMessage().find("lo cerca nella cartella:\n" + utente.cartella() + "\n"),
              std::string::npos)
        << rec.lastMessage();

    rec.clear();
    // A control file named in lower case is enough for the second press.
    std::ofstream(utente + "quarzana.gll") << "controllo";
    w->bottoneAggiorna()->click();
    for (int k = 0; k < 200 && !fs::exists(marker); ++k) QThread::msleep(50);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rec.messages().empty());
}

// The program stays open, and says what is missing and where, when the updater could not run.
TEST_F(HandOver, WhatTheUpdaterLacksKeepsTheProgramRunning) {
    // Each case starts from a complete updater folder and spoils one thing. It expects one message
    // with its icon, no start, no end and the update button still usable. The 200 ms wait gives a
    // wrongly started script time to leave its mark.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        plat::Icon icon;
        std::vector<std::string> parts;
    } cases[] = {
        {"no updater",
         [&] { fs::remove(programma); },
         plat::Icon::Error,
         {"Manca il programma di aggiornamento verdanil nella cartella:\n" + cartellaAggiornamento +
          "\n\nL'archivio non viene aggiornato."}},
        {"a folder in its place",
         [&] {
             // A folder under the program's name counts as a missing program.
             fs::remove(programma);
             fs::create_directory(programma);
         },
         plat::Icon::Error,
         {"Manca il programma di aggiornamento verdanil"}},
        {"no control file",
         [&] { fs::remove(cartellaAggiornamento + "Quarzana.GLL"); },
         plat::Icon::Warning,
         {"Manca File Quarzana.GLL\n\nIl programma di aggiornamento lo cerca nella cartella:\n" +
              cartellaAggiornamento + "\n\n",
          "file di controllo", "verdanil_cifra", "README.md", "«Updating the archive»",
          "L'archivio non viene aggiornato."}},
        {"not a program",
         [&] { fs::permissions(programma, fs::perms::owner_read); },
         plat::Icon::Error,
         {"Impossibile avviare il programma di aggiornamento \"" + programma +
          "\". L'archivio non viene aggiornato."}},
    };
    for (const auto& c : cases) {
        rec.clear();
        prepara();
        c.prepare();
        w->bottoneAggiorna()->click();
        QThread::msleep(200);
        EXPECT_FALSE(fs::exists(marker)) << c.name;
        EXPECT_EQ(quits, 0) << c.name;
        ASSERT_EQ(rec.records.size(), 1u) << c.name;
        EXPECT_EQ(rec.records[0].message.icon, c.icon) << c.name;
        const std::string m = rec.lastMessage();
        for (const auto& part : c.parts) EXPECT_NE(m.find(part), std::string::npos) << m;
        EXPECT_TRUE(w->bottoneAggiorna()->isEnabled()) << c.name;
    }
}

// A control file named in another case is found, as the updater finds it.
TEST_F(HandOver, TheControlFileIsFoundWhateverItsCase) {
    // The fake shell reports a start without running anything, so the request itself can be
    // checked.
    FakeShell shell;
    shell.result = true;
    fs::rename(cartellaAggiornamento + "Quarzana.GLL", cartellaAggiornamento + "QUARZANA.gll");
    plat::ShellHandler* old = plat::setShellHandler(&shell);
    w->AggiornaTramiteInternet();
    plat::setShellHandler(old);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].first, programma);
    EXPECT_TRUE(shell.started[0].second.empty());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Window, FileArchivioWhileOpenFromTheToolbarBringsItToTheFront) {
    open(drawsOf(1));
    w->apriNonModale();
    ASSERT_TRUE(w->isVisible());
    // apriModale on a window already shown without blocking returns at once.
    w->apriModale();  // returns at once instead of failing
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(rec.messages().empty());
    w->hide();
}

TEST_F(Window, AFailedLoadAtCreationIsReportedAndProtectsTheFiles) {
    writeArchive(dir, drawsOf(3));
    // Wheel 7's file is missing, so the load fails with one message. Cancella and Ok then each
    // refuse with one more, the other files stay as they were and no entries are left behind.
    fs::remove(dir / "ruota7.qim");
    const std::string tutte = plat::readFileBytes((dir / "tutte.qim").string());
    const std::string ruota1 = plat::readFileBytes((dir / "ruota1.qim").string());
    w = std::make_unique<TForm13>(*a, g);
    w->model().chiediData = [this] { return plat::strToDate(a->NewDate); };
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"File not found."});
    w->Cancella();
    EXPECT_EQ(rec.messages().size(), 2u);
    w->Aggiungi();
    for (int r = 1; r <= kRuote; ++r)
        for (int p = 1; p <= kPos; ++p) w->campo(r, p)->setText(QString::number(r * 5 + p));
    w->Ok();
    EXPECT_EQ(rec.messages().size(), 3u);
    EXPECT_EQ(plat::readFileBytes((dir / "tutte.qim").string()), tutte);
    EXPECT_EQ(plat::readFileBytes((dir / "ruota1.qim").string()), ruota1);
    EXPECT_TRUE(strayEntries(dir).empty());
    EXPECT_FALSE(fs::exists(dir / "ruota7.qim"));
}

// A window made at its first opening shows the archive as loaded before it was made, and reads
// the files only as it opens: a damaged set is reported once, by the opening.
TEST_F(Window, MadeAtItsFirstOpeningItLoadsTheFilesAsItOpens) {
    // The archive is loaded with 3 draws, then the files grow to 5; the new window shows 3 until
    // its show loads 5.
    writeArchive(dir, drawsOf(3));
    a->LeggeRuote();
    writeArchive(dir, drawsOf(5));
    w = std::make_unique<TForm13>(*a, g, nullptr, TForm13::Caricamento::AllApertura);
    EXPECT_EQ(a->TotEst, 3);
    EXPECT_EQ(w->edit0a()->text().toStdString(), a->estDati(1, 3));
    w->show();
    EXPECT_EQ(a->TotEst, 5);
    EXPECT_EQ(w->edit0a()->text().toStdString(), a->estDati(1, 5));
    w->hide();
    EXPECT_TRUE(rec.messages().empty());

    // A damaged set is reported only when the window opens, not when it is made.
    fs::remove(dir / "ruota7.qim");
    w = std::make_unique<TForm13>(*a, g, nullptr, TForm13::Caricamento::AllApertura);
    EXPECT_TRUE(rec.messages().empty());
    w->show();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"File not found."});
    w->hide();
}
TEST(DataEst, OpensOnNewDateAndOkSetsTheChosenDate) {
    static int argc = 1;
    static char arg0[] = "archive_window_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
    auto a = std::make_unique<Archivio>();
    TDataEst d(*a);
    EXPECT_EQ(d.windowTitle(), "Data estrazione");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d.calendario()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(d.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(d.ok()->text(), "Ok");
    // The dialog opens on NewDate and ignores both Esc and close. Ok writes the chosen date as
    // text in NewDate and as cheData.
    a->NewDate = "31/12/2005";
    d.show();
    EXPECT_EQ(d.calendario()->selectedDate(), QDate(2005, 12, 31));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    d.close();
    EXPECT_TRUE(d.isVisible());  // only "Ok" closes it
    d.calendario()->setSelectedDate(QDate(2006, 1, 3));
    d.ok()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(a->NewDate, "03/01/2006");
    EXPECT_EQ(d.cheData,
              (plat::Date{std::chrono::year(2006), std::chrono::January, std::chrono::day(3)}));
}

TEST_F(Window, Screenshots) {
    // Saves images of the browse, add, edit and date states in the program's folder, over 7370
    // real draws.
    openReal(7370);
    w->show();
    QDir out(QString::fromStdString(plat::programDir()));
    EXPECT_TRUE(w->grab().save(out.filePath("archivio_consulta.png")));
    w->Aggiungi();
    w->campo(1, 1)->setText("5");
    w->campo(1, 2)->setText("90");
    EXPECT_TRUE(w->grab().save(out.filePath("archivio_aggiunta.png")));
    w->No();
    w->Modifica();
    EXPECT_TRUE(w->grab().save(out.filePath("archivio_modifica.png")));
    w->No();
    a->NewDate = "31/12/2005";
    w->dataEst()->show();
    EXPECT_TRUE(w->dataEst()->grab().save(out.filePath("data_estrazione.png")));
    w->dataEst()->Ok();
    w->hide();
}

// The controls a user can reach with the keyboard in the window as it stands.
static std::vector<QWidget*> focusable(QWidget* window) {
    std::vector<QWidget*> out;
    for (QWidget* x : window->findChildren<QWidget*>())
        if (x->window() == window && x->isVisible() && x->isEnabled() &&
            x->focusPolicy() != Qt::NoFocus)
            out.push_back(x);
    return out;
}

// Enter presses no button: whatever control holds the focus, in every state, it starts neither
// the updater nor an edit, asks nothing and closes nothing; in a field it only moves the focus.
TEST_F(Window, EnterStartsNothingWhateverHasTheFocus) {
    // The fake shell catches any start that Enter might cause.
    FakeShell shell;
    shell.result = true;
    plat::ShellHandler* old = plat::setShellHandler(&shell);
    open(drawsOf(3));
    int dateChieste = 0;
    // Counts date requests, since Enter must not lead to ModificaData.
    w->model().chiediData = [&] {
        ++dateChieste;
        return plat::strToDate(a->NewDate);
    };
    using S = ArchivioModel::Stato;
    struct Caso {
        const char* stato;
        std::function<void()> prepara;
        S atteso;
    };
    const Caso casi[] = {
        {"appena aperta", [] {}, S::Consulta},
        {"aggiunta in corso", [&] { w->Aggiungi(); }, S::Modifica},
        {"modifica in corso", [&] { w->Modifica(); }, S::Modifica},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stato);
        w->show();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
        c.prepara();
        const int chieste = dateChieste;
        // First where the window itself puts the focus, then on each control in turn.
        std::vector<QWidget*> controlli{nullptr};
        for (QWidget* x : focusable(w.get())) controlli.push_back(x);
        for (QWidget* x : controlli) {
            if (x) {
                x->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), x);
            }
            // With nothing focused, the key goes to the window.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
            const auto* b = qobject_cast<QAbstractButton*>(target);
            SCOPED_TRACE(std::string(target->metaObject()->className()) + " " +
                         target->toolTip().toStdString() + " " +
                         (b ? b->text().toStdString() : std::string()));
            // Return and then Enter, each to whatever has the focus at that moment, because the
            // first may have moved it.
            key(target, Qt::Key_Return);
            key(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Enter);
            EXPECT_TRUE(shell.started.empty());
            EXPECT_EQ(quits, 0);
            EXPECT_TRUE(w->isVisible());
            // Afterwards nothing has changed: the same state, the same 3 draws, no date asked and
            // no message.
            EXPECT_EQ(w->model().stato, c.atteso);
            EXPECT_EQ(a->TotEst, 3);
            EXPECT_EQ(dateChieste, chieste);
            EXPECT_TRUE(rec.records.empty()) << rec.lastMessage();
        }
        w->hide();
        QApplication::processEvents();
    }
    plat::setShellHandler(old);
}

// The date dialog has no default button either: Enter on the year box keeps it open.
TEST_F(Window, EnterLeavesTheDateDialogOpen) {
    open(drawsOf(3));
    TDataEst* d = w->dataEst();
    d->show();
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    // Enter on each control of the date dialog, the year box among them, leaves it open with no
    // result.
    for (QWidget* x : focusable(d)) {
        x->setFocus(Qt::TabFocusReason);
        key(x, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << x->metaObject()->className();
        EXPECT_EQ(d->result(), 0);
    }
    EXPECT_FALSE(d->ok()->isDefault());
    d->ok()->click();
    EXPECT_FALSE(d->isVisible());
}

/*
 * Tests TForm1 with GoogleTest on a real Qt application. Each MainForm test runs in a fresh
 * temporary folder made current, with a ShellRecorder installed as the platform shell handler and
 * a plat::DialogsRecorder member whose records hold the boxes shown; the window is built on the
 * fixture's Sessione, Archivio and GiorniEstrazione. Tests write a small archive with
 * scriviArchivio, run FormCreate and then drive menus, buttons and keys. Each connected window is
 * a Finestra dialog that appends "name modal" or "name beside", plus the session's technique code,
 * to one log vector, so the order of what the main window does is read from that log. A few plain
 * TESTs check the command table, the decoded pictures and the splash, and main sets up the
 * settings folder and the display platform.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <map>
#include <memory>

#include "archivio.h"
#include "cartella_temporanea.h"
#include "decine_window.h"
#include "dialogs.h"
#include "distanze_window.h"
#include "file_di_prova.h"
#include "giorni.h"
#include "hgrid.h"
#include "immagini.h"
#include "settings.h"
#include "shell.h"
#include "splash_window.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Writes an archive set of n made-up draws into dir; the last draw is number n of 2026.
void scriviArchivio(const fs::path& dir, int n) {
    // A fresh archive aimed at dir. Its files are written only by RegistraNum at the end; the zip
    // tests read "tutte.qim" and the wheel files back from dir after this call.
    auto a = std::make_unique<arch::Archivio>();
    a->dir = dir.string();
    for (int i = 1; i <= n; ++i) {
        // Wheels and positions are counted from 1, so the array has one extra row and column and
        // index 0 stays zero.
        uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int p = 1; p <= arch::kPos; ++p)
                nums[w][p] = uint8_t((i * 7 + w * 5 + p * 11) % 90 + 1);
        // The first two date fields both take i. With n = 3 the window later shows LastDate " 3/
        // 1/2026", and with n = 5 it shows LastConc "  5".
        a->setDraw(i, {uint16_t(i), uint16_t(i), 1, 2026}, nums);
    }
    // The draw count is set only after every draw is filled and before RegistraNum writes the set.
    a->TotEst = n;
    a->RegistraNum();
}

// The file names of one archive set: the draw file first, then one file per wheel, in wheel order.
std::vector<std::string> nomiArchivio() {
    std::vector<std::string> names{"tutte.qim"};
    for (int w = 1; w <= arch::kRuote; ++w) names.push_back(arch::nomeRuota(w));
    return names;
}

// Keeps every target handed to open, in order, and answers with `answer`. Setting it to false
// makes the window report that the desktop could not open the target. start always fails.
struct ShellRecorder : plat::ShellHandler {
    std::vector<std::string> opened;
    bool answer = true;
    bool open(const std::string& t) override {
        opened.push_back(t);
        return answer;
    }
    bool start(const std::string&, const std::vector<std::string>&, const std::string&) override {
        return false;
    }
};

// Stands in for a window built elsewhere: remembers how it was shown and closes again.
class Finestra : public QDialog {
  public:
    // The log and the session are held by reference, so both must outlive the dialog. The tests
    // keep them in the fixture or in the test body.
    Finestra(const char* name, std::vector<std::string>& log, const shell::Sessione& s)
        : name_(name), log_(log), sessione_(s) {}

  protected:
    void showEvent(QShowEvent*) override {
        // The code is read from the session at show time. An entry such as "Form2 modal CicloC"
        // therefore proves that the technique code was set before the window became visible.
        log_.push_back(name_ + (isModal() ? " modal" : " beside") +
                       (sessione_.Tecnica.empty() ? "" : " " + sessione_.Tecnica));
        // A modal dialog is rejected on the next turn of its own event loop, so exec returns and
        // the test goes on. A window shown beside stays visible until the test hides it.
        if (isModal()) QTimer::singleShot(0, this, &QDialog::reject);
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    const shell::Sessione& sessione_;
};

class MainForm : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old current folder is saved so TearDown can restore it. The temporary folder is made
        // current because the window works relative to it: ThisDir is expected to be this path
        // plus "/".
        oldDir = fs::current_path();
        cartella = std::make_unique<CartellaTemporanea>("finestra_principale");
        dir = cartella->path();
        fs::current_path(dir);
        // The previous handler is kept so TearDown can put it back.
        previousShell = plat::setShellHandler(&shell);
        archivio = std::make_unique<arch::Archivio>();
    }
    void TearDown() override {
        // The form goes first, while the shell handler and the folder still exist. The working
        // folder is restored before the temporary one is deleted, so the process never sits in a
        // removed folder.
        form.reset();
        plat::setShellHandler(previousShell);
        fs::current_path(oldDir);
        cartella.reset();
    }
    // Builds the window without running its creation steps, so a test can connect a panel or
    // windows between construction and FormCreate.
    TForm1& crea() {
        form = std::make_unique<TForm1>(sessione, *archivio, giorni);
        return *form;
    }
    // Starts on an archive of three draws.
    TForm1& creaEdAvvia() {
        scriviArchivio(dir, 3);
        crea().FormCreate();
        return *form;
    }

    std::unique_ptr<CartellaTemporanea> cartella;
    fs::path oldDir, dir;
    plat::DialogsRecorder dialogs;
    ShellRecorder shell;
    plat::ShellHandler* previousShell = nullptr;
    shell::Sessione sessione;
    std::unique_ptr<arch::Archivio> archivio;
    arch::GiorniEstrazione giorni;
    std::unique_ptr<TForm1> form;
};

// The panel callbacks record their order and check the state at each moment. Calibration runs
// before the archive load (TotEst still 0) with RegProgKey already set, and the grid is filled
// after the load (TotEst 3).
TEST_F(MainForm, CreationLoadsTheArchiveAndRunsTheStepsInOrder) {
    scriviArchivio(dir, 3);
    std::vector<std::string> passi;
    crea();
    TForm1::PannelloSchedina pannello;
    pannello.leggiCalibrazione = [&] {
        passi.push_back("calibrazione");
        EXPECT_EQ(sessione.RegProgKey, "SOFTWARE\\Calvento\\Bramisto\\Stampa");
        EXPECT_EQ(archivio->TotEst, 0);
    };
    pannello.riempiGrigliaNumeri = [&] {
        passi.push_back("griglia");
        EXPECT_EQ(archivio->TotEst, 3);
    };
    form->collegaPannello(pannello);
    form->FormCreate();
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
    EXPECT_EQ(passi, (std::vector<std::string>{"calibrazione", "griglia"}));
    // ThisDir ends with a separator; the help file path is built by appending to it.
    EXPECT_EQ(sessione.ThisDir, fs::current_path().string() + "/");
    EXPECT_EQ(sessione.Tecnica, "");
    EXPECT_EQ(archivio->TotEst, 3);
    EXPECT_EQ(archivio->LastDate, " 3/ 1/2026");
    // The weekdays file did not exist: written with its defaults and read.
    EXPECT_TRUE(fs::exists(dir / "Giorni.imt"));
    // Three weekdays come from the defaults written into the new file.
    EXPECT_EQ(giorni.TotGiorni, 3);
}

// The zip holds the 5-draw set under an "archivio/" folder. Once it is applied, the load sees 5
// draws, and both the zip and any extracted "archivio" folder are gone.
TEST_F(MainForm, APendingZipIsAppliedBeforeTheLoadAndDeleted) {
    scriviArchivio(dir, 2);
    fs::path nuovo = dir / "nuovo";
    fs::create_directory(nuovo);
    scriviArchivio(nuovo, 5);
    Voci voci;
    // Each file of the 5-draw set is read into memory and the folder is removed, so only the zip
    // carries the new data.
    for (const auto& n : nomiArchivio()) voci.push_back({"archivio/" + n, leggi(nuovo / n)});
    fs::remove_all(nuovo);
    scriviZip(dir / "Quarzana.zip", voci);

    crea().FormCreate();
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
    EXPECT_EQ(archivio->TotEst, 5);
    EXPECT_EQ(archivio->LastConc, "  5");
    EXPECT_FALSE(fs::exists(dir / "Quarzana.zip"));
    EXPECT_FALSE(fs::exists(dir / "archivio"));
}

TEST_F(MainForm, AFailedZipKeepsTheOldFilesAndTheZipAndStartUpGoesOn) {
    scriviArchivio(dir, 2);
    std::map<std::string, std::string> vecchi;
    for (const auto& n : nomiArchivio()) vecchi[n] = leggi(dir / n);
    Voci voci{{"tutte.qim", std::string(24, '\1')}, {"ruota1.qim", "DATI-DELLA-RUOTA-NUOVA"}};
    scriviZip(dir / "Quarzana.zip", voci);
    // danneggia alters the zip at the wheel entry's content. The bytes are taken only afterwards,
    // so the comparison below checks that the failure leaves the zip exactly as it was found.
    danneggia(dir / "Quarzana.zip", "DATI-DELLA-RUOTA-NUOVA");
    const std::string zipBytes = leggi(dir / "Quarzana.zip");

    crea().FormCreate();
    // Exactly one error box, naming the zip. The old files must be byte-for-byte intact and the
    // load must still find 2 draws.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.lastMessage().find("\"Quarzana.zip\" non applicato"), std::string::npos)
        << dialogs.lastMessage();
    EXPECT_EQ(dialogs.records[0].message.icon, plat::Icon::Error);
    for (const auto& [n, bytes] : vecchi) EXPECT_EQ(leggi(dir / n), bytes) << n;
    EXPECT_EQ(leggi(dir / "Quarzana.zip"), zipBytes);
    EXPECT_EQ(archivio->TotEst, 2);
}

// A refused zip stays where it is: its box comes back at every start, says where the file is
// kept and that removing it ends the message.
TEST_F(MainForm, ARefusedZipStaysAndItsBoxComesBackUntilTheFileIsRemoved) {
    scriviArchivio(dir, 2);
    // "tutte.qim" alone, with one more draw: the wheels would have none for it.
    scriviZip(dir / "Quarzana.zip", {{"tutte.qim", std::string(24, '\1')}});
    const std::string zipBytes = leggi(dir / "Quarzana.zip");
    // Two starts in a row must show the same box, which proves the zip is neither deleted nor
    // renamed by a refusal.
    for (int avvio = 1; avvio <= 2; ++avvio) {
        SCOPED_TRACE(avvio);
        dialogs.clear();
        // A new Archivio each start, so TotEst 2 comes from this start's load and not from the
        // previous one.
        archivio = std::make_unique<arch::Archivio>();
        crea().FormCreate();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.records[0].message.icon, plat::Icon::Error);
        EXPECT_EQ(
            dialogs.lastMessage(),
            "Aggiornamento \"Quarzana.zip\" non applicato: manca \"ruota1.qim\": "
            "l'archivio si aggiorna soltanto con tutti i suoi 12 file insieme.\n\nIl file \"" +
                (fs::current_path() / "Quarzana.zip").string() +
                "\" è stato conservato e questo messaggio tornerà a ogni avvio: eliminando "
                "il file non comparirà più.");
        EXPECT_EQ(leggi(dir / "Quarzana.zip"), zipBytes);
        EXPECT_EQ(archivio->TotEst, 2);
    }
    // Once the file is removed, a start shows no box at all.
    fs::remove(dir / "Quarzana.zip");
    dialogs.clear();
    crea().FormCreate();
    EXPECT_TRUE(dialogs.records.empty()) << dialogs.lastMessage();
}

// An error in a creation step shows the standard error box, skips the remaining steps and
// leaves the archive empty.
TEST_F(MainForm, AnErrorInAStepSkipsTheRestWithAnEmptyArchive) {
    struct Caso {
        const char* nome;
        void (*prepara)(const fs::path& dir);
        const char* testo;
    };
    // Each case writes a 4-draw archive, removes the weekdays file and then breaks one thing.
    // Every break must give one error box with the standard text.
    const Caso casi[] = {
        {"weekday line not a number",
         [](const fs::path& d) {
             // The third line is not a number, so the weekday read fails with "Invalid numeric
             // input." before the archive is loaded.
             scrivi(d / "Giorni.imt", "3\r\n0\r\nx\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
         },
         "Invalid numeric input."},
        {"missing wheel file", [](const fs::path& d) { fs::remove(d / "ruota5.qim"); },
         "File not found."},
        {"missing draw file", [](const fs::path& d) { fs::remove(d / "tutte.qim"); },
         "File not found."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        scriviArchivio(dir, 4);
        fs::remove(dir / "Giorni.imt");
        c.prepara(dir);
        dialogs.clear();
        archivio = std::make_unique<arch::Archivio>();
        bool griglia = false;
        crea();
        TForm1::PannelloSchedina pannello;
        // The flag proves that the grid-filling step, which comes after the load, was skipped.
        pannello.riempiGrigliaNumeri = [&] { griglia = true; };
        form->collegaPannello(pannello);
        form->FormCreate();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.lastMessage(), c.testo);
        EXPECT_EQ(dialogs.records[0].message.icon, plat::Icon::Error);
        // Files for 4 draws exist, yet a failed step leaves the archive with none.
        EXPECT_EQ(archivio->TotEst, 0);
        EXPECT_FALSE(griglia);
        // The window is still built: its first toolbar stays visible, so a failed start does not
        // tear down the interface.
        EXPECT_TRUE(form->ToolBar1->isVisibleTo(form.get()));
        form.reset();
    }
}

// The menu bar as the program gives it: "-" is a separator.
TEST_F(MainForm, MenuBarItemsAndSeparators) {
    // Built without FormCreate and with nothing connected, so only the commands of the window
    // itself can be enabled.
    crea();
    const std::vector<std::pair<std::string, std::vector<std::string>>> atteso = {
        {"&File", {"&Archivio", "&Stampa", "-", "Impostazioni", "-", "&Esci"}},
        {"&Metodi",
         {"Super previsione", "La super lunghetta", "Super sistema lotto", "Ambi secchi",
          "Terni secchi", "Serie rotanti", "Sistemistica", "-"}},
        {"&Tecniche",
         {"Decine", "Distanze", "Numeri Spia", "Differenze", "Ambata e terno",
          "Differenze consecutive", "18 cinquine"}},
        {"&Help", {"Aiuto", "-", "Home", "E-mail"}},
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> trovato;
    std::vector<std::string> abilitati;
    // Each top-level action of the menu bar carries a menu; its items are read in order.
    for (QAction* m : form->menuBar()->actions()) {
        std::vector<std::string> voci;
        for (QAction* a : m->menu()->actions()) {
            voci.push_back(a->isSeparator() ? "-" : a->text().toStdString());
            if (!a->isSeparator() && a->isEnabled()) abilitati.push_back(a->text().toStdString());
        }
        trovato.push_back({m->text().toStdString(), voci});
    }
    EXPECT_EQ(trovato, atteso);
    // Every separator is drawn, the one that closes the Metodi menu too.
    for (QMenu* m : {form->mnuFile, form->mnuMetodi, form->mnuHelp}) {
        // Polishing first gives the items real geometry, so a separator of height 0 would show up
        // as not drawn.
        m->ensurePolished();
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) {
                EXPECT_GT(m->actionGeometry(a).height(), 0) << m->title().toStdString();
            }
        }
    }
    // Saved under SHOT_DIR, a path given at build time, for looking at.
    form->mnuMetodi->grab().save(QStringLiteral(SHOT_DIR "/menu_metodi.png"));
    // Until the windows of the other items exist, only these do anything.
    EXPECT_EQ(abilitati, (std::vector<std::string>{"&Esci", "Aiuto", "Home", "E-mail"}));
}

// Collects only the tool buttons, in layout order; any other layout item is skipped.
std::vector<QToolButton*> bottoni(QWidget* bar) {
    std::vector<QToolButton*> list;
    for (int i = 0; i < bar->layout()->count(); ++i)
        if (auto* b = qobject_cast<QToolButton*>(bar->layout()->itemAt(i)->widget()))
            list.push_back(b);
    return list;
}

TEST_F(MainForm, ToolbarsCaptionsAndLayout) {
    creaEdAvvia();
    form->show();
    QApplication::processEvents();
    const std::vector<std::string> atteso1 = {
        "Numeri Spia",         "La Super Lunghetta", "Ambata e Terno",
        "Super Sistema Lotto", "Ambi Secchi",        "Totali per Decine",
        "Differenze",          "Serie Rotanti",      "18 cinquine"};
    const std::vector<std::string> atteso3 = {
        "Distanze",     "Archivio", "Stampa", "Differenze Consecutive",
        "Sistemistica", "Home",     "Help",   "Super Previsione",
        "Terni Secchi"};
    // Each button shows a picture of its own.
    std::vector<QImage> figure;
    // Each tuple is a bar, its expected captions and its top edge. The second bar sits 50 pixels
    // below the first.
    for (auto [bar, atteso, y] :
         {std::tuple{form->ToolBar1, atteso1, 0}, std::tuple{form->ToolBar3, atteso3, 50}}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        // 837 is kLarghezza, so each bar spans the whole window width.
        EXPECT_EQ(bar->geometry(), QRect(0, y, 837, 50));
        std::vector<std::string> captions;
        for (QToolButton* b : bottoni(bar)) {
            captions.push_back(b->text().toStdString());
            EXPECT_EQ(b->height(), 45);
            EXPECT_TRUE(b->toolTip().isEmpty());
            // The whole caption fits inside the button and the button inside the window.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                << b->text().toStdString();
            // QRect::right is x + width - 1, so 836 is the last column of an 837-wide window.
            EXPECT_LE(b->geometry().right(), 836) << b->text().toStdString();
            const QImage figura = b->icon().pixmap(b->iconSize()).toImage();
            EXPECT_FALSE(figura.isNull()) << b->text().toStdString();
            // Each icon is compared with every earlier one across both bars; with the 18-entry
            // check below, all pictures differ.
            for (const QImage& altra : figure) EXPECT_NE(figura, altra) << b->text().toStdString();
            figure.push_back(figura);
        }
        EXPECT_EQ(captions, atteso);
    }
    EXPECT_EQ(QFontInfo(form->btnHome->font()).family(), "Liberation Sans");
    EXPECT_TRUE(form->btnHome->isEnabled());
    EXPECT_TRUE(form->btnHelp->isEnabled());
    // Archivio has no window connected, so its button stays disabled, while Home and Help run
    // commands of the window itself.
    EXPECT_FALSE(form->btnArchivio->isEnabled());

    EXPECT_EQ(figure.size(), 18u);
    EXPECT_EQ(form->windowTitle(), "Quarzana");
    // 837 × 608 is kLarghezza × kAltezza. The picture below starts at y = 100, under the two
    // 50-pixel bars, and its height is 608 - 100 = 508.
    EXPECT_EQ(form->centralWidget()->size(), QSize(837, 608));
    // Equal minimum and maximum sizes make the window fixed-size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_EQ(form->Image1->geometry(), QRect(0, 100, 837, 508));
    form->grab().save(QStringLiteral(SHOT_DIR "/finestra_principale.png"));
}

TEST_F(MainForm, SplashShowsPictureNameAndLoading) {
    TSplashForm splash;
    splash.mostra();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash.Image1->pixmap().isNull());
    EXPECT_EQ(splash.Label1->text(), "Quarzana");
    EXPECT_EQ(splash.Label2->text(), "Loading...");
    splash.grab().save(QStringLiteral(SHOT_DIR "/splash.png"));
}

// What the screen shows once mostra() returns, before any event loop runs: the splash itself,
// painted, not a window still waiting for its first paint.
TEST_F(MainForm, SplashIsOnTheScreenBeforeTheStartUpWorkBegins) {
    TSplashForm splash;
    splash.mostra();
    ASSERT_NE(splash.windowHandle(), nullptr);
    EXPECT_TRUE(splash.windowHandle()->isExposed());
    const QRect r = splash.frameGeometry();
    // Grabs the screen area covered by the splash's frame. Window id 0 means the whole screen, so
    // this is what is really displayed.
    const QImage screen =
        splash.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    ASSERT_FALSE(screen.isNull());
    // Its bottom margin shows the splash's background.
    for (const QPoint p : {QPoint(3, r.height() - 4), QPoint(r.width() - 4, r.height() - 4)})
        EXPECT_EQ(screen.pixelColor(p), splash.palette().color(QPalette::Window))
            << p.x() << "," << p.y();
    screen.save(QStringLiteral(SHOT_DIR "/splash_schermo.png"));
}

TEST_F(MainForm, EscHidesTheSlipPanelOnlyWhenShown) {
    creaEdAvvia();
    // A child of the central widget with no callbacks: only its visibility is tested.
    auto* pannello = new QWidget(form->centralWidget());
    form->collegaPannello({pannello, {}, {}, {}});
    form->show();
    // Esc on a hidden panel does nothing else: the window stays open and no box appears.
    pannello->hide();
    form->FormKeyDown(Qt::Key_Escape);
    EXPECT_FALSE(pannello->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.records.empty());

    pannello->show();
    // A key other than Esc leaves a shown panel alone.
    form->FormKeyDown(Qt::Key_Return);
    EXPECT_TRUE(pannello->isVisible());
    // A key pressed on a control reaches the window first.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the focused control, when there is one, so the key must pass through the window's
    // event filter. Otherwise it goes to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QApplication::sendEvent(target, &esc);
    EXPECT_FALSE(pannello->isVisible());
}

TEST_F(MainForm, HelpOpensTheHelpFileAndTheAddressesOfTheSettings) {
    creaEdAvvia();
    // The help file path is built from ThisDir.
    const std::string chm = sessione.ThisDir + "quarzana.chm";
    // An empty file is enough: the window only needs the file to exist before it asks the desktop.
    scrivi(dir / "quarzana.chm", "");
    form->mnuAiuto->trigger();
    form->mnuHome->trigger();
    form->mnuEmail->trigger();
    form->btnHelp->click();
    form->btnHome->click();
    // With nothing in the settings, Home and E-mail use the default addresses. Menu items and
    // buttons reach the same commands, in the order they were used.
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{chm, TForm1::kHomeDefault, TForm1::kContattiDefault, chm,
                                        TForm1::kHomeDefault}));
    EXPECT_TRUE(dialogs.records.empty());

    // Addresses written now are used by the very next commands, so they are read at each use and
    // not kept from creation.
    plat::UserSettings indirizzi(TForm1::kChiaveIndirizzi);
    indirizzi.writeString("Home", "https://casa.example/");
    indirizzi.writeString("Contatti", "mailto:posta@casa.example");
    shell.opened.clear();
    form->mnuHomeClick();
    form->mnuEmailClick();
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{"https://casa.example/", "mailto:posta@casa.example"}));
}

// What the desktop cannot open is told, naming it: the help file that is not there (the desktop
// is not even asked), and the file and addresses it has no program for.
TEST_F(MainForm, HelpTellsWhatTheDesktopCouldNotOpen) {
    // Without the help file the desktop is never asked. Each attempt gives its own warning naming
    // the full path.
    creaEdAvvia();
    const std::string chm = sessione.ThisDir + "quarzana.chm";
    form->mnuAiuto->trigger();
    form->btnHelp->click();
    EXPECT_TRUE(shell.opened.empty());
    const std::string mancante =
        "Il desktop non ha potuto aprire \"" + chm + "\".\n\nIl file non esiste.";
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{mancante, mancante}));
    EXPECT_EQ(dialogs.records[0].message.icon, plat::Icon::Warning);

    dialogs.clear();
    scrivi(dir / "quarzana.chm", "");
    plat::UserSettings indirizzi(TForm1::kChiaveIndirizzi);
    indirizzi.writeString("Home", "https://casa.example/");
    indirizzi.writeString("Contatti", "mailto:posta@casa.example");
    // From here the desktop refuses everything, and each refusal gives a message whose reason
    // depends on the kind of target: file, web address or mail address.
    shell.answer = false;
    form->mnuAiuto->trigger();
    form->mnuHome->trigger();
    form->mnuEmail->trigger();
    EXPECT_EQ(shell.opened, (std::vector<std::string>{chm, "https://casa.example/",
                                                      "mailto:posta@casa.example"}));
    auto testo = [](const std::string& t, const char* reason) {
        return "Il desktop non ha potuto aprire \"" + t + "\".\n\n" + reason;
    };
    EXPECT_EQ(
        dialogs.messages(),
        (std::vector<std::string>{
            testo(chm, "Nessun programma del desktop apre questo tipo di file."),
            testo("https://casa.example/", "Nessun browser del desktop apre questo indirizzo."),
            testo("mailto:posta@casa.example",
                  "Nessun programma di posta del desktop apre questo indirizzo.")}));
}

// Every item and button shows its window the way the program gives it; most toolbar buttons
// hide the slip panel first.
TEST_F(MainForm, ItemsAndButtonsShowTheirWindows) {
    creaEdAvvia();
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Finestra>> finestre;
    auto f = [&](const char* name) {
        finestre.push_back(std::make_unique<Finestra>(name, log, sessione));
        return finestre.back().get();
    };
    using F = shell::Finestra;
    // The technique window with no code setter; the code still reaches it through the session.
    form->collegaTecnica(f("Form2"), {});
    form->collega(F::Decine, f("Form3"));
    form->collega(F::Distanze, f("Form4"));
    form->collega(F::SerieRotanti, f("Form6"));
    form->collega(F::Differenze, f("Form7"));
    form->collega(F::AmbataTerno, f("Form8"));
    form->collega(F::DiffConsecutive, f("Form9"));
    form->collega(F::Cinquine18, f("Form10"));
    form->collega(F::Sistemistica, f("Form11"));
    form->collega(F::NumeriSpia, f("Form12"));
    form->collega(F::Archivio, f("Form13"));
    form->collega(F::Impostazioni, f("Form40"));
    // The panel's open callback logs and shows it, so the File "&Stampa" item can be seen in the
    // log.
    auto* pannello = new QWidget(form->centralWidget());
    form->collegaPannello({pannello,
                           [&] {
                               log.push_back("pannello");
                               pannello->show();
                           },
                           {},
                           {}});
    form->collegaGestoreStampa([&] { log.push_back("gestore"); });
    form->show();

    struct Caso {
        QAction* voce;
        QToolButton* bottone;
        std::string atteso;
        bool nascondePannello;
    };
    // Expected entry per item or button. Archivio is modal from the menu and beside from its
    // button, and Impostazioni is shown beside. The five technique commands carry codes Ciclo1,
    // CicloA, CicloB, CicloC and CicloD. The last field tells whether the command hides the slip
    // panel.
    const Caso casi[] = {
        {form->mnuArchivio, nullptr, "Form13 modal", false},
        {form->mnuStampa, nullptr, "pannello", false},
        {form->mnuImpostazioni, nullptr, "Form40 beside", false},
        {form->mnuSuperPrevisione, nullptr, "Form2 modal Ciclo1", false},
        {form->mnuSuperLunghetta, nullptr, "Form2 modal CicloA", false},
        {form->mnuSuperSistema, nullptr, "Form2 modal CicloB", false},
        {form->mnuAmbiSecchi, nullptr, "Form2 modal CicloC", false},
        {form->mnuTerniSecchi, nullptr, "Form2 modal CicloD", false},
        {form->mnuSerieRotanti, nullptr, "Form6 modal", false},
        {form->mnuSistemistica, nullptr, "Form11 modal", false},
        {form->mnuDecine, nullptr, "Form3 modal", false},
        {form->mnuDistanze, nullptr, "Form4 modal", false},
        {form->mnuNumeriSpia, nullptr, "Form12 modal", false},
        {form->mnuDifferenze, nullptr, "Form7 modal", false},
        {form->mnuAmbataTerno, nullptr, "Form8 modal", false},
        {form->mnuDiffConsecutive, nullptr, "Form9 modal", false},
        {form->mnu18Cinquine, nullptr, "Form10 modal", false},
        {nullptr, form->btnNumeriSpia, "Form12 modal", true},
        {nullptr, form->btnSuperLunghetta, "Form2 modal CicloA", true},
        {nullptr, form->btnAmbataTerno, "Form8 modal", true},
        {nullptr, form->btnSuperSistema, "Form2 modal CicloB", true},
        {nullptr, form->btnAmbiSecchi, "Form2 modal CicloC", true},
        {nullptr, form->btnTotaliDecine, "Form3 modal", true},
        {nullptr, form->btnDifferenze, "Form7 modal", true},
        {nullptr, form->btnSerieRotanti, "Form6 modal", true},
        {nullptr, form->btn18Cinquine, "Form10 modal", true},
        {nullptr, form->btnDistanze, "Form4 modal", true},
        {nullptr, form->btnArchivio, "Form13 beside", true},
        {nullptr, form->btnStampa, "gestore", false},
        {nullptr, form->btnDiffConsecutive, "Form9 modal", false},
        {nullptr, form->btnSistemistica, "Form11 modal", false},
        {nullptr, form->btnSuperPrevisione, "Form2 modal Ciclo1", true},
        {nullptr, form->btnTerniSecchi, "Form2 modal CicloD", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso);
        // The code, log and panel are reset before each case, so what is logged comes from this
        // command alone.
        sessione.Tecnica.clear();
        log.clear();
        // The panel is shown first, so a command that hides it is seen. Menu items and the toolbar
        // Stampa, DiffConsecutive and Sistemistica buttons leave it shown.
        pannello->show();
        if (c.voce) {
            ASSERT_TRUE(c.voce->isEnabled());
            c.voce->trigger();
        } else {
            ASSERT_TRUE(c.bottone->isEnabled());
            c.bottone->click();
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.atteso);
        EXPECT_EQ(pannello->isVisible(), !c.nascondePannello);
        // Windows shown beside stay visible, so all are hidden before the next case.
        for (auto& w : finestre) w->hide();
    }
    EXPECT_TRUE(dialogs.records.empty());
}

// A window connected to be made at its first opening is made then, once; its items and buttons
// work before it exists, and the technique window it makes has its code before it shows.
TEST_F(MainForm, WindowsMadeAtTheirFirstOpeningAreMadeOnce) {
    creaEdAvvia();
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Finestra>> finestre;
    // Returns a factory that logs its call and makes a new dialog. The name is captured by value,
    // while log and finestre are captured by reference.
    auto crea = [&](const char* name) {
        return [&, name]() -> QWidget* {
            log.push_back(std::string("crea ") + name);
            finestre.push_back(std::make_unique<Finestra>(name, log, sessione));
            return finestre.back().get();
        };
    };
    using F = shell::Finestra;
    form->collegaTecnicaDaCreare(crea("Form2"),
                                 [&](const std::string& code) { log.push_back("codice " + code); });
    form->collegaDaCreare(F::Decine, crea("Form3"));
    form->collegaDaCreare(F::Impostazioni, crea("Form40"));
    form->show();
    // Showing the main window makes nothing, yet the items of the windows still to be made are
    // already enabled.
    EXPECT_TRUE(log.empty());
    for (QAction* a : {form->mnuAmbiSecchi, form->mnuDecine, form->mnuImpostazioni})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(form->btnTotaliDecine->isEnabled());

    form->mnuAmbiSecchi->trigger();
    form->btnSuperPrevisione->click();
    sessione.Tecnica.clear();  // the other windows log no code
    form->mnuDecine->trigger();
    form->btnTotaliDecine->click();
    form->mnuImpostazioni->trigger();
    // Two uses each, but only three windows: every factory ran once.
    ASSERT_EQ(finestre.size(), 3u);
    // The settings window is shown beside, so it stays visible; after it is hidden, the next use
    // shows the same window again.
    EXPECT_TRUE(finestre[2]->isVisible());
    finestre[2]->hide();
    form->mnuImpostazioni->trigger();
    // For the technique window the order is: made, then its code set through the setter, then
    // shown. The second use skips the making.
    EXPECT_EQ(log, (std::vector<std::string>{"crea Form2", "codice CicloC", "Form2 modal CicloC",
                                             "codice Ciclo1", "Form2 modal Ciclo1", "crea Form3",
                                             "Form3 modal", "Form3 modal", "crea Form40",
                                             "Form40 beside", "Form40 beside"}));
    EXPECT_EQ(finestre.size(), 3u);
    EXPECT_TRUE(dialogs.records.empty());
}

// The decade and distances windows opened from the main window: the decade window computes its
// sintetica view as it is shown. Screenshots are left for looking at.
TEST_F(MainForm, DecadeAndDistancesWindowsOpenFromTheMenu) {
    // Thirty draws, enough for the last five of every wheel.
    scriviArchivio(dir, 30);
    crea().FormCreate();
    ASSERT_EQ(archivio->TotEst, 30);
    TForm4 form4(*archivio, form.get());
    form->collega(shell::Finestra::Distanze, &form4);
    TForm3 form3(*archivio, std::string(), form.get());
    form->collega(shell::Finestra::Decine, &form3);
    form->show();

    bool visto = false;
    // Queued before the menu item runs, so it fires inside the modal dialog's own loop while the
    // window is shown.
    QTimer::singleShot(0, &form3, [&] {
        visto = form3.isVisible();
        // The last five draws of every wheel: five numbers each.
        for (int w = 1; w <= arch::kRuote; ++w) {
            int somma = 0;
            // The nine decade cells of a wheel share 5 draws × 5 numbers = 25, since each number
            // falls in exactly one decade.
            for (int k = 1; k <= 9; ++k)
                somma += std::stoi(form3.Grid1()->cell(k, w).toStdString());
            EXPECT_EQ(somma, 25) << w;
        }
        form3.grab().save(QStringLiteral(SHOT_DIR "/decine_sintetica.png"));
        form3.ruotaButton(3)->click();
        form3.grab().save(QStringLiteral(SHOT_DIR "/decine_analitica.png"));
        form3.reject();
    });
    form->mnuDecine->trigger();
    EXPECT_TRUE(visto);

    visto = false;
    QTimer::singleShot(0, &form4, [&] {
        visto = form4.isVisible();
        // The number grid has 15 columns: for example, 11 is column 10 of row 0, and 45 is column
        // 14 of row 2.
        for (int d : {11, 22, 33, 44, 45}) form4.NumGriSelectCell((d - 1) % 15, (d - 1) / 15);
        form4.Button1Click();
        EXPECT_EQ(form4.Grid0()->cell(0, 1), "BA");
        form4.grab().save(QStringLiteral(SHOT_DIR "/distanze.png"));
        form4.reject();
    });
    form->btnDistanze->click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogs.records.empty());
}

// The chosen code stays in the session after the modal window closes, and the next technique
// command overwrites it.
TEST_F(MainForm, TecnicaStaysAfterTheWindowClosesUntilTheNextChoice) {
    creaEdAvvia();
    std::vector<std::string> log;
    Finestra form2("Form2", log, sessione);
    form->collegaTecnica(&form2, {});
    form->mnuAmbiSecchi->trigger();
    EXPECT_EQ(sessione.Tecnica, "CicloC");
    EXPECT_FALSE(form2.isVisible());
    form->btnSuperPrevisione->click();
    EXPECT_EQ(log, (std::vector<std::string>{"Form2 modal CicloC", "Form2 modal Ciclo1"}));
    EXPECT_EQ(sessione.Tecnica, "Ciclo1");
}

// From a caption to its row, and from the row to the window's file.
TEST(Comandi, EveryRowLeadsToABuiltWindowOrACommand) {
    // Each row is either a menu item or a toolbar button, never both. Command rows carry an action
    // and no window, and only rows for the technique window carry a code.
    for (const shell::Comando& c : shell::comandi()) {
        SCOPED_TRACE(c.caption);
        EXPECT_NE(c.voce == nullptr, c.bottone == nullptr);
        EXPECT_EQ(c.apertura == shell::Apertura::Comando, c.azione != nullptr);
        EXPECT_EQ(c.apertura == shell::Apertura::Comando, c.finestra == shell::Finestra::Nessuna);
        EXPECT_EQ(c.tecnica.has_value(), c.finestra == shell::Finestra::Tecnica);
    }
    for (const shell::FinestraInfo& i : shell::finestre()) {
        SCOPED_TRACE(i.classe);
        // A row may name its source file; when it does, that file must exist under REPO_DIR/src.
        if (i.sorgente) {
            EXPECT_TRUE(fs::exists(fs::path(REPO_DIR) / "src" / i.sorgente));
        }
    }
}

// The pictures kept in the program are, pixel for pixel and format, what Qt's readers make of
// the files they were decoded from; a name the program does not hold gives nothing.
TEST(Immagini, TheDecodedPicturesAreWhatTheReadersGiveOfTheirFiles) {
    // Two full pictures plus the 18 button icons: one per toolbar button.
    std::vector<std::string> nomi = {"splash.jpg", "quarzana.jpg"};
    for (const char* b :
         {"spia", "lunghetta", "ambata_terno", "super_sistema", "ambi_secchi", "decine",
          "differenze", "serie_rotanti", "cinquine", "distanze", "archivio", "stampa",
          "diff_consecutive", "sistemistica", "home", "help", "super_previsione", "terni_secchi"})
        nomi.push_back(std::string("bottoni/") + b + ".png");
    for (const std::string& nome : nomi) {
        SCOPED_TRACE(nome);
        // The reference is decoded straight from the source file; the stored copy comes from the
        // resource of the same name with ".pixel" appended.
        const QImage atteso =
            QImageReader(QString::fromStdString(REPO_DIR "/src/shell/immagini/" + nome)).read();
        ASSERT_FALSE(atteso.isNull());
        const QImage tenuta =
            shell::immagineDecodificata(QString::fromStdString(":/immagini/" + nome + ".pixel"));
        EXPECT_EQ(tenuta.format(), atteso.format());
        EXPECT_EQ(tenuta, atteso);
    }
    EXPECT_EQ(QString(shell::kImmagineSplash), ":/immagini/splash.jpg.pixel");
    EXPECT_EQ(QString(shell::kImmaginePrincipale), ":/immagini/quarzana.jpg.pixel");
    // An unknown name gives a null picture at every level: decoding, lookup and button icon.
    EXPECT_TRUE(
        shell::immagineDecodificata(QStringLiteral(":/immagini/nessuna.jpg.pixel")).isNull());
    EXPECT_TRUE(shell::immagine(":/immagini/nessuna.jpg.pixel").isNull());
    EXPECT_TRUE(shell::iconaBottone("Nessuno").isNull());
}

TEST_F(MainForm, EsciClosesTheMainWindow) {
    creaEdAvvia();
    form->show();
    bool chiusa = false;
    // Esci emits chiusa and hides the window.
    QObject::connect(form.get(), &TForm1::chiusa, [&] { chiusa = true; });
    form->mnuEsci->trigger();
    EXPECT_TRUE(chiusa);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    // Settings written by the tests stay in a folder of their own.
    CartellaTemporanea config("finestra_principale_config");
    // The config object lives until main returns, so the folder outlasts every test. The overwrite
    // flag 1 replaces any XDG_CONFIG_HOME already set.
    setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
    // Listing the tests at build time needs no display either.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication must exist before any widget the tests build; it is made before GoogleTest
    // reads the arguments.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

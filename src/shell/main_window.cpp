/*
 * Builds and runs the main window: a fixed-size client area with two toolbar strips over a
 * background picture, and menus and buttons generated from the command table. main attaches
 * windows later through collega, collegaDaCreare, collegaPannello and collegaGestoreStampa. Each
 * attach re-runs abilitaCollegati, so controls whose window is not attached stay disabled. A click
 * runs esegui on its row. esegui may hide the slip panel, makes the window at first use through
 * finestra(), then shows it modally or beside, uses the window's own opener, or calls a TForm1
 * method. FormCreate must follow collegaPannello, because it calls the panel's hooks.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>

#include "aggiornamento_avvio.h"
#include "archivio.h"
#include "dialogs.h"
#include "files.h"
#include "giorni.h"
#include "immagini.h"
#include "qt_dialogs.h"
#include "settings.h"
#include "shell.h"

namespace {

// Each strip is 50 px tall and stacked. So the background picture starts at 2 × 50 = 100 px and
// fills the rest of kAltezza.
constexpr int kAltezzaToolbar = 50;
constexpr int kAltezzaBottone = 45;

}  // namespace

TForm1::TForm1(shell::Sessione& sessione, arch::Archivio& archivio, arch::GiorniEstrazione& giorni,
               QWidget* parent)
    : QMainWindow(parent), sessione_(sessione), archivio_(archivio), giorni_(giorni) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(shell::kNomeProgramma));
    setFont(shell::carattere());
    // Fixed size, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // creaToolbar needs this central widget, since it parents its strips to it. So
    // setCentralWidget must come before creaToolbar.
    auto* client = new QWidget(this);
    client->setFixedSize(kLarghezza, kAltezza);
    setCentralWidget(client);
    creaMenu();
    creaToolbar();
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 2 * kAltezzaToolbar, kLarghezza, kAltezza - 2 * kAltezzaToolbar);
    Image1->setScaledContents(true);
    Image1->setPixmap(shell::immagine(shell::kImmaginePrincipale));
    // lower() puts the picture under the toolbar strips, which are its siblings and were created
    // earlier.
    Image1->lower();

    // The menu bar's height is added so that the client area keeps its full kAltezza below the
    // menu.
    setFixedSize(kLarghezza, kAltezza + menuBar()->sizeHint().height());
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Nothing is attached yet, so only rows whose window is Finestra::Nessuna (help, addresses,
    // exit) start enabled.
    abilitaCollegati();
    // The filter is application-wide, so eventFilter sees key presses meant for any widget. The
    // destructor removes it again.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

void TForm1::creaMenu() {
    QMenuBar* bar = menuBar();
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuMetodi = bar->addMenu(QStringLiteral("&Metodi"));
    mnuTecniche = bar->addMenu(QStringLiteral("&Tecniche"));
    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    for (const shell::Comando& c : shell::comandi()) {
        if (!c.voce) continue;
        // Any item row that is not File, Metodi or Tecniche lands in the Help menu.
        QMenu* m = c.posto == shell::Posto::File       ? mnuFile
                   : c.posto == shell::Posto::Metodi   ? mnuMetodi
                   : c.posto == shell::Posto::Tecniche ? mnuTecniche
                                                       : mnuHelp;
        QAction* a = m->addAction(QString::fromUtf8(c.caption));
        // This stores the action in the TForm1 field the row names, where abilitaCollegati finds
        // it again.
        this->*c.voce = a;
        // Capturing c by reference works because it refers into the static command table, not a
        // copy.
        connect(a, &QAction::triggered, this, [this, &c] { plat::guarded([&] { esegui(c); }); });
        if (c.separatoreDopo) m->addSeparator();
    }
    // The Metodi menu ends with its separator; Qt would hide one that closes a menu.
    mnuMetodi->setSeparatorsCollapsible(false);
}

void TForm1::creaToolbar() {
    auto bar = [this](const char* name) {
        auto* w = new QWidget(centralWidget());
        w->setObjectName(QString::fromLatin1(name));
        auto* lay = new QHBoxLayout(w);
        // The bottom margin is 50 − 45 − 2 = 3 px, which fills the strip under its 45 px buttons.
        lay->setContentsMargins(2, 2, 2, kAltezzaToolbar - kAltezzaBottone - 2);
        lay->setSpacing(0);
        // The strips stay hidden and unplaced until FormCreate positions and shows them.
        w->hide();
        return w;
    };
    ToolBar1 = bar("ToolBar1");
    ToolBar3 = bar("ToolBar3");
    for (const shell::Comando& c : shell::comandi()) {
        if (!c.bottone) continue;
        // Any button row not on ToolBar1 goes on ToolBar3.
        QWidget* w = c.posto == shell::Posto::ToolBar1 ? ToolBar1 : ToolBar3;
        auto* b = new QToolButton(w);
        b->setText(QString::fromUtf8(c.caption));
        b->setIcon(shell::iconaBottone(c.caption));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(kAltezzaBottone);
        // This stops the layout from squeezing a button narrower than its caption and icon need.
        b->setMinimumWidth(b->sizeHint().width());
        static_cast<QHBoxLayout*>(w->layout())->addWidget(b);
        this->*c.bottone = b;
        connect(b, &QToolButton::clicked, this, [this, &c] { plat::guarded([&] { esegui(c); }); });
    }
    // A trailing stretch packs each strip's buttons to the left.
    static_cast<QHBoxLayout*>(ToolBar1->layout())->addStretch(1);
    static_cast<QHBoxLayout*>(ToolBar3->layout())->addStretch(1);
}

void TForm1::FormCreate() {
    // A pending update archive replaces the files before anything reads them. It reports its
    // own failure and start-up goes on with the files as they were.
    applicaAggiornamento();

    // The two toolbars, one under the other.
    ToolBar1->setGeometry(0, 0, kLarghezza, kAltezzaToolbar);
    ToolBar3->setGeometry(0, kAltezzaToolbar, kLarghezza, kAltezzaToolbar);
    ToolBar1->show();
    ToolBar3->show();

    // Hints keep the look of the platform.
    plat::guarded([this] {
        // The session's folder and registry key are set first, because main's calibration hook
        // reads sessione.RegProgKey.
        sessione_.ThisDir = plat::currentDir();
        sessione_.RegProgKey = shell::kRegProgKey;
        if (pannello_.leggiCalibrazione) pannello_.leggiCalibrazione();
        giorni_.GetRegVal2();
        // After a failure the archive stays empty.
        archivio_.LeggeRuote();
        // The number grid is filled after the archive load, whether that load worked or not.
        if (pannello_.riempiGrigliaNumeri) pannello_.riempiGrigliaNumeri();
    });
}

void TForm1::applicaAggiornamento() {
    std::string zip = shell::aggiornamentoPendente({});
    if (zip.empty()) return;
    // Part of the archive set, files of unequal lengths or a set that would not load are
    // refused: the old archive and the zip stay.
    shell::Verifica verifica{arch::nomiArchivio(), arch::recordArchivio(),
                             [this](const std::function<std::string(const std::string&)>& pathOf) {
                                 archivio_.Verifica(pathOf);
                             }};
    plat::guarded([&] { shell::applicaAggiornamento(zip, {}, &verifica); });
}

void TForm1::collega(shell::Finestra f, QWidget* finestra) {
    // Attaching replaces any earlier entry for the window, creator included.
    finestre_[f] = {finestra, {}};
    abilitaCollegati();
}

void TForm1::collegaTecnica(QDialog* finestra,
                            std::function<void(const std::string&)> impostaTecnica) {
    impostaTecnica_ = std::move(impostaTecnica);
    collega(shell::Finestra::Tecnica, finestra);
}

void TForm1::collegaDaCreare(shell::Finestra f, Creazione crea) {
    finestre_[f] = {nullptr, std::move(crea)};
    abilitaCollegati();
}

void TForm1::collegaTecnicaDaCreare(Creazione crea,
                                    std::function<void(const std::string&)> impostaTecnica) {
    impostaTecnica_ = std::move(impostaTecnica);
    collegaDaCreare(shell::Finestra::Tecnica, std::move(crea));
}

QWidget* TForm1::finestra(shell::Finestra f) {
    auto it = finestre_.find(f);
    if (it == finestre_.end()) return nullptr;
    Collegamento& c = it->second;
    // The creator runs at the first request. If it returns null, the next request calls it again.
    if (!c.finestra && c.crea) c.finestra = c.crea();
    return c.finestra;
}

void TForm1::collegaPannello(PannelloSchedina pannello) {
    pannello_ = std::move(pannello);
    abilitaCollegati();
}

void TForm1::collegaGestoreStampa(std::function<void()> nuovoGestore) {
    nuovoGestore_ = std::move(nuovoGestore);
    abilitaCollegati();
}

bool TForm1::collegata(shell::Finestra f) const {
    switch (f) {
        case shell::Finestra::Nessuna:
            return true;
        case shell::Finestra::PannelloSchedina:
            return bool(pannello_.apri);
        case shell::Finestra::GestoreStampa:
            return bool(nuovoGestore_);
        default: {
            auto it = finestre_.find(f);
            // A window counts as attached if it exists or can be made. Its creator is not run
            // here.
            return it != finestre_.end() && (it->second.finestra || it->second.crea);
        }
    }
}

void TForm1::abilitaCollegati() {
    for (const shell::Comando& c : shell::comandi()) {
        const bool si = collegata(c.finestra);
        if (c.voce) (this->*c.voce)->setEnabled(si);
        if (c.bottone) (this->*c.bottone)->setEnabled(si);
    }
}

void TForm1::nascondiPannello() {
    if (pannello_.widget && pannello_.widget->isVisible()) pannello_.widget->hide();
}

void TForm1::esegui(const shell::Comando& c) {
    if (c.nascondePannello) nascondiPannello();
    // The panel is hidden before this check, so it goes even when the row's window is not
    // attached.
    if (!collegata(c.finestra)) return;
    switch (c.apertura) {
        case shell::Apertura::Comando:
            (this->*c.azione)();
            return;
        case shell::Apertura::Apri:
            if (c.finestra == shell::Finestra::PannelloSchedina)
                pannello_.apri();
            else
                nuovoGestore_();
            return;
        case shell::Apertura::Accanto:
            mostraAccanto(finestra(c.finestra));
            return;
        case shell::Apertura::Modale: {
            // A window still to be made is made before the technique code reaches it.
            QWidget* w = finestra(c.finestra);
            if (c.tecnica) {
                // For a Tecnica::Ciclo1 row, its code is stored in the session and passed to the
                // technique window, which was made just above.
                sessione_.Tecnica = std::string(metodi::codiceTecnica(*c.tecnica));
                if (impostaTecnica_) impostaTecnica_(sessione_.Tecnica);
            }
            // For a window that is not a QDialog, qobject_cast gives null, and mostraModale then
            // does nothing.
            mostraModale(qobject_cast<QDialog*>(w));
            return;
        }
    }
}

void TForm1::mostraModale(QDialog* w) {
    if (!w) return;
    // A window already open beside the main window comes to the front instead.
    if (w->isVisible()) {
        w->raise();
        w->activateWindow();
        return;
    }
    // exec() blocks until the dialog closes.
    w->exec();
}

void TForm1::mostraAccanto(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void TForm1::mnuEsciClick() {
    close();
}

// What the desktop cannot open, the shell tells the user.
void TForm1::mnuAiutoClick() {
    // The help file is looked up case-insensitively in the program's folder.
    plat::shellOpen(plat::findNoCase(sessione_.ThisDir, "quarzana.chm"));
}
void TForm1::mnuHomeClick() {
    // The address comes from user settings, or the built-in default when none is stored.
    plat::shellOpen(plat::UserSettings(kChiaveIndirizzi).readString("Home", kHomeDefault));
}
void TForm1::mnuEmailClick() {
    plat::shellOpen(plat::UserSettings(kChiaveIndirizzi).readString("Contatti", kContattiDefault));
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) nascondiPannello();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches the focused control first, or the window itself when none has the focus;
    // take it there, once, before the control sees it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // With no widget focused, the key goes to the top-level window, so that window counts as
        // its first receiver.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : w->window();
        // Only the first receiver in this window triggers FormKeyDown. So a key passed up through
        // parent widgets is handled once.
        if (w == first && w->window() == this) FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    // The base class's answer is returned, so the key still reaches the control.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // chiusa fires only for an accepted close. main quits on it, because quitting when the last
    // window closes is turned off there.
    if (event->isAccepted()) emit chiusa();
}

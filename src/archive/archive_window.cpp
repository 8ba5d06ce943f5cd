/*
 * Shows the archive one draw at a time and turns button presses into calls on an ArchivioModel,
 * which holds the pending edit and the state (Consulta, Modifica, Cancella). Each handler calls
 * the model, many of them inside plat::guarded, then refreshes the fields with mostra and the
 * buttons with applicaStato. Key presses of this window's controls pass through eventFilter: Esc
 * closes only when puoChiudere agrees, and Enter steps along ordine_. Every show the program asks
 * for reloads the files. The update button starts an outside updater and then ends this program.
 */
#include "archive_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "data_est_window.h"
#include "dialogs.h"
#include "files.h"
#include "fonts.h"
#include "glifi.h"
#include "qt_dialogs.h"
#include "shell.h"

using arch::kPos;
using arch::kRuote;
using plat::qs;
using plat::us;

namespace {

// Indexed by wheel number 1..kRuote, as campi_ is; entry 0 is unused so no index needs shifting.
const char* const kEtichette[kRuote + 1] = {"",       "BARI",   "CAGLIARI", "FIRENZE",
                                            "GENOVA", "MILANO", "NAPOLI",   "PALERMO",
                                            "ROMA",   "TORINO", "VENEZIA",  "NAZIONALE"};

// Geometry of the fixed 180 x 490 client area.
constexpr int kLarghezza = 180;
constexpr int kAltezza = 490;
// Wheel w sits at y = 32 + (w - 1) * 22, so the eleventh row spans 252..272.
constexpr int kRigaY = 32;       // first wheel row
constexpr int kRigaPasso = 22;   // row pitch
// Field p of a row starts at x = 70 + (p - 1) * 21; the fifth spans 154..174, inside the 180-wide
// area, with 1 pixel between neighbours.
constexpr int kCampoX = 70;      // first number field
constexpr int kCampoL = 20;      // number field width
constexpr int kCampoPasso = 21;  // field pitch
constexpr int kAltoCampo = 20;
// Four buttons 41 wide at these x values leave 2 pixels between them; the last ends at 175.
constexpr int kBottoniX[4] = {5, 48, 91, 134};
constexpr int kBottoneL = 41;
constexpr int kBottoneA = 28;

using plat::Glifo;

// Every control here is placed by absolute geometry; this one gets the common button size.
QToolButton* bottoneGlifo(QWidget* parent, Glifo g, const char* hint, int x, int y) {
    auto* b = new QToolButton(parent);
    b->setIcon(plat::glifo(g));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(QString::fromUtf8(hint));
    b->setGeometry(x, y, kBottoneL, kBottoneA);
    return b;
}

// Fields start read-only and reachable only by click, so in the browse state the keyboard cannot
// enter them; apriCampi lifts both for the number fields only, and the two header fields stay
// read-only.
QLineEdit* campoTesto(QWidget* parent, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, w, kAltoCampo);
    e->setAlignment(Qt::AlignCenter);
    e->setTextMargins(0, 0, 0, 0);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);  // out of the Tab order until an edit opens the fields
    return e;
}

}  // namespace

// The model's callbacks are wired before the first load, so whatever the model calls during it
// already reaches this window; applicaStato then sets the buttons for the model's starting state.
TForm13::TForm13(arch::Archivio& a, const arch::GiorniEstrazione& g, QWidget* parent,
                 Caricamento caricamento)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      model_(a, g) {
    setWindowTitle(QStringLiteral("Archivio"));
    setFixedSize(kLarghezza, kAltezza);
    setFont(plat::fontFinestre());

    chiudiProgramma = [] { QApplication::quit(); };
    model_.chiediData = [this] {
        // The window is already in the edit state while the date is chosen.
        applicaStato();
        // The date dialog is made on first use; the date it returns is what the model gets back.
        return dataEst()->scegli();
    };
    // Forwards at call time, so a chiudiProgramma set after construction, as the tests do, is the
    // one that runs.
    model_.chiudiProgramma = [this] {
        if (chiudiProgramma) chiudiProgramma();
    };

    auto* conc = new QLabel(QStringLiteral("Conc."), this);
    conc->setGeometry(4, 6, 30, kAltoCampo);
    edit0a_ = campoTesto(this, 34, 6, 34);
    auto* del = new QLabel(QStringLiteral("del"), this);
    del->setGeometry(72, 6, 18, kAltoCampo);
    edit0b_ = campoTesto(this, 90, 6, 86);
    // Enter order: the two header fields, then the 55 number fields wheel by wheel, then Ok.
    ordine_ << edit0a_ << edit0b_;

    for (int w = 1; w <= kRuote; ++w) {
        const int y = kRigaY + (w - 1) * kRigaPasso;
        auto* l = new QLabel(QString::fromLatin1(kEtichette[w]), this);
        l->setGeometry(4, y, kCampoX - 4, kAltoCampo);
        for (int p = 1; p <= kPos; ++p) {
            campi_[w][p] = campoTesto(this, kCampoX + (p - 1) * kCampoPasso, y, kCampoL);
            ordine_ << campi_[w][p];
        }
    }

    // Under the last wheel: 32 + 11 * 22 + 6 = 280.
    const int navY = kRigaY + kRuote * kRigaPasso + 6;
    const char* navHint[4] = {"Primo", "Precedente", "Seguente", "Ultimo"};
    const Glifo navG[4] = {Glifo::Primo, Glifo::Precedente, Glifo::Seguente, Glifo::Ultimo};
    for (int k = 0; k < 4; ++k) {
        nav_[k] = bottoneGlifo(this, navG[k], navHint[k], kBottoniX[k], navY);
        nav_[k]->setAutoRepeat(true);  // keeps moving while held down
    }
    connect(nav_[0], &QToolButton::clicked, this, &TForm13::Primo);
    connect(nav_[1], &QToolButton::clicked, this, &TForm13::Precedente);
    connect(nav_[2], &QToolButton::clicked, this, &TForm13::Seguente);
    connect(nav_[3], &QToolButton::clicked, this, &TForm13::Ultimo);

    // Both buttons share one place; applicaStato shows exactly one of them, the date button only
    // while a new draw is being added.
    aggiorna_ = new QPushButton(QStringLiteral("Aggiorna tramite internet"), this);
    aggiorna_->setGeometry(5, 325, 170, kBottoneA);
    modificaData_ = new QPushButton(QStringLiteral("Modifica data estrazione?"), this);
    modificaData_->setGeometry(5, 325, 170, kBottoneA);
    modificaData_->hide();
    connect(aggiorna_, &QPushButton::clicked, this, &TForm13::AggiornaTramiteInternet);
    connect(modificaData_, &QPushButton::clicked, this, &TForm13::ModificaData);

    const int editY = 361;
    const char* editHint[4] = {"Cancella", "Aggiungi", "Modifica", "Copia incolla"};
    const Glifo editG[4] = {Glifo::Cancella, Glifo::Aggiungi, Glifo::Modifica, Glifo::Incolla};
    for (int k = 0; k < 4; ++k)
        edit_[k] = bottoneGlifo(this, editG[k], editHint[k], kBottoniX[k], editY);
    connect(edit_[0], &QToolButton::clicked, this, &TForm13::Cancella);
    connect(edit_[1], &QToolButton::clicked, this, &TForm13::Aggiungi);
    connect(edit_[2], &QToolButton::clicked, this, &TForm13::Modifica);
    connect(edit_[3], &QToolButton::clicked, this, &TForm13::CopiaIncolla);

    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setToolTip(QStringLiteral("Conferma"));
    ok_->setGeometry(5, 399, 83, kBottoneA);
    no_ = new QPushButton(QStringLiteral("No"), this);
    no_->setToolTip(QStringLiteral("Annulla"));
    no_->setGeometry(92, 399, 83, kBottoneA);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setGeometry(5, 443, 170, kBottoneA);
    connect(ok_, &QPushButton::clicked, this, &TForm13::Ok);
    connect(no_, &QPushButton::clicked, this, &TForm13::No);
    connect(close_, &QPushButton::clicked, this, &TForm13::Close);
    // Ok ends the Enter order; since it is no line edit, eventFilter does not move Enter on from
    // it.
    ordine_ << ok_;

    // Receives the clipboard text; never shown.
    buffer_ = new QPlainTextEdit(this);
    buffer_->setGeometry(0, 0, 431, 89);
    buffer_->setLineWrapMode(QPlainTextEdit::NoWrap);
    buffer_->hide();

    // The window sees keys before its controls (not those of the date dialog, a window of its own).
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this) w->installEventFilter(this);
    // The dialog itself is filtered too, for keys that arrive when no child has the focus.
    installEventFilter(this);

    // With AllApertura the archive is left as it was loaded before, and the first show loads it. A
    // failed load here ends in a message, and the window is still built on what the archive holds.
    if (caricamento == Caricamento::AllaCreazione) plat::guarded([this] { model_.carica(); });
    mostra(model_.archivio().EstAtt);
    applicaStato();
    // Keeps Enter from pressing any button, as the Enter tests check.
    plat::withoutDefaultButton(this);
}

TDataEst* TForm13::dataEst() {
    if (!dataEst_) dataEst_ = new TDataEst(model_.archivio(), this);
    return dataEst_;
}

// exec is used only when the window is hidden; it returns when the window closes.
void TForm13::apriModale() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    exec();
}

void TForm13::apriNonModale() {
    if (!isVisible()) show();
    raise();
    activateWindow();
}

// Spontaneous shows, such as a restore by the window system, change nothing. A show the program
// asks for centres the window and reloads, so each opening starts in the browse state.
void TForm13::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // A pending edit left by Esc or the close box is dropped: the window opens on the files.
    plat::guarded([this] { model_.carica(); });
    mostra(model_.archivio().EstAtt);
    applicaStato();
}

void TForm13::closeEvent(QCloseEvent* e) {
    // The close box asks as Esc does; a close of the program's own (its end) does not.
    if (e->spontaneous() && !puoChiudere()) {
        e->ignore();
        return;
    }
    e->accept();
}

// The model decides and may ask the user. When it refuses over a number that does not parse,
// errore names that field (w > 0), and the field gets the focus with its text selected;
// applicaStato follows because the answer can end the edit.
bool TForm13::puoChiudere() {
    arch::ErroreNumeri errore;
    bool si = false;
    plat::guarded([&] { si = model_.PuoChiudere(leggiCampi(), &errore); });
    if (!si && errore.w > 0) {
        campi_[errore.w][errore.p]->setFocus(Qt::OtherFocusReason);
        campi_[errore.w][errore.p]->selectAll();
    }
    applicaStato();
    return si;
}

// Esc is always consumed, so QDialog never rejects on its own and a pending edit is never dropped
// without the question.
bool TForm13::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(obj, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
        if (puoChiudere()) close();
        return true;
    }
    // Enter in a line edit of ordine_ moves to the next entry and is consumed, so it reaches no
    // button. From Ok, or from a control outside the list, it goes on to the default handling.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        auto* edit = qobject_cast<QLineEdit*>(obj);
        int i = edit ? ordine_.indexOf(edit) : -1;
        if (i >= 0 && i + 1 < ordine_.size()) {
            QWidget* next = ordine_[i + 1];
            next->setFocus(Qt::TabFocusReason);
            if (auto* ne = qobject_cast<QLineEdit*>(next)) ne->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

// ind is a draw index, like EstAtt. The model formats every text, so a wheel without numbers shows
// what EditUpdate gives, such as " 0".
void TForm13::mostra(int ind) {
    arch::Vista v = model_.EditUpdate(ind);
    edit0a_->setText(qs(v.conc));
    edit0b_->setText(qs(v.data));
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) campi_[w][p]->setText(qs(v.num[w][p]));
}

// The texts are read back untouched; checking them is the model's job in Ok and PuoChiudere.
arch::Vista TForm13::leggiCampi() const {
    arch::Vista v;
    v.conc = us(edit0a_->text());
    v.data = us(edit0b_->text());
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) v.num[w][p] = us(campi_[w][p]->text());
    return v;
}

void TForm13::apriCampi() {
    // Once opened the fields stay editable.
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) {
            campi_[w][p]->setReadOnly(false);
            campi_[w][p]->setFocusPolicy(Qt::StrongFocus);
        }
}

// Consulta enables moving and editing, shows Close and disables Ok and No. Modifica is the
// reverse, with the date button in place of the update one while adding. Cancella disables every
// button and hides Close, so nothing can be pressed while the delete question is open.
void TForm13::applicaStato() {
    using S = arch::ArchivioModel::Stato;
    const S s = model_.stato;
    for (int k = 0; k < 4; ++k) {
        nav_[k]->setEnabled(s == S::Consulta);
        edit_[k]->setEnabled(s == S::Consulta);
    }
    ok_->setEnabled(s == S::Modifica);
    no_->setEnabled(s == S::Modifica);
    close_->setVisible(s == S::Consulta);
    const bool data = s == S::Modifica && model_.aggiunta;
    modificaData_->setVisible(data);
    aggiorna_->setVisible(!data);
    aggiorna_->setEnabled(s != S::Cancella);
}

// Each move only changes EstAtt in the model, and mostra reads the draw there; Precedente on the
// first draw stays on it.
void TForm13::Primo() {
    model_.Primo();
    mostra(model_.archivio().EstAtt);
}

void TForm13::Precedente() {
    model_.Precedente();
    mostra(model_.archivio().EstAtt);
}

void TForm13::Seguente() {
    model_.Seguente();
    mostra(model_.archivio().EstAtt);
}

void TForm13::Ultimo() {
    model_.Ultimo();
    mostra(model_.archivio().EstAtt);
}

// Once an addition has started, the fields open blank with the number and date the model prepared
// in NewConc and NewDate, and typing starts at Bari's first number. If the model refuses, the
// fields keep the current draw.
void TForm13::Aggiungi() {
    bool iniziata = false;
    plat::guarded([&] { iniziata = model_.Aggiungi(); });
    if (iniziata) {
        apriCampi();
        for (int w = 1; w <= kRuote; ++w)
            for (int p = 1; p <= kPos; ++p) campi_[w][p]->setText(QStringLiteral("  "));
        edit0a_->setText(qs(model_.archivio().NewConc));
        edit0b_->setText(qs(model_.archivio().NewDate));
        campi_[1][1]->setFocus(Qt::OtherFocusReason);
        campi_[1][1]->selectAll();
    }
    applicaStato();
}

// The text goes to the hidden buffer and to the model. When the model accepts it, the pasted draw
// shows as draw TotEst + 1 (with 5 draws, draw 6), and Ok gets the focus to register it. The
// number fields stay read-only.
void TForm13::CopiaIncolla() {
    const QString testo = QGuiApplication::clipboard()->text();
    buffer_->setPlainText(testo);
    // The clipboard text itself is scanned: the buffer's document would turn non-breaking
    // spaces into blanks.
    auto esito = arch::ArchivioModel::Esito::Rifiutato;
    plat::guarded([&] { esito = model_.CopiaIncolla(us(testo)); });
    arch::Archivio& a = model_.archivio();
    mostra(esito == arch::ArchivioModel::Esito::Fatto ? a.TotEst + 1 : a.EstAtt);
    applicaStato();
    if (esito == arch::ArchivioModel::Esito::Fatto) ok_->setFocus(Qt::OtherFocusReason);
}

void TForm13::Modifica() {
    if (model_.Modifica()) {
        apriCampi();
        campi_[1][1]->setFocus(Qt::OtherFocusReason);
        campi_[1][1]->selectAll();
    }
    applicaStato();
}

// The model asks for the date through chiediData and prepares the number and date again; a date in
// the next year restarts the numbering at 1.
void TForm13::ModificaData() {
    plat::guarded([&] { model_.ModificaData(); });
    edit0a_->setText(qs(model_.archivio().NewConc));
    edit0b_->setText(qs(model_.archivio().NewDate));
    campi_[1][1]->setFocus(Qt::OtherFocusReason);
}

// When Ok is accepted, the window shows the draw the model now points at. When a field is refused,
// that field is focused and selected, and the edit stays open for a correction.
void TForm13::Ok() {
    arch::ErroreNumeri errore;
    auto esito = arch::ArchivioModel::Esito::Rifiutato;
    plat::guarded([&] { esito = model_.Ok(leggiCampi(), &errore); });
    if (esito == arch::ArchivioModel::Esito::Fatto) {
        mostra(model_.archivio().EstAtt);
    } else if (errore.w > 0) {
        campi_[errore.w][errore.p]->setFocus(Qt::OtherFocusReason);
        campi_[errore.w][errore.p]->selectAll();
    }
    applicaStato();
}

void TForm13::No() {
    plat::guarded([&] { model_.No(); });
    mostra(model_.archivio().EstAtt);
    applicaStato();
}

// applicaStato is handed to the model so the buttons turn off for the Cancella state before its
// question opens. The fields are refreshed unless the model refused outright.
void TForm13::Cancella() {
    auto esito = arch::ArchivioModel::Esito::Rifiutato;
    plat::guarded([&] { esito = model_.Cancella([this] { applicaStato(); }); });
    if (esito != arch::ArchivioModel::Esito::Rifiutato) mostra(model_.archivio().EstAtt);
    applicaStato();
}

// close() here is not spontaneous, so closeEvent accepts it without asking.
void TForm13::Close() {
    model_.Close();
    close();
}

void TForm13::AggiornaTramiteInternet() {
    // The updater lies beside this program; it is started by its full path, without a shell,
    // and works in the same folder as this program (the user's own, for an installed package),
    // where it looks for its control file. This program ends only when the updater is there,
    // has what it needs and has started: otherwise the user would be left with no program open
    // and nothing updated.
    const std::string cartella =
        cartellaAggiornamento.empty() ? plat::programDir() : cartellaAggiornamento;
    // The updater's folder is cartellaProgrammi first, then cartellaAggiornamento, then this
    // executable's folder.
    const std::string programmi = !cartellaProgrammi.empty()       ? cartellaProgrammi
                                  : !cartellaAggiornamento.empty() ? cartellaAggiornamento
                                                                   : plat::executableDir();
    // The folder is joined without a separator, so the folder strings must end with one, as the
    // tests' folders do.
    const std::string programma = programmi + "verdanil";
    if (!plat::fileExists(programma)) {
        plat::messageDlg("Manca il programma di aggiornamento verdanil nella cartella:\n" +
                             programmi + "\n\nL'archivio non viene aggiornato.",
                         plat::Icon::Error);
        return;
    }
    // The control file is found whatever the letter case of its name, such as QUARZANA.gll in the
    // tests.
    if (!plat::fileExists(plat::findNoCase(cartella, "Quarzana.GLL"))) {
        plat::messageDlg(
            "Manca File Quarzana.GLL\n\nIl programma di aggiornamento lo cerca nella cartella:\n" +
                cartella +
                "\n\nÈ il file di controllo dell'aggiornamento: dice da quale indirizzo scaricare "
                "le estrazioni e in quale formato riscrivere l'archivio. Si prepara con il "
                "programma verdanil_cifra, che lo scrive in questa cartella; il file README.md "
                "della cartella, nella sezione «Updating the archive», spiega come.\n\n"
                "L'archivio non viene aggiornato.",
            plat::Icon::Warning);
        return;
    }
    // If the start fails, the program keeps running with the error shown.
    if (!plat::startProgram(programma)) {
        plat::messageDlg("Impossibile avviare il programma di aggiornamento \"" + programma +
                             "\". L'archivio non viene aggiornato.",
                         plat::Icon::Error);
        return;
    }
    // The updater rewrites the archive set: this program must not hold it any longer.
    if (chiudiProgramma) chiudiProgramma();
}

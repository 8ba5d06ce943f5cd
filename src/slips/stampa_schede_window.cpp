/*
 * Builds and drives the slip-printing dialog: a preview on the left, calibration and stake panels
 * in the middle, and the systems library with paging on the right. All decisions live in
 * StampaSchedeModel, and the constructor hands it callbacks for the preview, the printer, the
 * sub-dialogs, shell opening and a progress window. Most handlers follow one order: leggiControlli
 * copies widget values into model_->stato, the model acts, then mostraControlli or mostraLibreria
 * write the result back. The binding_ flag is raised during those write-backs so that programmatic
 * setText and setCurrentCell signals do not re-enter opzioneCambiata or the selection handlers.
 */
#include "stampa_schede_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "controlla_vincite_window.h"
#include "hgrid.h"
#include "modifica_numeri_window.h"
#include "qt_dialogs.h"
#include "scheda_vuota.h"
#include "shell.h"
#include "stampante_qt.h"
#include "tipo_stampa_window.h"

using namespace schede;

namespace {

// Conversion helpers between the model's std::string fields and Qt strings; every widget read and
// write in this file goes through them.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::string us(const QString& s) {
    return s.toStdString();
}

// Small 18x20 arrow button with auto-repeat, so holding it down keeps emitting clicked and keeps
// stepping the linked value.
QToolButton* freccia(QWidget* parent, Qt::ArrowType type, int x, int y) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setGeometry(x, y, 18, 20);
    b->setAutoRepeat(true);
    return b;
}

// Right-aligned edit capped at 6 characters; callers that need longer input, such as the
// calibration rows, raise the limit afterwards.
QLineEdit* campo(QWidget* parent, int x, int y, int w, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(x, y, w, 22);
    e->setMaxLength(6);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* etichetta(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

}  // namespace

// overlay_ is built from blank_, so blank_ must be declared before overlay_ in the class, because
// members are initialised in declaration order.
TfrmStampaSchede::TfrmStampaSchede(const std::string& dir, QWidget* parent)
    : QDialog(parent), blank_(schedaVuota()), overlay_(blank_) {
    setObjectName("TfrmStampaSchede");
    setWindowTitle(QStringLiteral("Gestione Stampa Schedine"));
    setFixedSize(1015, 681);
    model_ = std::make_unique<StampaSchedeModel>(dir);
    // Widgets are created before any callback or mostra* call, since those dereference the
    // pointers costruisci fills in.
    costruisci();
    model_->anteprima = &overlay_;
    // Resetting the preview copies the blank slip back into the overlay image, discarding whatever
    // was drawn on it.
    model_->azzeraAnteprima = [this] { overlay_.image() = blank_; };
    model_->aggiornaAnteprima = [this] { mostraAnteprima(); };
    // Each request from the model gets a fresh StampanteQt wrapping this dialog's printer_.
    model_->stampante = [this]() -> std::unique_ptr<Stampante> {
        return std::make_unique<StampanteQt>(printer_);
    };
    model_->tipoStampa = [this](int righe) -> std::optional<SceltaStampa> {
        TfrmTipoStampa dlg(this);
        SceltaStampa s;
        // The dialog starts with the row count as its second slip value; any result other than
        // Accepted yields nullopt, so the model can abandon the print.
        s.nScheda2 = righe;
        if (dlg.Execute(s.Tipo, s.nScheda1, s.nScheda2, s.bTitolo) != QDialog::Accepted)
            return std::nullopt;
        return s;
    };
    model_->modificaNumeri =
        [this](int MaxNum, int NSchede,
               const std::vector<std::string>& tsl) -> std::optional<std::vector<std::string>> {
        TfrmModNum dlg(this);
        std::vector<std::string> nuovi;
        // nuovi is filled by the dialog; it is returned only on Accepted, otherwise the model
        // receives nullopt.
        if (dlg.Execute(MaxNum, NSchede, nuovi, tsl) != QDialog::Accepted) return std::nullopt;
        return nuovi;
    };
    model_->controllaVincite = [this](const plat::CellTable& sistema) {
        TfrmCtrlVinci dlg(this);
        dlg.Execute(sistema);
    };
    model_->apri = [](const std::string& path) { return plat::shellOpen(path); };
    // Four callbacks used in order by the model: open a progress window sized for maximum steps,
    // set its caption, advance one step, close.
    model_->progresso = {
        [this](int maximum) {
            progresso_ =
                std::make_unique<QDialog>(this, Qt::Dialog | Qt::WindowStaysOnTopHint |
                                                    Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            progresso_->setFixedSize(300, 90);
            auto* icon = new QLabel(progresso_.get());
            icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
            icon->setGeometry(12, 12, 32, 32);
            auto* text = new QLabel(QStringLiteral("Stampa in corso..."), progresso_.get());
            text->setGeometry(56, 12, 230, 32);
            barra_ = new QProgressBar(progresso_.get());
            barra_->setGeometry(0, 66, 300, 24);
            barra_->setRange(0, maximum);
            barra_->setValue(0);
            // The slips are printed without an event loop: painted before the first one.
            plat::showPainted(progresso_.get());
            QApplication::setOverrideCursor(Qt::WaitCursor);
        },
        [this](const std::string& caption) {
            if (progresso_) progresso_->setWindowTitle(qs(caption));
            // Lets the window repaint while the print loop runs, excluding user input so clicks
            // cannot reach the dialog mid-print.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [this] {
            // The null check makes a step arriving after the close callback a no-op.
            if (barra_) barra_->setValue(barra_->value() + 1);
        },
        [this] {
            // barra_ is a child of progresso_ and is deleted with it, so the raw pointer is
            // cleared first and never left dangling.
            barra_ = nullptr;
            progresso_.reset();
            QApplication::restoreOverrideCursor();
        }};
    timer_ = new QTimer(this);
    // The interval comes from the model; the timer stops itself once a tick leaves timerAttivo
    // false, and sgr_SistemaSelectCell restarts it.
    timer_->setInterval(static_cast<int>(StampaSchedeModel::kRitardoMs));
    connect(timer_, &QTimer::timeout, this, [this] {
        // The model gets wall-clock milliseconds so it can measure the delay since the row was
        // picked.
        model_->TimerTick(QDateTime::currentMSecsSinceEpoch());
        if (!model_->timerAttivo) timer_->stop();
    });
    // Both views are filled under binding_, so this first fill does not fire opzioneCambiata or
    // the grid selection handlers.
    mostraControlli();
    mostraLibreria();
    model_->Ridisegna();
}

TfrmStampaSchede::~TfrmStampaSchede() = default;

// Creates every widget at fixed pixel positions in three columns, the preview label, the option
// panels and the systems panel, and connects their signals to the handlers below.
void TfrmStampaSchede::costruisci() {
    auto* title = new QLabel(QStringLiteral("Gestione Stampa Schedine"), this);
    title->setGeometry(8, 4, 300, 22);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    title->setFont(f);
    lblAnteprima_ = new QLabel(this);
    lblAnteprima_->setGeometry(8, 30, 300, 612);

    auto* opzioni = new QWidget(this);
    opzioni->setGeometry(314, 0, 346, 681);
    pannelloCalibrazione(opzioni);
    pannelloImporti(opzioni);

    // The systems panel.
    auto* sistemi = new QWidget(this);
    sistemi->setGeometry(664, 0, 351, 681);
    sgr_ListaSistemi = new plat::HGrid(sistemi);
    sgr_ListaSistemi->setGeometry(0, 6, 343, 196);
    sgr_ListaSistemi->setFixed(0, 1);
    sgr_ListaSistemi->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgr_ListaSistemi->horizontalHeader()->setStretchLastSection(true);
    connect(sgr_ListaSistemi, &plat::HGrid::currentCellChanged, this,
            [this](int row, int, int, int) {
                // Ignored while binding_ is set, because mostraLibreria calls setCurrentCell,
                // which would otherwise select the row in the model again.
                if (!binding_) plat::guarded([&] { sgr_ListaSistemiSelectCell(row); });
            });
    auto* mod = new QPushButton(QStringLiteral("Modifica"), sistemi);
    mod->setGeometry(0, 208, 80, 26);
    mod->setToolTip(QStringLiteral("Modifica il nome del sistema"));
    connect(mod, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btn_ModNomeClick(); }); });
    auto* canc = new QPushButton(QStringLiteral("Cancella"), sistemi);
    canc->setGeometry(84, 208, 80, 26);
    canc->setToolTip(QStringLiteral("Cancella il sistema"));
    connect(canc, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btn_CancellaClick(); }); });
    btnStampaProva = new QPushButton(QStringLiteral("Stampa schedina di prova"), sistemi);
    btnStampaProva->setGeometry(168, 208, 175, 26);
    connect(btnStampaProva, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btnStampaProvaClick(); }); });
    auto* header = new QLabel(QStringLiteral("Sistema"), sistemi);
    header->setGeometry(0, 240, 343, 18);
    header->setAlignment(Qt::AlignCenter);
    sgr_Sistema = new plat::HGrid(sistemi);
    sgr_Sistema->setGeometry(0, 260, 343, 336);
    sgr_Sistema->setFixed(0, 1);
    connect(sgr_Sistema, &plat::HGrid::currentCellChanged, this, [this](int row, int, int, int) {
        // Picking a row in the system grid starts the timed tick cycle; this too is suppressed
        // while mostraLibreria reloads the grid.
        if (!binding_) sgr_SistemaSelectCell(row);
    });
    pnlPagine = new QWidget(sistemi);
    pnlPagine->setGeometry(0, 600, 343, 32);
    // One entry per pager button: tooltip, arrow, page direction and x position.
    const struct {
        const char* hint;
        Qt::ArrowType arrow;
        LibreriaSistemi::Pagina which;
        int x;
    } pagine[] = {{"Prima Pagina", Qt::LeftArrow, LibreriaSistemi::Pagina::Prima, 0},
                  {"Pagina Precedente", Qt::LeftArrow, LibreriaSistemi::Pagina::Precedente, 40},
                  {"Pagina Successiva", Qt::RightArrow, LibreriaSistemi::Pagina::Successiva, 263},
                  {"Ultima Pagina", Qt::RightArrow, LibreriaSistemi::Pagina::Ultima, 303}};
    for (const auto& p : pagine) {
        auto* b = new QToolButton(pnlPagine);
        b->setArrowType(p.arrow);
        b->setGeometry(p.x, 2, 38, 26);
        b->setToolTip(QString::fromUtf8(p.hint));
        // Only the first and last buttons get a bar next to the arrow, telling the jump-to-end
        // buttons apart from single-page steps.
        if (p.which == LibreriaSistemi::Pagina::Prima || p.which == LibreriaSistemi::Pagina::Ultima)
            b->setText(QStringLiteral("|"));
        auto which = p.which;
        // which is captured by value so each button sends its own direction to spd_FirstClick.
        connect(b, &QToolButton::clicked, this, [this, which] { spd_FirstClick(which); });
    }
    lblPagina = new QLabel(QStringLiteral("1/1"), pnlPagine);
    lblPagina->setGeometry(80, 2, 183, 26);
    lblPagina->setAlignment(Qt::AlignCenter);

    // Each bottom button is described by the member field to assign and the handler to call
    // through plat::guarded.
    const struct {
        const char* text;
        QPushButton** button;
        void (TfrmStampaSchede::*handler)();
        int x, w;
    } bottom[] = {{"Aiuto", &btnAiuto, &TfrmStampaSchede::btnAiutoClick, 0, 52},
                  {"Verifica Vincite", &btnVerificaVincite,
                   &TfrmStampaSchede::btnVerificaVinciteClick, 54, 94},
                  {"Sostituisci Numeri", &btnSostituisciNumeri,
                   &TfrmStampaSchede::btnSostituisciNumeriClick, 150, 104}};
    for (const auto& k : bottom) {
        *k.button = new QPushButton(QString::fromUtf8(k.text), sistemi);
        (*k.button)->setGeometry(k.x, 644, k.w, 30);
        auto handler = k.handler;
        connect(*k.button, &QPushButton::clicked, this,
                [this, handler] { plat::guarded([&] { (this->*handler)(); }); });
    }
    btnStampaSistema = new QPushButton(QStringLiteral("Stampa Sistema"), sistemi);
    btnStampaSistema->setGeometry(256, 644, 87, 30);
    QFont piccolo = btnStampaSistema->font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.85);
    // Every push button on the bottom row, found by y == 644, gets the smaller font;
    // btnStampaSistema is included only because its geometry is set before this loop.
    for (QPushButton* b : sistemi->findChildren<QPushButton*>())
        if (b->y() == 644) b->setFont(piccolo);
    connect(btnStampaSistema, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btnStampaSistemaClick(); }); });
}

// Builds five calibration rows 26 pixels apart from y 22, each with a label, an edit and two
// arrows; horizontal distances get left/right arrows, vertical ones down/up.
QWidget* TfrmStampaSchede::pannelloCalibrazione(QWidget* parent) {
    auto* g = new QGroupBox(QStringLiteral("Valori di calibrazione in millimetri"), parent);
    g->setGeometry(4, 4, 338, 156);
    const struct {
        const char* label;
        QLineEdit** edit;
        CampoCalibrazione campo;
        bool orizzontale;
    } rows[] = {
        {"Margine sinistro:", &edt_MargineSx, CampoCalibrazione::MargineSx, true},
        {"Margine superiore:", &edt_MargineSup, CampoCalibrazione::MargineSup, false},
        {"Distanza tra colonne:", &edt_DistanzaCol, CampoCalibrazione::DistanzaCol, true},
        {"Distanza tra righe:", &edt_DistanzaRighe, CampoCalibrazione::DistanzaRighe, false},
        {"Diametro Segni", &edt_DiamSegni, CampoCalibrazione::DiamSegni, false}};
    int y = 22;
    for (const auto& r : rows) {
        etichetta(g, QString::fromUtf8(r.label), 10, y, 150);
        *r.edit = campo(g, 170, y, 70, QString());
        (*r.edit)->setMaxLength(32767);
        (*r.edit)->installEventFilter(this);
        auto campoC = r.campo;
        QToolButton* meno = freccia(g, r.orizzontale ? Qt::LeftArrow : Qt::DownArrow, 246, y + 1);
        QToolButton* piu = freccia(g, r.orizzontale ? Qt::RightArrow : Qt::UpArrow, 266, y + 1);
        // The arrow pair steps the same field, with false meaning decrease and true increase.
        connect(meno, &QToolButton::clicked, this, [this, campoC] { calibraClick(campoC, false); });
        connect(piu, &QToolButton::clicked, this, [this, campoC] { calibraClick(campoC, true); });
        y += 26;
    }
    return g;
}

// Builds the wheel checkboxes, the bet amount panel and the Ambetto, Abbonamento, Giocate Multiple
// and 10 e Lotto boxes, and hooks every one of them to opzioneCambiata.
QWidget* TfrmStampaSchede::pannelloImporti(QWidget* parent) {
    auto* ruote = new QGroupBox(QStringLiteral("Ruote"), parent);
    ruote->setGeometry(4, 164, 338, 104);
    // Index 0 is an unused placeholder so checkbox indices start at 1, matching the loops over
    // s.ruote.
    const char* nomi[kTutte + 1] = {"",        "Bari",      "Cagliari", "Firenze", "Genova",
                                    "Milano",  "Napoli",    "Palermo",  "Roma",    "Torino",
                                    "Venezia", "Nazionale", "Tutte"};
    for (int w = 1; w <= kTutte; ++w) {
        cbxRuota[w] = new QCheckBox(QString::fromUtf8(nomi[w]), ruote);
        // Four checkboxes per column, 110 pixels apart: for w = 6, (6-1)/4 = 1 gives x = 120 and
        // (6-1)%4 = 1 gives y = 40.
        cbxRuota[w]->setGeometry(10 + (w - 1) / 4 * 110, 20 + (w - 1) % 4 * 20, 106, 20);
        connect(cbxRuota[w], &QCheckBox::clicked, this, [this] { opzioneCambiata(); });
    }

    auto* imp = new QGroupBox(QStringLiteral("Importo di giocata"), parent);
    imp->setGeometry(4, 272, 338, 214);
    const char* labels[5] = {"Estratto:", "Ambo:", "Terno:", "Quaterna:", "Cinquina:"};
    for (int k = 0; k < 5; ++k) {
        int y = 20 + k * 26;
        etichetta(imp, QString::fromUtf8(labels[k]), 10, y, 100);
        // edt_Importi[0..4] are the five bet amounts here; index 5 is the Ambetto amount created
        // further down.
        edt_Importi[k] = campo(imp, 120, y, 80, QStringLiteral("0"));
        etichetta(imp, QStringLiteral("€"), 204, y, 12);
        QToolButton* giu = freccia(imp, Qt::DownArrow, 220, y + 1);
        QToolButton* su = freccia(imp, Qt::UpArrow, 240, y + 1);
        connect(giu, &QToolButton::clicked, this, [this, k] { UpD_EstrattoClick(k, false); });
        connect(su, &QToolButton::clicked, this, [this, k] { UpD_EstrattoClick(k, true); });
    }
    etichetta(imp, QStringLiteral("Importo Totale:"), 10, 150, 110);
    edt_Importo = campo(imp, 120, 150, 80, QStringLiteral("0"));
    // The total is shown only; it has no key filter or textChanged hook and is written back by
    // mostraControlli.
    edt_Importo->setReadOnly(true);
    edt_Importo->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    etichetta(imp, QStringLiteral("€"), 204, 150, 12);
    auto* det = etichetta(imp, QStringLiteral("Estratto determinato"), 10, 172, 160);
    det->setStyleSheet(QStringLiteral("color: blue"));
    etichetta(imp, QStringLiteral("Posizione:"), 10, 190, 70);
    // cbx_E is indexed 1 to 5 so the index equals the position number shown in its label.
    for (int p = 1; p <= 5; ++p) {
        cbx_E[p] = new QCheckBox(QString::number(p) + QChar(0xAA), imp);
        cbx_E[p]->setGeometry(80 + (p - 1) * 46, 190, 44, 20);
        connect(cbx_E[p], &QCheckBox::clicked, this, [this] { opzioneCambiata(); });
    }

    // Builds a 167-pixel-wide group box on the options panel itself, not inside the amounts box.
    auto gruppo = [&](const char* title, int x, int y, int h) {
        auto* g = new QGroupBox(QString::fromUtf8(title), parent);
        g->setGeometry(x, y, 167, h);
        return g;
    };
    auto* amb = gruppo("Ambetto", 4, 490, 72);
    cbxAmbetto = new QCheckBox(QStringLiteral("Ambetto"), amb);
    cbxAmbetto->setGeometry(8, 18, 100, 20);
    etichetta(amb, QStringLiteral("Importo:"), 8, 42, 56);
    edt_Importi[5] = campo(amb, 66, 42, 56, QStringLiteral("0"));
    QToolButton* ag = freccia(amb, Qt::DownArrow, 124, 43);
    QToolButton* as = freccia(amb, Qt::UpArrow, 144, 43);
    connect(ag, &QToolButton::clicked, this, [this] { UpD_EstrattoClick(5, false); });
    connect(as, &QToolButton::clicked, this, [this] { UpD_EstrattoClick(5, true); });

    auto* abb = gruppo("Abbonamento", 175, 490, 72);
    cbxAbbonamento = new QCheckBox(QStringLiteral("Abbonamento"), abb);
    cbxAbbonamento->setGeometry(8, 18, 150, 20);
    etichetta(abb, QStringLiteral("Numero:"), 8, 42, 56);
    edt_Nabbona = campo(abb, 66, 42, 56, QStringLiteral("0"));
    freccia(abb, Qt::DownArrow, 124, 43);  // these arrows do nothing
    freccia(abb, Qt::UpArrow, 144, 43);

    auto* mul = gruppo("Giocate Multiple", 4, 566, 72);
    cbxMultiple = new QCheckBox(QStringLiteral("Giocate Multiple"), mul);
    cbxMultiple->setGeometry(8, 18, 150, 20);
    etichetta(mul, QStringLiteral("Numero:"), 8, 42, 56);
    edt_nMultiple = campo(mul, 66, 42, 56, QStringLiteral("0"));
    freccia(mul, Qt::DownArrow, 124, 43);
    freccia(mul, Qt::UpArrow, 144, 43);

    auto* dieci = gruppo("10 e  Lotto", 175, 566, 108);
    cbxEstrazioneLotto = new QCheckBox(QStringLiteral("Estrazione Lotto"), dieci);
    cbxEstrazioneLotto->setGeometry(8, 18, 150, 18);
    cbxEstrazioneImmediata = new QCheckBox(QStringLiteral("Estrazione Immediata"), dieci);
    cbxEstrazioneImmediata->setGeometry(8, 36, 155, 18);
    cbx5Minuti = new QCheckBox(QStringLiteral("5 minuti"), dieci);
    cbx5Minuti->setGeometry(8, 54, 150, 18);
    etichetta(dieci, QStringLiteral("Importo:"), 8, 78, 56);
    Edt_Importo10 = campo(dieci, 66, 78, 56, QStringLiteral("0"));
    QToolButton* dg = freccia(dieci, Qt::DownArrow, 124, 79);
    QToolButton* ds = freccia(dieci, Qt::UpArrow, 144, 79);
    connect(dg, &QToolButton::clicked, this, [this] { UpD_Importo10Click(false); });
    connect(ds, &QToolButton::clicked, this, [this] { UpD_Importo10Click(true); });

    // clicked rather than toggled is connected, so the setChecked calls in mostraControlli do not
    // emit it.
    for (QCheckBox* c : {cbxAmbetto, cbxAbbonamento, cbxMultiple, cbxEstrazioneLotto,
                         cbxEstrazioneImmediata, cbx5Minuti})
        connect(c, &QCheckBox::clicked, this, [this] { opzioneCambiata(); });
    // The six amount fields plus the abbonamento, multiple and 10 e Lotto fields share the key
    // filter and recompute on every text change.
    std::vector<QLineEdit*> fields(std::begin(edt_Importi), std::end(edt_Importi));
    fields.insert(fields.end(), {edt_Nabbona, edt_nMultiple, Edt_Importo10});
    for (QLineEdit* e : fields) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] { opzioneCambiata(); });
    }
    return imp;
}

// Filters key presses for the line edits it was installed on. Backspace, keys with no text and
// Ctrl shortcuts pass straight through; any other key is reduced to one ASCII character, or 0 when
// the text is longer or non-ASCII, and the key is swallowed when edt_ImportoKeyPress returns
// false.
bool TfrmStampaSchede::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(obj)) {
        auto* k = static_cast<QKeyEvent*>(e);
        QString t = k->text();
        if (k->key() == Qt::Key_Backspace || t.isEmpty() || k->modifiers() & Qt::ControlModifier)
            return false;
        char c = t.size() == 1 && t[0].unicode() < 128 ? static_cast<char>(t[0].unicode()) : 0;
        if (!edt_ImportoKeyPress(c)) return true;
    }
    return QDialog::eventFilter(obj, e);
}

// Copies every control's current value into model_->stato, the reverse of mostraControlli;
// handlers call it first so the model never works on stale widget values.
void TfrmStampaSchede::leggiControlli() {
    StatoScheda& s = model_->stato;
    s.calibrazione = {us(edt_MargineSx->text()), us(edt_MargineSup->text()),
                      us(edt_DistanzaCol->text()), us(edt_DistanzaRighe->text()),
                      us(edt_DiamSegni->text())};
    for (int w = 1; w <= kTutte; ++w) s.ruote[w] = cbxRuota[w]->isChecked();
    PannelloImporti& p = s.importi;
    // Same order as edt_Importi: estratto, ambo, terno, quaterna, cinquina, then the Ambetto
    // amount.
    std::string* amounts[6] = {&p.edt_Estratto, &p.edt_Ambo,     &p.edt_Terno,
                               &p.edt_Quaterna, &p.edt_Cinquina, &p.edt_ImpAmbetto};
    for (int k = 0; k < 6; ++k) *amounts[k] = us(edt_Importi[k]->text());
    p.edt_Importo = us(edt_Importo->text());
    for (int k = 1; k <= 5; ++k) p.cbx_E[k] = cbx_E[k]->isChecked();
    p.cbxAmbetto = cbxAmbetto->isChecked();
    p.cbxAbbonamento = cbxAbbonamento->isChecked();
    p.edt_Nabbona = us(edt_Nabbona->text());
    p.cbxMultiple = cbxMultiple->isChecked();
    p.edt_nMultiple = us(edt_nMultiple->text());
    s.lotto10 = {cbxEstrazioneLotto->isChecked(), cbxEstrazioneImmediata->isChecked(),
                 cbx5Minuti->isChecked(), us(Edt_Importo10->text())};
}

// Writes model_->stato back to all controls with binding_ raised, so the textChanged signals from
// setText return early in opzioneCambiata.
void TfrmStampaSchede::mostraControlli() {
    binding_ = true;
    const StatoScheda& s = model_->stato;
    auto set = [](QLineEdit* e, const std::string& v) {
        // Text is replaced only when it differs, so an unchanged field keeps its cursor and emits
        // no textChanged.
        if (e->text() != qs(v)) e->setText(qs(v));
    };
    set(edt_MargineSx, s.calibrazione.edt_MargineSx);
    set(edt_MargineSup, s.calibrazione.edt_MargineSup);
    set(edt_DistanzaCol, s.calibrazione.edt_DistanzaCol);
    set(edt_DistanzaRighe, s.calibrazione.edt_DistanzaRighe);
    set(edt_DiamSegni, s.calibrazione.edt_DiamSegni);
    for (int w = 1; w <= kTutte; ++w) cbxRuota[w]->setChecked(s.ruote[w]);
    const PannelloImporti& p = s.importi;
    const std::string* amounts[6] = {&p.edt_Estratto, &p.edt_Ambo,     &p.edt_Terno,
                                     &p.edt_Quaterna, &p.edt_Cinquina, &p.edt_ImpAmbetto};
    for (int k = 0; k < 6; ++k) set(edt_Importi[k], *amounts[k]);
    set(edt_Importo, p.edt_Importo);
    for (int k = 1; k <= 5; ++k) cbx_E[k]->setChecked(p.cbx_E[k]);
    cbxAmbetto->setChecked(p.cbxAmbetto);
    cbxAbbonamento->setChecked(p.cbxAbbonamento);
    set(edt_Nabbona, p.edt_Nabbona);
    cbxMultiple->setChecked(p.cbxMultiple);
    set(edt_nMultiple, p.edt_nMultiple);
    cbxEstrazioneLotto->setChecked(s.lotto10.cbxEstrazioneLotto);
    cbxEstrazioneImmediata->setChecked(s.lotto10.cbxEstrazioneImmediata);
    cbx5Minuti->setChecked(s.lotto10.cbx5Minuti);
    set(Edt_Importo10, s.lotto10.Edt_Importo10);
    binding_ = false;
}

// Reloads both grids, the page label and the pager visibility from model_->libreria, with binding_
// raised so setCurrentCell does not call back into sgr_ListaSistemiSelectCell.
void TfrmStampaSchede::mostraLibreria() {
    binding_ = true;
    const LibreriaSistemi& lib = model_->libreria;
    sgr_ListaSistemi->load(lib.sgr_ListaSistemi);
    sgr_ListaSistemi->setColumnWidth(0, 240);
    sgr_ListaSistemi->setCurrentCell(lib.rigaLista, 0);
    for (int c = 0; c < 2; ++c)
        sgr_ListaSistemi->setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    sgr_Sistema->load(lib.sgr_Sistema);
    // Column 0 is 40 pixels wide and every other system column 29.
    for (int c = 0; c < kColonneSistema; ++c) sgr_Sistema->setColumnWidth(c, c == 0 ? 40 : 29);
    for (int c = 0; c < kColonneSistema; ++c)
        sgr_Sistema->setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    lblPagina->setText(qs(lib.paginaLabel));
    pnlPagine->setVisible(lib.navigazioneVisibile);
    binding_ = false;
}

// Shared target of the option checkboxes and amount edits: read all controls, let the model
// recompute, then show whatever it changed; it does nothing during a write-back.
void TfrmStampaSchede::opzioneCambiata() {
    if (binding_) return;
    leggiControlli();
    model_->opzioneCambiata();
    mostraControlli();
}

// Called by the model through aggiornaAnteprima; the controls are refreshed too unless a
// write-back or a stepping handler already has binding_ raised.
void TfrmStampaSchede::mostraAnteprima() {
    lblAnteprima_->setPixmap(QPixmap::fromImage(overlay_.image()));
    if (!binding_) mostraControlli();
}

void TfrmStampaSchede::sgr_ListaSistemiSelectCell(int row) {
    leggiControlli();
    model_->libreria.sgr_ListaSistemiSelectCell(row);
    mostraLibreria();
}

// The model gets the pick time, and the timer then drives TimerTick until the model clears
// timerAttivo.
void TfrmStampaSchede::sgr_SistemaSelectCell(int row) {
    model_->sgr_SistemaSelectCell(row, QDateTime::currentMSecsSinceEpoch());
    timer_->start();
}

void TfrmStampaSchede::spd_FirstClick(LibreriaSistemi::Pagina which) {
    leggiControlli();
    model_->libreria.spd_FirstClick(which);
    mostraLibreria();
}

void TfrmStampaSchede::btn_ModNomeClick() {
    model_->libreria.btn_ModNomeClick();
    mostraLibreria();
}

void TfrmStampaSchede::btn_CancellaClick() {
    leggiControlli();
    model_->libreria.btn_CancellaClick();
    mostraLibreria();
}

void TfrmStampaSchede::btnStampaSistemaClick() {
    leggiControlli();
    // The model may name an amount field to focus; its offset from CampoImporto::edt_Estratto
    // indexes edt_Importi, so a value two past edt_Estratto focuses the Terno field. This relies
    // on CampoImporto listing the amounts in edt_Importi order.
    auto focus = model_->btnStampaSistemaClick();
    mostraControlli();
    if (!focus || *focus == CampoImporto::Nessuno) return;
    edt_Importi[static_cast<int>(*focus) - static_cast<int>(CampoImporto::edt_Estratto)]
        ->setFocus();
}

void TfrmStampaSchede::btnStampaProvaClick() {
    leggiControlli();
    // The wait cursor is restored on both paths; the exception is rethrown so plat::guarded around
    // the click slot still receives it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        model_->btnStampaProvaClick();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TfrmStampaSchede::btnSostituisciNumeriClick() {
    leggiControlli();
    model_->btnSostituisciNumeriClick();
    mostraLibreria();
}

void TfrmStampaSchede::btnVerificaVinciteClick() {
    model_->btnVerificaVinciteClick();
}

void TfrmStampaSchede::btnAiutoClick() {
    model_->btnAiutoClick();
}

// field uses the same six-entry order as edt_Importi, and the model edits the chosen string inside
// stato directly.
void TfrmStampaSchede::UpD_EstrattoClick(int field, bool su) {
    leggiControlli();
    PannelloImporti& p = model_->stato.importi;
    std::string* amounts[6] = {&p.edt_Estratto, &p.edt_Ambo,     &p.edt_Terno,
                               &p.edt_Quaterna, &p.edt_Cinquina, &p.edt_ImpAmbetto};
    // If the model asks for a preview refresh during the step, mostraAnteprima skips
    // mostraControlli; the controls are written once afterwards instead.
    binding_ = true;
    model_->UpD_EstrattoClick(*amounts[field], su);
    binding_ = false;
    mostraControlli();
}

void TfrmStampaSchede::UpD_Importo10Click(bool su) {
    leggiControlli();
    model_->UpD_Importo10Click(su);
    mostraControlli();
}

// Same pattern as UpD_EstrattoClick: read controls, step the field with binding_ raised, then
// write every control back once.
void TfrmStampaSchede::calibraClick(CampoCalibrazione campo, bool aumenta) {
    leggiControlli();
    binding_ = true;
    model_->calibraClick(campo, aumenta);
    binding_ = false;
    mostraControlli();
}

// Controls are read before the model reloads, and both views are redrawn afterwards because the
// reload may change settings and the library alike.
void TfrmStampaSchede::LoadCsv() {
    leggiControlli();
    model_->ricarica();
    mostraControlli();
    mostraLibreria();
}

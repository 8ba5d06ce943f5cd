/*
 * Builds a fixed-size dialog for a rotating-series search and binds its controls to a SerieModel
 * member, which holds all the state and does the computing. Most handlers run in the same order:
 * leggi copies the controls into the model's fields, the model's method runs, and mostraStato
 * copies the model's fields back into the checks, radios, wheel colours, grids and panel
 * visibility. The model can also call ridisegna mid-work to refresh and repaint at once. Printing
 * asks the model first, then loads a template into a Report whose host the model supplies. The
 * draw combo reads its items lazily from the archive through a VociModel.
 */
#include "series_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "hgrid.h"
#include "qt_dialogs.h"
#include "updown_control.h"
#include "voci_estrazioni.h"
#include "voci_model.h"

using plat::qs;

namespace {

constexpr int kLarghezza = 566;
// Grid1 fills the window below y=200, so its height is kAltezza - 200 = 259.
constexpr int kAltezza = 459;
// Entry 0 is empty so that month x reads kMesi[x] for x from 1 to 12.
const char* const kMesi[13] = {"",    "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                               "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};
// Indexed by the wheel-button number t from 1 to 13, with entry 0 unused; kNomiRuote below follows
// the same order.
const char* const kRuote[14] = {"",   "BA", "CA", "FI", "GE",        "MI",       "NA",
                                "PA", "RO", "TO", "VE", "NAZIONALE", "11 ruote", "tutte"};
const char* const kNomiRuote[14] = {
    "",          "btnRuota1", "btnRuota2", "btnRuota3",  "btnRuota4",     "btnRuota5",  "btnRuota6",
    "btnRuota7", "btnRuota8", "btnRuota9", "btnRuota10", "SpeedButton11", "btn10ruote", "btnTutte"};

// Creates a grid with one column per given width and two rows; row 0 is the header, 20 pixels
// high, and later loads replace the rest.
plat::HGrid* griglia(QWidget* parent, const QString& nome, const std::vector<int>& larghezze) {
    auto* g = new plat::HGrid(parent);
    g->setObjectName(nome);
    g->setSize(static_cast<int>(larghezze.size()), 2);
    g->setFixed(0, 1);
    for (int c = 0; c < static_cast<int>(larghezze.size()); ++c)
        g->setColWidth(c, larghezze[static_cast<std::size_t>(c)]);
    g->setRowHeight(0, 20);
    return g;
}

// Each group holds two options at y=16 and y=36, so a fixed left of 8 and a width of 100 are
// enough.
QRadioButton* scelta(QGroupBox* g, const QString& testo, int y) {
    auto* r = new QRadioButton(testo, g);
    r->setGeometry(8, y, 100, 18);
    return r;
}

// The result grid's column colours: "Rit. Att." lime, "Freq." aqua, "Fine goco" yellow, "Ciclo"
// fuchsia.
uint32_t coloreColonna(int c) {
    // Columns not listed return white, which mostraStato takes as "leave the cell's colour alone".
    switch (c) {
        case 1:
            return plat::clLime;
        case 3:
            return plat::clAqua;
        case 5:
            return plat::clYellow;
        case 7:
            return 0xFF00FF;
        default:
            return plat::clWhite;
    }
}

}  // namespace

TForm6::TForm6(const arch::Archivio& archivio, const arch::GiorniEstrazione& giorni,
               const std::string& ThisDir, QWidget* parent)
    : QDialog(parent), a_(archivio), m_(archivio, giorni, ThisDir) {
    setObjectName("Form6");
    setWindowTitle(qs(serie::SerieModel::kCaption));
    // Keeps minimize but drops maximize and context help, consistent with the fixed size set
    // below.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont f = font();
    f.setFamily("Liberation Sans");
    f.setPointSize(8);
    setFont(f);
    setFixedSize(kLarghezza, kAltezza);

    auto* groupMesi = new QGroupBox("Mesi", this);
    groupMesi->setObjectName("GroupMesi");
    groupMesi->setGeometry(4, 2, 226, 92);
    // Four boxes per row, 54 pixels apart, in three rows 18 pixels apart: for March, x=3 gives
    // left 8+2*54=116 and top 16.
    for (int x = 1; x <= 12; ++x) {
        mesi_[static_cast<std::size_t>(x)] = new QCheckBox(kMesi[x], groupMesi);
        mesi_[static_cast<std::size_t>(x)]->setObjectName(QString("CheckBox%1").arg(x));
        mesi_[static_cast<std::size_t>(x)]->setGeometry(8 + (x - 1) % 4 * 54, 16 + (x - 1) / 4 * 18,
                                                        52, 18);
    }
    tutti_ = new QCheckBox("Tutti", groupMesi);
    tutti_->setObjectName("CheckBoxAll");
    tutti_->setGeometry(8, 70, 52, 18);
    // Every handler wired here runs inside plat::guarded, so a failure inside it stays within that
    // call.
    connect(tutti_, &QCheckBox::clicked, this,
            [this] { plat::guarded([this] { CheckBoxAllClick(); }); });

    auto* lEstraz = new QLabel("Estraz.", this);
    lEstraz->setGeometry(238, 8, 40, 18);
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setEditable(true);
    comboBox1_->setGeometry(280, 6, 150, 22);
    // The combo is 0-based and the archive's draws run from 1 to TotEst, so item i shows draw i+1;
    // the last draw is item TotEst-1.
    voci_ = new plat::VociModel([this](int i) { return arch::voceEstrazione(a_, i + 1); }, this);
    comboBox1_->setModel(voci_);

    auto* lCiclo = new QLabel("Estrazioni da esaminare", this);
    lCiclo->setGeometry(238, 34, 130, 18);
    edit1_ = new QLineEdit("1", this);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(372, 32, 40, 22);
    upDown9_ = new UpDown(edit1_, 1, 30, 1, this);
    upDown9_->setObjectName("UpDown9");
    upDown9_->setGeometry(412, 32, 16, 22);

    auto* gAnalisi = new QGroupBox("Analisi", this);
    gAnalisi->setObjectName("GroupAnalisi");
    gAnalisi->setGeometry(440, 2, 120, 58);
    // Index 0 is the first option and index 1 the second; leggi and mostraStato rely on this order
    // for all three groups.
    analisi_ = {scelta(gAnalisi, "ritardo", 16), scelta(gAnalisi, "frequenza", 36)};
    auto* gDispo = new QGroupBox("Disposizione", this);
    gDispo->setObjectName("GroupDispo");
    gDispo->setGeometry(238, 58, 95, 58);
    dispo_ = {scelta(gDispo, "1 numero", 16), scelta(gDispo, "2 numeri", 36)};
    auto* gCombi = new QGroupBox("Combinazioni", this);
    gCombi->setObjectName("GroupCombi");
    gCombi->setGeometry(338, 58, 95, 58);
    combi_ = {scelta(gCombi, "Ambate", 16), scelta(gCombi, "Ambi", 36)};

    auto* panel82 = new QFrame(this);
    panel82->setObjectName("Panel82");
    panel82->setFrameShape(QFrame::StyledPanel);
    panel82->setGeometry(4, 120, kLarghezza - 8, 28);
    QFont fb("Arial");
    fb.setBold(true);
    fb.setPointSize(8);
    // Buttons go left to right with a 2-pixel gap: ten 30-pixel wheels end at x=323, the 84-pixel
    // one takes 323 to 407, and the two 62-pixel ones start at 409 and 473, ending at 535 inside
    // the 558-pixel panel.
    int x = 3;
    for (int t = 1; t <= serie::kTutte; ++t) {
        const int w = t <= 10 ? 30 : t == 11 ? 84 : 62;
        auto* b = new QToolButton(panel82);
        b->setObjectName(kNomiRuote[t]);
        b->setText(kRuote[t]);
        b->setFont(fb);
        b->setAutoRaise(true);
        b->setGeometry(x, 3, w, 22);
        x += w + 2;
        connect(b, &QToolButton::clicked, this,
                [this, t] { plat::guarded([this, t] { RuotaButtonClick(t); }); });
        ruote_[static_cast<std::size_t>(t)] = b;
    }

    // Row 0 holds the labels set here; row 1 is filled from m_.Tempi on every mostraStato.
    tempi_ = griglia(this, "Tempi", {72, 72, 72});
    tempi_->setGeometry(4, 152, 222, 42);
    tempi_->setCell(0, 0, "inizio");
    tempi_->setCell(1, 0, "fine");
    tempi_->setCell(2, 0, "durata");
    tempi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tempi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    btnCalcola_ = new QPushButton("Calcola previsione", this);
    btnCalcola_->setObjectName("btnCalcola");
    btnCalcola_->setGeometry(232, 154, 110, 24);
    btnDettagli_ = new QPushButton("Dettaglio esiti", this);
    btnDettagli_->setObjectName("btnDettagli");
    btnDettagli_->setGeometry(346, 154, 100, 24);
    btnStampa_ = new QPushButton("Stampa su carta", this);
    btnStampa_->setObjectName("btnStampa");
    btnStampa_->setGeometry(450, 154, 110, 24);
    button1_ = new QPushButton("modi rep", this);
    button1_->setObjectName("Button1");
    button1_->setGeometry(450, 180, 110, 18);
    // Hidden from the start; mostraStato shows it only when the model's Button1 flag is set.
    button1_->hide();
    connect(btnCalcola_, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnCalcolClick(); }); });
    connect(btnDettagli_, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnDettaglClick(); }); });
    connect(btnStampa_, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnStampaClick(); }); });
    connect(button1_, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { Button1Click(); }); });

    grid1_ = griglia(this, "Grid1", {90, 52, 52, 42, 92, 92, 50, 36, 52});
    grid1_->setGeometry(0, 200, kLarghezza, kAltezza - 200);

    panel1_ = new QFrame(this);
    panel1_->setObjectName("Panel1");
    panel1_->setFrameShape(QFrame::Panel);
    panel1_->setFrameShadow(QFrame::Raised);
    panel1_->setAutoFillBackground(true);
    // Laid over the result grid; shown and raised only while the model's Panel1 flag is set.
    panel1_->setGeometry(145, 60, 410, 350);
    grid2_ = griglia(panel1_, "Grid2", {134, 30, 30, 30, 30, 30, 56, 40});
    grid2_->setGeometry(4, 4, 402, 310);
    auto* btnDetStampa = new QPushButton("Stampa Dettagli", panel1_);
    btnDetStampa->setObjectName("btnDetStampa");
    btnDetStampa->setGeometry(8, 320, 120, 24);
    auto* btnDetHtml = new QPushButton("html", panel1_);
    btnDetHtml->setObjectName("btnDetHtml");
    btnDetHtml->setGeometry(144, 320, 120, 24);
    auto* btnDetChiudi = new QPushButton("Chiudi", panel1_);
    btnDetChiudi->setObjectName("btnDetChiudi");
    btnDetChiudi->setGeometry(280, 320, 120, 24);
    connect(btnDetStampa, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnDetStampaClick(); }); });
    connect(btnDetHtml, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnDetHtmlClick(); }); });
    connect(btnDetChiudi, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnDetChiudiClick(); }); });
    panel1_->hide();

    // Busy notice, shown only while the model's PanelEla flag is set.
    panelEla_ = new QLabel("ELABORAZIONE IN CORSO", this);
    panelEla_->setObjectName("PanelEla");
    panelEla_->setAlignment(Qt::AlignCenter);
    panelEla_->setFrameShape(QFrame::Panel);
    panelEla_->setAutoFillBackground(true);
    QFont fe = font();
    fe.setPointSize(18);
    fe.setBold(true);
    panelEla_->setFont(fe);
    panelEla_->setStyleSheet("color: blue; background: #f0f0f0;");
    panelEla_->setGeometry(83, 260, 400, 60);
    panelEla_->hide();

    // The reports read their data through hosts the model owns, so whatever the model has prepared
    // is what gets printed.
    frReport1.setHost(&m_.frReport1());
    frReport2.setHost(&m_.frReport2());
    // Lets the model refresh the controls during a long computation; repaint draws at once instead
    // of waiting for the event loop.
    m_.ridisegna = [this] {
        mostraStato();
        repaint();
    };
    // Runs after setFixedSize, so the rectangle being centred already has its final size.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // The model sets up its initial state before the first mostraStato, so the controls open
    // showing it.
    m_.FormCreate();
    mostraStato();
}

TForm6::~TForm6() = default;

// Copies every control into the model's matching field; the model works only from these fields.
void TForm6::leggi() {
    for (int x = 1; x <= 12; ++x)
        m_.CheckBox[static_cast<std::size_t>(x)] = mesi_[static_cast<std::size_t>(x)]->isChecked();
    m_.CheckBoxAll = tutti_->isChecked();
    const int i = comboBox1_->currentIndex();
    // In the editable combo, the text is taken as the item at the current index only when it
    // matches that item; typed text that matches no item goes to the model as text instead.
    if (i >= 0 && comboBox1_->currentText() == comboBox1_->itemText(i))
        m_.ComboBox1 = i;
    else
        m_.testoEstrazione(plat::us(comboBox1_->currentText()));
    m_.Edit1 = plat::us(edit1_->text());
    // Only a checked second option selects frequenza; in every other case, including no check at
    // all, ritardo is used.
    m_.GroupAnalisi =
        analisi_[1]->isChecked() ? serie::Analisi::frequenza : serie::Analisi::ritardo;
    m_.GroupDispo =
        dispo_[1]->isChecked() ? serie::Disposizione::dueNumeri : serie::Disposizione::unNumero;
    m_.GroupCombi =
        combi_[1]->isChecked() ? serie::Combinazioni::Ambi : serie::Combinazioni::Ambate;
}

// Pushes the model's fields into the controls; runs after most handlers and from ridisegna.
void TForm6::mostraStato() {
    for (int x = 1; x <= 12; ++x)
        mesi_[static_cast<std::size_t>(x)]->setChecked(m_.CheckBox[static_cast<std::size_t>(x)]);
    tutti_->setChecked(m_.CheckBoxAll);
    // A showing reads the draws again: an edit in the archive window may have changed one
    // without changing the count.
    if (rileggiVoci_ || comboBox1_->count() != a_.TotEst) {
        voci_->aggiorna(a_.TotEst);
        rileggiVoci_ = false;
    }
    // A negative index leaves the combo's current selection as it is.
    if (m_.ComboBox1 >= 0) comboBox1_->setCurrentIndex(m_.ComboBox1);
    edit1_->setText(qs(m_.Edit1));
    // The bool picks index 0 or 1; radios that share a group uncheck each other, so checking one
    // is enough.
    analisi_[m_.GroupAnalisi == serie::Analisi::frequenza]->setChecked(true);
    dispo_[m_.GroupDispo == serie::Disposizione::dueNumeri]->setChecked(true);
    combi_[m_.GroupCombi == serie::Combinazioni::Ambi]->setChecked(true);
    // Red marks the wheels the model has selected, green all others.
    for (int t = 1; t <= serie::kTutte; ++t)
        ruote_[static_cast<std::size_t>(t)]->setStyleSheet(
            m_.aSrRuo[static_cast<std::size_t>(t)] ? "color: red;" : "color: green;");
    for (int c = 0; c < 3; ++c) tempi_->setCell(c, 1, qs(m_.Tempi[static_cast<std::size_t>(c)]));
    // Colours are set again after each load on rows 1 and up, so the header row keeps its look.
    grid1_->load(m_.Grid1);
    for (int r = 1; r < m_.Grid1.rowCount(); ++r)
        for (int c = 0; c < serie::kColonneGrid1; ++c)
            if (coloreColonna(c) != plat::clWhite) grid1_->setCellColour(c, r, coloreColonna(c));
    grid2_->load(m_.Grid2);
    btnDettagli_->setEnabled(m_.btnDettagli);
    button1_->setVisible(m_.Button1);
    panel1_->setVisible(m_.Panel1);
    // Raised so the panel sits above the result grid it covers; the busy label is raised last, so
    // it stays on top.
    if (m_.Panel1) panel1_->raise();
    panelEla_->setVisible(m_.PanelEla);
    if (m_.PanelEla) panelEla_->raise();
}

// The controls are read before the model's FormShow, and rileggiVoci_ forces mostraStato to reload
// every draw into the combo.
void TForm6::FormShow() {
    leggi();
    m_.FormShow();
    rileggiVoci_ = true;
    mostraStato();
}

void TForm6::FormKeyPress(int key) {
    // 27 is the Esc code that keyPressEvent passes in.
    if (key == 27) close();
}

void TForm6::RuotaButtonClick(int toggle) {
    leggi();
    m_.RuotaButtonClick(toggle);
    mostraStato();
}

void TForm6::CheckBoxAllClick() {
    leggi();
    m_.CheckBoxAllClick();
    mostraStato();
}

void TForm6::btnCalcolClick() {
    leggi();
    m_.btnCalcolClick();
    mostraStato();
}

void TForm6::btnDettaglClick() {
    leggi();
    m_.btnDettaglClick();
    mostraStato();
}

void TForm6::btnDetChiudiClick() {
    leggi();
    m_.btnDetChiudiClick();
    mostraStato();
}

// No mostraStato follows, because the export leaves the window's state unchanged.
void TForm6::btnDetHtmlClick() {
    leggi();
    m_.btnDetHtmlClick();
}

void TForm6::btnStampaClick() {
    // A missing or broken template has shown its error box; nothing else changes.
    if (m_.btnStampaClick() && frReport1.loadFromFile(serie::SerieModel::kModelloRisultati))
        frReport1.showPreview(this);
}

void TForm6::btnDetStampaClick() {
    // Same order as btnStampaClick, but with the detail template and frReport2.
    if (m_.btnDetStampaClick() && frReport2.loadFromFile(serie::SerieModel::kModelloDettaglio))
        frReport2.showPreview(this);
}

void TForm6::Button1Click() {
    // The template last loaded for the result report; none yet opens the designer empty.
    frReport1.design(this);
}

void TForm6::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore after minimizing;
    // only a show requested by the program runs FormShow.
    if (!e->spontaneous()) plat::guarded([this] { FormShow(); });
}

void TForm6::keyPressEvent(QKeyEvent* e) {
    // Esc is handled here before QDialog's default, so it goes through FormKeyPress.
    if (e->key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return;
    }
    QDialog::keyPressEvent(e);
}

/*
 * A Qt dialog over DecineModel for the decade totals: it lays out fixed controls and forwards each
 * button, combo and up-down event to the model. Each handler first copies the typed count into the
 * model with leggiControlli, then repaints every control from the model with mostra. The analitica
 * grid is a QAbstractTableModel that asks the model for each cell as the view needs it, so it is
 * never copied whole. Printing loads the template files into report objects whose hosts are the
 * model's own. The aggiorna_ flag holds back ComboBox1Change while mostra sets the combo.
 */
#include "decine_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include "hgrid.h"
#include "qt_dialogs.h"
#include "updown_control.h"
#include "voci_model.h"

using plat::qs;

namespace {

// The dialog's fixed size; the panels and grids are sized from it.
constexpr int kLarghezza = 575;
constexpr int kAltezza = 405;
// Button labels by wheel number 1..11; index 0 is not used.
const char* const kBottoni[arch::kRuote + 1] = {"",   "BA", "CA", "FI", "GE", "MI",
                                                "NA", "PA", "RO", "TO", "VE", "Nazionale"};

}  // namespace

// The analitica grid read cell by cell from the model's view: a first row of headings over the
// column groups, then the grid's own rows. Thousands of draws stay cheap this way.
class TForm3::GrigliaAnalitica : public QAbstractTableModel {
  public:
    // Keeps a reference to the dialog's model; the constructor parents it to the dialog that owns
    // that model.
    explicit GrigliaAnalitica(const decine::DecineModel& m) : m_(m) {}
    // An empty reset makes the view ask again for the row count and every cell after the model has
    // changed.
    void aggiorna() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override {
        // The view has one row more than the grid, for the decade headings; for eight draws the
        // grid's 11 rows become 12. Without a view it keeps the heading row and the grid's
        // column-heading row.
        return m_.vistaAnalitica() ? decine::righeGriglia2(*m_.vistaAnalitica()) + 1 : 2;
    }
    int columnCount(const QModelIndex& = {}) const override { return decine::kColonneAnalitica; }
    QVariant data(const QModelIndex& i, int role) const override {
        const int col = i.column(), row = i.row();
        // The first two view rows and column 0 are grey; other cells take coloreGriglia2 of the
        // grid row below, row - 1.
        const bool fissa = row <= 1 || col == 0;
        if (role == Qt::BackgroundRole) {
            if (fissa) return QColor(0xF0, 0xF0, 0xF0);
            return QColor(QRgb(decine::coloreGriglia2(row - 1)));
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        const auto& an = m_.vistaAnalitica();
        if (row == 0) {
            if (!an) return {};
            if (col == 0) return qs(an->intestazioni[9]);
            // Columns 1, 11, ..., 81 each show one decade total; the constructor spans each across
            // ten columns.
            if (col <= 90 && (col - 1) % 10 == 0)
                return qs(an->intestazioni[static_cast<std::size_t>((col - 1) / 10)]);
            return {};
        }
        if (!an)
            return row == 1 ? qs(decine::cellaGriglia2(m_.archivio(), vuota(), col, 0))
                            : QVariant();
        return qs(decine::cellaGriglia2(m_.archivio(), *an, col, row - 1));
    }

  private:
    // A single empty view, built on first use, for the headings shown before any wheel is chosen.
    static const decine::Analitica& vuota() {
        static const decine::Analitica v;
        return v;
    }
    const decine::DecineModel& m_;
};

TForm3::TForm3(const arch::Archivio& archivio, const std::string& thisDir, QWidget* parent)
    : QDialog(parent), model_(archivio, thisDir) {
    setObjectName("Form3");
    setWindowTitle(decine::kTitolo);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont f = font();
    f.setFamily("Liberation Sans");
    f.setPointSize(8);
    setFont(f);
    setFixedSize(kLarghezza, kAltezza);

    auto* l1 = new QLabel("Concorso ", this);
    l1->setGeometry(8, 8, 56, 20);
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setGeometry(64, 6, 100, 22);
    // The combo's entries are read from the model by index on demand, not filled up front.
    voci_ = new plat::VociModel([this](int i) { return model_.ComboBox1Item(i); }, this);
    comboBox1_->setModel(voci_);
    auto* l2 = new QLabel("Estrazioni da esaminare", this);
    l2->setGeometry(176, 8, 130, 20);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(306, 6, 34, 22);
    // Bounds and start come from the model; the edit's text is then set from the model's Edit1.
    upDown1_ = new UpDown(edit1_, decine::DecineModel::kUpDownMin, decine::DecineModel::kUpDownMax,
                          decine::DecineModel::kUpDownMin, this);
    upDown1_->setObjectName("UpDown1");
    upDown1_->setGeometry(340, 6, 16, 22);
    edit1_->setText(qs(model_.Edit1));

    auto bottone = [this](const char* nome, const char* testo, int x, int y, int w) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setGeometry(x, y, w, 24);
        return b;
    };
    btnSintetica_ = bottone("btnSintetica", "Sintetica", 372, 5, 80);
    btnStampa_ = bottone("btnStampa", "Stampa su carta", 458, 5, 110);
    btnHtml_ = bottone("btnHtml", "html", 372, 33, 80);
    button1_ = bottone("Button1", "modi rep", 458, 33, 110);

    comboBox2_ = new QComboBox(this);
    comboBox2_->setObjectName("ComboBox2");
    for (int w = 1; w <= arch::kRuote; ++w) comboBox2_->addItem(arch::RuotaC[w]);
    // Kept hidden; mostra only keeps its index in step with model_.Ruota.
    comboBox2_->hide();

    panel82_ = new QFrame(this);
    panel82_->setObjectName("Panel82");
    panel82_->setFrameShape(QFrame::StyledPanel);
    panel82_->setGeometry(4, 64, kLarghezza - 8, 30);
    // Ten buttons of width 46 and a last one of width 76, with a 2-pixel gap: the eleventh starts
    // at 4 + 10 * 48 = 484.
    for (int w = 1, x = 4; w <= arch::kRuote; ++w) {
        const int larga = w == arch::kRuote ? 76 : 46;
        ruote_[w] = new QPushButton(kBottoni[w], panel82_);
        ruote_[w]->setObjectName(QString("Ruota%1").arg(w));
        ruote_[w]->setGeometry(x, 3, larga, 24);
        x += larga + 2;
        connect(ruote_[w], &QPushButton::clicked, this, [this, w] { RuotaButtonClick(w); });
    }

    panel1_ = new QFrame(this);
    panel1_->setObjectName("Panel1");
    panel1_->setGeometry(0, 100, kLarghezza, kAltezza - 100);
    grid1_ = new plat::HGrid(panel1_);
    grid1_->setObjectName("Grid1");
    grid1_->setFixed(1, 1);
    grid1_->setGeometry(4, 4, kLarghezza - 8, kAltezza - 108);
    grid1_->setSize(decine::kDecine + 1, arch::kRuote + 1);
    grid1_->setColWidth(0, 100);
    for (int k = 1; k <= decine::kDecine; ++k) grid1_->setColWidth(k, 50);

    panel2_ = new QFrame(this);
    panel2_->setObjectName("Panel2");
    panel2_->setGeometry(0, 120, kLarghezza, kAltezza - 120);
    grid2_ = new QTableView(panel2_);
    grid2_->setObjectName("Grid2");
    grid2_->setGeometry(4, 4, kLarghezza - 8, kAltezza - 128);
    grid2_->horizontalHeader()->hide();
    grid2_->verticalHeader()->hide();
    grid2_->verticalHeader()->setDefaultSectionSize(18);
    grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia2_ = new GrigliaAnalitica(model_);
    griglia2_->setParent(this);
    grid2_->setModel(griglia2_);
    grid2_->setColumnWidth(0, 80);
    for (int c = 1; c <= 90; ++c) grid2_->setColumnWidth(c, 24);
    grid2_->setColumnWidth(91, 110);
    // Joins ten cells of heading row 0 for each decade, matching the totals data() gives at 1 +
    // 10k.
    for (int k = 0; k < decine::kDecine; ++k) grid2_->setSpan(0, 1 + 10 * k, 1, 10);

    connect(btnSintetica_, &QPushButton::clicked, this, [this] { btnSinteticaClick(); });
    connect(btnHtml_, &QPushButton::clicked, this, [this] { btnHtmlClick(); });
    connect(btnStampa_, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The report objects read the model's hosts, so printing sees the model's current state.
    frReport1.setHost(&model_.frReport1());
    frReport2.setHost(&model_.frReport2());
    // mostra sets the current index inside the aggiorna_ guard, so only user changes reach the
    // model.
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this] {
        if (!aggiorna_) ComboBox1Change();
    });
    connect(grid1_, &plat::HGrid::cellClicked, this, [this](int row, int col) {
        // Only a click on a wheel's name in column 0 reaches the model.
        if (col == 0) Grid1FixedCellClick(row);
    });
    // The model recomputes once before the up-down control changes the count and once after.
    for (int k = 0; k < 2; ++k) {
        connect(upDown1_->bottone(k), &QToolButton::pressed, this, [this] { UpDown1Changing(); });
        connect(upDown1_->bottone(k), &QToolButton::clicked, this, [this] { UpDown1Click(); });
    }
    // Fills the controls once before the first showing.
    mostra();
}

TForm3::~TForm3() = default;

void TForm3::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show asked for by the program recomputes; one sent by the window system, such as a
    // restore, does not.
    if (!e->spontaneous()) FormShow();
}

void TForm3::leggiControlli() {
    // Only the count is read back; the other controls reach the model through their own events.
    model_.Edit1 = plat::us(edit1_->text());
}

// Puts what the model holds into the controls.
void TForm3::mostra() {
    // aggiorna_ is true for the whole repaint and goes back to its earlier value on return.
    QScopedValueRollback<bool> riempie(aggiorna_, true);
    // A showing reads the dates again: an edit in the archive window may have changed one
    // without changing the count.
    if (rileggiVoci_ || comboBox1_->count() != model_.archivio().TotEst) {
        voci_->aggiorna(model_.archivio().TotEst);
        rileggiVoci_ = false;
    }
    comboBox1_->setCurrentIndex(model_.ComboBox1Index);
    comboBox2_->setCurrentIndex(model_.Ruota - 1);
    button1_->setVisible(model_.Button1Visible);
    for (int w = 1; w <= arch::kRuote; ++w)
        ruote_[w]->setStyleSheet(w == model_.RuotaRossa ? "color: red; font-weight: bold;"
                                                        : "color: green; font-weight: bold;");
    grid1_->load(model_.Grid1());
    griglia2_->aggiorna();
    // The panels take the places and visibility the model chose for the sintetica or the
    // analitica.
    panel1_->move(0, model_.Panel1Top);
    panel2_->move(0, model_.Panel2Top);
    panel1_->setVisible(model_.Panel1Visible);
    panel2_->setVisible(model_.Panel2Visible);
}

void TForm3::FormShow() {
    // Centres the dialog on its screen's available area.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    leggiControlli();
    model_.FormShow();
    // Set after the model has run, so this mostra reads the dates again even when the count is
    // unchanged.
    rileggiVoci_ = true;
    mostra();
}

void TForm3::btnSinteticaClick() {
    leggiControlli();
    model_.btnSinteticaClick();
    mostra();
}

void TForm3::RuotaButtonClick(int w) {
    leggiControlli();
    model_.RuotaButtonClick(w);
    mostra();
}

void TForm3::Grid1FixedCellClick(int row) {
    leggiControlli();
    model_.Grid1FixedCellClick(row);
    mostra();
}

void TForm3::ComboBox1Change() {
    leggiControlli();
    model_.ComboBox1Change(comboBox1_->currentIndex());
    mostra();
}

void TForm3::UpDown1Changing() {
    leggiControlli();
    model_.UpDown1Changing();
    mostra();
}

void TForm3::UpDown1Click() {
    leggiControlli();
    model_.UpDown1Click();
    mostra();
}

void TForm3::btnHtmlClick() {
    leggiControlli();
    model_.btnHtmlClick();
    mostra();
}

void TForm3::btnStampaClick() {
    leggiControlli();
    using Stampa = decine::DecineModel::Stampa;
    switch (model_.btnStampaClick()) {
        case Stampa::Niente:
            return;
        case Stampa::Sintetica:
            // A missing or broken template has shown its error box; nothing else changes.
            if (frReport1.loadFromFile(decine::kModelloSintetica)) frReport1.showPreview(this);
            return;
        case Stampa::Analitica:
            if (frReport2.loadFromFile(decine::kModelloAnalitica)) frReport2.showPreview(this);
            // Called whether or not the template loaded, so the model always gives back the grid
            // length the printout changed.
            model_.fineStampa();
            return;
    }
}

void TForm3::Button1Click() {
    // Loads the sintetica template only if none is loaded yet; a failed load opens no designer.
    if (!frReport1.isLoaded() && !frReport1.loadFromFile(decine::kModelloSintetica)) return;
    frReport1.design(this);
}

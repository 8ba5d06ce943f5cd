/*
 * Builds the fixed-size spy dialog on top of spia::SpiaModel, which holds every value shown; the
 * widgets store no state of their own. Each widget event is passed to the model method of the same
 * name, and the affected areas are then repainted from the model through mostraSpie, mostraRuote
 * and mostraRisultati. Both draw combo boxes share one VociModel that reads its entries from
 * estrazioni_. GrigliaColonne presents the model's column table to a QTableView and must be reset
 * after every recompute. Opening the dialog runs FormShow, which reads the look-ahead box,
 * rebuilds the lists, initialises the spies and repaints the results.
 */
#include "spia_window.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include "fonts.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "text.h"
#include "updown_control.h"
#include "voci_model.h"

using plat::qs;
using plat::us;

namespace {

// The dialog is set to this fixed size, and the frequency and column grids take their heights from
// kAltezza.
constexpr int kLarghezza = 960;
constexpr int kAltezza = 590;
// Indexed by wheel number with index 0 unused; the last entry labels the wider button of the final
// wheel.
const char* const kSigle[arch::kRuote + 1] = {"",   "BA", "CA", "FI", "GE", "MI",
                                              "NA", "PA", "RO", "TO", "VE", "Nazionale"};
// Cell widths for the spy and candidate grids and a common row height; the grids' outer geometry
// is computed from them plus a 6-pixel border.
constexpr int kLatoSpia = 26, kAltezzaRiga = 21, kLatoCandidato = 34;

// Labels are always 16 pixels high; only position, width and alignment vary.
QLabel* etichetta(QWidget* parent, const QString& text, int x, int y, int w,
                  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 16);
    l->setAlignment(a);
    return l;
}

// A grid of fixed size whose every cell shows: no scroll bars, no selection hiding the colours.
void grigliaFissa(plat::HGrid* g, int cols, int rows, int lato) {
    // The caller must give the widget a geometry of cols × lato + 6 by rows × kAltezzaRiga + 6 so
    // that every cell shows without scrolling.
    g->setSize(cols, rows);
    g->setFixed(0, 0);
    g->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = 0; c < cols; ++c) g->setColWidth(c, lato);
    for (int r = 0; r < rows; ++r) g->setRowHeight(r, kAltezzaRiga);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

// Reads the model's SistGrid table on every call, so it holds only a reference. The model must
// outlive it, and aggiorna must follow each recompute so that the view asks again for the row and
// column counts.
class TForm12::GrigliaColonne : public QAbstractTableModel {
  public:
    explicit GrigliaColonne(const spia::SpiaModel& m) : m_(m) {}
    void aggiorna() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return m_.SistGrid().rowCount(); }
    int columnCount(const QModelIndex& = {}) const override { return m_.SistGrid().cols; }
    QVariant data(const QModelIndex& i, int role) const override {
        const int col = i.column(), row = i.row();
        const plat::CellTable& g = m_.SistGrid();
        // The bounds check guards against indexes the view may still hold from before the last
        // reset.
        if (row < 0 || row >= g.rowCount() || col < 0 || col >= g.cols) return {};
        switch (role) {
            case Qt::DisplayRole:
                return qs(g.at(col, row).text);
            case Qt::BackgroundRole:
                // Columns 0 and 1, the blank and the row index, get the button-face background;
                // the five number columns take the cell's own colour.
                return col <= 1 ? QColor(QRgb(plat::clBtnFace))
                                : QColor(QRgb(g.at(col, row).colour));
            case Qt::TextAlignmentRole:
                return int((col == 1 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
            default:
                return {};
        }
    }

  private:
    const spia::SpiaModel& m_;
};

TForm12::TForm12(const arch::Archivio& archivio, QWidget* parent)
    : QDialog(parent), model_(archivio), estrazioni_(archivio) {
    setObjectName("Form12");
    setWindowTitle(spia::kTitolo);
    // The dialog can be minimised but not maximised, matching its fixed size.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setFont(plat::fontFinestre());
    setFixedSize(kLarghezza, kAltezza);

    // The wheels.
    auto* panelRuote = new QFrame(this);
    panelRuote->setObjectName("PanelRuote");
    panelRuote->setFrameShape(QFrame::StyledPanel);
    panelRuote->setGeometry(8, 6, 532, 30);
    // x advances by each button's width plus a 2-pixel gap. The final wheel's button is 96 wide,
    // the others 40.
    for (int w = 1, x = 4; w <= arch::kRuote; ++w) {
        auto* b = new QToolButton(panelRuote);
        b->setObjectName(w == arch::kRuote ? QString("btn10ruote") : QString("btnRuota%1").arg(w));
        b->setText(kSigle[w]);
        const int larga = w == arch::kRuote ? 96 : 40;
        b->setGeometry(x, 3, larga, 24);
        x += larga + 2;
        // The wheel number is captured by value so each button passes its own wheel to the model.
        connect(b, &QToolButton::clicked, this, [this, w] { btnRuota1Click(w); });
        ruote_[static_cast<std::size_t>(w)] = b;
    }

    // The spies.
    etichetta(this, "N U M E R I", 8, 44, 130);
    etichetta(this, "S P I A", 142, 44, 130, Qt::AlignRight | Qt::AlignVCenter);
    sceNum_ = new plat::HGrid(this);
    sceNum_->setObjectName("SceNum");
    // Ten columns by nine rows give the 90 numbers.
    grigliaFissa(sceNum_, 10, 9, kLatoSpia);
    sceNum_->setGeometry(8, 62, 10 * kLatoSpia + 6, 9 * kAltezzaRiga + 6);
    for (int c = 0; c < 10; ++c) sceNum_->setColAlignment(c, Qt::AlignCenter);
    connect(sceNum_, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { SceNumSelectCell(col, row); });
    cancella_ = new QPushButton("Cancella Tutto", this);
    cancella_->setObjectName("Office97Button1");
    cancella_->setGeometry(8, 262, 264, 24);
    connect(cancella_, &QPushButton::clicked, this, [this] { Office97Button1Click(); });

    // The draw range and N.
    etichetta(this, "Estraz. iniziale", 8, 294, 264);
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    comboBox1_->setGeometry(8, 310, 264, 22);
    etichetta(this, "Estraz. finale", 8, 338, 264);
    comboBox2_ = new QComboBox(this);
    comboBox2_->setObjectName("ComboBox2");
    comboBox2_->setGeometry(8, 354, 264, 22);
    // Both boxes read the draws from the archive through one list.
    voci_ = new plat::VociModel([this](int i) { return estrazioni_[static_cast<std::size_t>(i)]; },
                                this);
    comboBox1_->setModel(voci_);
    comboBox2_->setModel(voci_);
    connect(comboBox1_, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(comboBox2_, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    etichetta(this, "Estrazioni da esaminare", 8, 388, 160);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(170, 386, 40, 22);
    edit1_->setText(qs(model_.Edit1));
    upDown9_ = new UpDown(edit1_, spia::SpiaModel::kUpDownMin, spia::SpiaModel::kUpDownMax,
                          plat::strToInt(model_.Edit1), this);
    upDown9_->setObjectName("UpDown9");
    upDown9_->setGeometry(210, 386, 16, 22);
    // The up-down steps the box first, then its click empties the results.
    for (int k = 0; k < 2; ++k)
        connect(upDown9_->bottone(k), &QToolButton::clicked, this, [this] { UpDown9Click(); });

    auto bottone = [this](const char* nome, const char* testo, int y) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setGeometry(8, y, 264, 28);
        return b;
    };
    btnElaNumeri_ = bottone("btnElaNumeri", "Calcola previsione", 422);
    btnStaSched_ = bottone("btnStaSched", "Salva Sistema", 456);
    btnStampa_ = bottone("btnStampa", "Stampa su carta", 490);
    connect(btnElaNumeri_, &QPushButton::clicked, this, [this] { btnElaNumeriClick(); });
    connect(btnStaSched_, &QPushButton::clicked, this, [this] { btnStaSchedClick(); });
    connect(btnStampa_, &QPushButton::clicked, this, [this] { btnStampaClick(); });

    // The frequencies.
    etichetta(this, "Frequenze", 284, 44, 120, Qt::AlignCenter);
    gridNum_ = new plat::HGrid(this);
    gridNum_->setObjectName("GridNum");
    gridNum_->setGeometry(284, 62, 120, kAltezza - 70);
    // Row 0 of the frequency table, the "Fr." header, is kept fixed while the numbers scroll.
    gridNum_->setFixed(0, 1);
    gridNum_->setSelectionMode(QAbstractItemView::NoSelection);
    gridNum_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridNum_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The system.
    const int xs = 416;
    gridSist_ = new plat::HGrid(this);
    gridSist_->setObjectName("GridSist");
    // kColonneCandidati columns by three rows, matching the table GridSist produces.
    grigliaFissa(gridSist_, spia::kColonneCandidati, 3, kLatoCandidato);
    gridSist_->setGeometry(xs, 62, spia::kColonneCandidati * kLatoCandidato + 6,
                           3 * kAltezzaRiga + 6);
    for (int c = 0; c < spia::kColonneCandidati; ++c)
        gridSist_->setColAlignment(c, Qt::AlignCenter);
    connect(gridSist_, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { GridSistSelectCell(col, row); });

    etichetta(this, "N U M E R I    S I S T E M A", xs, 140, 200, Qt::AlignCenter);
    label5_ = new QLabel(this);
    label5_->setObjectName("Label5");
    label5_->setGeometry(xs, 158, 200, 30);
    label5_->setAlignment(Qt::AlignCenter);
    etichetta(this, "C O L O N N E   R I C A V A T E", xs, 196, 200, Qt::AlignCenter);
    label9_ = new QLabel(this);
    label9_->setObjectName("Label9");
    label9_->setGeometry(xs, 214, 200, 30);
    label9_->setAlignment(Qt::AlignCenter);
    QFont grande = plat::fontFinestre(16);
    grande.setBold(true);
    for (QLabel* l : {label5_, label9_}) {
        l->setFont(grande);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    radioRidu2_ = new QGroupBox("Riduzione", this);
    radioRidu2_->setObjectName("RadioRidu2");
    radioRidu2_->setGeometry(xs, 256, 200, 124);
    gruppoRidu_ = new QButtonGroup(this);
    // The button ids 0..3 are the values stored in model_.RadioRidu2.
    for (int k = 0; k < 4; ++k) {
        auto* r = new QRadioButton(spia::kRiduzioni[k], radioRidu2_);
        r->setGeometry(12, 22 + 24 * k, 170, 20);
        gruppoRidu_->addButton(r, k);
        ridu_[static_cast<std::size_t>(k)] = r;
    }
    connect(gruppoRidu_, &QButtonGroup::idClicked, this, [this](int k) {
        // Clicking the already selected reduction is ignored, so the columns are not rebuilt for
        // nothing.
        if (k != model_.RadioRidu2) RadioRidu2Click(k);
    });

    sistGrid_ = new QTableView(this);
    sistGrid_->setObjectName("SistGrid");
    sistGrid_->setGeometry(xs + 212, 140, 244, kAltezza - 148);
    sistGrid_->horizontalHeader()->hide();
    sistGrid_->verticalHeader()->hide();
    sistGrid_->verticalHeader()->setDefaultSectionSize(20);
    sistGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sistGrid_->setSelectionMode(QAbstractItemView::NoSelection);
    sistGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    colonne_ = new GrigliaColonne(model_);
    // The model is created without a parent and given the dialog as parent so that it is destroyed
    // with it.
    colonne_->setParent(this);
    sistGrid_->setModel(colonne_);

    // Never shown.
    panel29_ = new QFrame(this);
    panel29_->setObjectName("Panel29");
    panel29_->hide();
    radioDispo2_ = new QGroupBox("Disposizione", this);
    radioDispo2_->setObjectName("RadioDispo2");
    auto* cinquine = new QRadioButton("Cinquine", radioDispo2_);
    cinquine->setChecked(true);
    radioDispo2_->hide();
    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");
    button1_->hide();

    // The report is hosted by the model's own report object.
    frReport1.setHost(&model_.frReport1());
    plat::withoutDefaultButton(this);
    // Runs last, because it fills the widgets created above.
    FormCreate();
}

TForm12::~TForm12() = default;

void TForm12::leggi() {
    // The look-ahead box is copied into the model before any step that uses it.
    model_.Edit1 = us(edit1_->text());
}

void TForm12::mostraSpie() {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c)
            sceNum_->setCell(c, r, QString::number(spia::SpiaModel::SceNumNumero(c, r)),
                             model_.SceNumColour(c, r));
}

void TForm12::mostraRuote() {
    for (int w = 1; w <= arch::kRuote; ++w)
        ruote_[static_cast<std::size_t>(w)]->setStyleSheet(
            QString("color: %1; font-weight: bold").arg(w == model_.SpiaRuoAtt ? "red" : "green"));
}

void TForm12::mostraRiduzione() {
    // Blocking the group keeps a programmatic check from reaching idClicked and rebuilding the
    // columns. An index outside 0..3 leaves the buttons unchanged.
    const QSignalBlocker blocca(gruppoRidu_);
    if (model_.RadioRidu2 >= 0 && model_.RadioRidu2 <= 3)
        ridu_[static_cast<std::size_t>(model_.RadioRidu2)]->setChecked(true);
}

void TForm12::mostraRisultati() {
    gridNum_->load(model_.GridNum());
    // Widths and alignments are applied again after each load.
    gridNum_->setColWidth(0, 48);
    gridNum_->setColWidth(1, 48);
    gridNum_->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    gridNum_->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    gridSist_->load(model_.GridSist());
    for (int r = 0; r < 3; ++r) gridSist_->setRowHeight(r, kAltezzaRiga);
    label5_->setText(qs(model_.Label5));
    label9_->setText(qs(model_.Label9));
    // The view is reset before hiding and sizing its sections, so the settings apply to the new
    // rows and columns.
    colonne_->aggiorna();
    // The hidden column and row of the column grid.
    sistGrid_->setColumnHidden(0, true);
    sistGrid_->setRowHidden(0, true);
    sistGrid_->setColumnWidth(1, 40);
    for (int c = 2; c <= 6; ++c) sistGrid_->setColumnWidth(c, 36);
    sistGrid_->scrollToTop();
    mostraRiduzione();
}

void TForm12::FormCreate() {
    model_.FormCreate();
    // The boxes are silenced while their list is refilled and their indexes are set, so no change
    // handler runs halfway through the refresh.
    const QSignalBlocker b1(comboBox1_), b2(comboBox2_);
    estrazioni_.aggiorna();
    // The draw list must be refreshed first, because the shared model takes its size from it.
    voci_->aggiorna(static_cast<int>(estrazioni_.size()));
    comboBox1_->setCurrentIndex(model_.ComboBox1);
    comboBox2_->setCurrentIndex(model_.ComboBox2);
    mostraSpie();
    mostraRuote();
    mostraRisultati();
}

void TForm12::FormShow() {
    // Centres the dialog on its screen before filling it.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    leggi();
    FormCreate();
    plat::guarded([this] { model_.InizializzaNumSpia(); });
    mostraRisultati();
}

void TForm12::FormKeyPress(int key) {
    // 27 is the Escape code sent by keyPressEvent.
    if (key == 27) close();
}

void TForm12::SceNumSelectCell(int col, int row) {
    model_.SceNumSelectCell(col, row);
    mostraSpie();
    mostraRisultati();
}

void TForm12::Office97Button1Click() {
    // Clearing the spies repaints only the spy grid, not the results.
    model_.Office97Button1Click();
    mostraSpie();
}

void TForm12::btnRuota1Click(int w) {
    model_.btnRuota1Click(w);
    mostraRuote();
    mostraRisultati();
}

void TForm12::ComboBox1Change() {
    // The model receives the selected draw index directly from the box.
    model_.ComboBox1Change(comboBox1_->currentIndex());
    mostraRisultati();
}

void TForm12::ComboBox2Change() {
    model_.ComboBox2Change(comboBox2_->currentIndex());
    mostraRisultati();
}

void TForm12::UpDown9Click() {
    model_.UpDown9Click();
    mostraRisultati();
}

void TForm12::btnElaNumeriClick() {
    // Reads the look-ahead box first so that the typed value is used for the computation.
    leggi();
    plat::guarded([this] { model_.btnElaNumeriClick(); });
    mostraSpie();
    mostraRisultati();
}

void TForm12::RadioRidu2Click(int index) {
    plat::guarded([this, index] { model_.RadioRidu2Click(index); });
    mostraRisultati();
}

void TForm12::GridSistSelectCell(int col, int row) {
    plat::guarded([this, col, row] { model_.GridSistSelectCell(col, row); });
    mostraRisultati();
}

void TForm12::btnStaSchedClick() {
    plat::guarded([this] { model_.btnStaSchedClick(); });
}

void TForm12::btnStampaClick() {
    // Both the model and the report template must agree before the preview opens; either refusing
    // stops it silently.
    if (!model_.btnStampaClick()) return;
    if (!frReport1.loadFromFile(spia::kModello)) return;
    frReport1.showPreview(this);
}

void TForm12::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events, such as restoring from the minimised state, do not rerun FormShow,
    // so the current results are kept.
    if (!e->spontaneous()) plat::guarded([this] { FormShow(); });
}

void TForm12::keyPressEvent(QKeyEvent* e) {
    // Escape closes the dialog through FormKeyPress; all other keys go to the default dialog
    // handling.
    if (e->key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return;
    }
    QDialog::keyPressEvent(e);
}

/*
 * Binds the Qt controls of the systems dialog to a SistemiModel. Each handler forwards a user
 * action to the model and then repaints from the model's state: mostraRisultati repaints the
 * results, and mostra does a full reload of every control. The result grid does not copy cells; it
 * reads the model's Grid2 table through the nested GrigliaRisultati. The event filter keeps two
 * flags, tastoLista_ and premuto_, to tell keyboard moves from mouse clicks in the two grids, and
 * it sends Enter in the ninety number fields to the model. The constructor places every control at
 * fixed coordinates, wires the report host and ends with mostra.
 */
#include "sistemi_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

#include "hgrid.h"
#include "qt_dialogs.h"
#include "text.h"
#include "voci_model.h"

using plat::qs;
using plat::us;

namespace {

// The dialog cannot be resized, so every control below uses absolute pixel positions inside this
// 1000 by 600 area.
constexpr int kLarghezza = 1000;
constexpr int kAltezza = 600;
// Indexed by wheel number, so entry 0 is unused and wheels 1..11 map directly to their button
// captions.
const char* const kSigle[12] = {"",   "BA", "CA", "FI", "GE", "MI",
                                "NA", "PA", "RO", "TO", "VE", "NAZIONALE"};
// Widths of the result grid's columns: n., ten numbers, four results, the mark.
constexpr int kColonna0 = 40, kNumero = 28, kRisultato = 58, kSegno = 28;

// Formats the colour as six zero-padded lowercase hex digits: for example 0x00FFFF gives
// "#00ffff".
QString colore(uint32_t rgb) {
    return QString("#%1").arg(rgb, 6, 16, QChar('0'));
}

// Every label is 18 pixels high and is owned by its parent widget.
QLabel* etichetta(QWidget* parent, const QString& text, int x, int y, int w,
                  Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 18);
    l->setAlignment(a);
    return l;
}

}  // namespace

// A read-only table model that holds a reference to the model's Grid2 and asks it for each cell on
// demand, so large fillings cost nothing to show.
class TForm11::GrigliaRisultati : public QAbstractTableModel {
  public:
    explicit GrigliaRisultati(const sistemi::SistemiModel& m) : m_(m) {}
    // A full reset makes the view ask again for the row count and every cell; it is needed
    // whenever the filling or the row order may have changed.
    void aggiorna() {
        beginResetModel();
        endResetModel();
    }
    // Repaints only one row across all its columns, which is enough when only that row's mark or
    // colour changed.
    void aggiornaRiga(int row) {
        emit dataChanged(index(row, 0), index(row, sistemi::kColonneGrid2 - 1));
    }
    int rowCount(const QModelIndex& = {}) const override { return m_.Grid2().rowCount(); }
    int columnCount(const QModelIndex& = {}) const override { return sistemi::kColonneGrid2; }
    QVariant data(const QModelIndex& i, int role) const override {
        const int col = i.column(), row = i.row();
        // Also checks against the table's own column count, because columnCount reports the fixed
        // kColonneGrid2.
        if (row < 0 || row >= m_.Grid2().rowCount() || col < 0 || col >= m_.Grid2().cols) return {};
        const plat::Cell& c = m_.Grid2().at(col, row);
        switch (role) {
            case Qt::DisplayRole:
                return qs(c.text);
            case Qt::BackgroundRole:
                // The caption row and the numbering column are fixed grey; every other cell takes
                // the colour stored in the model.
                return row == 0 || col == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(QRgb(c.colour));
            case Qt::TextAlignmentRole:
                // Columns 11..14 hold the four frequency and delay results, so they are
                // right-aligned below the caption row; every other cell is centred.
                return int((col >= 11 && col <= 14 && row > 0 ? Qt::AlignRight : Qt::AlignHCenter) |
                           Qt::AlignVCenter);
            default:
                return {};
        }
    }

  private:
    const sistemi::SistemiModel& m_;
};

// The model and the list of draws are both built from the same archive, and the model also
// receives the archive's folder and the warning mode.
TForm11::TForm11(const arch::Archivio& archivio, QWidget* parent,
                 sistemi::SistemiModel::Avvisi avvisi)
    : QDialog(parent), model_(archivio, archivio.dir, avvisi), estrazioni_(archivio) {
    setObjectName("Form11");
    setWindowTitle("Sistemistica");
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setFixedSize(kLarghezza, kAltezza);

    etichetta(this, "Estraz. finale", 8, 8, 80);
    comboBox1_ = new QComboBox(this);
    comboBox1_->setObjectName("ComboBox1");
    // The box is editable, but NoInsert means typed text never becomes a new item.
    comboBox1_->setEditable(true);
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    // The box reads the draws from the archive.
    voci_ = new plat::VociModel([this](int i) { return estrazioni_[static_cast<std::size_t>(i)]; },
                                this);
    comboBox1_->setModel(voci_);
    comboBox1_->setGeometry(90, 6, 150, 22);
    // Choosing an item fires activated. Typing fires editTextChanged, which is handled only when
    // the text no longer matches the current item, so picking an item is not processed twice.
    connect(comboBox1_, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(comboBox1_, &QComboBox::editTextChanged, this, [this] {
        if (comboBox1_->currentIndex() < 0 ||
            comboBox1_->currentText() != comboBox1_->itemText(comboBox1_->currentIndex()))
            ComboBox1Change();
    });

    auto* panelRuo = new QFrame(this);
    panelRuo->setObjectName("PanelRuo");
    panelRuo->setFrameShape(QFrame::StyledPanel);
    panelRuo->setGeometry(250, 2, 542, 30);
    for (int w = 1; w <= arch::kRuote; ++w) {
        auto* b = new QToolButton(panelRuo);
        b->setObjectName(QString("btnRuota%1").arg(w));
        b->setText(kSigle[w]);
        // The buttons sit 42 pixels apart. The eleventh is wider: it starts at 4 + 10*42 = 424 and
        // is 112 wide, ending at 536 inside the 542-pixel panel.
        b->setGeometry(4 + (w - 1) * 42, 3, w == 11 ? 112 : 40, 24);
        connect(b, &QToolButton::clicked, this, [this, w] { btnRuota1Click(w); });
        ruote_[static_cast<std::size_t>(w)] = b;
    }

    grid1_ = new plat::HGrid(this);
    grid1_->setObjectName("Grid1");
    grid1_->setFixed(0, 1);
    grid1_->setGeometry(8, 36, 330, 150);
    // The chosen system shows by its colour; a selection's highlight would hide it.
    grid1_->setSelectionMode(QAbstractItemView::NoSelection);
    connect(grid1_, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { Grid1SelectCell(col, row); });
    // A key that moves the list's row chooses that system, as a click does.
    connect(grid1_, &plat::HGrid::currentCellChanged, this,
            [this](int row, int col, int previousRow, int) {
                // The move is acted on only when the event filter flagged a key press, when the
                // row is not the caption row 0, and when the row really changed. The flag is
                // cleared first, so one key chooses only once.
                if (!tastoLista_ || row < 1 || row == previousRow) return;
                tastoLista_ = false;
                Grid1SelectCell(col, row);
            });
    grid1_->installEventFilter(this);

    griRit_ = new plat::HGrid(this);
    griRit_->setObjectName("GriRit");
    griRit_->setFixed(0, 1);
    griRit_->setGeometry(346, 36, 100, 150);
    griFre_ = new plat::HGrid(this);
    griFre_->setObjectName("GriFre");
    griFre_->setFixed(0, 1);
    griFre_->setGeometry(452, 36, 100, 150);

    // All five buttons share one column at x = 566 and are stacked 30 pixels apart.
    auto bottone = [this](const char* nome, const char* testo, int y) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setGeometry(566, y, 226, 26);
        return b;
    };
    btnAnaFre_ = bottone("btnAnaFre", "Analisi per frequenza", 36);
    btnAnaRit_ = bottone("btnAnaRit", "Analisi per ritardo", 66);
    btnAnaPer_ = bottone("btnAnaPer", "Analisi personalizzata", 96);
    btnCarta_ = bottone("btnCarta", "Stampa su carta", 126);
    btnSchede_ = bottone("btnSchede", "Salva Sistema", 156);
    connect(btnAnaFre_, &QPushButton::clicked, this, [this] { btnAnaFreClick(); });
    connect(btnAnaRit_, &QPushButton::clicked, this, [this] { btnAnaRitClick(); });
    connect(btnAnaPer_, &QPushButton::clicked, this, [this] { btnAnaPerClick(); });
    connect(btnCarta_, &QPushButton::clicked, this, [this] { btnCartaClick(); });
    connect(btnSchede_, &QPushButton::clicked, this, [this] { btnSchedeClick(); });

    // The group headings above the result grid's captions.
    const int x0 = 8 + 1 + kColonna0;
    // The headings line up with the grid columns: x0 = 8 + 1 + 40 = 49. "Sistema" spans ten number
    // columns (280 pixels), "Frequenze" starts at 329 and "Ritardi" starts at 445.
    etichetta(this, "Sistema", x0, 192, 10 * kNumero, Qt::AlignCenter);
    etichetta(this, "Frequenze", x0 + 10 * kNumero, 192, 2 * kRisultato, Qt::AlignCenter);
    etichetta(this, "Ritardi", x0 + 10 * kNumero + 2 * kRisultato, 192, 2 * kRisultato,
              Qt::AlignCenter);
    grid2_ = new QTableView(this);
    grid2_->setObjectName("Grid2");
    grid2_->setGeometry(8, 210, 604, kAltezza - 218);
    grid2_->horizontalHeader()->hide();
    grid2_->verticalHeader()->hide();
    grid2_->verticalHeader()->setDefaultSectionSize(20);
    grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid2_->setSelectionMode(QAbstractItemView::NoSelection);
    // Parented to the dialog so that Qt deletes it with the window.
    griglia2_ = new GrigliaRisultati(model_);
    griglia2_->setParent(this);
    grid2_->setModel(griglia2_);
    grid2_->setColumnWidth(0, kColonna0);
    // These widths must match kNumero, kRisultato and kSegno, or the headings above will drift off
    // their columns.
    for (int c = 1; c <= 10; ++c) grid2_->setColumnWidth(c, kNumero);
    for (int c = 11; c <= 14; ++c) grid2_->setColumnWidth(c, kRisultato);
    grid2_->setColumnWidth(15, kSegno);
    // The keyboard moves the current cell: that selects its row too.
    connect(grid2_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i, const QModelIndex&) {
                // This reacts only to keyboard moves. During a mouse press premuto_ is set, and
                // the pressed handler below deals with the click instead.
                if (!premuto_ && i.isValid() && i.row() > 0) Grid2SelectCell(i.column(), i.row());
            });
    // Clears the flag that the viewport filter set for this press. A press on the caption row goes
    // to the caption handler; any other row selects that row.
    connect(grid2_, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        premuto_ = false;
        if (i.row() == 0)
            Grid2FixedCellClick(i.column());
        else
            Grid2SelectCell(i.column(), i.row());
    });
    // Mouse events arrive at the viewport, not at the view, so the filter is installed there.
    grid2_->viewport()->installEventFilter(this);

    panelNumeri_ = new QFrame(this);
    panelNumeri_->setObjectName("PanelNumeri");
    panelNumeri_->setFrameShape(QFrame::Box);
    panelNumeri_->setAutoFillBackground(true);
    // Beside the result grid, so a personal filling shows while the panel stays open.
    panelNumeri_->setGeometry(616, 210, 376, 290);
    etichetta(panelNumeri_, "Numeri da giocare", 8, 4, 200);
    // The ninety fields form a grid of 10 columns by 9 rows. Field i sits at column (i-1)%10 and
    // row (i-1)/10; for example field 11 is at x = 6, y = 50. Their names run n01..n90.
    for (int i = 1; i <= 90; ++i) {
        auto* e = new QLineEdit(panelNumeri_);
        e->setObjectName(QString("n%1").arg(i, 2, 10, QChar('0')));
        e->setGeometry(6 + ((i - 1) % 10) * 37, 26 + ((i - 1) / 10) * 24, 34, 22);
        e->setAlignment(Qt::AlignCenter);
        // The filter lets Enter in any field move the focus through the model.
        e->installEventFilter(this);
        numeri_[static_cast<std::size_t>(i)] = e;
    }
    auto* cancella = new QPushButton("Cancella", panelNumeri_);
    cancella->setObjectName("BitBtnCancella");
    cancella->setGeometry(6, 250, 110, 28);
    ok_ = new QPushButton("Ok", panelNumeri_);
    ok_->setObjectName("BitBtnOk");
    ok_->setGeometry(132, 250, 110, 28);
    auto* annulla = new QPushButton("Annulla", panelNumeri_);
    annulla->setObjectName("BitBtnAnnulla");
    annulla->setGeometry(258, 250, 110, 28);
    connect(cancella, &QPushButton::clicked, this, [this] { BitBtnCancellaClick(); });
    connect(ok_, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
    connect(annulla, &QPushButton::clicked, this, [this] { BitBtnAnnullaClick(); });

    // Both report variables are computed at print time by asking the model for them.
    stampa_.computed("Variabile0", [this] { return model_.frReport1GetValue("Variabile0"); });
    stampa_.computed("Variabile1", [this] { return model_.frReport1GetValue("Variabile1"); });
    plat::CellReportHost::Band& band = stampa_.band("Band2");
    // Field "ek" of the band reads table column k-1, and "ekb" reads column k-1+MaxNumeri. The
    // band's counter is tied to model_.Anax.
    band.rows(1).counter(&model_.Anax);
    for (int k = 1; k <= sistemi::MaxNumeri; ++k) {
        band.column("e" + std::to_string(k), k - 1);
        band.column("e" + std::to_string(k) + "b", k - 1 + sistemi::MaxNumeri);
    }
    frReport1.setHost(&stampa_);

    mostra();
}

TForm11::~TForm11() = default;

void TForm11::mostra() {
    // Blocks the box's signals, so reloading its items and setting its index does not run
    // ComboBox1Change.
    const QSignalBlocker blocca(comboBox1_);
    estrazioni_.aggiorna();
    // The item count must be refreshed before setCurrentIndex, or the model's index could fall
    // outside the list.
    voci_->aggiorna(static_cast<int>(estrazioni_.size()));
    comboBox1_->setCurrentIndex(model_.ComboBox1Index);
    grid1_->load(model_.Grid1());
    grid1_->setColWidth(0, 250);
    grid1_->setColWidth(1, 60);
    for (plat::HGrid* g : {griRit_, griFre_}) {
        g->load(g == griRit_ ? model_.GriRit() : model_.GriFre());
        g->setColWidth(0, 34);
        g->setColWidth(1, 40);
    }
    for (int i = 1; i <= 90; ++i)
        numeri_[static_cast<std::size_t>(i)]->setText(
            qs(model_.Numeri[static_cast<std::size_t>(i - 1)]));
    mostraRisultati();
}

void TForm11::mostraRisultati() {
    // The chosen wheel shows in red and every other wheel in green.
    for (int w = 1; w <= arch::kRuote; ++w)
        ruote_[static_cast<std::size_t>(w)]->setStyleSheet(
            QString("color: %1; font-weight: bold").arg(w == model_.sisRuo ? "red" : "green"));
    using A = sistemi::SistemiModel::Analisi;
    const std::pair<QPushButton*, A> analisi[] = {
        {btnAnaFre_, A::Frequenza}, {btnAnaRit_, A::Ritardo}, {btnAnaPer_, A::Personale}};
    for (const auto& [b, a] : analisi)
        b->setStyleSheet("background: " +
                         colore(model_.bottoneAttivo == a ? plat::clAqua : plat::clSilver));
    // Recolours only the first column of the list. It skips the caption row and stops at the
    // shorter of the two row counts.
    for (int r = 1; r < grid1_->rowCount() && r < model_.Grid1().rowCount(); ++r)
        grid1_->setCellColour(0, r, model_.Grid1().at(0, r).colour);
    griglia2_->aggiorna();
    for (int i = 1; i <= 90; ++i)
        numeri_[static_cast<std::size_t>(i)]->setText(
            qs(model_.Numeri[static_cast<std::size_t>(i - 1)]));
    // The panel's visibility follows the model. When it is shown it is raised so it stays above
    // neighbouring widgets.
    panelNumeri_->setVisible(model_.PanelNumeriVisible);
    if (model_.PanelNumeriVisible) panelNumeri_->raise();
}

// Values 1..90 put the focus on that field and kFuocoOk puts it on Ok. Any other value leaves the
// focus where it is.
void TForm11::mostraFuoco() {
    if (model_.Fuoco >= 1 && model_.Fuoco <= 90)
        numeri_[static_cast<std::size_t>(model_.Fuoco)]->setFocus();
    else if (model_.Fuoco == sistemi::SistemiModel::kFuocoOk)
        ok_->setFocus();
}

// Copies field i into Numeri[i-1]. It must run before the model reads the numbers in
// BitBtnOkClick.
void TForm11::leggiCampi() {
    for (int i = 1; i <= 90; ++i)
        model_.Numeri[static_cast<std::size_t>(i - 1)] =
            us(numeri_[static_cast<std::size_t>(i)]->text());
}

void TForm11::FormCreate() {
    model_.FormCreate();
    mostra();
}

void TForm11::FormShow() {
    // Centres the window on its screen before the model is initialised and the controls are
    // filled.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    FormCreate();
}

void TForm11::FormKeyPress(int key) {
    // 27 is the Escape character, so only Escape closes the window; every other key is ignored.
    if (key == 27) close();
}

void TForm11::Grid1SelectCell(int, int row) {
    model_.Grid1SelectCell(row);
    mostraRisultati();
}

void TForm11::btnRuota1Click(int w) {
    model_.btnRuota1Click(w);
    mostraRisultati();
}

void TForm11::ComboBox1Change() {
    const int i = comboBox1_->currentIndex();
    // The index is passed only when the text is exactly that item's text. Text typed by hand that
    // matches no item passes -1.
    const bool scelta = i >= 0 && comboBox1_->currentText() == comboBox1_->itemText(i);
    model_.ComboBox1Change(scelta ? i : -1);
    mostraRisultati();
}

void TForm11::btnAnaFreClick() {
    model_.btnAnaFreClick();
    // The analysis recomputes both side grids, so they are reloaded before the results are
    // repainted.
    griFre_->load(model_.GriFre());
    griRit_->load(model_.GriRit());
    mostraRisultati();
}

void TForm11::btnAnaRitClick() {
    model_.btnAnaRitClick();
    griFre_->load(model_.GriFre());
    griRit_->load(model_.GriRit());
    mostraRisultati();
}

void TForm11::btnAnaPerClick() {
    model_.btnAnaPerClick();
    mostraRisultati();
    // Focus is set after the panel has been made visible, because focus cannot go to a hidden
    // field.
    mostraFuoco();
}

void TForm11::BitBtnCancellaClick() {
    model_.BitBtnCancellaClick();
    mostraRisultati();
}

void TForm11::BitBtnAnnullaClick() {
    model_.BitBtnAnnullaClick();
    mostraRisultati();
}

void TForm11::BitBtnOkClick() {
    // The fields are read first so that the model checks what is currently typed, and then the
    // cleaned values are shown back.
    leggiCampi();
    model_.BitBtnOkClick();
    mostraRisultati();
    mostraFuoco();
}

void TForm11::Grid2SelectCell(int, int row) {
    model_.Grid2SelectCell(row);
    // Only the clicked row is repainted, and only when it is a data row.
    if (row >= 1 && row < model_.Grid2().rowCount()) griglia2_->aggiornaRiga(row);
}

void TForm11::Grid2FixedCellClick(int col) {
    model_.Grid2FixedCellClick(col);
    // Only a click on result columns 11..14 resets the whole view; other caption clicks leave the
    // shown cells unchanged.
    if (col >= 11 && col <= 14) griglia2_->aggiorna();
}

void TForm11::btnCartaClick() {
    // If the template cannot be loaded nothing is printed. Otherwise the band's table is refreshed
    // from the model before every preview.
    if (!frReport1.loadFromFile("StaSis1.frf")) return;
    stampa_.band("Band2").table(model_.tabellaStampa());
    frReport1.showPreview(this);
}

void TForm11::btnSchedeClick() {
    model_.btnSchedeClick();
}

void TForm11::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show requested by the program runs FormShow, inside plat::guarded; a show caused by
    // the window system, such as restoring a minimised window, does not.
    if (!e->spontaneous()) plat::guarded([this] { FormShow(); });
}

void TForm11::keyPressEvent(QKeyEvent* e) {
    // Escape is routed through FormKeyPress so that it closes the window.
    if (e->key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TForm11::eventFilter(QObject* watched, QEvent* e) {
    // Press and release in the list toggle tastoLista_, and losing focus clears it, so only
    // key-driven row changes choose a system.
    if (watched == grid1_) {
        if (e->type() == QEvent::KeyPress)
            tastoLista_ = true;
        else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut)
            tastoLista_ = false;
        return QDialog::eventFilter(watched, e);
    }
    // A press or double click in the result grid sets premuto_ and a release clears it; the press
    // itself is handled by the pressed signal.
    if (watched == grid2_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            premuto_ = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            premuto_ = false;
        return QDialog::eventFilter(watched, e);
    }
    if (e->type() == QEvent::KeyPress) {
        // Finds which number field received the key by scanning all ninety. Every key is reported
        // to the model, but only Enter is consumed, after the focus has moved.
        for (int i = 1; i <= 90; ++i) {
            if (watched != numeri_[static_cast<std::size_t>(i)]) continue;
            auto* k = static_cast<QKeyEvent*>(e);
            const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            model_.n01KeyPress(i, invio);
            if (invio) {
                mostraFuoco();
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

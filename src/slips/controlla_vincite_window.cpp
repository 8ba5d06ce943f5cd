/*
 * Shows the "Controlla Vincite" dialog over a ControllaVincite model that holds all its state:
 * each click or button calls the model's matching handler, then mostra() reloads both grids from
 * it. Heading clicks arrive through an event filter on the combination grid's viewport, and a
 * delegate styles that grid's texts by asking the model. Execute() builds a fresh model from the
 * given grid, so nothing drawn in an earlier run carries over.
 */
#include "controlla_vincite_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "cell_model.h"
#include "hgrid.h"
#include "libreria.h"

using namespace schede;

namespace {

constexpr int kLatoCella = 30;
constexpr int kAltezzaCella = 22;

// The combination grid's texts: a drawn number in bold when its cell is selected or current,
// a count of "Punti" other than 0 in red and bold.
class DelegatoSistema : public QStyledItemDelegate {
  public:
    // Holds a reference to the dialog's unique_ptr rather than to a model, so it always reads the
    // model prepara() last installed; it is created before any model exists, hence the null check
    // below.
    DelegatoSistema(const std::unique_ptr<ControllaVincite>& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!model_) return;
        int col = index.column(), row = index.row();
        if (model_->puntiInEvidenza(col, row)) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::Text, Qt::red);
            // Highlighted text is set red too, so a selected count stays red.
            option->palette.setColor(QPalette::HighlightedText, Qt::red);
            return;
        }
        bool chosen = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Only numbers in columns 1 to 10 of a combination row are tested; column 0 and "Punti"
        // keep the regular font.
        if (chosen && row >= 1 && col >= 1 && col < kColonnaPunti &&
            model_->estratto(index.data(plat::CellModel::RawTextRole).toString().toStdString()))
            option->font.setBold(true);
    }

  private:
    const std::unique_ptr<ControllaVincite>& model_;
};

}  // namespace

TfrmCtrlVinci::TfrmCtrlVinci(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrmCtrlVinci");
    setWindowTitle(QStringLiteral("Controlla Vincite"));
    setFixedSize(740, 420);

    pnlSistema = new QLabel(QStringLiteral("Sistema"), this);
    pnlSistema->setGeometry(8, 8, 398, 20);
    pnlSistema->setAlignment(Qt::AlignCenter);
    pnlSistema->setFrameShape(QFrame::Panel);
    pnlSistema->setFrameShadow(QFrame::Raised);
    sgr_Sistema = new plat::HGrid(this);
    sgr_Sistema->setGeometry(8, 30, 398, 380);
    sgr_Sistema->setFixed(1, 1);
    sgr_Sistema->setItemDelegate(new DelegatoSistema(model_, sgr_Sistema));
    // Releases over the cells reach eventFilter(), which is how a click on the heading row sorts.
    sgr_Sistema->viewport()->installEventFilter(this);

    lblEstrazione = new QLabel(QStringLiteral("Inserire l'estrazione"), this);
    lblEstrazione->setGeometry(420, 8, 302, 20);
    lblEstrazione->setAlignment(Qt::AlignCenter);
    lblEstrazione->setStyleSheet(QStringLiteral("color: red"));
    QFont f = lblEstrazione->font();
    f.setBold(true);
    lblEstrazione->setFont(f);
    sgr_Num = new plat::HGrid(this);
    sgr_Num->setGeometry(420, 30, 10 * kLatoCella + 2, 9 * kAltezzaCella + 2);
    sgr_Num->setSelectionMode(QAbstractItemView::NoSelection);
    sgr_Num->setFocusPolicy(Qt::NoFocus);
    sgr_Num->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgr_Num->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgr_Num->setRowHeights(kAltezzaCella, kAltezzaCella);
    connect(sgr_Num, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { sgr_NumClick(row, col); });

    btnVerificaVincite = new QPushButton(QStringLiteral("Verifica Vincite"), this);
    btnVerificaVincite->setGeometry(420, 260, 120, 30);
    btnCancella = new QPushButton(QStringLiteral("Cancella"), this);
    btnCancella->setGeometry(546, 260, 84, 30);
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setGeometry(636, 260, 84, 30);
    // With auto-default off no button becomes the default one, so Enter presses none of them.
    for (QPushButton* b : {btnVerificaVincite, btnCancella, btnChiudi}) b->setAutoDefault(false);
    connect(btnVerificaVincite, &QPushButton::clicked, this, [this] { btnVerificaVinciteClick(); });
    connect(btnCancella, &QPushButton::clicked, this, [this] { btnCancellaClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    // An empty grid gives a model with just the heading row, so mostra() has a table to load
    // before Execute() supplies a page.
    prepara({});
}

TfrmCtrlVinci::~TfrmCtrlVinci() = default;

void TfrmCtrlVinci::prepara(const plat::CellTable& sistema) {
    model_ = std::make_unique<ControllaVincite>(sistema);
    mostra();
}

int TfrmCtrlVinci::Execute(const plat::CellTable& sistema) {
    prepara(sistema);
    return exec();
}

void TfrmCtrlVinci::mostra() {
    // The current cell is read before load() and put back after it while its row is still a
    // combination row, so the user's place survives every reload.
    int row = sgr_Sistema->currentRow(), col = sgr_Sistema->currentColumn();
    sgr_Sistema->load(model_->sgr_Sistema);
    for (int c = 0; c <= kColonnaPunti; ++c) {
        sgr_Sistema->setColumnWidth(c, c == 0 ? 40 : c == kColonnaPunti ? 44 : 29);
        sgr_Sistema->setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    }
    if (row >= 1 && row < sgr_Sistema->rowCount()) sgr_Sistema->setCurrentCell(row, col);
    sgr_Num->load(model_->griglia());
    for (int c = 0; c < 10; ++c) {
        sgr_Num->setColumnWidth(c, kLatoCella);
        sgr_Num->setColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 0; r < 9; ++r) sgr_Num->setRowHeight(r, kAltezzaCella);
}

void TfrmCtrlVinci::sgr_NumClick(int row, int col) {
    if (row < 0 || row >= 9 || col < 0 || col >= 10) return;
    // Row 2, column 3 becomes number 24, the inverse of the placement in griglia().
    model_->sgr_NumClick(row * 10 + col + 1);
    mostra();
}

void TfrmCtrlVinci::btnVerificaVinciteClick() {
    model_->btnVerificaVinciteClick();
    mostra();
}

void TfrmCtrlVinci::btnCancellaClick() {
    model_->btnCancellaClick();
    mostra();
}

void TfrmCtrlVinci::sgr_SistemaMouseUp(int row, int col) {
    // Only a release on the heading row sorts; releases in other rows are left to the grid.
    if (row != 0) return;
    model_->sgr_SistemaMouseUp(col);
    mostra();
}

bool TfrmCtrlVinci::eventFilter(QObject* obj, QEvent* e) {
    if (obj == sgr_Sistema->viewport() && e->type() == QEvent::MouseButtonRelease) {
        QModelIndex i = sgr_Sistema->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid()) sgr_SistemaMouseUp(i.row(), i.column());
    }
    // The event is passed on rather than consumed, so the grid still handles the release itself.
    return QDialog::eventFilter(obj, e);
}

/*
 * TfrmModNum builds its label, its 10 × 9 number grid and its four buttons in code. It forwards
 * each grid or button click to a schede::ModificaNumeri model and then repaints everything from
 * that model in mostra. prepara replaces the model with a new one and always reuses the seed taken
 * when the dialog was built. Execute calls prepara, runs the timer only while exec is open, and
 * copies tslNumMod into the caller's list only on Accepted. The timer's ticks move the model's
 * draw sequence forward, so "Casuali" gives different numbers depending on how long the dialog
 * stayed open.
 */
#include "modifica_numeri_window.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "hgrid.h"

namespace {

constexpr int kLatoCella = 30;
constexpr int kAltezzaCella = 24;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

TfrmModNum::TfrmModNum(QWidget* parent)
    : QDialog(parent), seme_(static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch())) {
    setObjectName("TfrmModNum");
    setWindowTitle(QStringLiteral("Modifica Numeri"));
    setFixedSize(362, 326);
    lbd_Info = new QLabel(this);
    lbd_Info->setGeometry(12, 8, 338, 20);
    sgr_Num = new plat::HGrid(this);
    // The grid is exactly ten cells wide and nine cells high plus 2 pixels, so with the scroll
    // bars off every number is visible.
    sgr_Num->setGeometry(30, 32, 10 * kLatoCella + 2, 9 * kAltezzaCella + 2);
    sgr_Num->setSelectionMode(QAbstractItemView::NoSelection);
    sgr_Num->setFocusPolicy(Qt::NoFocus);
    sgr_Num->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgr_Num->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgr_Num->setRowHeights(kAltezzaCella, kAltezzaCella);
    connect(sgr_Num, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { sgr_NumClick(row, col); });
    lbd_Selezionati = new QLabel(this);
    lbd_Selezionati->setGeometry(12, 256, 338, 20);

    // The buttons are created left to right, 86 pixels apart, and each pointer is stored in its
    // member through the table.
    const struct {
        const char* text;
        QPushButton** button;
    } bottoni[] = {{"Sostituisci", &btnSostituisci},
                   {"Annulla", &btnAnnulla},
                   {"Cancella", &btnCancella},
                   {"Casuali", &btnCasuali}};
    int x = 12;
    for (const auto& b : bottoni) {
        *b.button = new QPushButton(QString::fromUtf8(b.text), this);
        (*b.button)->setGeometry(x, 286, 80, 28);
        (*b.button)->setAutoDefault(false);
        x += 86;
    }
    // Sostituisci closes with Accepted, the only result on which Execute copies the list out.
    connect(btnSostituisci, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCancella, &QPushButton::clicked, this, [this] { btnCancellaClick(); });
    connect(btnCasuali, &QPushButton::clicked, this, [this] { btnCasualiClick(); });

    // While the dialog is open one number is drawn and thrown away each second, so that the
    // numbers "Casuali" gives depend on how long the user took.
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] {
        // The check skips a tick if there is ever no model.
        if (model_) model_->TimerTick();
    });
    // Builds an empty model and fills the widgets, so model_ is set before any handler or mostra
    // can run.
    prepara(0, 0, {});
}

TfrmModNum::~TfrmModNum() = default;

void TfrmModNum::prepara(int MaxNum, int NSchede, const std::vector<std::string>& tslNumSost) {
    model_ = std::make_unique<schede::ModificaNumeri>(MaxNum, NSchede, tslNumSost, seme_);
    mostra();
}

int TfrmModNum::Execute(int MaxNum, int NSchede, std::vector<std::string>& tslNum,
                        const std::vector<std::string>& tslNumSost) {
    prepara(MaxNum, NSchede, tslNumSost);
    // Ticks reach the model only between start and stop, that is, only while the dialog is modal.
    timer->start();
    int result = exec();
    timer->stop();
    if (result == QDialog::Accepted) tslNum = model_->tslNumMod;
    return result;
}

void TfrmModNum::mostra() {
    // Reloads the whole grid from the model each time, then sets the column widths, centring and
    // row heights again after the load.
    sgr_Num->load(model_->griglia());
    for (int c = 0; c < 10; ++c) {
        sgr_Num->setColumnWidth(c, kLatoCella);
        sgr_Num->setColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 0; r < 9; ++r) sgr_Num->setRowHeight(r, kAltezzaCella);
    lbd_Info->setText(qs(model_->lbd_Info()));
    lbd_Selezionati->setText(qs(model_->lbd_Selezionati()));
    btnSostituisci->setEnabled(model_->sostituisciAbilitato());
}

void TfrmModNum::sgr_NumClick(int row, int col) {
    // Ignores cells outside 9 rows by 10 columns; otherwise row 2, column 3 becomes number 2 × 10
    // + 3 + 1 = 24.
    if (row < 0 || row >= 9 || col < 0 || col >= 10) return;
    model_->sgr_NumClick(row * 10 + col + 1);
    mostra();
}

void TfrmModNum::btnCancellaClick() {
    model_->btnCancellaClick();
    mostra();
}

void TfrmModNum::btnCasualiClick() {
    model_->btnCasualiClick();
    mostra();
}

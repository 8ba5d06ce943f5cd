/*
 * Builds the fixed-size distances dialog and keeps it in step with a DistanzeModel, which holds
 * all the state. The constructor lays out a header panel with the draw number, the draw date, four
 * navigation buttons and 55 number boxes; below it are the 15×3 distance grid, the calculate and
 * print buttons, and the result grid. Every handler forwards to the model and then calls mostra(),
 * which rewrites every control from the model. Key presses on the focused child go through
 * eventFilter to FormKeyDown. A non-spontaneous show runs FormShow, which centres the window, runs
 * the model's show step, refreshes and focuses the calculate button.
 */
#include "distanze_window.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "caselle.h"
#include "hgrid.h"
#include "qt_dialogs.h"

using plat::casella;
using plat::etichetta;
using plat::qs;

namespace {

// The window size; setFixedSize uses it, and the two panels and the result grid are placed against
// it.
constexpr int kLarghezza = 624;
constexpr int kAltezza = 467;
constexpr int kCasella = 26;

}  // namespace

TForm4::TForm4(const arch::Archivio& archivio, QWidget* parent)
    : QDialog(parent), model_(archivio) {
    setObjectName("Form4");
    setWindowTitle(distanze::kTitolo);
    // Adds the minimise button and removes maximise and context help; together with setFixedSize
    // the window cannot be resized.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont f = font();
    f.setFamily("Liberation Sans");
    f.setPointSize(8);
    setFont(f);
    setFixedSize(kLarghezza, kAltezza);

    auto* testata = new QFrame(this);
    testata->setObjectName("Panel1");
    testata->setFrameShape(QFrame::StyledPanel);
    testata->setGeometry(0, 0, kLarghezza, 172);
    etichetta(testata, "Concorso n.", 8, 6, 62);
    ci0a_ = casella(testata, 70, 6, 40, "ci0a");
    etichetta(testata, "del", 118, 6, 20);
    ci0b_ = casella(testata, 140, 6, 80, "ci0b");
    const QStyle::StandardPixmap icone[4] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    const char* const nomi[4] = {"btnCiFirst", "btnCiPrev", "btnCiNext", "btnCiLast"};
    const char* const suggerimenti[4] = {"Prima estrazione", "Estrazione precedente",
                                         "Estrazione seguente", "Ultima estrazione"};
    // Buttons sit at x = 236, 264, 292, 320: each is 26 px wide with a 2 px gap.
    for (int k = 0; k < 4; ++k) {
        nav_[k] = new QToolButton(testata);
        nav_[k]->setObjectName(nomi[k]);
        nav_[k]->setIcon(style()->standardIcon(icone[k]));
        nav_[k]->setToolTip(suggerimenti[k]);
        nav_[k]->setGeometry(236 + k * 28, 4, 26, 24);
    }
    // Only Previous and Next repeat while held, with the first repeat after 1000 ms. First and
    // Last fire once per click.
    for (QToolButton* b : {nav_[1], nav_[2]}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(1000);
    }
    connect(nav_[0], &QToolButton::clicked, this, [this] { btnCiFirstClick(); });
    connect(nav_[1], &QToolButton::clicked, this, [this] { btnCiPrevClick(); });
    connect(nav_[2], &QToolButton::clicked, this, [this] { btnCiNextClick(); });
    connect(nav_[3], &QToolButton::clicked, this, [this] { btnCiLastClick(); });

    // Six wheels on the left, five on the right.
    for (int w = 1; w <= arch::kRuote; ++w) {
        // Example: wheel 7 gives blocco 1 and riga 0, so x0 = 308 and y = 34. Wheel 11 gives riga
        // 4, so y = 122. Each row's boxes start 72 px after its label and are spaced kCasella + 2
        // = 28 px apart.
        const int blocco = (w - 1) / 6, riga = (w - 1) % 6;
        const int x0 = 8 + blocco * 300, y = 34 + riga * 22;
        etichetta(testata, plat::kEtichetteRuote[w - 1], x0, y, 72);
        for (int p = 1; p <= 5; ++p) {
            // Wheel 11, position 5 gives n = 55, so ci_[0] is never set and stays null.
            const int n = 5 * (w - 1) + p;
            ci_[n] = casella(testata, x0 + 72 + (p - 1) * (kCasella + 2), y, kCasella,
                             QString("ci%1").arg(n));
        }
    }

    numGri_ = new plat::HGrid(this);
    numGri_->setObjectName("NumGri");
    numGri_->setSize(15, 3);
    numGri_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numGri_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 15 columns of 26 px and 3 rows of 20 px. The geometry adds 4 px for the frame, so with both
    // scroll bars off all 45 cells are visible.
    for (int c = 0; c < 15; ++c) numGri_->setColWidth(c, 26);
    for (int r = 0; r < 3; ++r) numGri_->setRowHeight(r, 20);
    numGri_->setGeometry(8, 178, 15 * 26 + 4, 3 * 20 + 4);
    // The signal gives (row, col) but the handler takes (col, row), so the lambda swaps them.
    connect(numGri_, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { NumGriSelectCell(col, row); });

    button1_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                               "Calcola previsione", this);
    button1_->setObjectName("button1");
    button1_->setGeometry(428, 180, 184, 26);
    btnStampa_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                 "Stampa su carta", this);
    btnStampa_->setObjectName("btnStampa");
    btnStampa_->setGeometry(428, 212, 184, 26);
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnStampa_, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    // Points the window's report at the one the model owns; btnStampaClick later loads the
    // template into it.
    frReport1.setHost(&model_.frReport1());

    grid0_ = new plat::HGrid(this);
    grid0_->setObjectName("Grid0");
    grid0_->setFixed(0, 1);
    // The result grid fills from y = 248 to the bottom edge, a height of 467 − 248 = 219 px.
    grid0_->setGeometry(0, 248, kLarghezza, kAltezza - 248);
    grid0_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid0_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Only children that exist at this point get the filter. Arrow keys therefore reach
    // FormKeyDown even while a line edit has focus, but widgets added later are not watched.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // Fills the controls from the model's initial state; the model's show step only runs later, in
    // FormShow.
    mostra();
}

TForm4::~TForm4() = default;

void TForm4::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimised. Only programmatic shows re-centre the window and rerun the model's show
    // step.
    if (!e->spontaneous()) FormShow();
}

bool TForm4::eventFilter(QObject* watched, QEvent* e) {
    // A key reaches the focused control first; the copies passed up to its parents are skipped.
    if (e->type() == QEvent::KeyPress && watched == focusWidget()) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Escape does not reach the model. The event is passed on in every case, so the control
        // still receives the key.
        if (k->key() != Qt::Key_Escape) FormKeyDown(k->key());
    }
    return QDialog::eventFilter(watched, e);
}

void TForm4::mostra() {
    // With no draw selected (CiEst below 1), the number and date boxes are blanked instead of
    // being filled.
    const bool esiste = model_.CiEst >= 1;
    ci0a_->setText(esiste ? qs(model_.conc()) : QString());
    ci0b_->setText(esiste ? qs(model_.data()) : QString());
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= arch::kPos; ++p)
            ci_[5 * (w - 1) + p]->setText(esiste ? qs(model_.numero(w, p)) : QString());
    // The distance texts come from the static distanzaCella; only the colours depend on the
    // model's choices.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 15; ++c)
            numGri_->setCell(c, r, QString::number(distanze::DistanzeModel::distanzaCella(c, r)),
                             model_.coloreCella(c, r));
    const plat::CellTable& g = model_.Grid0();
    // Clears the old spans first so that spans from a previous result do not survive the reload.
    grid0_->clearSpans();
    grid0_->load(g);
    for (int k = 0; k < distanze::kScelte; ++k) {
        // Choice k's heading spans columns 4k..4k+3. For k = 1 that is columns 4–7, with widths
        // 24, 36, 24, 36 (even columns 24 px, odd ones 36 px).
        grid0_->setSpan(0, 4 * k, 1, 4);
        for (int c = 4 * k; c < 4 * k + 4; ++c) grid0_->setColWidth(c, c % 2 ? 36 : 24);
    }
    for (int r = 0; r < grid0_->rowCount(); ++r) grid0_->setRowHeight(r, 18);
}

void TForm4::FormShow() {
    // When screen() is null, the window keeps its current position.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    model_.FormShow();
    mostra();
    button1_->setFocus();
}

void TForm4::CicloUpdate(int Ind) {
    model_.CicloUpdate(Ind);
    mostra();
}

void TForm4::btnCiFirstClick() {
    model_.btnCiFirstClick();
    mostra();
}

void TForm4::btnCiPrevClick() {
    model_.btnCiPrevClick();
    mostra();
}

void TForm4::btnCiNextClick() {
    model_.btnCiNextClick();
    mostra();
}

void TForm4::btnCiLastClick() {
    model_.btnCiLastClick();
    mostra();
}

void TForm4::NumGriSelectCell(int col, int row) {
    model_.NumGriSelectCell(col, row);
    // Only the clicked cell is recoloured, with no full refresh. Clearing the selection keeps the
    // highlight from covering the new colour.
    numGri_->setCellColour(col, row, model_.coloreCella(col, row));
    numGri_->clearSelection();
}

void TForm4::Button1Click() {
    model_.Button1Click();
    mostra();
}

void TForm4::btnStampaClick() {
    // A missing or broken template has shown its error box; nothing else changes.
    if (model_.btnStampaClick() && frReport1.loadFromFile(distanze::kModello))
        frReport1.showPreview(this);
}

void TForm4::FormKeyDown(int key) {
    using Tasto = distanze::DistanzeModel::Tasto;
    // Unmapped keys still go to the model as Altro, and mostra() runs for every key.
    Tasto t = Tasto::Altro;
    switch (key) {
        case Qt::Key_Left:
            t = Tasto::Sinistra;
            break;
        case Qt::Key_Right:
            t = Tasto::Destra;
            break;
        case Qt::Key_Home:
            t = Tasto::Inizio;
            break;
        case Qt::Key_End:
            t = Tasto::Fine;
            break;
        default:
            break;
    }
    model_.FormKeyDown(t);
    mostra();
}

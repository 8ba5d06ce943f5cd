/*
 * A fixed-size dialog for one of the four schemi rules, backed by a model that holds all option
 * values and results. The constructor lays out every widget by absolute geometry, then FormCreate
 * copies the model's values into them and mostra draws the number grid and both result grids. Each
 * action handler first copies the widgets back into the model with leggi, runs the model's action,
 * and redraws with mostra, so widget state and model state meet only at those two points. Option
 * groups not used by the rule are hidden rather than left out.
 */
#include "schemi_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include "hgrid.h"
#include "qt_dialogs.h"
#include "updown_control.h"
#include "voci_model.h"

using plat::qs;
using schemi::Regola;

namespace {

// Both result grids span the full dialog width, and grid1 fills the height left below y 232, so
// 520 - 232 = 288 pixels.
constexpr int kLarghezza = 720;
constexpr int kAltezza = 520;

// Labels are one fixed 16-pixel line; longer text is clipped to the given width.
QLabel* etichetta(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 16);
    return l;
}

QCheckBox* casella(QWidget* parent, const QString& text, const QString& name, int x, int y) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, 60, 18);
    return c;
}

// Every button is 146 by 24 with an icon from the current style, matching the 146-wide option
// groups above them.
QPushButton* bottone(QWidget* parent, const QString& text, const QString& name, int x, int y,
                     QStyle::StandardPixmap icona) {
    auto* b = new QPushButton(parent->style()->standardIcon(icona), text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 146, 24);
    return b;
}

}  // namespace

SchemiWindow::SchemiWindow(Regola r, const arch::Archivio& archivio, schemi::Schemi& engine,
                           QWidget* parent)
    : QDialog(parent), model_(r, archivio, engine) {
    // One object name per rule, picked by the rule's underlying value, so the table must keep one
    // entry for each of the four rules in that order.
    static const char* const nomi[] = {"Form7", "Form8", "Form9", "Form10"};
    setObjectName(nomi[static_cast<int>(r)]);
    setWindowTitle(qs(std::string(schemi::caption(r))));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont f = font();
    f.setFamily("Liberation Sans");
    f.setPointSize(8);
    setFont(f);
    const bool cinquine = r == Regola::Cinquine18;

    numGri_ = new plat::HGrid(this);
    numGri_->setObjectName("NumGri");
    numGri_->setSize(model_.NumGriCols(), model_.NumGriRows());
    numGri_->setFixed(0, 0);
    // Narrower cells for Cinquine18; the grid is then sized to its cells plus 4 pixels, so with
    // scroll bars off every cell stays visible.
    const int lato = cinquine ? 22 : 26;
    for (int c = 0; c < model_.NumGriCols(); ++c) numGri_->setColWidth(c, lato);
    for (int row = 0; row < model_.NumGriRows(); ++row) numGri_->setRowHeight(row, 20);
    numGri_->setGeometry(8, 8, model_.NumGriCols() * lato + 4, model_.NumGriRows() * 20 + 4);
    numGri_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    numGri_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid signal gives row first, while NumGriSelectCell takes column first.
    connect(numGri_, &plat::HGrid::cellPressed, this,
            [this](int row, int col) { NumGriSelectCell(col, row); });

    etichetta(this, "Estraz. iniziale", 8, 76, 190);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("ComboBox1");
    combo1_->setGeometry(8, 92, 190, 22);
    etichetta(this, "Estraz. finale", 206, 76, 190);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName("ComboBox2");
    combo2_->setGeometry(206, 92, 190, 22);
    // Both boxes read the draws from the archive through one list.
    voci_ = new plat::VociModel([this](int i) { return model_.Items[static_cast<std::size_t>(i)]; },
                                this);
    combo1_->setModel(voci_);
    combo2_->setModel(voci_);
    etichetta(this, r == Regola::AmbataTerno ? "Ciclo estrazioni" : "Estrazioni da esaminare", 8,
              122, 150);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(160, 118, 40, 22);
    upDown9_ = new UpDown(edit1_, 1, 30, 7, this);
    upDown9_->setObjectName("UpDown9");
    upDown9_->setGeometry(200, 118, 16, 22);

    groupPosizioni_ = new QGroupBox("Posizioni estratti", this);
    groupPosizioni_->setObjectName("GroupPosizioni");
    groupPosizioni_->setGeometry(410, 4, 150, 70);
    // Positions 1 to 3 sit on the top line at x 8, 54, 100, and 4 and 5 below at x 8 and 54,
    // leaving x 100 on the lower line for "Tutti".
    for (int p = 1; p <= 5; ++p)
        check_[p] = casella(groupPosizioni_, QString("%1°").arg(p), QString("Check%1").arg(p),
                            8 + (p - 1) % 3 * 46, p <= 3 ? 18 : 44);
    checkAll_ = casella(groupPosizioni_, "Tutti", "CheckAll", 100, 44);
    connect(checkAll_, &QCheckBox::clicked, this, [this] { CheckAllClick(); });

    groupRuote_ = new QGroupBox("Ruote consecutive", this);
    groupRuote_->setObjectName("GroupRuote");
    groupRuote_->setGeometry(410, 78, 150, 40);
    ruoteSi_ = new QRadioButton("Si", groupRuote_);
    ruoteSi_->setGeometry(10, 18, 50, 18);
    ruoteNo_ = new QRadioButton("No", groupRuote_);
    ruoteNo_->setGeometry(70, 18, 50, 18);

    groupEsito_ = new QGroupBox("Verifica esito", this);
    groupEsito_->setObjectName("GroupEsito");
    groupEsito_->setGeometry(566, 4, 146, 70);
    checkAmbata_ = casella(groupEsito_, "Ambata", "CheckAmbata", 8, 18);
    checkAmbo_ = casella(groupEsito_, "Ambo", "CheckAmbo", 74, 18);
    checkTerno_ = casella(groupEsito_, "Terno", "CheckTerno", 8, 44);

    groupRipe_ = new QGroupBox("Estratti ripetuti", this);
    groupRipe_->setObjectName("GroupRipe");
    groupRipe_->setGeometry(566, 78, 146, 40);
    ripeSi_ = new QRadioButton("Si", groupRipe_);
    ripeSi_->setGeometry(10, 18, 50, 18);
    ripeNo_ = new QRadioButton("No", groupRipe_);
    ripeNo_->setGeometry(70, 18, 50, 18);

    // Shares the exact rectangle of "Verifica esito"; the visibility rules below never show both,
    // since one needs Cinquine18 and the other a Differenze rule.
    groupRice_ = new QGroupBox("Estratti da ricercare", this);
    groupRice_->setObjectName("GroupRice");
    groupRice_->setGeometry(566, 4, 146, 70);
    // Boxes 3 and 4 go on the top line and 5 and 6 below, each pair at x 8 and 74.
    for (int k = 3; k <= 6; ++k)
        checkRice_[k] = casella(groupRice_, QString::number(k), QString("Check%1a").arg(k),
                                8 + (k - 3) % 2 * 66, k <= 4 ? 18 : 44);

    btn1_ = bottone(this, "Calcola previsione", "btn1", 410, 124, QStyle::SP_DialogApplyButton);
    btnMigliore_ = bottone(this, "La Migliore!", "btnMigliore", 566, 124, QStyle::SP_ArrowUp);
    btnStampa_ =
        bottone(this, "Stampa su carta", "btnStampa", 410, 150, QStyle::SP_FileDialogDetailedView);
    html_ = bottone(this, "html", "Office97Button1", 566, 150, QStyle::SP_DirHomeIcon);
    connect(btn1_, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btnMigliore_, &QPushButton::clicked, this, [this] { btnMiglioreClick(); });
    connect(btnStampa_, &QPushButton::clicked, this, [this] { btnStampaClick(); });
    connect(html_, &QPushButton::clicked, this, [this] { Office97Button1Click(); });

    // Which option groups each window shows.
    groupPosizioni_->setVisible(r != Regola::DifferenzeConsecutive);
    groupRuote_->setVisible(r == Regola::Differenze || r == Regola::AmbataTerno);
    groupEsito_->setVisible(r == Regola::Differenze || r == Regola::DifferenzeConsecutive);
    groupRipe_->setVisible(cinquine);
    groupRice_->setVisible(cinquine);
    html_->setVisible(cinquine);

    grid0_ = new plat::HGrid(this);
    grid0_->setObjectName("Grid0");
    grid0_->setGeometry(0, 180, kLarghezza, 50);
    grid1_ = new plat::HGrid(this);
    grid1_->setObjectName("Grid1");
    grid1_->setGeometry(0, 232, kLarghezza, kAltezza - 232);
    grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    setFixedSize(kLarghezza, kAltezza);
    // The report gets its host before FormCreate fills anything.
    frReport1.setHost(&model_.frReport1());
    FormCreate();
}

SchemiWindow::~SchemiWindow() = default;

void SchemiWindow::FormCreate() {
    model_.FormCreate();
    // The shared list learns its item count before the combo indexes are set, so those indexes
    // refer to existing rows.
    voci_->aggiorna(static_cast<int>(model_.Items.size()));
    combo1_->setCurrentIndex(model_.ComboBox1);
    combo2_->setCurrentIndex(model_.ComboBox2);
    edit1_->setText(qs(model_.Edit1));
    for (int p = 1; p <= 5; ++p) check_[p]->setChecked(model_.Check[p]);
    checkAll_->setChecked(model_.CheckAll);
    (model_.RuoteConsecutive ? ruoteSi_ : ruoteNo_)->setChecked(true);
    checkAmbata_->setChecked(model_.CheckAmbata);
    checkAmbo_->setChecked(model_.CheckAmbo);
    checkTerno_->setChecked(model_.CheckTerno);
    (model_.Ripetuti ? ripeSi_ : ripeNo_)->setChecked(true);
    for (int k = 3; k <= 6; ++k) checkRice_[k]->setChecked(model_.CheckRice[k]);
    mostra();
}

// Copies every widget into the model, including those in hidden groups, which keep whatever
// FormCreate put there.
void SchemiWindow::leggi() {
    model_.ComboBox1 = combo1_->currentIndex();
    model_.ComboBox2 = combo2_->currentIndex();
    model_.Edit1 = plat::us(edit1_->text());
    for (int p = 1; p <= 5; ++p) model_.Check[p] = check_[p]->isChecked();
    model_.CheckAll = checkAll_->isChecked();
    model_.RuoteConsecutive = ruoteSi_->isChecked();
    model_.CheckAmbata = checkAmbata_->isChecked();
    model_.CheckAmbo = checkAmbo_->isChecked();
    model_.CheckTerno = checkTerno_->isChecked();
    model_.Ripetuti = ripeSi_->isChecked();
    for (int k = 3; k <= 6; ++k) model_.CheckRice[k] = checkRice_[k]->isChecked();
}

void SchemiWindow::mostra() {
    for (int row = 0; row < model_.NumGriRows(); ++row)
        for (int col = 0; col < model_.NumGriCols(); ++col)
            numGri_->setCell(col, row, qs(model_.NumGriCell(col, row)),
                             model_.NumGriColour(col, row));
    const schemi::Risultato& r = model_.risultato();
    grid0_->load(r.Grid0());
    grid0_->setFixed(0, 1);
    // Splits the width evenly over the total columns, one pixel less each; with 8 columns that is
    // 720 / 8 - 1 = 89.
    const int c0 = kLarghezza / r.colonneTotali() - 1;
    for (int c = 0; c < r.colonneTotali(); ++c) grid0_->setColWidth(c, c0);
    grid1_->load(r.Grid1());
    grid1_->setFixed(0, 1);
    // These widths add up to 695 of the 720 pixels; kColonne must not exceed the five entries
    // here.
    const int larghezze[5] = {80, 130, 130, 130, 225};
    for (int c = 0; c < schemi::Risultato::kColonne; ++c) grid1_->setColWidth(c, larghezze[c]);
}

void SchemiWindow::NumGriSelectCell(int col, int row) {
    model_.NumGriSelectCell(col, row);
    mostra();
}

// Reading the widgets first lets the model see the new state of "Tutti"; only the five position
// boxes are written back, and the grids are not redrawn.
void SchemiWindow::CheckAllClick() {
    leggi();
    model_.CheckAllClick();
    for (int p = 1; p <= 5; ++p) check_[p]->setChecked(model_.Check[p]);
}

void SchemiWindow::btn1Click() {
    leggi();
    // The grids are redrawn from the model after the call, whatever it left in its result.
    plat::guarded([this] { model_.btn1Click(); });
    mostra();
}

void SchemiWindow::btnMiglioreClick() {
    leggi();
    plat::guarded([this] { model_.btnMiglioreClick(); });
    mostra();
}

// No leggi here: printing works from what the model already holds, not from unsaved widget edits.
void SchemiWindow::btnStampaClick() {
    plat::guarded([this] {
        // The model decides whether there is anything to print; a false return stops before any
        // template is loaded.
        if (!model_.btnStampaClick()) return;
        // A missing or broken template has shown its error box; the grids stay as they are.
        if (frReport1.loadFromFile(std::string(schemi::modello(model_.regola))))
            frReport1.showPreview(this);
    });
}

// The button is shown only for Cinquine18, so only that window reaches this handler.
void SchemiWindow::Office97Button1Click() {
    plat::guarded([this] { model_.Office97Button1Click(); });
}

// On the first show leggi copies back the values the constructor's FormCreate just set, so nothing
// changes; on later shows FormCreate rebuilds the draw list and grids around the user's options.
void SchemiWindow::showEvent(QShowEvent* e) {
    leggi();  // the options keep what the user left in them
    FormCreate();
    QDialog::showEvent(e);
}

void SchemiWindow::keyPressEvent(QKeyEvent* e) {
    // Escape closes the dialog directly instead of going through QDialog's own handling; every
    // other key is passed on.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

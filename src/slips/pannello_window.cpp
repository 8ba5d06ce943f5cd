/*
 * Lays out a lottery slip panel and a calibration panel over it, and keeps both in step with a
 * PannelloModel that holds all the state. Each slip handler copies the controls into the model
 * with leggiControlli, calls the model method of the same name, and writes the result back with
 * mostraControlli. The calibration frame, Panel74, covers the whole panel; its read-only fields
 * and red markers are redrawn from the model by mostraTaratura after every step. binding_ is
 * raised while values are written into the controls, so the change and event handlers that would
 * feed them back to the model stay quiet.
 */
#include "pannello_window.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <utility>

#include "cells.h"
#include "hgrid.h"
#include "pannello_immagini.h"
#include "qt_dialogs.h"
#include "settings.h"
#include "stampante_qt.h"
#include "text.h"

using namespace schede;

namespace {

// The registry of the current user through the settings of the platform.
class RegistroQt : public RegistroUtente {
  public:
    bool esiste(const std::string& key) const override { return plat::UserSettings(key).exists(); }
    // Gives nullopt both when the name is missing and when its stored text does not convert to an
    // int, so callers cannot tell the two apart.
    std::optional<int> leggi(const std::string& key, const std::string& name) const override {
        plat::UserSettings s(key);
        if (!s.contains(name)) return std::nullopt;
        auto v = plat::tryStrToInt(s.readString(name, std::string()));
        return v ? std::optional<int>(*v) : std::nullopt;
    }
    void scrivi(const std::string& key, const std::string& name, int value) override {
        plat::UserSettings(key).writeInt(name, value);
    }
};

// A currency field: two decimals and the euro sign; either decimal separator is taken.
class CampoEuro : public QDoubleSpinBox {
  public:
    // The Italian locale makes the comma the decimal separator. Group separators stay off, so a
    // typed dot can only mean the decimal point once validate turns it into a comma.
    CampoEuro(QWidget* parent, double maximum) : QDoubleSpinBox(parent) {
        setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        setDecimals(2);
        setRange(0, maximum);
        setSuffix(QStringLiteral(" €"));
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setGroupSeparatorShown(false);
    }
    // Typing "12.5" becomes "12,5" before the base check, so the field takes it as 12,50 €; the
    // text is changed in place, so the field shows the comma.
    QValidator::State validate(QString& text, int& pos) const override {
        text.replace(QChar('.'), QChar(','));
        return QDoubleSpinBox::validate(text, pos);
    }
    // Text that reaches the value without passing validate gets the same dot-to-comma swap, so
    // both paths parse alike.
    double valueFromText(const QString& text) const override {
        QString t = text;
        t.replace(QChar('.'), QChar(','));
        return QDoubleSpinBox::valueFromText(t);
    }
};

// Converts euros to whole Importo units by multiplying by kEuro and rounding to the nearest unit,
// so a double lying just below an exact amount does not lose a unit.
Importo importo(const QDoubleSpinBox* e) {
    return static_cast<Importo>(std::llround(e->value() * kEuro));
}

double euro(Importo a) {
    return static_cast<double>(a) / kEuro;
}

// A picture drawn when it is first shown: the panels stay hidden in most runs.
class Immagine : public QLabel {
  public:
    Immagine(QWidget* parent, QImage (*disegna)()) : QLabel(parent), disegna_(disegna) {}

  protected:
    // std::exchange clears the pointer before the call, so the picture is drawn on the first show
    // only and later shows keep the pixmap. A null function leaves the label empty.
    void showEvent(QShowEvent* e) override {
        if (disegna_) setPixmap(QPixmap::fromImage(std::exchange(disegna_, nullptr)()));
        QLabel::showEvent(e);
    }

  private:
    QImage (*disegna_)();
};

QLabel* etichetta(QWidget* parent, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

QPushButton* bottone(QWidget* parent, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(r);
    return b;
}

// A grid over the slip picture that shows and takes nothing.
plat::HGrid* grigliaMuta(QWidget* parent, const QRect& r, int cols, int rows) {
    // The grid only shows cells; it holds no data of its own and is emptied by StampaProcedi after
    // printing.
    auto* g = new plat::HGrid(parent);
    g->setGeometry(r);
    g->setSize(cols, rows);
    g->setFixed(0, 0);
    // Two pixels are taken off before dividing, and the remainder is left unused: a rect 102 wide
    // with 5 columns gives columns of 20.
    for (int c = 0; c < cols; ++c) g->setColWidth(c, (r.width() - 2) / cols);
    g->setRowHeights(0, (r.height() - 2) / rows);
    for (int k = 0; k < rows; ++k) g->setRowHeight(k, (r.height() - 2) / rows);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through to the slip picture underneath.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

}  // namespace

// model_ is handed a reference to *registro_, so registro_ must be declared before model_ for it
// to be built first.
PannelloSchedina::PannelloSchedina(QWidget* parent)
    : QFrame(parent),
      registro_(std::make_unique<RegistroQt>()),
      model_(std::make_unique<PannelloModel>(*registro_)) {
    setObjectName(QStringLiteral("Panel75"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedSize(kLarghezzaPannello, kAltezzaPannello);
    costruisciPannello();
    costruisciTaratura();
    // Each print job gets a fresh StampanteQt, but all of them share the one QPrinter, so its
    // settings carry over between prints.
    model_->stampante = [this]() -> std::unique_ptr<Stampante> {
        return std::make_unique<StampanteQt>(printer());
    };
    // The markers' starting places are copied into the model before mostraTaratura, which moves
    // the labels to the model's positions.
    const auto start = marcatoriTaratura();
    for (int k = 0; k < kMarcatori; ++k)
        model_->marcatori[static_cast<std::size_t>(k)] = {start[static_cast<std::size_t>(k)].x(),
                                                          start[static_cast<std::size_t>(k)].y()};
    plat::withoutDefaultButton(this);
    mostraTaratura();
    // The panel starts hidden; StampaProcedi, or closing calibration through BitBtn16Click, shows
    // it.
    hide();
}

PannelloSchedina::~PannelloSchedina() = default;

// The printer is built on first use only.
QPrinter& PannelloSchedina::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void PannelloSchedina::costruisciPannello() {
    auto* slip = new Immagine(this, immagineSchedina);
    slip->setGeometry(QRect(QPoint(0, 0), kImmaginePannello));

    // Ten columns by nine rows hold the numbers 1 to 90; riempiGrigliaNumeri fills them row by
    // row.
    StaNumGri = new plat::HGrid(this);
    StaNumGri->setObjectName(QStringLiteral("StaNumGri"));
    StaNumGri->setGeometry(kGrigliaNumeri);
    StaNumGri->setSize(10, 9);
    StaNumGri->setFixed(0, 0);
    for (int c = 0; c < 10; ++c) {
        StaNumGri->setColWidth(c, 34);
        StaNumGri->setColAlignment(c, Qt::AlignCenter);
    }
    StaNumGri->setRowHeights(0, 24);
    for (int r = 0; r < 9; ++r) StaNumGri->setRowHeight(r, 24);
    StaNumGri->setSelectionMode(QAbstractItemView::NoSelection);
    StaNumGri->setFocusPolicy(Qt::NoFocus);
    StaNumGri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StaNumGri->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid reports (row, col) and the handler takes (col, row), hence the swap.
    connect(StaNumGri, &plat::HGrid::cellClicked, this,
            [this](int row, int col) { plat::guarded([&] { StaNumGriSelectCell(col, row); }); });
    griglieMute = {
        grigliaMuta(this, kGrigliaSistemi, 1, 5), grigliaMuta(this, kGrigliaMultipli, 1, 5),
        grigliaMuta(this, kGrigliaRuote, 1, 12), grigliaMuta(this, kGrigliaImporti, 13, 5)};

    const int x0 = kImmaginePannello.width() + 6;
    auto* giocate = new QGroupBox(QStringLiteral("Importi"), this);
    giocate->setGeometry(x0, 0, 152, 176);
    const char* tipi[5] = {"Estratto", "Ambo", "Terno", "Quaterna", "Cinquina"};
    for (int k = 0; k < 5; ++k) {
        etichetta(giocate, QString::fromUtf8(tipi[k]), QRect(8, 20 + k * 30, 60, 24));
        // The Estratto field tops out at 200 €; every other amount allows up to 99999,99 €.
        CurrencyEdit[k] = new CampoEuro(giocate, k == 0 ? 200 : 99999.99);
        CurrencyEdit[k]->setGeometry(68, 20 + k * 30, 76, 24);
    }
    auto* determinato = new QGroupBox(QStringLiteral("Estratto determinato"), this);
    determinato->setGeometry(x0, 180, 152, 176);
    const char* posizioni[5] = {"!° estratto", "2° estratto", "3° estratto", "4° estratto",
                                "5° estratto"};
    for (int k = 0; k < 5; ++k) {
        etichetta(determinato, QString::fromUtf8(posizioni[k]), QRect(8, 20 + k * 30, 64, 24));
        CurrencyEdit[5 + k] = new CampoEuro(determinato, 99999.99);
        CurrencyEdit[5 + k]->setGeometry(72, 20 + k * 30, 72, 24);
    }
    // Indices 0 to 4 are the play amounts and 5 to 9 the determined-position amounts; object names
    // count from 1.
    for (int k = 0; k < kCampiImporto; ++k) {
        CurrencyEdit[k]->setObjectName(QStringLiteral("CurrencyEdit%1").arg(k + 1));
        // The total follows every change of an amount, typed, left with Tab or set.
        connect(CurrencyEdit[k], &QDoubleSpinBox::valueChanged, this, [this] { aggiornaTotale(); });
        connect(CurrencyEdit[k], &QDoubleSpinBox::editingFinished, this,
                [this] { aggiornaTotale(); });
        // Keys reach the field, clicks its line of text.
        CurrencyEdit[k]->installEventFilter(this);
        // The inner line edit gets the mouse clicks, so eventFilter matches it through its parent.
        CurrencyEdit[k]->findChild<QLineEdit*>()->installEventFilter(this);
    }
    auto* totale = new QGroupBox(QStringLiteral("Totale"), this);
    totale->setGeometry(x0, 360, 152, 56);
    // The total is read-only and never takes focus; it is written only from the model.
    CurrTotale = new CampoEuro(totale, 999999.99);
    CurrTotale->setObjectName(QStringLiteral("CurrTotale"));
    CurrTotale->setGeometry(8, 22, 136, 24);
    CurrTotale->setReadOnly(true);
    CurrTotale->setFocusPolicy(Qt::NoFocus);

    const int x1 = x0 + 158;
    auto* ruote = new QGroupBox(QStringLiteral("Ruote"), this);
    ruote->setGeometry(x1, 0, kLarghezzaPannello - x1 - 4, 278);
    CheckListRuote = new QListWidget(ruote);
    CheckListRuote->setObjectName(QStringLiteral("CheckListRuote"));
    CheckListRuote->setGeometry(6, 18, ruote->width() - 12, 208);
    // The order of the wheels fixes their index in model_->CheckListRuote, which leggiControlli
    // and mostraControlli both rely on.
    for (const char* nome : {"Bari", "Cagliari", "Firenze", "Genova", "Milano", "Napoli", "Palermo",
                             "Roma", "Torino", "Venezia"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(nome), CheckListRuote);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 20));
    }
    cbxTutte = new QCheckBox(QStringLiteral("Tutte"), ruote);
    cbxTutte->setGeometry(8, 230, 100, 20);
    cbxNazionale = new QCheckBox(QStringLiteral("Nazionale"), ruote);
    cbxNazionale->setGeometry(8, 252, 100, 20);

    const int bw = kLarghezzaPannello - x1 - 4;
    int y = 284;
    // y is captured by reference, so each button lands 30 pixels below the previous one.
    auto riga = [&](const char* text) {
        QPushButton* b = bottone(this, QString::fromUtf8(text), QRect(x1, y, bw, 26));
        y += 30;
        return b;
    };
    btnStampaEsegue = riga("Stampa");
    BitBtn15 = riga("Taratura");
    btnAzzeraNumeri = riga("Azzera numeri");
    btnAzzeraRuote = riga("Azzera ruote");
    btnAzzeraImporti = riga("Azzera importi");
    BitBtn3 = riga("Chiudi");
    // Binds a button to a member handler through a pointer to member.
    auto on = [this](QPushButton* b, void (PannelloSchedina::*h)()) {
        connect(b, &QPushButton::clicked, this,
                [this, h] { plat::guarded([&] { (this->*h)(); }); });
    };
    on(btnStampaEsegue, &PannelloSchedina::btnStampaEsegueClick);
    on(BitBtn15, &PannelloSchedina::BitBtn15Click);
    on(btnAzzeraNumeri, &PannelloSchedina::AzzeraNumeri);
    on(btnAzzeraRuote, &PannelloSchedina::AzzeraRuote);
    on(btnAzzeraImporti, &PannelloSchedina::AzzeraImporti);
    on(BitBtn3, &PannelloSchedina::BitBtn3Click);
}

void PannelloSchedina::costruisciTaratura() {
    // The timer drives the auto-repeat of a held arrow button.
    ripetizione_ = new QTimer(this);
    connect(ripetizione_, &QTimer::timeout, this, &PannelloSchedina::frecciaRipetuta);
    // Panel74 has the panel's full size at (0, 0), so when shown it covers the slip controls
    // completely.
    Panel74 = new QFrame(this);
    Panel74->setObjectName(QStringLiteral("Panel74"));
    Panel74->setGeometry(0, 0, kLarghezzaPannello, kAltezzaPannello);
    Panel74->setFrameShape(QFrame::StyledPanel);
    Panel74->setAutoFillBackground(true);
    auto* pic = new Immagine(Panel74, immagineTaratura);
    pic->setGeometry(QRect(QPoint(0, 0), kImmaginePannello));
    for (int k = 0; k < kMarcatori; ++k) {
        auto* l = new QLabel(QString(QChar(0x25C0)), Panel74);  // a small arrow to the left
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        l->setGeometry(0, 0, 12, 12);
        marcatori[static_cast<std::size_t>(k)] = l;
    }
    // The 12-pixel size of a marker label is taken off the picture's size, so a marker placed at
    // the limit still fits inside the picture.
    model_->limiteMarcatori = {kImmaginePannello.width() - 12, kImmaginePannello.height() - 12};

    const int x0 = kImmaginePannello.width() + 6, w = kLarghezzaPannello - x0 - 6;
    const struct {
        const char* titolo;
        std::vector<std::pair<int, const char*>> campi;
        int h;
    } gruppi[] = {
        {"Movimenti in orizzontale a video", {{1, "Prima colonna"}, {2, "Tra le colonne"}}, 86},
        {"Movimenti i n verticale a video",
         {{3, "Prima riga"}, {4, "Tra le righe"}, {7, "Ruote"}, {8, "Importi"}},
         150},
        {"Extra", {{5, "Marcatori"}}, 56},
    };
    int y = 0;
    for (const auto& g : gruppi) {
        auto* box = new QGroupBox(QString::fromUtf8(g.titolo), Panel74);
        box->setGeometry(x0, y, w, g.h);
        int fy = 22;
        // campo indexes EditS and frecce. The tooltip comes from the last kValoriTaratura entry
        // with that campo, or stays empty when none matches.
        for (auto [campo, label] : g.campi) {
            const char* hint = "";
            for (const ValoreTaratura& v : kValoriTaratura)
                if (v.campo == campo) hint = v.suggerimento;
            etichetta(box, QString::fromUtf8(label), QRect(8, fy, 110, 24));
            auto* e = new QLineEdit(box);
            e->setObjectName(QStringLiteral("EditS%1").arg(campo));
            e->setGeometry(120, fy, 80, 24);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setToolTip(QString::fromUtf8(hint));
            EditS[campo] = e;
            // Two half-height buttons are stacked beside each field: up on top, down below.
            for (int k = 0; k < 2; ++k) {
                auto* b = new QToolButton(box);
                b->setArrowType(k == 0 ? Qt::UpArrow : Qt::DownArrow);
                b->setGeometry(204, fy + k * 12, 22, 12);
                b->setToolTip(QString::fromUtf8(hint));
                const bool su = k == 0;
                const int c = campo;
                // pressed starts the repeat, released stops it, and clicked, which comes after
                // released, takes the single step. If the mouse is let go outside the button,
                // clicked never comes, and the next press resets ripetuta_.
                connect(b, &QToolButton::pressed, this, [this, c, su] { frecciaPremuta(c, su); });
                connect(b, &QToolButton::clicked, this,
                        [this, c, su] { frecciaRilasciata(c, su); });
                connect(b, &QToolButton::released, ripetizione_, &QTimer::stop);
                frecce[campo][k] = b;
            }
            fy += 30;
        }
        y += g.h + 4;
    }
    y += 4;
    BitBtn16 = bottone(Panel74, QStringLiteral("Chiudi"), QRect(x0, y, w, 28));
    btnStampaReg = bottone(Panel74, QStringLiteral("Registra"), QRect(x0, y + 32, w, 28));
    btnStampaTar = bottone(Panel74, QStringLiteral("Stampa di prova"), QRect(x0, y + 64, w, 28));
    connect(BitBtn16, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { BitBtn16Click(); }); });
    connect(btnStampaReg, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btnStampaRegClick(); }); });
    connect(btnStampaTar, &QPushButton::clicked, this,
            [this] { plat::guarded([&] { btnStampaTarClick(); }); });
    Panel74->hide();
}

// Copies the amounts, wheels and both checkboxes into the model; the number grid is not read,
// since the model already owns aStaNum.
void PannelloSchedina::leggiControlli() {
    for (int k = 0; k < kCampiImporto; ++k) model_->importi[k] = importo(CurrencyEdit[k]);
    for (int i = 0; i < 10; ++i)
        model_->CheckListRuote[i] = CheckListRuote->item(i)->checkState() == Qt::Checked;
    model_->Tutte = cbxTutte->isChecked();
    model_->Nazionale = cbxNazionale->isChecked();
}

// binding_ keeps the valueChanged signals raised here from reaching aggiornaTotale. A field is
// written only when its value differs, so one that is already right is left alone.
void PannelloSchedina::mostraControlli() {
    binding_ = true;
    for (int k = 0; k < kCampiImporto; ++k) {
        const double v = euro(model_->importi[k]);
        if (CurrencyEdit[k]->value() != v) CurrencyEdit[k]->setValue(v);
    }
    CurrTotale->setValue(euro(model_->CurrTotale));
    for (int i = 0; i < 10; ++i)
        CheckListRuote->item(i)->setCheckState(model_->CheckListRuote[i] ? Qt::Checked
                                                                         : Qt::Unchecked);
    cbxTutte->setChecked(model_->Tutte);
    cbxNazionale->setChecked(model_->Nazionale);
    // Number n sits at column (n-1)%10, row (n-1)/10: 37 goes to column 6, row 3. aStaNum is
    // indexed 1 to 90.
    for (int n = 1; n <= 90; ++n)
        StaNumGri->setCellColour((n - 1) % 10, (n - 1) / 10,
                                 model_->aStaNum[n] ? plat::clAqua : plat::clWhite);
    binding_ = false;
}

void PannelloSchedina::mostraTaratura() {
    for (const ValoreTaratura& v : kValoriTaratura)
        EditS[v.campo]->setText(QString::number(model_->EditS[v.campo]));
    for (int k = 0; k < kMarcatori; ++k) {
        // The model gives where each marker should appear on screen, within the limit set in
        // costruisciTaratura.
        const PuntoSchermo p = model_->marcatoreVisibile(k);
        marcatori[static_cast<std::size_t>(k)]->move(p.x, p.y);
    }
}

// Sets the registry key, loads the stored values, lets the model derive the calibration, then
// refreshes the calibration fields.
void PannelloSchedina::GetRegVal(const std::string& RegProgKey) {
    model_->RegProgKey = RegProgKey;
    model_->GetRegVal();
    model_->mostraCalibrazione();
    mostraTaratura();
}

// Numbers the grid, clears numbers, wheels and amounts in the model, and recomputes the total
// before showing everything, so a fresh slip starts empty.
void PannelloSchedina::riempiGrigliaNumeri() {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c)
            StaNumGri->setCell(c, r, QString::number(r * 10 + c + 1), plat::clWhite);
    model_->AzzeraNumeri();
    model_->AzzeraRuote();
    model_->AzzeraImporti();
    model_->CurrencyEditClick();
    mostraControlli();
}

// After the model prepares the slip, the mute grids are emptied and the calibration frame is
// hidden, then the panel is shown at (4, 140) on top of its siblings.
void PannelloSchedina::StampaProcedi() {
    model_->StampaProcedi();
    for (plat::HGrid* g : griglieMute) g->clearCells();
    mostraControlli();
    Panel74->hide();
    move(4, 140);
    show();
    raise();
}

void PannelloSchedina::StaNumGriSelectCell(int col, int row) {
    leggiControlli();
    model_->StaNumGriSelectCell(col, row);
    mostraControlli();
}

void PannelloSchedina::CurrencyEditClick() {
    leggiControlli();
    model_->CurrencyEditClick();
    mostraControlli();
}

// Only the total is written back, not every control, so the field being edited keeps its text and
// cursor; binding_ blocks the re-entry that setValue would cause.
void PannelloSchedina::aggiornaTotale() {
    if (binding_) return;
    leggiControlli();
    model_->CurrencyEditClick();
    binding_ = true;
    CurrTotale->setValue(euro(model_->CurrTotale));
    binding_ = false;
}

// Enter recomputes and moves focus to the next amount; after the last field, focus goes to the
// print button.
void PannelloSchedina::CurrencyEditKeyDown(int field, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    CurrencyEditClick();
    if (field + 1 < kCampiImporto)
        CurrencyEdit[field + 1]->setFocus();
    else
        btnStampaEsegue->setFocus();
}

void PannelloSchedina::btnStampaEsegueClick() {
    leggiControlli();
    model_->btnStampaEsegueClick();
    mostraControlli();
}

void PannelloSchedina::AzzeraNumeri() {
    leggiControlli();
    model_->AzzeraNumeri();
    mostraControlli();
}

void PannelloSchedina::AzzeraRuote() {
    leggiControlli();
    model_->AzzeraRuote();
    mostraControlli();
}

void PannelloSchedina::AzzeraImporti() {
    leggiControlli();
    model_->AzzeraImporti();
    // The field shows the sum of the amounts as they are.
    model_->CurrencyEditClick();
    mostraControlli();
}

// Opens the calibration frame over the slip with fresh values.
void PannelloSchedina::BitBtn15Click() {
    model_->BitBtn15Click();
    mostraTaratura();
    Panel74->move(0, 0);
    Panel74->show();
    Panel74->raise();
}

void PannelloSchedina::BitBtn3Click() {
    hide();
}

// The model decides whether calibration may close; the fields are refreshed either way, and the
// slip is shown again only when it agrees.
void PannelloSchedina::BitBtn16Click() {
    const bool chiude = model_->BitBtn16Click();
    mostraTaratura();
    if (!chiude) return;
    Panel74->hide();
    move(4, 140);
    show();
}

void PannelloSchedina::btnStampaRegClick() {
    model_->btnStampaRegClick();
    mostraTaratura();
}

void PannelloSchedina::btnStampaTarClick() {
    model_->btnStampaTarClick();
    mostraTaratura();
}

void PannelloSchedina::UpDownClick(int campo, bool su, int passi) {
    model_->UpDownClick(campo, su, passi);
    mostraTaratura();
}

// Stores which arrow is held and starts the clock; the first repeat comes after 300 ms.
void PannelloSchedina::frecciaPremuta(int campo, bool su) {
    campoTenuto_ = campo;
    suTenuto_ = su;
    ripetuta_ = false;
    tenuta_.start();
    ripetizione_->start(300);
}

// After the first repeat the interval drops to 30 ms, and the step count grows with the time held,
// as passiTenuta gives from the elapsed milliseconds.
void PannelloSchedina::frecciaRipetuta() {
    ripetuta_ = true;
    ripetizione_->setInterval(30);
    UpDownClick(campoTenuto_, suTenuto_, PannelloModel::passiTenuta(tenuta_.elapsed()));
}

void PannelloSchedina::frecciaRilasciata(int campo, bool su) {
    ripetizione_->stop();
    // A click steps once; an arrow let go after repeating has stepped already.
    if (!ripetuta_) UpDownClick(campo, su);
    ripetuta_ = false;
}

// An event belongs to an amount field when it targets the spin box or its inner line edit. Events
// are ignored while binding_ is set.
bool PannelloSchedina::eventFilter(QObject* watched, QEvent* event) {
    int field = -1;
    for (int k = 0; k < kCampiImporto; ++k)
        if (watched == CurrencyEdit[k] || watched->parent() == CurrencyEdit[k]) field = k;
    if (field >= 0 && !binding_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                CurrencyEditClick();
                break;
            case QEvent::MouseButtonDblClick:
                // A double click recomputes only from the fourth field (Quaterna) onward; a single
                // press recomputes for all of them.
                if (field >= 3) CurrencyEditClick();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Enter is handled only when it reaches the spin box itself, and it is consumed so
                // the spin box does not handle it too.
                if (watched == CurrencyEdit[field] &&
                    (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                    plat::guarded([&] { CurrencyEditKeyDown(field, key); });
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

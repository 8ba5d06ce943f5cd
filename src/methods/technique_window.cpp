/*
 * Shows one draw of the archive in 57 boxes: two header boxes, then five numbers for each of 11
 * wheels. It lets the user step through the draws, reads two parameters, and asks a metodi::Metodi
 * engine for the chosen technique's history grid and summary. Button1Click clears the grids,
 * Esporta turns the Tecnica code into a technique, and CercaCiclo checks the parameters, runs the
 * engine under a wait cursor and hands the result to mostra. Printing feeds grid2's table to the
 * report through the cell-table host that dichiaraStampa sets up once. The riempiendo_ and
 * premuto_ flags keep refills and mouse presses from writing the detail page more than once.
 */
#include "technique_window.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

#include "caselle.h"
#include "dialogs.h"
#include "fonts.h"
#include "glifi.h"
#include "hgrid.h"
#include "qt_dialogs.h"
#include "text.h"
#include "updown_control.h"

using plat::casella;
using plat::etichetta;
using plat::qs;

namespace {

// The window has a fixed size and every widget below sits at absolute pixel positions inside it;
// grid2 runs from y = 226 to the bottom, 450 − 226 = 224 pixels high.
constexpr int kLarghezza = 620;
constexpr int kAltezza = 450;
// Number boxes step by kCasella + 2 = 28 pixels, so the five boxes of a wheel span 5 × 28 = 140
// pixels after the 66-pixel label.
constexpr int kCasella = 26;
// Builds a grid with one column per (heading, width) pair and two rows: row 0 is the heading and
// row 1 is the single data row that svuotaRiepilogo clears. The widths fit within the window (4 ×
// 145 = 580, 5 × 120 = 600, 80 + 60 + 230 + 212 = 582), which is why the horizontal scroll bar is
// turned off.
plat::HGrid* griglia(QWidget* parent, const QString& name,
                     const std::vector<std::pair<QString, int>>& colonne) {
    auto* g = new plat::HGrid(parent);
    g->setObjectName(name);
    g->setSize(static_cast<int>(colonne.size()), 2);
    g->setFixed(0, 1);
    for (int c = 0; c < static_cast<int>(colonne.size()); ++c) {
        g->setColWidth(c, colonne[static_cast<std::size_t>(c)].second);
        g->setCell(c, 0, colonne[static_cast<std::size_t>(c)].first);
    }
    // Heading row 25 pixels, the others 20 or as high as their text needs.
    g->setRowHeights(25, 20);
    // Runs after the headings and heights are set, so the rows are measured on their final text.
    g->fitRows();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

}  // namespace

// The archive is held by reference, so it must outlive the window, and the engine works on that
// same archive. FormCreate runs at the end, so the boxes already show the last draw before the
// first show.
TForm2::TForm2(const arch::Archivio& archivio, QWidget* parent)
    : QDialog(parent), a_(archivio), engine_(std::make_unique<metodi::Metodi>(archivio)) {
    setObjectName("Form2");
    // Keeps the minimize button but drops maximize and context help; FormCreate also fixes the
    // size.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setFont(plat::fontFinestre());

    panel96_ = new QFrame(this);
    panel96_->setObjectName("Panel96");
    panel96_->setFrameShape(QFrame::StyledPanel);
    panel96_->setGeometry(0, 0, kLarghezza, 172);

    etichetta(panel96_, "Concorso n.", 8, 6, 62);
    ci0a_ = casella(panel96_, 70, 6, 40, "ci0a");
    etichetta(panel96_, "del", 118, 6, 20);
    ci0b_ = casella(panel96_, 140, 6, 80, "ci0b");
    // The three arrays are read with the same index, so nav_[k] takes icone[k], nomi[k] and
    // suggerimenti[k]. The btnCiFirst..btnCiLast accessors rely on the order First, Previous,
    // Next, Last.
    const plat::Glifo icone[4] = {plat::Glifo::Primo, plat::Glifo::Precedente,
                                  plat::Glifo::Seguente, plat::Glifo::Ultimo};
    const char* const nomi[4] = {"btnCiFirst", "btnCiPrev", "btnCiNext", "btnCiLast"};
    const char* const suggerimenti[4] = {"Prima estrazione", "Estrazione precedente",
                                         "Estrazione seguente", "Ultima estrazione"};
    for (int k = 0; k < 4; ++k) {
        nav_[k] = new QToolButton(panel96_);
        nav_[k]->setObjectName(nomi[k]);
        nav_[k]->setIcon(plat::glifo(icone[k]));
        nav_[k]->setToolTip(suggerimenti[k]);
        // The buttons sit 28 pixels apart: x = 236, 264, 292, 320.
        nav_[k]->setGeometry(236 + k * 28, 4, 26, 24);
    }
    // Only Previous and Next repeat while held, after a 1000 ms delay, one draw per repeat.
    for (QToolButton* b : {nav_[1], nav_[2]}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(1000);
    }
    // Each navigation click runs inside plat::guarded, like the other handlers that reach the
    // engine or the archive.
    connect(nav_[0], &QToolButton::clicked, this,
            [this] { plat::guarded([this] { btnCiFirstClick(); }); });
    connect(nav_[1], &QToolButton::clicked, this,
            [this] { plat::guarded([this] { btnCiPrevClick(); }); });
    connect(nav_[2], &QToolButton::clicked, this,
            [this] { plat::guarded([this] { btnCiNextClick(); }); });
    connect(nav_[3], &QToolButton::clicked, this,
            [this] { plat::guarded([this] { btnCiLastClick(); }); });

    // Two blocks of five wheels, then Nazionale in its own panel.
    for (int w = 1; w <= 10; ++w) {
        // Example: wheel w = 7 gives blocco = 1 and riga = 1, so x0 = 216 and y = 56, and its
        // boxes are ci_[31..35].
        const int blocco = (w - 1) / 5, riga = (w - 1) % 5;
        const int x0 = 8 + blocco * 208, y = 34 + riga * 22;
        etichetta(panel96_, plat::kEtichetteRuote[w - 1], x0, y, 66);
        for (int p = 1; p <= 5; ++p) {
            // n = 5·(w − 1) + p maps wheel w and position p to 1..50 here; ci_[0] stays null and
            // is never used.
            const int n = 5 * (w - 1) + p;
            ci_[n] = casella(panel96_, x0 + 66 + (p - 1) * (kCasella + 2), y, kCasella,
                             QString("ci%1").arg(n));
        }
    }
    // The 11th wheel gets its own frame inside panel96_, with boxes ci_[51..55] named
    // "CI51".."CI55".
    panel4_ = new QFrame(panel96_);
    panel4_->setObjectName("Panel4");
    panel4_->setFrameShape(QFrame::StyledPanel);
    panel4_->setGeometry(4, 144, 212, 26);
    etichetta(panel4_, plat::kEtichetteRuote[10], 4, 3, 66);
    for (int p = 1; p <= 5; ++p)
        ci_[50 + p] =
            casella(panel4_, 70 + (p - 1) * (kCasella + 2), 3, kCasella, QString("CI5%1").arg(p));

    etichetta(panel96_, "Previsioni da elaborare", 430, 30, 180);
    edit1_ = new QLineEdit(panel96_);
    edit1_->setObjectName("Edit1");
    edit1_->setGeometry(430, 48, 44, 22);
    // Edit1 ranges over 1..metodi::QuantiMax and Edit2 over 1..60; the tests read them as 35 and 7
    // after the first show, matching the Quanti and Quante defaults.
    upDown1_ = new UpDown(edit1_, 1, metodi::QuantiMax, 35, panel96_);
    upDown1_->setObjectName("UpDown1");
    upDown1_->setGeometry(474, 48, 16, 22);
    etichetta(panel96_, "Estrazioni in gioco previsione", 430, 72, 180);
    edit2_ = new QLineEdit(panel96_);
    edit2_->setObjectName("Edit2");
    edit2_->setGeometry(430, 90, 44, 22);
    upDown2_ = new UpDown(edit2_, 1, 60, 7, panel96_);
    upDown2_->setObjectName("UpDown2");
    upDown2_->setGeometry(474, 90, 16, 22);

    button1_ = new QPushButton(plat::glifo(plat::Glifo::Calcola), "Calcola previsione", panel96_);
    button1_->setObjectName("Button1");
    button1_->setFlat(true);
    button1_->setGeometry(428, 118, 184, 24);
    btnStampa_ = new QPushButton(plat::glifo(plat::Glifo::Stampa), "Stampa su carta", panel96_);
    btnStampa_->setObjectName("btnStampa");
    btnStampa_->setFlat(true);
    btnStampa_->setGeometry(428, 144, 184, 24);
    // This click is not wrapped here because Button1Click clears the grids first and then wraps
    // Esporta itself.
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnStampa_, &QPushButton::clicked, this,
            [this] { plat::guarded([this] { btnStampaClick(); }); });

    // grid0_ and grid3_ share one rectangle and only one of them is visible: grid3_, with five
    // columns, is raised for Ciclo1 and is hidden at start.
    grid0_ = griglia(this, "Grid0",
                     {{"Positive", 145}, {"Negative", 145}, {"Ambate", 145}, {"Ambi", 145}});
    grid0_->setGeometry(0, 174, kLarghezza, 50);
    grid3_ = griglia(
        this, "Grid3",
        {{"Positive", 120}, {"Negative", 120}, {"Ambate", 120}, {"Ambi", 120}, {"Terni", 120}});
    grid3_->setGeometry(grid0_->geometry());
    grid3_->hide();
    grid2_ = griglia(this, "Grid2",
                     {{"Estrazione", 80}, {"Ruote", 60}, {"Numeri in gioco", 230}, {"Esito", 212}});
    grid2_->setGeometry(0, 226, kLarghezza, kAltezza - 226);
    grid2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid2_->setColAlignment(0, Qt::AlignCenter);
    grid2_->setColAlignment(1, Qt::AlignCenter);
    // The keyboard moves the current cell; a mouse press selects a cell even when it is already
    // the current one, and its own change of current cell is left to the press.
    connect(grid2_, &plat::HGrid::currentCellChanged, this, [this](int row, int col, int, int) {
        if (!premuto_) cellaScelta(col, row);
    });
    connect(grid2_, &plat::HGrid::cellPressed, this, [this](int row, int col) {
        // Cleared before writing, so a later keyboard move is not suppressed while the button is
        // still down.
        premuto_ = false;
        cellaScelta(col, row);
    });
    // A filter on the viewport sees a press before the grid handles it, so premuto_ is set before
    // the grid moves its current cell.
    grid2_->viewport()->installEventFilter(this);
    // Declared once; attaching the host lets the report's value and data-band requests be answered
    // by stampa_.
    dichiaraStampa();
    frReport1.setHost(&stampa_);
    // With no default button, Enter neither computes nor prints nor closes, whichever control has
    // the focus.
    plat::withoutDefaultButton(this);

    FormCreate();
}

TForm2::~TForm2() = default;

// Runs at construction and again on every show, so CiEst always returns to the last draw. If
// TotEst is below 1, CicloUpdate leaves the boxes empty.
void TForm2::FormCreate() {
    setFixedSize(kLarghezza, kAltezza);
    // screen() can be null, for example on a platform with no screen; the window is then left
    // where it is.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    CiEst = a_.TotEst;
    CicloUpdate(CiEst);
}

// Clears the history grid and both summary grids and sets the caption from the code; an unknown
// code keeps the previous title. Edit1 and Edit2 are not touched, so the parameters carry over
// from one show to the next.
void TForm2::FormShow() {
    FormCreate();
    azzeraGriglie();
    svuotaRiepilogo(grid0_);
    svuotaRiepilogo(grid3_);
    if (auto t = metodi::tecnicaDaCodice(Tecnica))
        setWindowTitle(qs(std::string(metodi::captionTecnica(*t))));
    button1_->setFocus();
}

// Fills the two header boxes and all 55 number boxes, ci_[1..55], for the draw Ind, which must be
// in 1..TotEst.
void TForm2::CicloUpdate(int Ind) {
    // An empty archive has no draw to show: the boxes stay empty.
    const bool esiste = Ind >= 1 && Ind <= a_.TotEst;
    ci0a_->setText(esiste ? qs(a_.estDati(1, Ind)) : QString());
    ci0b_->setText(esiste ? qs(a_.estDati(2, Ind)) : QString());
    for (int w = 1; w <= 11; ++w)
        for (int p = 1; p <= 5; ++p)
            ci_[5 * (w - 1) + p]->setText(esiste ? qs(std::string(a_.est(w, p, Ind).str()))
                                                 : QString());
}

// Every navigation step first empties the engine's working table, so a selection cannot write a
// page for a draw that is no longer shown. The visible grids keep the last result.
void TForm2::btnCiFirstClick() {
    engine_->svuotaGrid1();
    CiEst = 1;
    CicloUpdate(CiEst);
}

// Stops at draw 1; Next stops at TotEst the same way.
void TForm2::btnCiPrevClick() {
    engine_->svuotaGrid1();
    if (CiEst > 1) --CiEst;
    CicloUpdate(CiEst);
}

void TForm2::btnCiNextClick() {
    engine_->svuotaGrid1();
    if (CiEst < a_.TotEst) ++CiEst;
    CicloUpdate(CiEst);
}

void TForm2::btnCiLastClick() {
    engine_->svuotaGrid1();
    CiEst = a_.TotEst;
    CicloUpdate(CiEst);
}

// Back to a heading and one empty white row; the history grid may move its current cell, which
// writes nothing while the working table is empty.
void TForm2::azzeraGriglie() {
    // Sets riempiendo_ and restores its previous value on every exit, including an exception, so
    // cellaScelta ignores the current-cell moves caused by setRowCount.
    QScopedValueRollback<bool> riempie(riempiendo_, true);
    engine_->svuotaGrid1();
    grid2_->setRowCount(2);
    for (int c = 0; c < grid2_->columnCount(); ++c) grid2_->setCell(c, 1, QString(), plat::clWhite);
    grid2_->fitRows();
}

void TForm2::svuotaRiepilogo(plat::HGrid* g) {
    for (int c = 0; c < g->columnCount(); ++c) g->setCell(c, 1, QString(), plat::clWhite);
}

// Clearing first means a rejected parameter, a missing result or an unknown code all leave empty
// grids.
void TForm2::Button1Click() {
    azzeraGriglie();
    plat::guarded([this] { Esporta(); });
}

// Maps the code to a technique and runs CercaCiclo for it.
void TForm2::Esporta() {
    // Any other code runs nothing.
    if (auto t = metodi::tecnicaDaCodice(Tecnica)) CercaCiclo(*t);
}

void TForm2::CercaCiclo(metodi::Tecnica t) {
    setWindowTitle(qs(std::string(metodi::captionCalcolata(t))));
    // grid3_ is shown only here and hidden only in the else branch, so after a Ciclo1 run it stays
    // visible, even across shows, until another technique computes.
    if (t == metodi::Tecnica::Ciclo1) {
        grid3_->setGeometry(grid0_->geometry());
        grid3_->show();
        grid3_->raise();
        svuotaRiepilogo(grid3_);
    } else {
        grid3_->hide();
    }
    // Text that is not an integer stops the computation here; the parameter test expects that
    // error message.
    const int quanti = plat::strToInt(plat::us(edit1_->text()));
    const int quante = plat::strToInt(plat::us(edit2_->text()));
    svuotaRiepilogo(grid0_);
    svuotaRiepilogo(grid3_);
    // Quanti and Quante change only after the check passes. Example: Edit1 = "61" gives the "from
    // 1 to 60" warning and the fields keep their old values.
    if (const std::string errore = metodi::controllaParametri(quanti, quante); !errore.empty()) {
        plat::messageDlg(errore, plat::Icon::Warning);
        return;
    }
    Quanti = quanti;
    Quante = quante;
    // This is reached only when the archive has no draws, since navigation keeps CiEst within
    // 1..TotEst.
    if (CiEst < 1 || CiEst > a_.TotEst) {
        plat::messageDlg("L'archivio non contiene estrazioni.", plat::Icon::Warning);
        return;
    }
    // Override cursors stack, so the cursor is restored before the exception is rethrown;
    // otherwise the wait cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<metodi::Griglie> g;
    try {
        g = engine_->CercaCiclo(t, CiEst, Quanti, Quante);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // No result: the grids stay as Button1Click left them, a heading and one empty row.
    if (!g) {
        plat::messageDlg(
            "Nessuna previsione: per l'estrazione analizzata non ci sono configurazioni con "
            "uscite precedenti da verificare.",
            plat::Icon::Information);
        return;
    }
    mostra(std::move(*g), t);
}

void TForm2::mostra(metodi::Griglie&& g, metodi::Tecnica t) {
    // Same guard as azzeraGriglie: loading moves grid2's current cell, and that must not write a
    // page.
    QScopedValueRollback<bool> riempie(riempiendo_, true);
    // The grid holds the engine's table itself; its rows are measured once, as it is loaded.
    grid2_->load(std::move(g.Grid2));
    plat::HGrid* riepilogo = t == metodi::Tecnica::Ciclo1 ? grid3_ : grid0_;
    // Grid0's third and fourth headings become "Ambi" and "Terni" and stay so.
    for (int c = 0; c < g.riepilogo.cols && c < riepilogo->columnCount(); ++c) {
        riepilogo->setCell(c, 0, qs(g.riepilogo.at(c, 0).text));
        riepilogo->setCell(c, 1, qs(g.riepilogo.at(c, 1).text), plat::clWhite);
    }
}

// The heading row is fixed: pressing it selects no cell.
void TForm2::cellaScelta(int col, int row) {
    // Row 0 is the heading, and a row or column of −1 means there is no current cell.
    if (riempiendo_ || row < 1 || col < 0) return;
    plat::guarded([&] { Grid1SelectCell(col, row); });
}

// The page always describes the best record (row 1), whatever cell was selected.
void TForm2::Grid1SelectCell(int, int) {
    // In the order of the techniques; any other code writes nothing.
    static constexpr void (TForm2::*kHtm[])(int) = {&TForm2::HtmCiclo1, &TForm2::HtmCicloA,
                                                    &TForm2::HtmCicloB, &TForm2::HtmCicloC,
                                                    &TForm2::HtmCicloD};
    static_assert(std::size(kHtm) == std::size(metodi::kTecniche));
    // kHtm is indexed by the numeric value of the technique, so its order must follow the
    // enumeration. The static_assert ties its length to kTecniche. Row 1 is always passed.
    if (auto t = metodi::tecnicaDaCodice(Tecnica)) (this->*kHtm[static_cast<int>(*t)])(1);
}

void TForm2::HtmCiclo1(int HtmRiga) {
    scriviHtm(metodi::Tecnica::Ciclo1, HtmRiga);
}
void TForm2::HtmCicloA(int HtmRiga) {
    scriviHtm(metodi::Tecnica::CicloA, HtmRiga);
}
void TForm2::HtmCicloB(int HtmRiga) {
    scriviHtm(metodi::Tecnica::CicloB, HtmRiga);
}
void TForm2::HtmCicloC(int HtmRiga) {
    scriviHtm(metodi::Tecnica::CicloC, HtmRiga);
}
void TForm2::HtmCicloD(int HtmRiga) {
    scriviHtm(metodi::Tecnica::CicloD, HtmRiga);
}

// The data comes from the engine's working table, which each navigation step empties.
void TForm2::scriviHtm(metodi::Tecnica t, int HtmRiga) {
    // With no result nothing is written and the page already there stays as it is.
    plat::guarded([&] { metodi::scriviPagina(engine_->datiPagina(t, HtmRiga), a_); });
}

// The history prints one record of "Band2" per grid row under the headings; the numbers and the
// outcome print in two parts: up to their first CR, and from it on.
void TForm2::dichiaraStampa() {
    // prima gives the text before the first CR, or an empty string if there is none. resto gives
    // the text from the CR on, CR included, or the whole text if there is none. Example: "12
    // 34\r56" gives "12 34" and "\r56"; "7" gives "" and "7".
    auto prima = [](int col) {
        return [col](const plat::CellTable& t, int row) {
            const std::string& s = t.at(col, row).text;
            const auto cr = s.find('\r');
            return cr == std::string::npos ? std::string() : s.substr(0, cr);
        };
    };
    auto resto = [](int col) {
        return [col](const plat::CellTable& t, int row) {
            const std::string& s = t.at(col, row).text;
            const auto cr = s.find('\r');
            return cr == std::string::npos ? s : s.substr(cr);
        };
    };
    // Read when the report asks, so the title matches the caption at print time.
    stampa_.computed("titolo", [this] { return plat::us(windowTitle()); });
    // One grid row per record; StaX counts the record being printed, and columns 0 and 1 print as
    // they are.
    stampa_.band("Band2")
        .rows(1)
        .counter(&StaX)
        .column("e0", 0)
        .column("e1", 1)
        .computed("e2", prima(2))
        .computed("e2a", resto(2))
        .computed("e3", prima(3))
        .computed("e3a", resto(3));
}

void TForm2::btnStampaClick() {
    // Checks only the first cell of row 1, which is empty after every clear and filled only by a
    // computation.
    if (grid2_->cell(0, 1).isEmpty()) {
        plat::messageDlg("Per stampare occorre calcolare la previsione.", plat::Icon::Warning);
        return;
    }
    // A missing or broken template has shown its error box; the grids stay as they are.
    if (!frReport1.loadFromFile("StaDiff.frf")) return;
    // Binds grid2's table as it stands at the click, after the template has loaded.
    stampa_.band("Band2").table(grid2_->table());
    frReport1.showPreview(this);
}

void TForm2::frReport1DataSetWork(const std::string& BandName, int& RecordCount,
                                  plat::DataSetOperation Operation) {
    // Forwarded to the host, which walks the bound table row by row.
    stampa_.dataSetWork(BandName, RecordCount, Operation);
}

void TForm2::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    // Forwarded to the host, which answers computed names like "titolo" or the current row's
    // columns.
    ParValue = stampa_.value(ParName);
}

void TForm2::FormKeyPress(int key) {
    // 27 is the code keyPressEvent passes for Escape.
    if (key == 27) close();
}

void TForm2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only a show requested by the program resets the window; a spontaneous show from the window
    // system, such as restoring after minimize, keeps the current state.
    if (!e->spontaneous()) plat::guarded([this] { FormShow(); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* e) {
    // A press or double click sets the flag and a release clears it; the event always goes on to
    // the grid.
    if (watched == grid2_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            premuto_ = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            premuto_ = false;
    }
    return QDialog::eventFilter(watched, e);
}

void TForm2::keyPressEvent(QKeyEvent* e) {
    // Escape goes through FormKeyPress, which calls close() rather than QDialog's own handling of
    // Escape.
    if (e->key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return;
    }
    QDialog::keyPressEvent(e);
}

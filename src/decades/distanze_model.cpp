/*
 * Holds the distances window's state and handlers without its widgets: the draw shown, the chosen
 * distances with their count, the result grid and the report that prints it. Every move of the
 * draw ends in CicloUpdate, which rejects out-of-range indices and empties the results while
 * keeping the last headings. The search fills the grid only when five distances are chosen.
 * Printing then hands the grid to the report's Band2, from which the report's computed values
 * read.
 */
#include "distanze_model.h"

#include <exception>

#include "dialogs.h"
#include "errors.h"

namespace distanze {

DistanzeModel::DistanzeModel(const arch::Archivio& a) : a_(a) {
    grid0_ = grigliaVuota(intestazioniIniziali());
    FormCreate();
    // The report: the draw shown and the five headings, then one record per result row, each
    // distance's group of four cells.
    report_.computed("titolo", [] { return std::string(kTitolo); });
    // b01 and b02 are the draw's number and date. b1 to b5 read the headings back from Band2's row
    // 0, so they hold only once btnStampaClick has given Band2 its table.
    report_.computed("b01", [this] { return conc(); });
    report_.computed("b02", [this] { return data(); });
    for (int k = 0; k < kScelte; ++k)
        report_.computed("b" + std::to_string(k + 1),
                         [this, k] { return report_.band("Band2").cells().at(4 * k, 0).text; });
    // There is one record per grid row from row 1 on. Columns e1-e4 map to cells 0-3 and e(10k+c)
    // to cell 4k+c-1, so e23 maps to cell 10.
    auto& righe = report_.band("Band2").rows(1).counter(&StaX);
    for (int c = 1; c <= 4; ++c) righe.column("e" + std::to_string(c), c - 1);
    for (int k = 1; k < kScelte; ++k)
        for (int c = 1; c <= 4; ++c) righe.column("e" + std::to_string(10 * k + c), 4 * k + c - 1);
}

void DistanzeModel::FormCreate() {
    CiEst = a_.TotEst;
    CicloUpdate(CiEst);
    aDifSel.fill(false);
    NumDifSel = 0;
}

std::string DistanzeModel::conc() const {
    return a_.estDati(1, CiEst);
}

std::string DistanzeModel::data() const {
    return a_.estDati(2, CiEst);
}

std::string DistanzeModel::numero(int w, int p) const {
    return std::string(a_.est(w, p, CiEst).str());
}

uint32_t DistanzeModel::coloreCella(int col, int row) const {
    const int d = distanzaCella(col, row);
    // Cells outside the 15 columns, or mapping outside 1..45, are white; (6, 0), for example, is
    // distance 7.
    if (col < 0 || col >= 15 || d < 1 || d > kDistanze) return plat::clWhite;
    return aDifSel[static_cast<std::size_t>(d - 1)] ? plat::clYellow : plat::clWhite;
}

void DistanzeModel::svuota() {
    // The headings stay as the last search named them.
    grid0_ = grigliaVuota(intestazioni(grid0_));
}

void DistanzeModel::CicloUpdate(int Ind) {
    // An index outside 0..TotEst leaves the draw as it is, but the results are still emptied.
    if (Ind < 0 || Ind > a_.TotEst) Ind = CiEst;
    CiEst = Ind;
    svuota();
}

void DistanzeModel::btnCiFirstClick() {
    // With an empty archive the draw stays 0.
    if (a_.TotEst >= 1) CiEst = 1;
    CicloUpdate(CiEst);
}

void DistanzeModel::btnCiPrevClick() {
    if (CiEst > 1) --CiEst;
    CicloUpdate(CiEst);
}

void DistanzeModel::btnCiNextClick() {
    if (CiEst < a_.TotEst) ++CiEst;
    CicloUpdate(CiEst);
}

void DistanzeModel::btnCiLastClick() {
    CiEst = a_.TotEst;
    CicloUpdate(CiEst);
}

void DistanzeModel::NumGriSelectCell(int col, int row) {
    if (col < 0 || col >= 15 || row < 0 || row >= 3) return;
    auto& scelta = aDifSel[static_cast<std::size_t>(distanzaCella(col, row) - 1)];
    scelta = !scelta;
    // The count follows each toggle; a change of choice does not empty the grid.
    NumDifSel += scelta ? 1 : -1;
}

bool DistanzeModel::Button1Click() {
    // The grid is emptied before the check, so a refused search leaves no old result behind.
    svuota();
    if (NumDifSel != kScelte) {
        plat::messageDlg(kAvvisoCinque, plat::Icon::Warning);
        return false;
    }
    try {
        // CercaAmbi counts the choice again itself; a draw out of range throws, and the message is
        // shown in an error box.
        auto r = CercaAmbi(a_, CiEst, aDifSel);
        if (!r) return false;
        grid0_ = std::move(r->Grid0);
        return true;
    } catch (const std::exception& e) {
        plat::errorBox(e.what());
        return false;
    }
}

void DistanzeModel::FormKeyDown(Tasto key) {
    switch (key) {
        case Tasto::Sinistra:
            // Left stops at draw 1, as btnCiPrevClick does.
            if (CiEst >= 2) --CiEst;
            break;
        case Tasto::Destra:
            if (CiEst < a_.TotEst) ++CiEst;
            break;
        case Tasto::Inizio:
            if (a_.TotEst >= 1) CiEst = 1;
            break;
        case Tasto::Fine:
            CiEst = a_.TotEst;
            break;
        case Tasto::Altro:
            break;
    }
    // Every key, the ones that change nothing too, empties the results.
    CicloUpdate(CiEst);
}

bool DistanzeModel::btnStampaClick() {
    if (!haRighe(grid0_)) {
        plat::messageDlg(kAvvisoStampa, plat::Icon::Warning);
        return false;
    }
    // Band2 gets the result grid here and nowhere else.
    report_.band("Band2").table(grid0_);
    return true;
}

void DistanzeModel::frReport1GetValue(const std::string& ParName, std::string& ParValue) {
    ParValue = report_.value(ParName);
}

}  // namespace distanze

#pragma once
// "Verifica Vincite": the dialog "Controlla Vincite" counts, for every combination of the page,
// how many of its numbers are among the numbers the user clicked, and sorts by that count.
#include <cstdint>
#include <string>
#include <vector>

#include "cells.h"

namespace schede {

inline constexpr int kColonnaPunti = 11;
inline constexpr uint32_t kColoreEstratto = 0x80FF80;  // a drawn number

// Sorts the rows after the first `fixedRows` by the whole-number value of column SortCol (a
// text that is not a number counts as 0), ascending or descending, in exactly the order of the
// exchange sort that swaps rows i < j whenever row j's value is smaller (larger) than row i's:
// ties included. The exchange is run on the values alone and the rows moved once.
void Sortgrid(plat::CellTable& Grid, int SortCol, bool Asc, int fixedRows = 1);

// What the dialog holds and does, without its widgets.
class ControllaVincite {
  public:
    // A copy of the combination grid, with the twelfth column headed "Punti".
    explicit ControllaVincite(const plat::CellTable& sistema);

    plat::CellTable sgr_Sistema;
    std::vector<std::string> tslNumMod;  // the drawn numbers, in click order

    // A click on number n of the 1 to 90 grid: drawn or no longer drawn; "Punti" cleared.
    void sgr_NumClick(int n);
    void btnVerificaVinciteClick();
    void btnCancellaClick();
    // The mouse released over the heading row, on a column: 0 sorts by the combination number
    // ascending, "Punti" by the count descending; any other column does nothing.
    void sgr_SistemaMouseUp(int col);

    bool estratto(const std::string& text) const;
    // A "Punti" cell of a combination row whose count is drawn in red and bold.
    bool puntiInEvidenza(int col, int row) const;
    plat::CellTable griglia() const;  // the 1 to 90 grid, drawn numbers light green

  private:
    void svuotaPunti();
    void colora();
};

}  // namespace schede

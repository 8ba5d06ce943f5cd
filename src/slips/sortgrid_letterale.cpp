/*
 * Sorts the rows from fixedRows down by the whole-number value of column SortCol. It compares each
 * row with every later row and swaps the two whole rows whenever the later one should come first.
 */
#include "sortgrid_letterale.h"

#include <utility>

#include "sistemi_csv.h"

namespace schede {

void SortgridLetterale(plat::CellTable& Grid, int SortCol, bool Asc, int fixedRows) {
    const int n = Grid.rowCount();
    for (int i = fixedRows; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j) {
            int vi = valoreCella(Grid.at(SortCol, i).text);
            int vj = valoreCella(Grid.at(SortCol, j).text);
            if (Asc ? vj < vi : vj > vi)  // the whole rows, cell by cell
                for (int c = 0; c < Grid.cols; ++c) std::swap(Grid.at(c, i), Grid.at(c, j));
        }
}

}  // namespace schede

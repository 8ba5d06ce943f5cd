#pragma once
// The exchange sort of the combination grid as a plain double loop over the cell texts, the
// reference that Sortgrid must match row for row (tests and benchmarks only).
#include "cells.h"

namespace schede {

void SortgridLetterale(plat::CellTable& Grid, int SortCol, bool Asc, int fixedRows = 1);

}  // namespace schede

#pragma once
// Distances: for five cyclometric distances chosen by the user, every pair of wheels on which
// each wheel holds, in one draw, a pair of numbers at that distance. Plain C++.
#include <array>
#include <optional>
#include <string>

#include "archivio.h"
#include "cells.h"

namespace distanze {

inline constexpr int kDistanze = 45;
inline constexpr int kScelte = 5;  // distances a search needs
inline constexpr int kColonne = 20;

// aDifSel[d-1] is true when distance d is chosen.
using Scelta = std::array<bool, kDistanze>;
int NumDifSel(const Scelta& aDifSel);

// The result grid Grid0 as a search leaves it: 20 columns in five groups of four (first wheel
// code, its pair "a-b", second wheel code, its pair). Row 0 holds the group headings in the
// first cell of each group; results start in row 1. The first, third and fifth groups are
// yellow. At least 2 rows.
struct Risultato {
    std::array<int, kScelte + 1> aDifCer{};  // the chosen distances ascending, 1..5
    plat::CellTable Grid0;
};

// The empty grid with the given headings (each "Distanza" before any search).
plat::CellTable grigliaVuota(const std::array<std::string, kScelte>& intestazioni);
std::array<std::string, kScelte> intestazioniIniziali();
// The headings as the grid shows them.
std::array<std::string, kScelte> intestazioni(const plat::CellTable& Grid0);

// The search over draw CiEst; nothing unless exactly five distances are chosen (the caller
// warns then). Draw 0, the empty entry of an empty archive, has no pairs; a draw outside the
// archive throws "Range check error".
std::optional<Risultato> CercaAmbi(const arch::Archivio& a, int CiEst, const Scelta& aDifSel);

// True when some distance's group has a row, so there is something to print.
bool haRighe(const plat::CellTable& Grid0);

}  // namespace distanze

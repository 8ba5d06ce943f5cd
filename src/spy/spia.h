#pragma once
// Spy numbers: how often each number comes out on one wheel in the few draws after a draw that
// held any of the chosen spies, the ranking by that frequency, the candidates and base of a
// five-number system, and the development of the base into cinquine, all of them or a greedy
// reduction in which any two kept columns share fewer numbers than a guarantee level.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"

namespace spia {

inline constexpr int kMaxSpie = 24;           // spies that can be chosen
inline constexpr int kMaxAvanti = 30;         // the up-down's largest look-ahead
inline constexpr int kCandidati = 30;         // numbers offered for the system
inline constexpr int kBase = 13;              // of which the first ones make the base
inline constexpr int kMaxBase = 23;           // the base never grows beyond
inline constexpr int kMinBase = 5;            // nor shrinks below, by hand
inline constexpr int kMaxColonne = 10000;     // the column table's capacity
inline constexpr int kColonneCandidati = 15;  // candidates per row of the candidate grid

// The guarantee levels: 5 keeps every combination, 4 "Ridotto -1", 3 "Ridotto -2", 2
// "Ridotto -3" (5 minus the item of "Riduzione").
inline constexpr int kIntegrale = 5;

extern const char* const kTroppeColonne;

using Spie = std::array<bool, 91>;
using Conteggi = std::array<int, 91>;

// For each number 1..90 how many times it was drawn on wheel `ruota` in a draw of first..last
// that lies within N draws after a spy draw of the range. A spy draw itself is never counted,
// not even inside an earlier spy draw's window, and its own window starts after it; draws after
// `last` are not counted. The range is cut to the archive's draws.
Conteggi SpiaSintet(const arch::Archivio& a, const Spie& aScenum, int ruota, int first, int last,
                    int N);

struct Frequenza {
    int numero = 0;
    int conta = 0;
    bool operator==(const Frequenza&) const = default;
};
// The numbers drawn at least once, higher frequency first, the smaller number first among equal
// frequencies.
std::vector<Frequenza> Classifica(const Conteggi& c);

// The frequency grid: row 0 the headings, then one row per ranked number, "Fr." and the number
// each right-aligned in 4 characters; the number cells of the first five rows yellow.
plat::CellTable GridNum(const std::vector<Frequenza>& f);
// The empty frequency grid: the headings and one empty row.
plat::CellTable GridNumVuota();

// The candidate grid: 3 rows of 15; the first 30 ranked numbers fill rows 0 and 1, the first 13
// of them aqua (the base).
plat::CellTable GridSist(const std::vector<Frequenza>& f);
plat::CellTable GridSistVuota();

// The estimated size of a reduced system: the product of limite − gruppo + 1 .. limite, divided
// by 360 (gruppo 4), 120 (3), 720 (5) or 1, rounded up.
int CombiRidu(int limite, int gruppo);
long long binomiale(int n, int k);
// The size that the development of n numbers at guarantee level SistRidu is checked by: C(n, 5)
// for every combination, the estimate of CombiRidu for a reduction.
long long dimensioneSistema(int n, int SistRidu);
// Whether that size is beyond the column table.
bool troppoGrande(int n, int SistRidu);

using Cinquina = std::array<uint8_t, 5>;

// The columns of the base (numbers ascending): the five-number combinations in lexicographic
// order of their positions, the last one changing fastest; for SistRidu below 5 a combination is
// kept only when it shares fewer than SistRidu numbers with every column kept before it. Throws
// plat::RuntimeError "Range check error" when more columns would be kept than the table holds.
std::vector<Cinquina> Sistema5numeri(std::span<const int> NumSist, int SistRidu);

// The column grid: row 0 (hidden) empty; row c: a blank in column 0, c right-aligned in 3
// characters in column 1, the five numbers in columns 2..6.
plat::CellTable SistGrid(const std::vector<Cinquina>& colonne);

}  // namespace spia

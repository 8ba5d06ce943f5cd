#pragma once
// Decade totals: how the drawn numbers fall into the nine natural decades 1-10 .. 81-90 over the
// last N draws up to a chosen draw. The sintetica view counts per wheel and decade; the analitica
// view shows one wheel draw by draw with the presences and current delay of every number. Plain
// C++: the window reads its controls and passes the values in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"

namespace decine {

inline constexpr int kDecine = 9;
inline constexpr int kColonneAnalitica = 92;  // draw label, numbers 1..90, numbers drawn

// Decade 1..9 of a number 1..90; 0 for anything else (0 is a wheel without a draw).
int decina(int n);

// The examined draws b, b-1, .., primo, newest first. The range never reaches below draw 1, so
// a short archive examines the draws it has.
struct Esaminate {
    int b = 0;
    int primo = 1;
    int quante() const { return b >= primo ? b - primo + 1 : 0; }
};
// b is the chosen draw (0 only for an empty archive), N the number of draws asked for. A draw
// outside the archive throws "Range check error".
Esaminate esaminate(const arch::Archivio& a, int b, int N);

// The sintetica grid Grid1: 12 rows x 10 columns. Row 0 the decade headings "1-10" .. "81-90",
// column 0 the wheel names; cell (k, w) the count of decade k on wheel w, yellow when it is the
// largest of its row (every tied cell, all nine for a row of zeros), white otherwise.
plat::CellTable Griglia1(const arch::Archivio& a, int b, int N);

// The analitica view of one wheel, without its cells: what the grid, the pages and the report
// are made from.
struct Analitica {
    int Ruota = 1;
    Esaminate range;
    std::array<int, 91> presenze{};         // rows holding n; 0 shows as an empty cell
    std::array<int, 91> ritardo{};          // rows since n last came out; 0 shows as an empty cell
    std::array<int, kDecine + 1> totali{};  // presences by decade 1..9
    // Headings 0..8 "Totale   " and the decade's total, heading 9 the wheel's name.
    std::array<std::string, 10> intestazioni;
    // The numbers drawn in each examined draw, newest first, as bits 1..90: what the grid's
    // number cells read, 16 bytes a draw.
    std::vector<std::array<uint64_t, 2>> segni;
};
Analitica calcolaAnalitica(const arch::Archivio& a, int b, int N, int w);

// The analitica grid Grid2: 92 columns, examined draws + 3 rows. Row 0 the captions
// "Estrazione", "1" .. "90", "Estratti"; row 1 "Presenze" and row 2 "Ritardo" (yellow); from
// row 3 one white row per examined draw, newest first: its date, an "X" under each number drawn
// on the wheel, and the wheel's five number texts each after a blank.
//
// A grid of thousands of draws is read cell by cell as it is shown and row by row as it prints,
// never built whole; the whole table is for tests.
int righeGriglia2(const Analitica& an);
std::string cellaGriglia2(const arch::Archivio& a, const Analitica& an, int col, int row);
uint32_t coloreGriglia2(int row);
// The 92 cells of one row, texts and colours, into `cells`, which keeps its strings' memory.
void rigaGriglia2(const arch::Archivio& a, const Analitica& an, int row,
                  std::vector<plat::Cell>& cells);
plat::CellTable Griglia2(const arch::Archivio& a, const Analitica& an);

}  // namespace decine

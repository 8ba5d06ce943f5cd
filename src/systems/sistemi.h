#pragma once
// The statistics of one wheel (frequency over the 90 draws that end at a chosen draw, current
// delay) with their rankings, the filling of a reduced system with ranked or given numbers, and
// the verification of every filled column against the past draws of the wheel.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"
#include "rid.h"

namespace sistemi {

inline constexpr int kFinestra = 90;  // draws of the frequency window
inline constexpr int kColonneGrid2 = 16;
inline constexpr int kRigheIniziali = 19;  // rows of the result grid before the first filling
inline constexpr int kNonTrovato = -1;     // a delay not found down to draw 1

// Numbers 1..90 in ranking order: entry p - 1 is the p-th number.
using Classifica = std::array<uint8_t, 90>;

struct Statistiche {
    std::array<int32_t, 91> aSisRit{};
    std::array<int32_t, 91> aSisFre{};
    Classifica GriRit{};
    Classifica GriFre{};
};

// The ranking of the numbers 1..90 by value, greatest first; equal values by the text of the
// number, greatest text first (90, 9, 89, ..., 10, 1).
Classifica classifica(const std::array<int32_t, 91>& valori);

// The statistics of wheel sisRuo at draw SisEst (0: none chosen, everything 0).
Statistiche SisRitFre(const arch::Archivio& a, int sisRuo, int SisEst);

// A ranking grid: caption row ("n." and valueCaption), then row p: the p-th number and its value
// right-aligned in three characters.
plat::CellTable grigliaClassifica(const std::array<int32_t, 91>& valori, const Classifica& ordine,
                                  const char* valueCaption);

struct Riempimento {
    int Numeri = 0;
    std::vector<Colonna> aSisNum;  // the numbers of every column, places beyond Numeri 0
    std::string RigaGiocati;       // every number used, ascending, joined by "."
};

// Fills system s: position p takes entry p - 1 of numeri (a ranking or the personal numbers).
// Every position of s is 1..Giocati, and numeri must hold a number 1..90 for each.
Riempimento Sostituisce(const Sistema& s, const Classifica& numeri);

// The verification of one column.
struct Esito {
    int32_t ambate = 0;  // frequencies over the 90-draw window
    int32_t ambi = 0;
    int32_t ritAmbata = kNonTrovato;  // delays of the first draw with 1 and with 2 hits
    int32_t ritAmbo = kNonTrovato;
    bool operator==(const Esito&) const = default;
};

// Verifies every column on wheel sisRuo at draw NumEst. A draw whose first number on the wheel is
// 0 has no numbers there: never a hit, but it counts in the delays.
std::vector<Esito> Verifica0(const arch::Archivio& a, int sisRuo, int NumEst,
                             const std::vector<Colonna>& colonne);

// The result grid: caption row, then row c: c, the column's numbers (a blank beyond Numeri), the
// four results right-aligned in four characters (a delay not found empty), the mark blank.
plat::CellTable Grid2(const Riempimento& r, const std::vector<Esito>& esiti);
// The result grid before a filling: caption row and `righe` empty rows.
plat::CellTable Grid2Vuota(int righe = kRigheIniziali);

// Sorts the rows below the caption row by column ThatCol (11..14), greatest value first; a cell
// without a value (a delay not found) before every value; equal values by the greater text of
// column 0 first. Whole rows move, each cell with its colour.
void GetSort(plat::CellTable& GenStrGrid, int ThatCol);

}  // namespace sistemi

#pragma once
// "Sostituisci Numeri": the numbers in play of a page, the dialog "Modifica Numeri" that picks
// their replacements on the 1 to 90 grid, and the rewrite of the system with them.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cells.h"

namespace schede {

// The distinct numbers of the combination grid, each row from column 1 up to the first cell
// that is empty, 0 or not a number, as decimal texts ordered character by character (so "10"
// comes before "2").
std::vector<std::string> numeriInGioco(const plat::CellTable& sgr_Sistema);

// The colours of the 1 to 90 grid.
inline constexpr uint32_t kColoreScelto = 0x6892F2;   // a number of the replacement list
inline constexpr uint32_t kColoreInGioco = 0xC0C0C0;  // in play but not chosen

// What the dialog "Modifica Numeri" holds and does, without its widgets.
class ModificaNumeri {
  public:
    // `tslNumSost`: the numbers in play; `NSchede`: the rows of the page; `seme`: the clock.
    ModificaNumeri(int MaxNum, int NSchede, std::vector<std::string> tslNumSost, uint64_t seme);

    std::vector<std::string> tslNumMod;
    std::vector<std::string> tslNumOld;
    int FMaxNum = 0;
    int FOldNum = -1;

    // A click on number n of the grid.
    void sgr_NumClick(int n);
    void btnCancellaClick();
    void btnCasualiClick();
    // The timer of the open dialog: one number drawn and thrown away.
    void TimerTick();

    bool sostituisciAbilitato() const;
    std::string lbd_Info() const;
    std::string lbd_Selezionati() const;
    // The 1 to 90 grid: number n in column (n - 1) mod 10 and row (n - 1) div 10, coloured.
    plat::CellTable griglia() const;
    uint32_t colore(int n) const;

  private:
    int casuale();  // 1 to 90
    int nSchede_ = 0;
    std::mt19937_64 rng_;
};

// The rewrite of a page: in the grid rows, up to each row's first cell that is empty, 0 or not
// a number, every cell holding tslNumOld[i] takes tslNumMod[i] (all at once, so a swap of two
// numbers stays a swap); each row's line of the system (the row's number in column 0) becomes
// the row's cells joined by ";", the items past the tenth kept as they were. Nothing is changed
// in place, so a file that cannot be written leaves the manager as it was.
struct Sostituzione {
    plat::CellTable griglia;
    std::vector<std::string> tslSistema;  // with ","
    std::vector<std::string> righeFile;   // with ";", description first
};
Sostituzione sostituisciNumeri(const plat::CellTable& sgr_Sistema,
                               const std::vector<std::string>& tslSistema,
                               const std::vector<std::string>& tslNumOld,
                               const std::vector<std::string>& tslNumMod,
                               const std::string& descrizione);

}  // namespace schede

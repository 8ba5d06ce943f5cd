#pragma once
// The techniques written the plain way, loop for loop, with the store laid out as declared and
// the four-row best-record bookkeeping: slow, and independent of the engine. Tests and the
// benchmark compare the engine with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archivio.h"
#include "cells.h"

namespace letterale {

struct Risultato {
    // Rows 1.. of the working table, 12 columns each as text; row 1 (index 0) the best record,
    // empty when there is none; index 1 the empty row 2.
    std::vector<std::vector<std::string>> grid1;
    bool migliore = false;
    plat::CellTable Grid2;      // filled only with a best record
    plat::CellTable riepilogo;  // Grid3 or Grid0
};

class Metodi {
  public:
    explicit Metodi(const arch::Archivio& a);
    // tecnica: "Ciclo1", "CicloA" .. "CicloD".
    Risultato calcola(const std::string& tecnica, int ciEst, int quanti, int quante);

    // The store of the last computation, [d][t][k][f] as declared.
    int Posizioni(int d, int t, int k, int f) const { return pos_[idx(d, t, k, f)]; }
    int Trovati(int d, int k) const { return trovati_[d][k]; }
    int Uguali(int d) const { return uguali_[d]; }

  private:
    static std::size_t idx(int d, int t, int k, int f) {
        return ((static_cast<std::size_t>(d) * 61 + t) * 46 + k) * 26 + f;
    }
    bool trovaNumeri(int estraNum, int ru1, int ru2, int diffe, int trova, int uguale);
    void dista(int est);
    void forma(int& gruppi, int& dim) const;
    void verCiclo(Risultato& r);
    void griglia(Risultato& r);

    int R(int w, int p, int e) const { return righe_[w][p][e]; }

    const arch::Archivio& a_;
    const uint8_t* righe_[12][6] = {};
    std::string tec_;
    int ciEst_ = 0, quanti_ = 0, quante_ = 0;
    std::vector<int> pos_;
    int trovati_[46][22] = {};
    int uguali_[46] = {};
    bool bDiffe_[46] = {};
    int cifre_[5] = {};
    int dista_[12][11][4] = {};
    int best_[13] = {};
};

}  // namespace letterale

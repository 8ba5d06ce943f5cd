#pragma once
// The values of a downloaded table as the format writers take them, each checked against what
// its target holds. A writer converts every row before it replaces any file, so a table that
// its target cannot hold stops it with the old files untouched.
#include <cstdint>
#include <string>

#include "dbf_table.h"
#include "errors.h"

namespace upd {

// A value of the table that its target cannot hold; the text names the row and the field.
class DatoNonValido : public plat::RuntimeError {
  public:
    using plat::RuntimeError::RuntimeError;
};

// What a target holds.
struct Limiti {
    const char* formato;
    int maxRighe = 0;               // rows at most; 0 when the format has no limit of its own
    long long maxConcorso = 65535;  // largest draw number its field keeps whole
    int minAnno = 1, maxAnno = 9999;
    // Where the draw number goes when a field of the target, not the format, sets its range
    // ("nel campo CONCORSO della tabella estnaz.db"); empty: the format's own.
    std::string campoConcorso = {};
};

inline constexpr int kNumeroMassimo = 90;  // numbers run from 1 to 90; 0 is a wheel without draw
// merolan's archive holds 12,000 draws.
inline constexpr int kMaxEstrazioniQim = 12000;

class Valori {
  public:
    // vuotoZero: an empty number field reads as 0 (otherwise it is no whole number).
    Valori(const plat::DbfTable& table, std::string tabella, const Limiti& limiti, bool vuotoZero)
        : t_(table), tabella_(std::move(tabella)), limiti_(limiti), vuotoZero_(vuotoZero) {}

    // Stops when the table has more rows than the target holds.
    void controllaRighe() const;
    // A drawn number, 0 to 90.
    int32_t numero(int row, int field) const;
    // A draw number that fits the target's field.
    int32_t concorso(int row, int field) const;
    // A date whose year fits the target's field.
    plat::Date data(int row, int field) const;
    // A whole number; a number field with decimals gives one only when its fraction is zero.
    int32_t intero(int row, int field) const;

  private:
    [[noreturn]] void rifiuta(int row, int field, const std::string& what) const;

    const plat::DbfTable& t_;
    std::string tabella_;
    Limiti limiti_;
    bool vuotoZero_;
};

}  // namespace upd

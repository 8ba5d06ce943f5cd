#pragma once
// One row of the Lotto table "estratti.dbf", read by field name and converted from its text,
// as every Lotto writer takes it.
#include <array>
#include <cstdint>
#include <string>

#include "dbf_table.h"
#include "record_layouts.h"
#include "valori.h"

namespace upd {

inline const char* const kSigle[11] = {"BA", "CA", "FI", "GE", "MI", "NA",
                                       "PA", "RM", "TO", "VE", "NZ"};

// One row of the Lotto table, read by field name and converted from its text.
struct RigaLotto {
    plat::Date data;
    int32_t concorso;
    std::array<Cinquina, 11> ruote;
};

struct CampiLotto {
    int estraz, concorso;
    int numeri[11][5];
    explicit CampiLotto(const plat::DbfTable& t) {
        estraz = t.fieldIndex("ESTRAZ");
        concorso = t.fieldIndex("CONCORSO");
        for (int w = 0; w < 11; ++w)
            for (int p = 0; p < 5; ++p)
                numeri[w][p] = t.fieldIndex(kSigle[w] + std::to_string(p + 1));
    }
    RigaLotto leggi(const Valori& v, int row) const {
        RigaLotto r;
        r.data = v.data(row, estraz);
        r.concorso = v.concorso(row, concorso);
        for (int w = 0; w < 11; ++w)
            for (int p = 0; p < 5; ++p) r.ruote[w][p] = v.numero(row, numeri[w][p]);
        return r;
    }
};

}  // namespace upd

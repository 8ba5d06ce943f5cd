#pragma once
// The draw weekdays, kept in "Giorni.imt": eight lines, the count of marked days and then one
// flag (1 marked) for each weekday, Sunday first.
#include <optional>
#include <string>

#include "text.h"

namespace arch {

struct GiorniEstrazione {
    bool aEsGiorni[8] = {};  // 1 = Sunday .. 7 = Saturday; 0 unused
    int TotGiorni = 0;
    std::string dir;  // folder of "Giorni.imt"; empty is the working directory

    // Writes the default file when none exists, then reads it.
    void GetRegVal2();
    void PutRegDef2() const;
    void PutRegVal2() const;
    std::string path() const;
};

// The first day after `from` whose weekday is marked; none when no weekday is marked.
std::optional<plat::Date> prossimaEstrazione(const GiorniEstrazione& g, const plat::Date& from);

}  // namespace arch

/*
 * Keeps one table row per technique, in the order of the enumeration. A technique's entry is found
 * by indexing with its enumerator, or by matching its code text one row at a time.
 */
#include "tecnica.h"

namespace metodi {

namespace {
// In the order of the enumeration.
constexpr VoceTecnica kVoci[] = {
    {Tecnica::Ciclo1,
     "Ciclo1",
     "Super previsione",
     "Numeri Spia",
     "SuperPrevisione.htm",
     {1, 5, true}},
    {Tecnica::CicloA,
     "CicloA",
     "La super lunghetta",
     "La super lunghetta",
     "superlunghetta.htm",
     {1, 10, false}},
    {Tecnica::CicloB,
     "CicloB",
     "Super sistema lotto",
     "Super sistema lotto",
     "supersistema.htm",
     {3, 5, false}},
    {Tecnica::CicloC, "CicloC", "Ambi secchi", "Ambi secchi", "ambisecchi.htm", {4, 2, false}},
    {Tecnica::CicloD, "CicloD", "Terni secchi", "Terni secchi", "ternisecchi.htm", {6, 3, false}},
};
// The table and kTecniche must have the same length, so that any enumerator is a valid index into
// the table.
static_assert(std::size(kVoci) == std::size(kTecniche));
}  // namespace

const VoceTecnica& voceTecnica(Tecnica t) {
    // The enumerator's value is used directly as the table index. This only works because the rows
    // follow the enumeration order.
    return kVoci[static_cast<int>(t)];
}

std::optional<Tecnica> tecnicaDaCodice(std::string_view code) {
    for (const VoceTecnica& v : kVoci)
        if (v.codice == code) return v.tecnica;
    // The comparison is exact, so a code that differs in case or spacing (for example "ciclo1")
    // returns no technique.
    return std::nullopt;
}

}  // namespace metodi

#pragma once
// The five equal-distance techniques of the Metodi menu: one table of what sets them apart (code,
// captions, detail page, how the forecast numbers form the groups that are played). Plain C++ with
// no dependency, so the main window links it alone.
#include <optional>
#include <string_view>

namespace metodi {

enum class Tecnica { Ciclo1, CicloA, CicloB, CicloC, CicloD };

inline constexpr Tecnica kTecniche[] = {Tecnica::Ciclo1, Tecnica::CicloA, Tecnica::CicloB,
                                        Tecnica::CicloC, Tecnica::CicloD};

// How a technique's forecast fields form the groups that are played and shown: `gruppi` groups
// of `dimensione` numbers from field 8 on; technique 1 also plays its ambata (field 13).
struct Schema {
    int gruppi;
    int dimensione;
    bool ambata;
    int numeri() const { return gruppi * dimensione; }
};

struct VoceTecnica {
    Tecnica tecnica;
    std::string_view codice;     // the value of Tecnica: "Ciclo1", "CicloA" .. "CicloD"
    std::string_view caption;    // the window's caption while shown
    std::string_view calcolata;  // the caption once a computation has started
    std::string_view pagina;     // the detail page's file in the "esporta" folder
    Schema schema;
};

const VoceTecnica& voceTecnica(Tecnica t);
// Any code but the five names no technique.
std::optional<Tecnica> tecnicaDaCodice(std::string_view code);

inline std::string_view codiceTecnica(Tecnica t) {
    return voceTecnica(t).codice;
}
inline std::string_view captionTecnica(Tecnica t) {
    return voceTecnica(t).caption;
}
// Technique 1 calls itself "Numeri Spia" once it computes.
inline std::string_view captionCalcolata(Tecnica t) {
    return voceTecnica(t).calcolata;
}
inline Schema schemaDi(Tecnica t) {
    return voceTecnica(t).schema;
}

}  // namespace metodi

#include "tecnica.h"

namespace metodi {

namespace {
struct Voce {
    Tecnica t;
    std::string_view code;
    std::string_view caption;
};
constexpr Voce kVoci[] = {
    {Tecnica::Ciclo1, "Ciclo1", "Super previsione"},
    {Tecnica::CicloA, "CicloA", "La super lunghetta"},
    {Tecnica::CicloB, "CicloB", "Super sistema lotto"},
    {Tecnica::CicloC, "CicloC", "Ambi secchi"},
    {Tecnica::CicloD, "CicloD", "Terni secchi"},
};
const Voce& voce(Tecnica t) {
    return kVoci[static_cast<int>(t)];
}
}  // namespace

std::optional<Tecnica> tecnicaDaCodice(std::string_view code) {
    for (const Voce& v : kVoci)
        if (v.code == code) return v.t;
    return std::nullopt;
}

std::string_view codiceTecnica(Tecnica t) {
    return voce(t).code;
}
std::string_view captionTecnica(Tecnica t) {
    return voce(t).caption;
}
std::string_view captionCalcolata(Tecnica t) {
    return t == Tecnica::Ciclo1 ? std::string_view("Numeri Spia") : voce(t).caption;
}

}  // namespace metodi

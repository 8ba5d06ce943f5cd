#pragma once
// The five equal-distance techniques of the Metodi menu, by their codes and captions.
#include <optional>
#include <string_view>

namespace metodi {

enum class Tecnica { Ciclo1, CicloA, CicloB, CicloC, CicloD };

inline constexpr Tecnica kTecniche[] = {Tecnica::Ciclo1, Tecnica::CicloA, Tecnica::CicloB,
                                        Tecnica::CicloC, Tecnica::CicloD};

// "Ciclo1", "CicloA" .. "CicloD"; any other code names no technique.
std::optional<Tecnica> tecnicaDaCodice(std::string_view code);
std::string_view codiceTecnica(Tecnica t);
// The window's caption while shown, and once a computation has started (technique 1 then calls
// itself "Numeri Spia").
std::string_view captionTecnica(Tecnica t);
std::string_view captionCalcolata(Tecnica t);

}  // namespace metodi

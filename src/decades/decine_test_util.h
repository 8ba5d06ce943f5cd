#pragma once
// Small archives written draw by draw for the tests of this folder.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "archivio.h"

namespace decinetest {

using Cinque = std::array<uint8_t, 5>;

// One draw: its date and the numbers of the wheels given (every other wheel not drawn).
struct Estrazione {
    uint16_t gg, mm, aa;
    std::vector<std::pair<int, Cinque>> ruote;
};

inline std::unique_ptr<arch::Archivio> archivio(std::initializer_list<Estrazione> estrazioni) {
    auto a = std::make_unique<arch::Archivio>();
    int i = 0;
    for (const Estrazione& e : estrazioni) {
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
        for (const auto& [w, cinque] : e.ruote)
            for (int p = 1; p <= arch::kPos; ++p) n[w][p] = cinque[static_cast<std::size_t>(p - 1)];
        ++i;
        a->setDraw(i, arch::completa{static_cast<uint16_t>(i), e.gg, e.mm, e.aa}, n);
    }
    a->TotEst = i;
    a->EstAtt = i;
    return a;
}

// The three draws the tests of the decade views and pages work on by hand: Bari in all three,
// Cagliari in the last two, no other wheel drawn.
inline std::unique_ptr<arch::Archivio> archivioTre() {
    return archivio({
        {2, 1, 2024, {{1, {1, 2, 3, 4, 5}}}},
        {4, 1, 2024, {{1, {11, 12, 13, 81, 90}}, {2, {5, 15, 25, 35, 45}}}},
        {5, 1, 2024, {{1, {10, 20, 30, 45, 46}}, {2, {1, 11, 21, 31, 41}}}},
    });
}

}  // namespace decinetest

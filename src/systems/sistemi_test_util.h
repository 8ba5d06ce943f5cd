#pragma once
// Small archives written draw by draw for the tests of this folder.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "archivio.h"

namespace sistemitest {

using Cinque = std::array<uint8_t, 5>;
// One draw: the numbers of the wheels given; every other wheel not drawn.
using Estrazione = std::vector<std::pair<int, Cinque>>;

inline std::unique_ptr<arch::Archivio> archivio(std::initializer_list<Estrazione> estrazioni) {
    auto a = std::make_unique<arch::Archivio>();
    int i = 0;
    for (const Estrazione& e : estrazioni) {
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
        for (const auto& [w, cinque] : e)
            for (int p = 1; p <= arch::kPos; ++p) n[w][p] = cinque[static_cast<std::size_t>(p - 1)];
        ++i;
        a->setDraw(i, arch::completa{static_cast<uint16_t>(i), 1, 1, 2024}, n);
    }
    a->TotEst = i;
    a->EstAtt = i;
    return a;
}

}  // namespace sistemitest

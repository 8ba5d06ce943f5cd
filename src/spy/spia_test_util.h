#pragma once
// Small archives for the spy tests: one wheel's numbers per draw, every other wheel without a
// draw.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "archivio.h"
#include "spia.h"

namespace spiatest {

using Numeri = std::array<uint8_t, 5>;

inline std::unique_ptr<arch::Archivio> archivio(const std::vector<Numeri>& estrazioni,
                                                int ruota = 1) {
    auto a = std::make_unique<arch::Archivio>();
    int i = 0;
    for (const Numeri& e : estrazioni) {
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
        for (int p = 1; p <= 5; ++p) n[ruota][p] = e[static_cast<std::size_t>(p - 1)];
        ++i;
        a->setDraw(i, arch::completa{static_cast<uint16_t>(i), 3, 2, 2026}, n);
    }
    a->TotEst = i;
    a->EstAtt = i;
    return a;
}

inline spia::Spie spie(std::initializer_list<int> numeri) {
    spia::Spie s{};
    for (int n : numeri) s[static_cast<std::size_t>(n)] = true;
    return s;
}

}  // namespace spiatest

#pragma once
// The parts of the rules that depend only on the two numbers of a pair, worked out once for
// every pair, and the small tables of the other rules.
#include <cstdint>
#include <utility>

#include "schemi.h"

namespace schemi {

// What a rule makes of the numbers a (first wheel) and b (second wheel): whether the pair gives
// an occurrence, and its numbers as stored: "Differenze" the four diametrals x1′..x4′, "Ambata e
// Terno" a′, b′, s′.
struct Coppia {
    bool ok = false;
    uint8_t v[4] = {};
};

struct RegoleCoppia {
    uint8_t d[91][91];  // cyclometric distance, 0 for a 0
    Coppia differenze[91][91];
    Coppia ambataTerno[91][91];
};
const RegoleCoppia& regoleCoppia();

// The position pairs of "Differenze consecutive", in their order.
inline constexpr std::pair<int, int> kCoppieConsecutive[5] = {
    {1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}};

// "18 Cinquine": numbers of the quintuplet on the two wheels that make an occurrence.
inline bool coppiaCinquine(int h1, int h2, const Opzioni& o) {
    const bool forma = (h1 == 1 && h2 == 2) || (h1 == 2 && h2 == 1) || (h1 == 2 && h2 == 2) ||
                       (h1 == 3 && h2 == 2) || (h1 == 2 && h2 == 3) || (h1 == 3 && h2 == 3);
    return forma && o.dimensione[h1 + h2];
}

}  // namespace schemi

#pragma once
// What the searches and the verification share inside the engine: the archive's numbers laid
// out draw by draw, and each wheel's drawn numbers of a draw as a set of bits.
#include <bit>
#include <cstdint>

#include "schemi.h"

namespace schemi {

// A set of numbers 1..90: bit n − 1.
struct Insieme {
    uint64_t lo = 0, hi = 0;
    void metti(int n) {
        if (n <= 64)
            lo |= uint64_t{1} << (n - 1);
        else
            hi |= uint64_t{1} << (n - 65);
    }
    void togli(int n) {
        if (n <= 64)
            lo &= ~(uint64_t{1} << (n - 1));
        else
            hi &= ~(uint64_t{1} << (n - 65));
    }
    bool ha(int n) const { return n <= 64 ? (lo >> (n - 1)) & 1 : (hi >> (n - 65)) & 1; }
    Insieme operator&(const Insieme& o) const { return {lo & o.lo, hi & o.hi}; }
    Insieme operator|(const Insieme& o) const { return {lo | o.lo, hi | o.hi}; }
    bool operator==(const Insieme&) const = default;
    bool vuoto() const { return (lo | hi) == 0; }
    int conta() const { return std::popcount(lo) + std::popcount(hi); }
};

struct Schemi::Maschere {
    // num[e][w][p]: the drawn number, 0 for a stored 0 or anything outside 1..90.
    uint8_t num[arch::kMaxEst + 1][arch::kRuote + 1][6];
    Insieme estratti[arch::kMaxEst + 1][arch::kRuote + 1];
    int totEst;
};

// Positions (bit p − 1) of wheel w in draw e whose number is in s.
inline uint8_t posizioniIn(const Schemi::Maschere& m, int e, int w, const Insieme& s) {
    uint8_t pm = 0;
    for (int p = 1; p <= 5; ++p) {
        const int v = m.num[e][w][p];
        if (v && s.ha(v)) pm |= static_cast<uint8_t>(1u << (p - 1));
    }
    return pm;
}

}  // namespace schemi

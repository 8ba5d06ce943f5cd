#pragma once
// What the searches and the verification share inside the engine: the archive's numbers laid
// out draw by draw, and each wheel's drawn numbers of a draw as a set of bits.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "schemi.h"

namespace schemi {

// Bits set in x; without relying on a processor instruction the build may not enable.
inline int bits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}
// Bits set in a mask of the five positions.
inline int bits5(uint8_t pm) {
    static constexpr uint8_t k[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                                      1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};
    return k[pm & 31];
}

// A set of numbers 1..90: bit n − 1.
struct Insieme {
    uint64_t lo = 0, hi = 0;
    // Without branches: which word holds n is unpredictable in the hot loops.
    void metti(int n) {
        const unsigned i = static_cast<unsigned>(n - 1);
        const uint64_t b = uint64_t{1} << (i & 63);
        const uint64_t alto = 0 - static_cast<uint64_t>(i >> 6);
        lo |= b & ~alto;
        hi |= b & alto;
    }
    void togli(int n) {
        const unsigned i = static_cast<unsigned>(n - 1);
        const uint64_t b = uint64_t{1} << (i & 63);
        const uint64_t alto = 0 - static_cast<uint64_t>(i >> 6);
        lo &= ~(b & ~alto);
        hi &= ~(b & alto);
    }
    bool ha(int n) const {
        const unsigned i = static_cast<unsigned>(n - 1);
        const uint64_t alto = 0 - static_cast<uint64_t>(i >> 6);
        return (((lo & ~alto) | (hi & alto)) >> (i & 63)) & 1;
    }
    Insieme operator&(const Insieme& o) const { return {lo & o.lo, hi & o.hi}; }
    Insieme operator|(const Insieme& o) const { return {lo | o.lo, hi | o.hi}; }
    bool operator==(const Insieme&) const = default;
    bool vuoto() const { return (lo | hi) == 0; }
    int conta() const { return bits(lo) + bits(hi); }
};

struct Schemi::Maschere {
    // num[e][w][p]: the drawn number, 0 for a stored 0 or anything outside 1..90.
    uint8_t num[arch::kMaxEst + 1][arch::kRuote + 1][6];
    Insieme estratti[arch::kMaxEst + 1][arch::kRuote + 1];
    // The wheel repeats a number (a damaged archive): positions and numbers count differently.
    bool doppi[arch::kMaxEst + 1][arch::kRuote + 1];
    // presenze[w][e / 64][v], bit e % 64: wheel w draws v in draw e; v = 0: the wheel repeats a
    // number. The draws where a number comes out over a follow-up are a shift away.
    static constexpr int kParole = (arch::kMaxEst + 1) / 64 + 2;
    uint64_t presenze[arch::kRuote + 1][kParole][91];
    int totEst;
    int da, a;  // the draws laid out
};

// Bits 0..63 for draws e0..e0 + 63: wheel w draws v (v = 0: repeats a number).
inline uint64_t presenze64(const Schemi::Maschere& m, int w, int v, int e0) {
    const int k = e0 >> 6, s = e0 & 63;
    return (m.presenze[w][k][v] >> s) | ((m.presenze[w][k + 1][v] << 1) << (63 - s));
}

// The last draw of the follow-up of draw d: n draws, within the archive.
inline int fineColpi(int d, int n, int tot) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(d) + n, tot));
}

// A stored byte as the rules read it: outside 1..90 it is no drawn number.
struct TavoleNumeri {
    Insieme bit[256];
    uint8_t num[256];
};
const TavoleNumeri& tavoleNumeri();

}  // namespace schemi

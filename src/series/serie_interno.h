#pragma once
// What the parts of the series engine share: the walk of the considered draws, the 90-number
// bit sets and the best series of a scan.
#include <cstdint>
#include <tuple>
#include <vector>

#include "archivio.h"
#include "errors.h"
#include "serie.h"

namespace serie {
class Serie;
}

namespace serie::interno {

inline constexpr int kM = 91;                // number index 0..90
inline constexpr int kW = arch::kRuote + 1;  // wheel index 0..11
inline constexpr int kChiavi = kM * kM;      // pair key a * 91 + b

[[noreturn]] inline void fuoriLimiti() {
    throw plat::RuntimeError(plat::msg::RangeCheck);
}

// The considered draws from c back to 1: walk index j (1-based) is draw estr[j - 1].
struct Cammino {
    int c = 0;
    int N = 1;  // cycle length
    std::vector<int> estr;
    const uint8_t* riga[arch::kRuote + 1][arch::kPos + 1] = {};

    int K() const { return static_cast<int>(estr.size()); }
    int num(int w, int p, int j) const { return riga[w][p][estr[static_cast<std::size_t>(j - 1)]]; }
    int ciclo(int j) const { return (j - 1) / N; }
    int cicli() const { return (K() + N - 1) / N; }
};

// The walk of draw c with cycles of N draws under the month filter of s. A number above 90 in a
// considered draw throws "Range check error".
void preparaCammino(const arch::Archivio& a, const Serie& s, int c, int N, Cammino& k);

// Number n (1..90) as bit n - 1.
using Bits = unsigned __int128;
inline constexpr Bits kTutti90 = (Bits(1) << 90) - 1;
inline Bits bit(int n) {
    return Bits(1) << (n - 1);
}
// The numbers s whose s + k (reduced) is in u.
inline Bits ruota(Bits u, int k) {
    k %= 90;
    if (k == 0) return u;
    return ((u >> k) | (u << (90 - k))) & kTutti90;
}
inline int primoBit(Bits u) {
    const uint64_t lo = static_cast<uint64_t>(u);
    return lo ? __builtin_ctzll(lo) + 1 : __builtin_ctzll(static_cast<uint64_t>(u >> 64)) + 65;
}
// n + k reduced into 1..90, for n in 1..90 and k in 0..89.
inline int piu(int n, int k) {
    return (n - 1 + k) % 90 + 1;
}
// n - k reduced into 1..90, for n in 1..90 and k in 0..89.
inline int meno(int n, int k) {
    return (n - 1 - k + 90) % 90 + 1;
}

// The best series of a scan: start(s), step and measure; step 0 while none qualified.
struct Migliore {
    int s1 = 0, s2 = 0, d = 0, misura = 0;
    bool trovata() const { return d != 0; }
    // Keeps the greatest measure, and among equal measures the first series in scan order
    // (smaller start, then second start, then step), as a strict scan in that order does.
    void proponi(int m, int a, int b, int passo) {
        if (m > misura ||
            (m == misura && d != 0 && std::tuple(a, b, passo) < std::tuple(s1, s2, d))) {
            misura = m;
            s1 = a;
            s2 = b;
            d = passo;
        }
    }
};

// The scans. `w` is a wheel 1..11; the all-wheels scans watch every wheel.
Migliore ritardoAmbata(const Cammino& k, int w);
Migliore ritardoAmbata2(const Cammino& k, int w);
Migliore ritardoAmboTutte(const Cammino& k);
Migliore frequenzaAmbata(const Cammino& k, int w);
Migliore frequenzaAmbata2(const Cammino& k, int w);
// w = 0: all wheels together.
Migliore frequenzaAmbo(const Cammino& k, int w);

}  // namespace serie::interno

namespace serie {

// The result tables [n][m][w] and the work tables of the passes.
struct Serie::Tavole {
    int32_t rit[interno::kM][interno::kM][interno::kW];
    int32_t max[interno::kM][interno::kM][interno::kW];
    int32_t fre[interno::kM][interno::kM][interno::kW];
    int32_t primo[interno::kChiavi];
    int32_t ultimo[interno::kChiavi];
    int32_t mx[interno::kChiavi];
    int32_t fr[interno::kChiavi];
    interno::Cammino cammino;
};

}  // namespace serie

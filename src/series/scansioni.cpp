// The scans of the progression searches. Instead of walking each of the 8,100 or 360,450 series
// back through the draws, they walk the draws once per step D: in cycle b the series (S, D)
// plays S + D·b, so a drawn number x hits exactly the series whose start is x − D·b. The
// results are those of the series-by-series walk, ties included.
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "serie.h"
#include "serie_interno.h"

namespace serie::interno {

namespace {

// R[S][D]: the walk index of the first hit of the one-number series (S, D) on wheel w, 0 when
// it has none.
void primiColpi(const Cammino& k, int w, int32_t (&R)[kM][kM]) {
    std::memset(R, 0, sizeof R);
    const int K = k.K();
    for (int D = 1; D <= kNumeri; ++D) {
        int trovati = 0;
        // The shift D·b of the walk's cycle b, kept in 0..89 as the cycles go by.
        int spost = 0, inCiclo = 0;
        for (int j = 1; j <= K && trovati < kNumeri; ++j) {
            if (++inCiclo > k.N) {
                inCiclo = 1;
                spost += D;
                if (spost >= kNumeri) spost -= kNumeri;
            }
            for (int p = 1; p <= arch::kPos; ++p) {
                const int x = k.num(w, p, j);
                if (x == 0) continue;
                int s = x - spost;
                if (s < 1) s += kNumeri;
                int32_t& r = R[s][D];
                if (r == 0) {
                    r = j;
                    ++trovati;
                }
            }
        }
    }
}

// U[b]: the numbers drawn on wheel w in cycle b.
std::vector<Bits> usciti(const Cammino& k, int w) {
    std::vector<Bits> U(static_cast<std::size_t>(k.cicli()), 0);
    for (int j = 1; j <= k.K(); ++j) {
        Bits& u = U[static_cast<std::size_t>(k.ciclo(j))];
        for (int p = 1; p <= arch::kPos; ++p)
            if (const int x = k.num(w, p, j)) u |= bit(x);
    }
    return U;
}

template <class F>
void perOgniBit(Bits u, F&& f) {
    while (u) {
        f(primoBit(u));
        u &= u - 1;
    }
}

}  // namespace

Migliore ritardoAmbata(const Cammino& k, int w) {
    static int32_t R[kM][kM];
    primiColpi(k, w, R);
    Migliore m;
    for (int S = 1; S <= kNumeri; ++S)
        for (int D = 1; D <= kNumeri; ++D)
            if (R[S][D] > m.misura) m = {S, 0, D, R[S][D]};
    return m;
}

Migliore ritardoAmbata2(const Cammino& k, int w) {
    static int32_t R[kM][kM];
    primiColpi(k, w, R);
    Migliore m;
    for (int S1 = 1; S1 < kNumeri; ++S1)
        for (int S2 = S1 + 1; S2 <= kNumeri; ++S2)
            for (int D = 1; D <= kNumeri; ++D) {
                const int32_t r1 = R[S1][D], r2 = R[S2][D];
                const int32_t r = r1 && r2 ? std::min(r1, r2) : std::max(r1, r2);
                if (r > m.misura) m = {S1, S2, D, r};
            }
    return m;
}

Migliore ritardoAmboTutte(const Cammino& k) {
    static int32_t primo[kM][kM];
    constexpr int kCoppie = kNumeri * (kNumeri - 1) / 2;
    const int K = k.K();
    Migliore m;
    for (int D = 1; D <= kNumeri; ++D) {
        std::memset(primo, 0, sizeof primo);
        int trovati = 0;
        int spost = 0, inCiclo = 0;
        for (int j = 1; j <= K && trovati < kCoppie; ++j) {
            if (++inCiclo > k.N) {
                inCiclo = 1;
                spost += D;
                if (spost >= kNumeri) spost -= kNumeri;
            }
            for (int w = 1; w <= arch::kRuote; ++w) {
                int s[arch::kPos];
                for (int p = 0; p < arch::kPos; ++p) {
                    const int x = k.num(w, p + 1, j);
                    s[p] = x == 0 ? 0 : x > spost ? x - spost : x - spost + kNumeri;
                }
                for (int p1 = 0; p1 < arch::kPos; ++p1) {
                    if (s[p1] == 0) continue;
                    for (int p2 = p1 + 1; p2 < arch::kPos; ++p2) {
                        if (s[p2] == 0 || s[p2] == s[p1]) continue;
                        int32_t& r = primo[std::min(s[p1], s[p2])][std::max(s[p1], s[p2])];
                        if (r == 0) {
                            r = j;
                            ++trovati;
                        }
                    }
                }
            }
        }
        for (int S1 = 1; S1 < kNumeri; ++S1)
            for (int S2 = S1 + 1; S2 <= kNumeri; ++S2)
                if (primo[S1][S2]) m.proponi(primo[S1][S2], S1, S2, D);
    }
    return m;
}

Migliore frequenzaAmbata(const Cammino& k, int w) {
    const std::vector<Bits> U = usciti(k, w);
    const int nC = static_cast<int>(U.size());
    Migliore m;
    for (int D = 1; D <= kNumeri; ++D) {
        Bits vivi = kTutti90;
        int b = 0;
        for (; b < nC && vivi; ++b) {
            const Bits V = ruota(U[static_cast<std::size_t>(b)], D * b % kNumeri);
            // A series without a hit in cycle b ends its streak at cycle b - 1.
            if (b >= 2) perOgniBit(vivi & ~V, [&](int S) { m.proponi(b - 1, S, 0, D); });
            vivi &= V;
        }
        if (nC >= 2) perOgniBit(vivi, [&](int S) { m.proponi(nC - 1, S, 0, D); });
    }
    return m;
}

Migliore frequenzaAmbata2(const Cammino& k, int w) {
    const std::vector<Bits> U = usciti(k, w);
    const int nC = static_cast<int>(U.size());
    // V[b]: the starts whose number of cycle b was drawn, for the step D; filled as far as a
    // streak reaches.
    std::vector<Bits> V(U.size());
    Migliore m;
    for (int D = 1; D <= kNumeri; ++D) {
        int pronti = 0;
        for (int S1 = 1; S1 < kNumeri; ++S1) {
            const Bits b1 = bit(S1);
            // The second starts still in their streak.
            Bits vivi = kTutti90 & ~((Bits(1) << S1) - 1);
            int b = 0;
            for (; b < nC && vivi; ++b) {
                if (b == pronti) {
                    V[static_cast<std::size_t>(b)] =
                        ruota(U[static_cast<std::size_t>(b)], D * b % kNumeri);
                    ++pronti;
                }
                const Bits Vb = V[static_cast<std::size_t>(b)];
                // While S1 comes out every pair with it keeps its streak.
                if (Vb & b1) continue;
                if (b >= 2) perOgniBit(vivi & ~Vb, [&](int S2) { m.proponi(b - 1, S1, S2, D); });
                vivi &= Vb;
            }
            if (nC >= 2) perOgniBit(vivi, [&](int S2) { m.proponi(nC - 1, S1, S2, D); });
        }
    }
    return m;
}

Migliore frequenzaAmbo(const Cammino& k, int w) {
    const int nC = k.cicli();
    using Matrice = std::array<Bits, kM>;  // [a]: the numbers drawn together with a
    std::vector<Matrice> M;
    auto costruisci = [&](int b) {
        while (static_cast<int>(M.size()) <= b) {
            const int c = static_cast<int>(M.size());
            Matrice& mat = M.emplace_back();
            mat.fill(0);
            const int fine = std::min(k.K(), (c + 1) * k.N);
            for (int j = c * k.N + 1; j <= fine; ++j)
                for (int r = w ? w : 1; r <= (w ? w : arch::kRuote); ++r) {
                    int x[arch::kPos];
                    for (int p = 0; p < arch::kPos; ++p) x[p] = k.num(r, p + 1, j);
                    for (int p1 = 0; p1 < arch::kPos; ++p1)
                        for (int p2 = p1 + 1; p2 < arch::kPos; ++p2)
                            if (x[p1] && x[p2] && x[p1] != x[p2]) {
                                mat[static_cast<std::size_t>(x[p1])] |= bit(x[p2]);
                                mat[static_cast<std::size_t>(x[p2])] |= bit(x[p1]);
                            }
                }
        }
    };
    Migliore m;
    if (nC < 2) return m;
    costruisci(0);
    std::vector<std::pair<int, int>> base;
    for (int a = 1; a < kNumeri; ++a)
        perOgniBit(M[0][static_cast<std::size_t>(a)] & ~((Bits(1) << a) - 1),
                   [&](int c) { base.emplace_back(a, c); });
    std::vector<std::pair<int, int>> vivi, resto;
    for (int D = 1; D <= kNumeri; ++D) {
        vivi = base;
        int b = 1;
        for (; b < nC && !vivi.empty(); ++b) {
            costruisci(b);
            const Matrice& mat = M[static_cast<std::size_t>(b)];
            const int spost = D * b % kNumeri;
            resto.clear();
            for (const auto& [S1, S2] : vivi) {
                if (mat[static_cast<std::size_t>(piu(S1, spost))] & bit(piu(S2, spost)))
                    resto.emplace_back(S1, S2);
                else if (b >= 2)
                    m.proponi(b - 1, S1, S2, D);
            }
            std::swap(vivi, resto);
        }
        for (const auto& [S1, S2] : vivi) m.proponi(nC - 1, S1, S2, D);
    }
    return m;
}

}  // namespace serie::interno

// The trials of "La Migliore!": the occurrences and positives of every candidate in one walk
// over the draws, newest first, as the searches and verifications of each candidate would give
// them. What every occurrence of a draw reads of its follow-up is kept as the draw moves back one
// at a time, so an occurrence costs a few look-ups and no branch on the numbers (a processor
// cannot guess those).
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "schemi.h"
#include "schemi_interno.h"
#include "schemi_regole.h"

namespace schemi {

namespace {

// Occurrences and positives per candidate; index 0 gathers the pairs that are no occurrence.
struct Conti {
    int T[kDistanze + 1] = {};
    int P[kDistanze + 1] = {};
};

// What a trial reads of a pair (a, b): the distance when the pair makes an occurrence, else 0,
// and the numbers looked for, each once ("Differenze" may forecast one twice), 0 filling up.
// "Ambata e Terno": a′, b′ and the ambata s′.
struct ProvaCoppia {
    uint8_t D = 0;
    uint8_t v[4] = {};
};

struct TavoleProve {
    ProvaCoppia differenze[91][91];
    ProvaCoppia ambataTerno[91][91];
};

const TavoleProve& tavoleProve() {
    static const TavoleProve t = [] {
        const RegoleCoppia& rc = regoleCoppia();
        TavoleProve x{};
        for (int a = 1; a <= 90; ++a)
            for (int b = 1; b <= 90; ++b) {
                if (const Coppia& c = rc.differenze[a][b]; c.ok) {
                    ProvaCoppia& p = x.differenze[a][b];
                    p.D = rc.d[a][b];
                    int k = 0;
                    for (int i = 0; i < 4; ++i)
                        if (std::find(p.v, p.v + k, c.v[i]) == p.v + k) p.v[k++] = c.v[i];
                }
                if (const Coppia& c = rc.ambataTerno[a][b]; c.ok) {
                    ProvaCoppia& p = x.ambataTerno[a][b];
                    p.D = rc.d[a][b];
                    std::copy(c.v, c.v + 3, p.v);
                }
            }
        return x;
    }();
    return t;
}

uint64_t primi(int n) {
    return n >= 64 ? ~uint64_t{0} : n <= 0 ? 0 : (uint64_t{1} << n) - 1;
}

// Draws of the follow-up of d that lie in the first 64 of it: bit j for draw d + 1 + j.
uint64_t entro(int d, int n, int tot) {
    return primi(fineColpi(d, n, tot) - d);
}

// "Differenze" with the outcomes E ticked (bit 0 "Ambata", 1 "Ambo", 2 "Terno"), or "Ambata e
// Terno": the draws where a wheel gives an outcome, from the draws where each number looked for
// comes out on it (bits as in Finestra). Exact for a wheel that repeats no number.
template <Regola R, int E>
uint64_t esiti(uint64_t x0, uint64_t x1, uint64_t x2, uint64_t x3) {
    if constexpr (R == Regola::AmbataTerno) {
        // The ambata, or a′ and b′ together (two with the ambata are an ambata too).
        return x2 | (x0 & x1);
    } else if constexpr (E == 7) {
        return (x0 | x1 | x2 | x3) & ~(x0 & x1 & x2 & x3);
    } else {
        // At least one, two, three, four of them.
        uint64_t uno = x0, due = 0, tre = 0;
        due = uno & x1;
        uno |= x1;
        tre = due & x2;
        due |= uno & x2;
        uno |= x2;
        const uint64_t quattro = tre & x3;
        tre |= due & x3;
        due |= uno & x3;
        uno |= x3;
        uint64_t r = 0;
        if constexpr ((E & 1) != 0) r |= uno & ~due;
        if constexpr ((E & 2) != 0) r |= due & ~tre;
        if constexpr ((E & 4) != 0) r |= tre & ~quattro;
        return r;
    }
}

// The outcome of wheel w in draw e counted position by position, as the verification counts it
// on a wheel that repeats a number.
template <Regola R, int E>
bool esitoContato(const Schemi::Maschere& m, int e, int w, const uint8_t (&v)[4]) {
    int h = 0;
    bool ambata = false;
    for (int p = 1; p <= 5; ++p) {
        const int x = m.num[e][w][p];
        if (!x) continue;
        h += x == v[0] || x == v[1] || x == v[2] || x == v[3];
        ambata |= x == v[2];
    }
    if constexpr (R == Regola::AmbataTerno) return ambata || h == 2 || h == 3;
    return (h == 1 && (E & 1)) || (h == 2 && (E & 2)) || (h == 3 && (E & 4));
}

// The follow-up of draw d over its first 64 draws: per wheel and number the draws where it comes
// out (bit j for draw d + 1 + j; number 0 stays clear), and at kDoppi those where the wheel
// repeats a number. Moved back one draw at a time.
struct Finestra {
    static constexpr int kDoppi = 91;
    static constexpr int kVoci = 92;
    uint64_t f[arch::kRuote + 1][kVoci];

    void inizia(const Schemi::Maschere& m, int d, uint64_t dentro) {
        std::memset(f, 0, sizeof f);
        for (int w = 1; w <= arch::kRuote; ++w) {
            for (int v = 1; v <= 90; ++v) f[w][v] = presenze64(m, w, v, d + 1) & dentro;
            f[w][kDoppi] = presenze64(m, w, 0, d + 1) & dentro;
        }
    }
    // From the follow-up of d + 1 to that of d.
    void indietro(const Schemi::Maschere& m, int d, uint64_t dentro) {
        uint64_t* x = &f[1][0];
        for (int i = 0; i < arch::kRuote * kVoci; ++i) x[i] = (x[i] << 1) & dentro;
        const uint64_t nuova = dentro & 1;
        for (int w = 1; w <= arch::kRuote; ++w) {
            const uint8_t* num = &m.num[d + 1][w][1];
            for (int p = 0; p < 5; ++p) f[w][num[p]] |= nuova;
            f[w][0] = 0;
            f[w][kDoppi] |= nuova & static_cast<uint64_t>(m.doppi[d + 1][w]);
        }
    }
    // Some wheel repeats a number in the follow-up.
    bool doppi() const {
        uint64_t x = 0;
        for (int w = 1; w <= arch::kRuote; ++w) x |= f[w][kDoppi];
        return x != 0;
    }
};

// Whether wheel w gives an outcome in draws da..fine, read from the archive's bits 64 draws at a
// time; the draws where the wheel repeats a number are counted position by position.
template <Regola R, int E>
bool positivaOltre(const Schemi::Maschere& m, int da, int fine, int w, const uint8_t (&v)[4]) {
    for (int e0 = da; e0 <= fine; e0 += 64) {
        const uint64_t dentro = primi(fine - e0 + 1);
        auto x = [&](int k) { return v[k] ? presenze64(m, w, v[k], e0) : 0; };
        const uint64_t doppi = presenze64(m, w, 0, e0) & dentro;
        if (esiti<R, E>(x(0), x(1), x(2), x(3)) & dentro & ~doppi) return true;
        for (uint64_t u = doppi; u; u &= u - 1)
            if (esitoContato<R, E>(m, e0 + std::countr_zero(u), w, v)) return true;
    }
    return false;
}

// "Differenze" and "Ambata e Terno": every pair of wheels and ticked position of every draw.
template <Regola R, int E>
void proveCoppie(const Schemi::Maschere& m, const Opzioni& o, int n, int lo, int hi, Conti& c) {
    const TavoleProve& tp = tavoleProve();
    const auto& tab = R == Regola::Differenze ? tp.differenze : tp.ambataTerno;
    const int tot = m.totEst;
    Finestra F;
    F.inizia(m, hi, entro(hi, n, tot));
    for (int d = hi; d >= lo; --d) {
        if (d < hi) F.indietro(m, d, entro(d, n, tot));
        const auto& num = m.num[d];
        auto coppie = [&](auto positiva) {
            for (int p = 1; p <= 5; ++p) {
                if (!o.posizione[p]) continue;
                for (int w1 = 1; w1 <= 10; ++w1) {
                    const ProvaCoppia* riga = tab[num[w1][p]];
                    const int fino = o.ruoteConsecutive ? w1 + 1 : 11;
                    for (int w2 = w1 + 1; w2 <= fino; ++w2) {
                        const ProvaCoppia& x = riga[num[w2][p]];
                        ++c.T[x.D];
                        c.P[x.D] += positiva(w1, w2, x);
                    }
                }
            }
        };
        // The draws of the first 64 of the follow-up where wheel w gives an outcome.
        auto primi64 = [&](int w, const ProvaCoppia& x) {
            const uint64_t* f = F.f[w];
            return esiti<R, E>(f[x.v[0]], f[x.v[1]], f[x.v[2]], f[x.v[3]]);
        };
        const int fine = fineColpi(d, n, tot);
        if (fine - d <= 64 && !F.doppi()) {
            coppie([&](int w1, int w2, const ProvaCoppia& x) {
                return (primi64(w1, x) | primi64(w2, x)) != 0;
            });
            continue;
        }
        // A follow-up past 64 draws, or a wheel repeating a number in it: the first 64 draws as
        // above but for those repeats, then the rest.
        auto senzaDoppi = [&](int w, const ProvaCoppia& x) {
            return primi64(w, x) & ~F.f[w][Finestra::kDoppi];
        };
        coppie([&](int w1, int w2, const ProvaCoppia& x) {
            if (!x.D) return false;
            if (senzaDoppi(w1, x) | senzaDoppi(w2, x)) return true;
            for (const int w : {w1, w2}) {
                for (uint64_t u = F.f[w][Finestra::kDoppi]; u; u &= u - 1)
                    if (esitoContato<R, E>(m, d + 1 + std::countr_zero(u), w, x.v)) return true;
                if (positivaOltre<R, E>(m, d + 65, fine, w, x.v)) return true;
            }
            return false;
        });
    }
}

// The quintuplet of each number; 0 for no number.
constexpr std::array<uint8_t, 91> kQuintupla = [] {
    std::array<uint8_t, 91> q{};
    for (int v = 1; v <= 90; ++v) q[static_cast<std::size_t>(v)] = (v - 1) % kCinquine + 1;
    return q;
}();

// The follow-up of a draw counted per wheel, as the draw moves back one at a time: the draws
// where the wheel draws each number (per position), and for "18 Cinquine" those where it draws
// two or more numbers of each quintuplet.
class Seguito {
  public:
    Seguito(const Schemi::Maschere& m, int n, bool cinquine) : m_(m), n_(n), cinquine_(cinquine) {
        std::memset(conta_, 0, sizeof conta_);
        std::memset(due_, 0, sizeof due_);
    }
    void inizia(int d) {
        for (int e = d + 1; e <= fineColpi(d, n_, m_.totEst); ++e) metti(e, 1);
    }
    // From the follow-up of d + 1 to that of d.
    void indietro(int d) {
        if (n_ < 1) return;
        metti(d + 1, 1);
        if (static_cast<long long>(d) + 1 + n_ <= m_.totEst) metti(d + 1 + n_, -1);
    }
    bool uscito(int w, int v) const { return conta_[w][v] != 0; }
    bool due(int w, int k) const { return due_[w][k] != 0; }

  private:
    void metti(int e, int s) {
        for (int w = 1; w <= arch::kRuote; ++w) {
            const uint8_t* num = &m_.num[e][w][1];
            for (int p = 0; p < 5; ++p) conta_[w][num[p]] += s;
            if (!cinquine_) continue;
            // Five numbers hold two of a quintuplet for two quintuplets at most; the last
            // index takes the none.
            uint8_t k[5];
            for (int p = 0; p < 5; ++p) k[p] = kQuintupla[num[p]];
            uint32_t due = 0;
            for (int i = 0; i < 5; ++i)
                for (int j = i + 1; j < 5; ++j) due |= static_cast<uint32_t>(k[i] == k[j]) << k[i];
            due &= ~1u;
            const uint32_t nessuno = 1u << (kCinquine + 1);
            due_[w][std::countr_zero(due | nessuno)] += s;
            due &= due - 1;
            due_[w][std::countr_zero(due | nessuno)] += s;
        }
    }

    const Schemi::Maschere& m_;
    const int n_;
    const bool cinquine_;
    int conta_[arch::kRuote + 1][91];
    int due_[arch::kRuote + 1][kCinquine + 2];
};

// "Differenze consecutive": every pair of positions of every wheel and every wheel that shares
// a number with it. Positive when the ambata comes out on either wheel: the ambo holds it.
void proveConsecutive(const Schemi::Maschere& m, int n, int lo, int hi, Conti& c) {
    const RegoleCoppia& rc = regoleCoppia();
    static const auto diametrali = [] {
        std::array<uint8_t, 91> x{};
        for (int v = 1; v <= 90; ++v)
            x[static_cast<std::size_t>(v)] = static_cast<uint8_t>(diametrale(v));
        return x;
    }();
    Seguito s(m, n, false);
    s.inizia(hi);
    // The wheels holding each number at each position.
    uint16_t at[6][91] = {};
    for (int d = hi; d >= lo; --d) {
        if (d < hi) s.indietro(d);
        const auto& num = m.num[d];
        for (int w = 1; w <= 11; ++w)
            for (int p = 1; p <= 5; ++p) at[p][num[w][p]] |= static_cast<uint16_t>(1u << w);
        for (int w = 1; w <= 11; ++w)
            for (const auto& [p1, p2] : kCoppieConsecutive) {
                const int a = num[w][p1], b = num[w][p2];
                const int D = rc.d[a][b];
                if (!D) continue;
                unsigned altre = (at[p1][a] | at[p2][a] | at[p1][b] | at[p2][b]) & ~(1u << w);
                for (; altre; altre &= altre - 1) {
                    const int v = std::countr_zero(altre);
                    const int cv = num[v][p1], ev = num[v][p2];
                    const bool conta = !((cv == a && ev == b) || (cv == b && ev == a));
                    const int x = diametrali[cv == b || ev == b ? a : b];
                    c.T[D] += conta;
                    c.P[D] += conta & (s.uscito(w, x) | s.uscito(v, x));
                }
            }
        for (int w = 1; w <= 11; ++w)
            for (int p = 1; p <= 5; ++p) at[p][num[w][p]] = 0;
    }
}

// "18 Cinquine": every pair of wheels that holds an accepted share of a quintuplet. Positive when
// either wheel draws two or more of it in the follow-up.
void proveCinquine(const Schemi::Maschere& m, const Opzioni& o, int n, int lo, int hi, Conti& c) {
    bool accetta[6][6];
    for (int h1 = 0; h1 <= 5; ++h1)
        for (int h2 = 0; h2 <= 5; ++h2) accetta[h1][h2] = coppiaCinquine(h1, h2, o);
    Insieme Q[kCinquine + 1];
    for (int v = 1; v <= 90; ++v) Q[kQuintupla[static_cast<std::size_t>(v)]].metti(v);
    Seguito s(m, n, true);
    s.inizia(hi);
    for (int d = hi; d >= lo; --d) {
        if (d < hi) s.indietro(d);
        const auto& num = m.num[d];
        // Per quintuplet, how many of it each wheel draws, and the wheels that draw some.
        uint8_t h[kCinquine + 1][arch::kRuote + 1];
        unsigned ruote[kCinquine + 1] = {};
        std::memset(h, 0, sizeof h);
        for (int w = 1; w <= 11; ++w)
            for (int p = 1; p <= 5; ++p) {
                const int k = kQuintupla[num[w][p]];
                ++h[k][w];
                ruote[k] |= 1u << w;
            }
        for (int k = 1; k <= kCinquine; ++k)
            for (unsigned u1 = ruote[k] & 0x7FE; u1; u1 &= u1 - 1) {
                const int w1 = std::countr_zero(u1);
                for (unsigned u2 = ruote[k] & ~((2u << w1) - 1); u2; u2 &= u2 - 1) {
                    const int w2 = std::countr_zero(u2);
                    bool conta = accetta[h[k][w1]][h[k][w2]];
                    if (!o.ripetuti)
                        conta = conta && (m.estratti[d][w1] & m.estratti[d][w2] & Q[k]).vuoto();
                    c.T[k] += conta;
                    c.P[k] += conta & (s.due(w1, k) | s.due(w2, k));
                }
            }
    }
}

template <int E>
void proveDifferenze(const Schemi::Maschere& m, const Opzioni& o, int n, int lo, int hi, Conti& c,
                     int esiti) {
    if constexpr (E < 7) {
        if (esiti != E) return proveDifferenze<E + 1>(m, o, n, lo, hi, c, esiti);
    }
    proveCoppie<Regola::Differenze, E>(m, o, n, lo, hi, c);
}

}  // namespace

std::vector<Punteggio> Schemi::Punteggi(Regola r, const Opzioni& o, int n) {
    prepara(o.prima, fineColpi(std::min(o.ultima, m_->totEst), n, m_->totEst));
    const Maschere& m = *m_;
    const int lo = std::max(o.prima, 1), hi = std::min(o.ultima, m.totEst);
    Conti c;
    if (hi >= lo) {
        switch (r) {
            case Regola::Differenze:
                proveDifferenze<0>(m, o, n, lo, hi, c, o.ambata | o.ambo << 1 | o.terno << 2);
                break;
            case Regola::AmbataTerno:
                proveCoppie<Regola::AmbataTerno, 0>(m, o, n, lo, hi, c);
                break;
            case Regola::DifferenzeConsecutive:
                proveConsecutive(m, n, lo, hi, c);
                break;
            case Regola::Cinquine18:
                proveCinquine(m, o, n, lo, hi, c);
                break;
        }
    }
    std::vector<Punteggio> out(static_cast<std::size_t>(candidati(r)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int T = c.T[i + 1], P = c.P[i + 1];
        // A search that would overflow the occurrence table stops with nothing.
        out[i] = T > kMaxTecTro ? Punteggio{0, 0, true} : Punteggio{T, P, false};
    }
    return out;
}

}  // namespace schemi

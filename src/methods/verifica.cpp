// The backtest: every older occurrence of every configuration replayed with every shift 0..89 on
// the draws that followed it, then the ranking of the records.
//
// The 90 shifts of one occurrence are scored together: a drawn number n belongs to a group of the
// forecast shifted by s exactly when n - s (mod 90) is in the group, so each pair of drawn numbers
// of a wheel names directly the shifts under which both are in the group. The difference table
// lists, for each difference 1..89, the members f whose partner f + difference is in the same
// group; a drawn pair (n, n + difference) then lies in the group at shift n - f.
//
// The forecasts also repeat themselves under some shifts, which saves most of the work:
// - technique A's ten numbers are five sums and their diametrals, so shifts s and s + 45 play the
//   same set: 45 shift classes are scored and each serves two shifts;
// - technique B's second and third quintets are the first one plus 1 and minus 1: the first
//   quintet alone is scored, and shift s adds its counts at s, s + 1 and s - 1;
// - technique D's six terni are two terni and their copies plus 30 and plus 60: the two are
//   scored, and shift s adds their counts at s, s + 30 and s + 60.
#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "metodi.h"
#include "metodi_store.h"

namespace metodi {

namespace {

constexpr int kMaxGruppi = 4;
constexpr int kMaxMembri = 10;
constexpr int kChiave = 96;  // per-group stride of the (group, shift) counters

int mod90(int x) {
    return x < 0 ? x + 90 : (x >= 90 ? x - 90 : x);
}

// How a technique is scored: its base groups (first field, size), the number of shift classes
// scored (90, or 45 for technique A) and the offsets whose classes a shift adds up.
struct Piano {
    int nGruppi;
    int campo[kMaxGruppi];
    int dimensione;
    bool ambata;
    bool unoPerGruppo;  // C and D: a group with two or more drawn counts one ambo, no terni
    int classi;
    int nPieghe;
    int piega[3];
    // The class that offset i of shift s adds, for each i and s.
    uint8_t indice[3][kAggiunte];

    void preparaIndici() {
        for (int i = 0; i < nPieghe; ++i)
            for (int s = 0; s < kAggiunte; ++s) {
                int u = s + piega[i];
                if (u >= 90) u -= 90;
                indice[i][s] = static_cast<uint8_t>(u < classi ? u : u - classi);
            }
    }
};

Piano pianoDi(Tecnica t) {
    switch (t) {
        case Tecnica::Ciclo1:
            return {1, {8}, 5, true, false, 90, 1, {0}, {}};
        case Tecnica::CicloA:
            return {1, {8}, 10, false, false, 45, 1, {0}, {}};
        case Tecnica::CicloB:
            return {1, {8}, 5, false, false, 90, 3, {0, 1, 89}, {}};
        case Tecnica::CicloC:
            return {4, {8, 10, 12, 14}, 2, false, true, 90, 1, {0}, {}};
        case Tecnica::CicloD:
            return {2, {8, 17}, 3, false, true, 90, 3, {0, 30, 60}, {}};
    }
    return {1, {8}, 5, true, false, 90, 1, {0}, {}};
}

// One occurrence's base groups, unshifted.
struct Previsione {
    int nGruppi = 0;
    int dim[kMaxGruppi] = {};
    int membri[kMaxGruppi][kMaxMembri] = {};
    int ambata = 0;  // technique 1
    bool conFlags = false;
    bool flags[kMaxGruppi][91] = {};
    // Difference table: entries [inizio[δ], inizio[δ + 1]) as the group's key base and 91 - f,
    // so that a drawn pair (n, n + δ) lies in the group at shift (n - 1 + 91 - f) mod 90.
    int inizio[91] = {};
    uint16_t base[kMaxGruppi * kMaxMembri * kMaxMembri];
    uint8_t off[kMaxGruppi * kMaxMembri * kMaxMembri];
    // The differences that have entries.
    uint64_t differenze[2];

    void carica(const Piano& pi, const int* campi, bool tabella) {
        nGruppi = pi.nGruppi;
        conFlags = false;
        bool visto[91];
        for (int g = 0; g < nGruppi; ++g) {
            std::memset(visto, 0, sizeof visto);
            dim[g] = 0;
            for (int i = 0; i < pi.dimensione; ++i) {
                const int f = campi[pi.campo[g] + i];
                // A number repeated inside one group is one number of the group.
                if (f < 1 || f > 90 || visto[f]) continue;
                visto[f] = true;
                membri[g][dim[g]++] = f;
            }
        }
        ambata = pi.ambata ? campi[13] : 0;
        if (!tabella) return;
        // Technique A: a pair is found once per class through its member in 1..45.
        const int limite = pi.classi == 45 ? 45 : 90;
        int conta[91] = {};
        for (int g = 0; g < nGruppi; ++g)
            for (int i = 0; i < dim[g]; ++i)
                if (membri[g][i] <= limite)
                    for (int j = 0; j < dim[g]; ++j)
                        if (i != j) ++conta[mod90(membri[g][j] - membri[g][i])];
        inizio[0] = 0;
        for (int x = 0; x < 90; ++x) inizio[x + 1] = inizio[x] + conta[x];
        int pos[91];
        std::copy_n(inizio, 91, pos);
        for (int g = 0; g < nGruppi; ++g)
            for (int i = 0; i < dim[g]; ++i)
                if (membri[g][i] <= limite)
                    for (int j = 0; j < dim[g]; ++j)
                        if (i != j) {
                            const int k = pos[mod90(membri[g][j] - membri[g][i])]++;
                            base[k] = static_cast<uint16_t>(g * kChiave);
                            off[k] = static_cast<uint8_t>(91 - membri[g][i]);
                        }
        differenze[0] = differenze[1] = 0;
        for (int x = 0; x < 90; ++x)
            if (inizio[x + 1] > inizio[x]) differenze[x >> 6] |= uint64_t{1} << (x & 63);
    }

    // Membership flags, built only for the rare wheel that needs the plain scoring.
    void preparaFlags() {
        if (conFlags) return;
        std::memset(flags, 0, sizeof flags);
        for (int g = 0; g < nGruppi; ++g)
            for (int i = 0; i < dim[g]; ++i) flags[g][membri[g][i]] = true;
        conFlags = true;
    }
};

// Counters by shift class, summed over the occurrences of one configuration, and the positives
// by shift.
// Slot 90 takes the updates of an empty difference-table entry, which keeps the pair loop free of
// branches.
struct Conti {
    int positive[kAggiunte + 1];
    int ambate[kAggiunte + 1];
    int ambi[kAggiunte + 1];
    int terni[kAggiunte + 1];
    int estrazioni;
};

// Terni added when the drawn pairs of one group at one shift reach m: C(c,2) pairs are C(c,3)
// terni, so 3 pairs make the first, 6 pairs three more, 10 pairs six more.
constexpr int kTerniInPiu[11] = {0, 0, 0, 1, 0, 0, 3, 0, 0, 0, 6};

class Punteggio {
  public:
    explicit Punteggio(const Piano& pi) : pi_(pi) {
        std::memset(m_, 0, sizeof m_);
        std::fill_n(timbro_, kVuoto + 1, -1);
    }

    // Scores one wheel's five numbers of one draw for every shift class; turno tells one
    // wheel-draw from the next so the per-class pair counts need no clearing.
    template <bool kAmbata, bool kUno, int kClassi>
    void ruota(Previsione& P, const CoppieEstratte& K, int turno, uint8_t hit[], Conti& C) {
        if (!K.pulita) return lenta(P, K.num, hit, C);
        if constexpr (kAmbata) ambataEstratta(P, K, hit, C);
        // Only the differences both the drawn pairs and the groups have can score.
        for (int w = 0; w < 2; ++w) {
            uint64_t comuni = K.differenze[w] & P.differenze[w];
            while (comuni) {
                const int delta = (w << 6) + __builtin_ctzll(comuni);
                comuni &= comuni - 1;
                for (unsigned coppie = coppieCon(K, delta); coppie; coppie &= coppie - 1) {
                    const int ni = K.base[__builtin_ctz(coppie)];
                    for (int e = P.inizio[delta]; e < P.inizio[delta + 1]; ++e) {
                        int s = ni + P.off[e];
                        if (s >= 90) s -= 90;
                        if constexpr (kClassi == 45) {
                            if (s >= 45) s -= 45;
                        }
                        conta<kUno>(P.base[e] + s, s, turno, hit, C);
                    }
                }
            }
        }
    }

    // Technique 1: the ambata is drawn as number n under shift n - ambata.
    static void ambataEstratta(const Previsione& P, const CoppieEstratte& K, uint8_t hit[],
                               Conti& C) {
        const int offA = 91 - P.ambata;
        for (int p = 1; p <= 5; ++p) {
            int s = K.num[p] - 1 + offA;
            if (s >= 90) s -= 90;
            ++C.ambate[s];
            hit[s] = 1;
        }
    }

    // A wheel holding a number outside 1..90 or the same number twice: each class scored the
    // plain way, so such a draw counts exactly as the rule says.
    void lenta(Previsione& P, const int n[6], uint8_t hit[], Conti& C) {
        P.preparaFlags();
        for (int s = 0; s < pi_.classi; ++s) {
            if (pi_.ambata) {
                const int a = riduci90(P.ambata + s);
                for (int p = 1; p <= 5; ++p)
                    if (n[p] == a) ++C.ambate[s], hit[s] = 1;
            }
            for (int g = 0; g < P.nGruppi; ++g) {
                int c = 0;
                for (int p = 1; p <= 5; ++p)
                    c += n[p] >= 1 && n[p] <= 90 && P.flags[g][riduci90(n[p] - s)];
                if (c < 2) continue;
                hit[s] = 1;
                if (pi_.unoPerGruppo) {
                    ++C.ambi[s];
                } else {
                    C.ambi[s] += c * (c - 1) / 2;
                    C.terni[s] += c * (c - 1) * (c - 2) / 6;
                }
            }
        }
    }

  private:
    // One drawn pair inside a group at shift class s.
    template <bool kUno>
    void conta(int key, int s, int turno, uint8_t hit[], Conti& C) {
        const int m = timbro_[key] == turno ? m_[key] + 1 : 1;
        timbro_[key] = turno;
        m_[key] = static_cast<uint8_t>(m);
        hit[s] = 1;
        if constexpr (kUno) {
            C.ambi[s] += m == 1;
        } else {
            ++C.ambi[s];
            C.terni[s] += kTerniInPiu[m];
        }
    }

    // The pairs (bit x for pair x) whose difference is delta.
    static unsigned coppieCon(const CoppieEstratte& K, int delta) {
#ifdef __SSE2__
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(K.delta));
        return static_cast<unsigned>(
                   _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(delta))))) &
               0x3FFu;
#else
        unsigned bits = 0;
        for (int x = 0; x < 10; ++x) bits |= static_cast<unsigned>(K.delta[x] == delta) << x;
        return bits;
#endif
    }

    static constexpr int kVuoto = kMaxGruppi * kChiave;
    Piano pi_;
    uint8_t m_[kVuoto + 1];
    int timbro_[kVuoto + 1];
};

// Technique A's one group in 45 shift classes is dense enough to score all classes at once,
// faster there than the drawn pairs (not so for the sparser groups of the others): the classes
// under which a drawn number lies in the group are one indicator row rotated by the number, so
// the counts of one wheel-draw are five additions of rows, and C(c,2) ambi and C(c,3) terni
// follow from each count.
template <int K>
struct Vettori {
    static constexpr int L = (K + 15) / 16 * 16;
    static constexpr int kVersa = 6000;  // wheel-draws before the 16-bit sums could overflow
    alignas(16) uint8_t riga[K + L];
    alignas(16) uint16_t ambi[L];
    alignas(16) uint16_t terni[L];
    int giri = 0;

    void carica(const Previsione& P) {
        bool in[K] = {};
        for (int i = 0; i < P.dim[0]; ++i) in[(P.membri[0][i] - 1) % K] = true;
        // riga[j]: the number r (from 0) lies in the group under class j - K + r.
        for (int j = 0; j < K + L; ++j) riga[j] = in[(K - j % K) % K];
        std::memset(ambi, 0, sizeof ambi);
        std::memset(terni, 0, sizeof terni);
        giri = 0;
    }

    void ruota(const CoppieEstratte& C5, uint8_t hit[], Conti& U) {
        const uint8_t* r[5];
        for (int q = 0; q < 5; ++q) {
            int n = C5.num[q + 1] - 1;
            if (n >= K) n -= K;
            r[q] = riga + K - n;
        }
        // Byte arithmetic only, so that the loop runs on whole vectors: with g_k = (c > k),
        // C(c,2) = g1 + 2 g2 + 3 g3 + 4 g4 and C(c,3) = g2 + 3 g3 + 6 g4 for c up to 5.
        for (int c = 0; c < L; ++c) {
            const uint8_t x = static_cast<uint8_t>(r[0][c] + r[1][c] + r[2][c] + r[3][c] + r[4][c]);
            const uint8_t g1 = x > 1, g2 = x > 2, g3 = x > 3, g4 = x > 4;
            hit[c] |= g1;
            ambi[c] = static_cast<uint16_t>(ambi[c] +
                                            static_cast<uint8_t>(g1 + 2 * g2 + 3 * g3 + 4 * g4));
            terni[c] = static_cast<uint16_t>(terni[c] + static_cast<uint8_t>(g2 + 3 * g3 + 6 * g4));
        }
        if (++giri == kVersa) versa(U);
    }

    void versa(Conti& U) {
        for (int c = 0; c < K; ++c) {
            U.ambi[c] += ambi[c];
            U.terni[c] += terni[c];
        }
        std::memset(ambi, 0, sizeof ambi);
        std::memset(terni, 0, sizeof terni);
        giri = 0;
    }
};

const CoppieEstratte& coppieDi(Metodi::Store& S, const uint8_t* const righe[arch::kRuote + 1][6],
                               int w, int e) {
    CoppieEstratte& K = S.coppie[w][e];
    if (S.timbro[w][e] == S.giro) return K;
    S.timbro[w][e] = S.giro;
    K.pulita = true;
    K.vuota = righe[w][1][e] == 0;
    for (int p = 1; p <= 5; ++p) {
        K.num[p] = righe[w][p][e];
        if (K.num[p] < 1 || K.num[p] > 90) K.pulita = false;
        for (int q = 1; q < p; ++q)
            if (K.num[q] == K.num[p]) K.pulita = false;
    }
    K.differenze[0] = K.differenze[1] = 0;
    std::memset(K.delta, 0xFF, sizeof K.delta);
    for (int x = 0; x < 10; ++x) {
        const int a = K.num[kCoppie[x][0]], b = K.num[kCoppie[x][1]];
        K.base[x] = static_cast<uint8_t>(a - 1);
        K.delta[x] = static_cast<uint8_t>(mod90(b - a));
        K.differenze[K.delta[x] >> 6] |= uint64_t{1} << (K.delta[x] & 63);
    }
    return K;
}

struct Finestra {
    int w1, w2, quante, ciEst;
};

// Plays every older occurrence of one configuration with every shift; leaves the counters by
// shift in C.
template <bool kAmbata, bool kUno, int kClassi, bool kVettore>
void giocaConfigurazione(Metodi::Store& S, const uint8_t* const righe[arch::kRuote + 1][6],
                         const Piano& pi, int d, int k, const Finestra& F, Punteggio& punteggio,
                         int& turno, Conti& C) {
    Previsione P;
    Vettori<kClassi> V;
    Conti U;  // by shift class
    std::memset(&U, 0, sizeof U);
    std::memset(&C, 0, sizeof C);
    for (int t = 2; t <= S.trovati[d][k]; ++t) {
        const int* campi = S.pos[d][k][t];
        const int O = campi[1];
        const int fine =
            static_cast<int>(std::min<long long>(static_cast<long long>(O) + F.quante, F.ciEst));
        P.carica(pi, campi, !kVettore);
        if constexpr (kVettore) V.carica(P);
        alignas(16) uint8_t hit[96] = {};
        for (int e = O + 1; e <= fine; ++e) {
            for (int w : {F.w1, F.w2}) {
                const CoppieEstratte& K = coppieDi(S, righe, w, e);
                if (K.vuota) continue;  // the wheel was not drawn
                if constexpr (kVettore) {
                    if (!K.pulita) {
                        punteggio.lenta(P, K.num, hit, U);
                        continue;
                    }
                    if constexpr (kAmbata) Punteggio::ambataEstratta(P, K, hit, U);
                    V.ruota(K, hit, U);
                } else {
                    punteggio.ruota<kAmbata, kUno, kClassi>(P, K, ++turno, hit, U);
                }
            }
            ++C.estrazioni;
        }
        if constexpr (kVettore) V.versa(U);
        if (pi.nPieghe == 1 && pi.classi == kAggiunte) {
            for (int s = 0; s < kAggiunte; ++s) C.positive[s] += hit[s];
        } else {
            for (int s = 0; s < kAggiunte; ++s) {
                uint8_t h = 0;
                for (int i = 0; i < pi.nPieghe; ++i) h |= hit[pi.indice[i][s]];
                C.positive[s] += h;
            }
        }
    }
    for (int s = 0; s < kAggiunte; ++s)
        for (int i = 0; i < pi.nPieghe; ++i) {
            const int u = pi.indice[i][s];
            C.ambate[s] += U.ambate[u];
            C.ambi[s] += U.ambi[u];
            C.terni[s] += U.terni[u];
        }
}

}  // namespace

void Metodi::VerCiclo() {
    grid1_.rows_.clear();
    grid1_.best_.reset();
    grid1_.computed_ = true;
    ++s_->giro;
    Piano pi = pianoDi(tecnica);
    pi.preparaIndici();
    Punteggio punteggio(pi);
    int turno = 0;
    Conti C;
    const uint8_t* righe[arch::kRuote + 1][6] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= 5; ++p) righe[w][p] = a_.estnRow(w, p);

    for (int d = 1; d <= MaxDiffe; ++d) {
        if (!s_->diffe[d] || s_->uguali[d] == 0) continue;
        std::size_t inizio[MaxUguali + 1] = {};
        for (int k = 1; k <= s_->uguali[d]; ++k) {
            const int* primo = s_->pos[d][k][1];
            const Finestra F{primo[2], primo[3], Quante, CiEst};
            const int totale = s_->trovati[d][k] - 1;
            const Gruppo& G = s_->gruppi[s_->gruppoDi[d][k]];
            inizio[k] = grid1_.rows_.size();
            if (G.membri[0] != k) {
                // Same occurrences as the group's first configuration: same counters.
                const std::size_t from = inizio[G.membri[0]];
                for (int s = 0; s < kAggiunte; ++s) {
                    Record r = grid1_.rows_[from + static_cast<std::size_t>(s)];
                    r.uguale = k;
                    grid1_.rows_.push_back(r);
                }
                continue;
            }
            switch (tecnica) {
                case Tecnica::Ciclo1:
                    giocaConfigurazione<true, false, 90, false>(*s_, righe, pi, d, k, F, punteggio,
                                                                turno, C);
                    break;
                case Tecnica::CicloA:
                    giocaConfigurazione<false, false, 45, true>(*s_, righe, pi, d, k, F, punteggio,
                                                                turno, C);
                    break;
                case Tecnica::CicloB:
                    giocaConfigurazione<false, false, 90, false>(*s_, righe, pi, d, k, F, punteggio,
                                                                 turno, C);
                    break;
                case Tecnica::CicloC:
                case Tecnica::CicloD:
                    giocaConfigurazione<false, true, 90, false>(*s_, righe, pi, d, k, F, punteggio,
                                                                turno, C);
                    break;
            }
            for (int s = 0; s < kAggiunte; ++s)
                grid1_.rows_.push_back(Record{d, F.w1, F.w2, s, C.positive[s],
                                              totale - C.positive[s], totale, C.ambate[s],
                                              C.ambi[s], C.terni[s], C.estrazioni, k});
        }
    }
    classifica();
}

std::optional<std::size_t> sceltaMigliore(const std::vector<Record>& records, Tecnica t) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].positive > 0 && (!best || records[i].positive > records[*best].positive))
            best = i;
    if (best || records.empty()) return best;
    if (t != Tecnica::Ciclo1) return records.size() - 1;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].totale > 0 && (!best || records[i].totale > records[*best].totale)) best = i;
    return best;
}

void Metodi::classifica() {
    if (auto i = sceltaMigliore(grid1_.rows_, tecnica)) grid1_.best_ = grid1_.rows_[*i];
}

}  // namespace metodi

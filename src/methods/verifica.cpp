// The backtest: every older occurrence of every configuration replayed with every shift 0..89 on
// the draws that followed it, then the ranking of the records.
//
// The 90 shifts of one occurrence are scored together: a drawn number n belongs to the forecast
// shifted by s exactly when n - s (mod 90) is a forecast number, so each pair of drawn numbers of
// a wheel names directly the shifts under which both are in one group. The difference table of
// the groups lists, for each difference 1..89, the members f whose partner f + difference is in
// the same group; a pair (n, n') then hits the group at shift n - f.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "metodi.h"
#include "metodi_store.h"

namespace metodi {

namespace {

constexpr int kMaxGruppi = 6;
constexpr int kMaxMembri = 10;

// Terni of a group from the drawn pairs it holds: C(c,2) pairs mean C(c,3) terni.
constexpr int kTerniDaAmbi[11] = {0, 0, 0, 1, 0, 0, 4, 0, 0, 0, 10};

int mod90(int x) { return x < 0 ? x + 90 : (x >= 90 ? x - 90 : x); }

// One occurrence's forecast, unshifted, as the technique plays it.
struct Previsione {
    int nGruppi = 0;
    int dim[kMaxGruppi] = {};
    int membri[kMaxGruppi][kMaxMembri] = {};
    int ambata = 0;  // technique 1
    bool flags[kMaxGruppi][91] = {};
    // Difference table: entries [inizio[δ], inizio[δ + 1]) as (group, member).
    int inizio[91] = {};
    uint8_t gruppo[kMaxGruppi * kMaxMembri * kMaxMembri];
    uint8_t membro[kMaxGruppi * kMaxMembri * kMaxMembri];

    void carica(const Schema& sc, const int* campi) {
        std::memset(flags, 0, sizeof flags);
        nGruppi = sc.gruppi;
        for (int g = 0; g < nGruppi; ++g) {
            dim[g] = 0;
            for (int i = 0; i < sc.dimensione; ++i) {
                const int f = campi[8 + g * sc.dimensione + i];
                // A number repeated inside one group is one number of the group.
                if (f < 1 || f > 90 || flags[g][f]) continue;
                flags[g][f] = true;
                membri[g][dim[g]++] = f;
            }
        }
        ambata = sc.ambata ? campi[13] : 0;
        int conta[91] = {};
        for (int g = 0; g < nGruppi; ++g)
            for (int i = 0; i < dim[g]; ++i)
                for (int j = 0; j < dim[g]; ++j)
                    if (i != j) ++conta[mod90(membri[g][j] - membri[g][i])];
        inizio[0] = 0;
        for (int x = 0; x < 90; ++x) inizio[x + 1] = inizio[x] + conta[x];
        int pos[91];
        std::copy_n(inizio, 91, pos);
        for (int g = 0; g < nGruppi; ++g)
            for (int i = 0; i < dim[g]; ++i)
                for (int j = 0; j < dim[g]; ++j)
                    if (i != j) {
                        const int k = pos[mod90(membri[g][j] - membri[g][i])]++;
                        gruppo[k] = static_cast<uint8_t>(g);
                        membro[k] = static_cast<uint8_t>(membri[g][i]);
                    }
    }
};

// Counters of the 90 records of one configuration.
struct Conti {
    int positive[kAggiunte];
    int ambate[kAggiunte];
    int ambi[kAggiunte];
    int terni[kAggiunte];
    int estrazioni;
};

class Punteggio {
public:
    explicit Punteggio(const Schema& sc) : sc_(sc) { std::memset(m_, 0, sizeof m_); }

    // Scores one wheel's five numbers of one draw for every shift.
    void ruota(const Previsione& P, const int n[6], uint8_t hit[kAggiunte], Conti& C) {
        bool pulita = true;
        for (int p = 1; p <= 5 && pulita; ++p) {
            if (n[p] < 1 || n[p] > 90) pulita = false;
            for (int q = 1; q < p; ++q)
                if (n[q] == n[p]) pulita = false;
        }
        if (!pulita) return lenta(P, n, hit, C);
        if (sc_.ambata)
            for (int p = 1; p <= 5; ++p) {
                const int s = mod90(n[p] - P.ambata);
                ++C.ambate[s];
                hit[s] = 1;
            }
        int nt = 0;
        for (int x = 0; x < 10; ++x) {
            const int ni = n[kCoppie[x][0]];
            const int delta = mod90(n[kCoppie[x][1]] - ni);
            for (int e = P.inizio[delta]; e < P.inizio[delta + 1]; ++e) {
                const int idx = P.gruppo[e] * kAggiunte + mod90(ni - P.membro[e]);
                if (m_[idx]++ == 0) toccati_[nt++] = idx;
            }
        }
        for (int i = 0; i < nt; ++i) {
            const int idx = toccati_[i];
            const int s = idx % kAggiunte;
            const int m = m_[idx];
            m_[idx] = 0;
            hit[s] = 1;
            if (sc_.unoPerGruppo) {
                ++C.ambi[s];
            } else {
                C.ambi[s] += m;
                C.terni[s] += kTerniDaAmbi[m];
            }
        }
    }

private:
    // A wheel holding a number outside 1..90 or the same number twice: each shift scored the
    // plain way, so such a draw counts exactly as the rule says.
    void lenta(const Previsione& P, const int n[6], uint8_t hit[kAggiunte], Conti& C) {
        for (int s = 0; s < kAggiunte; ++s) {
            auto dentro = [&](const bool* flags, int x) {
                return x >= 1 && x <= 90 && flags[riduci90(x - s)];
            };
            if (sc_.ambata) {
                const int a = riduci90(P.ambata + s);
                for (int p = 1; p <= 5; ++p)
                    if (n[p] == a) ++C.ambate[s], hit[s] = 1;
            }
            for (int g = 0; g < P.nGruppi; ++g) {
                int c = 0;
                for (int p = 1; p <= 5; ++p) c += dentro(P.flags[g], n[p]);
                if (c < 2) continue;
                hit[s] = 1;
                if (sc_.unoPerGruppo) {
                    ++C.ambi[s];
                } else {
                    C.ambi[s] += c * (c - 1) / 2;
                    C.terni[s] += c * (c - 1) * (c - 2) / 6;
                }
            }
        }
    }

    Schema sc_;
    uint8_t m_[kMaxGruppi * kAggiunte];
    int toccati_[10 * kMaxGruppi * kMaxMembri * kMaxMembri];
};

}  // namespace

void Metodi::VerCiclo() {
    grid1_.rows_.clear();
    grid1_.best_.reset();
    grid1_.computed_ = true;
    const Schema sc = schemaDi(tecnica);
    Punteggio punteggio(sc);
    Previsione P;
    Conti C;
    const uint8_t* righe[arch::kRuote + 1][6] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= 5; ++p) righe[w][p] = a_.estnRow(w, p);

    for (int d = 1; d <= MaxDiffe; ++d) {
        if (!s_->diffe[d] || s_->uguali[d] == 0) continue;
        std::size_t inizio[MaxUguali + 1] = {};
        for (int k = 1; k <= s_->uguali[d]; ++k) {
            const int* primo = s_->pos[d][k][1];
            const int w1 = primo[2], w2 = primo[3];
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
            std::memset(&C, 0, sizeof C);
            for (int t = 2; t <= s_->trovati[d][k]; ++t) {
                const int* campi = s_->pos[d][k][t];
                const int O = campi[1];
                const int fine = static_cast<int>(std::min<long long>(static_cast<long long>(O) + Quante, CiEst));
                P.carica(sc, campi);
                uint8_t hit[kAggiunte] = {};
                for (int e = O + 1; e <= fine; ++e) {
                    for (int w : {w1, w2}) {
                        if (righe[w][1][e] == 0) continue;
                        int n[6];
                        for (int p = 1; p <= 5; ++p) n[p] = righe[w][p][e];
                        punteggio.ruota(P, n, hit, C);
                    }
                    ++C.estrazioni;
                }
                for (int s = 0; s < kAggiunte; ++s) C.positive[s] += hit[s];
            }
            for (int s = 0; s < kAggiunte; ++s)
                grid1_.rows_.push_back(Record{d, w1, w2, s, C.positive[s], totale - C.positive[s], totale,
                                              C.ambate[s], C.ambi[s], C.terni[s], C.estrazioni, k});
        }
    }
    classifica();
}

// The ranking: the first record with the most positives; with no positives anywhere, technique 1
// takes the first record with the most older occurrences (none when all have none) and the
// others the last record.
void Metodi::classifica() {
    const auto& rows = grid1_.rows_;
    if (rows.empty()) return;
    const Record* best = nullptr;
    for (const Record& r : rows)
        if (r.positive > 0 && (!best || r.positive > best->positive)) best = &r;
    if (!best) {
        if (tecnica == Tecnica::Ciclo1) {
            for (const Record& r : rows)
                if (r.totale > 0 && (!best || r.totale > best->totale)) best = &r;
        } else {
            best = &rows.back();
        }
    }
    if (best) grid1_.best_ = *best;
}

}  // namespace metodi

// The equal-distance search: configurations at the analysed draw, then their occurrences in the
// older draws, newest first.
#include <algorithm>
#include <cstdint>

#include "errors.h"
#include "metodi.h"
#include "metodi_store.h"

namespace metodi {

namespace {

// Distances of the ten position pairs of every wheel at one draw, with a mask of the distances
// present (bit d) per wheel.
struct Distanze {
    int num[arch::kRuote + 1][6];
    int d[arch::kRuote + 1][10];
    uint64_t mask[arch::kRuote + 1];
};

void calcolaRuota(const uint8_t* const righe[arch::kRuote + 1][6], int w, int i, Distanze& D) {
    for (int p = 1; p <= 5; ++p) D.num[w][p] = righe[w][p][i];
    uint64_t m = 0;
    for (int x = 0; x < 10; ++x) {
        int d = arch::distanza(D.num[w][kCoppie[x][0]], D.num[w][kCoppie[x][1]]);
        D.d[w][x] = d;
        m |= uint64_t{1} << d;
    }
    D.mask[w] = m & ~uint64_t{1};
}

bool distinti(const int c[5]) {
    return c[3] != c[1] && c[3] != c[2] && c[4] != c[1] && c[4] != c[2];
}

}  // namespace

void Metodi::Cerca(Tecnica t, int ciEst, int quanti, int quante) {
    if (ciEst < 1 || ciEst > a_.TotEst || quanti < 1 || quanti > QuantiMax)
        throw plat::RuntimeError(plat::msg::RangeCheck);
    tecnica = t;
    CiEst = ciEst;
    Quanti = quanti;
    Quante = quante;
    for (int& c : Cifre) c = 0;
    pulisciStore();

    const uint8_t* righe[arch::kRuote + 1][6] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= 5; ++p) righe[w][p] = a_.estnRow(w, p);

    // Configurations at the analysed draw, in discovery order.
    Distanze D;
    for (int w = 1; w <= arch::kRuote; ++w) calcolaRuota(righe, w, ciEst, D);
    for (int w1 = 1; w1 <= 10; ++w1)
        for (int w2 = w1 + 1; w2 <= 11; ++w2)
            for (int x = 0; x < 10; ++x) {
                const int d = D.d[w1][x];
                if (d == 0) continue;
                for (int y = 0; y < 10; ++y) {
                    if (D.d[w2][y] != d) continue;
                    Cifre[1] = D.num[w1][kCoppie[x][0]];
                    Cifre[2] = D.num[w1][kCoppie[x][1]];
                    Cifre[3] = D.num[w2][kCoppie[y][0]];
                    Cifre[4] = D.num[w2][kCoppie[y][1]];
                    if (!distinti(Cifre) || s_->uguali[d] == MaxUguali) continue;
                    const int k = s_->uguali[d] + 1;
                    if (!TrovaNumeri(t, ciEst, w1, w2, d, 1, k)) continue;
                    s_->uguali[d] = k;
                    s_->trovati[d][k] = 1;
                    s_->diffe[d] = true;
                    int g = 0;
                    while (g < s_->nGruppi && !(s_->gruppi[g].d == d && s_->gruppi[g].w1 == w1 &&
                                                s_->gruppi[g].w2 == w2))
                        ++g;
                    if (g == s_->nGruppi) s_->gruppi[s_->nGruppi++] = Gruppo{d, w1, w2, 1, 0, {}};
                    Gruppo& G = s_->gruppi[g];
                    G.membri[G.nMembri++] = k;
                    s_->gruppoDi[d][k] = g;
                }
            }
    scandisci(quanti);
}

// Walks back from the draw before the analysed one. Configurations of one distance and wheel pair
// receive the same occurrences (they are matched by distance and wheels only), so each group
// collects them once into its first configuration and the others get copies. The walk ends when
// every group is full, since nothing more could be stored.
void Metodi::scandisci(int quanti) {
    const uint8_t* righe[arch::kRuote + 1][6] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= 5; ++p) righe[w][p] = a_.estnRow(w, p);

    int attivi[MaxDiffe * MaxUguali];
    int nAttivi = 0;
    for (int g = 0; g < s_->nGruppi; ++g)
        if (s_->gruppi[g].count < quanti) attivi[nAttivi++] = g;

    Distanze D;
    for (int DifEst = CiEst - 1; DifEst >= 1 && nAttivi > 0; --DifEst) {
        bool fatta[arch::kRuote + 1] = {};
        int restano = 0;
        for (int i = 0; i < nAttivi; ++i) {
            Gruppo& G = s_->gruppi[attivi[i]];
            if (!fatta[G.w1]) calcolaRuota(righe, G.w1, DifEst, D), fatta[G.w1] = true;
            if (!fatta[G.w2]) calcolaRuota(righe, G.w2, DifEst, D), fatta[G.w2] = true;
            if ((D.mask[G.w1] & D.mask[G.w2]) >> G.d & 1) {
                const int k = G.membri[0];
                for (int x = 0; x < 10 && G.count < quanti; ++x) {
                    if (D.d[G.w1][x] != G.d) continue;
                    for (int y = 0; y < 10 && G.count < quanti; ++y) {
                        if (D.d[G.w2][y] != G.d) continue;
                        Cifre[1] = D.num[G.w1][kCoppie[x][0]];
                        Cifre[2] = D.num[G.w1][kCoppie[x][1]];
                        Cifre[3] = D.num[G.w2][kCoppie[y][0]];
                        Cifre[4] = D.num[G.w2][kCoppie[y][1]];
                        if (!distinti(Cifre)) continue;
                        if (TrovaNumeri(tecnica, DifEst, G.w1, G.w2, G.d, G.count + 1, k))
                            ++G.count;
                    }
                }
            }
            if (G.count < quanti) attivi[restano++] = attivi[i];
        }
        nAttivi = restano;
    }

    for (int g = 0; g < s_->nGruppi; ++g) {
        const Gruppo& G = s_->gruppi[g];
        const int k0 = G.membri[0];
        for (int m = 0; m < G.nMembri; ++m) {
            const int k = G.membri[m];
            s_->trovati[G.d][k] = G.count;
            for (int t = 2; t <= G.count && m > 0; ++t)
                std::copy_n(slot(G.d, t, k0), kCampi + 1, slot(G.d, t, k));
        }
    }
}

}  // namespace metodi

/*
 * Builds lotto forecasts from two wheels of an analysed draw. On each wheel a pair of numbers lies
 * at the same circular distance, and the forecast is then tried against earlier draws. calcola
 * runs the whole flow. dista fills a table of position pairs for one draw. trovaNumeri turns the
 * four numbers held in cifre_ into a forecast in pos_. pos_ is indexed by distance, occurrence,
 * configuration and field: field 1 is the draw, 2–3 the wheels, 4–7 the numbers, and 8 on the
 * forecast. verCiclo scores every configuration under each shift 0..89 and keeps the winner in
 * best_, which griglia then reads to build the display tables.
 */
#include "metodi_letterale.h"

#include <string>

namespace letterale {

namespace {
// Position pairs per index 1..10: index c pairs positions kX[c] and kY[c], in the same order as
// (1,2), (1,3) … (4,5); index 0 is unused.
const int kX[11] = {0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
const int kY[11] = {0, 2, 3, 4, 5, 3, 4, 5, 4, 5, 5};
// Win names indexed by hit count 2..5; entries 0 and 1 are never read, because texts are built
// only when there are at least two hits.
const char* const kNomi[6] = {"", "", "Ambo", "Terno", "Quaterna", "Cinquina"};

// Only brings values above 90 back into range, e.g. 135 → 45 and 181 → 1; values of 90 or less,
// including 0 and negatives, come back unchanged.
int meno90(int n) {
    while (n > 90) n -= 90;
    return n;
}
std::string S(int n) {
    return std::to_string(n);
}
}  // namespace

// pos_ is one flat block sized as 46 distances × 61 occurrences × 46 configurations × 26 fields,
// to match idx; righe_ caches one row pointer per wheel and position so that R(w,p,e) reads draw e
// directly.
Metodi::Metodi(const arch::Archivio& a) : a_(a), pos_(46u * 61u * 46u * 26u, 0) {
    for (int w = 1; w <= 11; ++w)
        for (int p = 1; p <= 5; ++p) righe_[w][p] = a.estnRow(w, p);
}

// Fills dista_ for draw est: for each wheel and position pair it stores the two numbers and their
// circular distance. A distance is 0 when either number is outside 1..90, as for an undrawn wheel.
void Metodi::dista(int est) {
    for (int w = 1; w <= 11; ++w)
        for (int c = 1; c <= 10; ++c) {
            int x = R(w, kX[c], est), y = R(w, kY[c], est);
            dista_[w][c][1] = x;
            dista_[w][c][2] = y;
            int d = 0;
            if (x >= 1 && x <= 90 && y >= 1 && y <= 90) {
                d = x > y ? x - y : y - x;
                // Circular distance on 90 numbers: for 10 and 85 the gap is 75, which becomes 90 −
                // 75 = 15, so every distance is in 1..45.
                if (d > 45) d = 90 - d;
            }
            dista_[w][c][3] = d;
        }
}

// Reads the four numbers from cifre_, which the caller sets first. It writes fields 1–7 and the
// forecast into slot (diffe, trova, uguale) and returns whether the technique accepts these
// numbers. On rejection the fields it already wrote stay in place.
bool Metodi::trovaNumeri(int estraNum, int ru1, int ru2, int diffe, int trova, int uguale) {
    int a = cifre_[1], b = cifre_[2], c = cifre_[3], e = cifre_[4];
    // The six pairwise sums in a fixed order: a+b, a+c, a+e, b+c, b+e, c+e.
    int somme[7] = {0,
                    meno90(a + b),
                    meno90(a + c),
                    meno90(a + e),
                    meno90(b + c),
                    meno90(b + e),
                    meno90(c + e)};
    // Counts equal pairs among the six sums; for the sums 30 45 55 55 65 80 this gives 1.
    int coinc = 0;
    for (int i = 1; i <= 6; i++)
        for (int j = i + 1; j <= 6; j++)
            if (somme[i] == somme[j]) coinc++;
    auto P = [&](int f) -> int& { return pos_[idx(diffe, trova, uguale, f)]; };
    auto testa = [&] {
        P(1) = estraNum;
        P(2) = ru1;
        P(3) = ru2;
        P(4) = a;
        P(5) = b;
        P(6) = c;
        P(7) = e;
    };
    // CicloD is checked before the coincidence limit, so it can accept sums that coincide twice,
    // as long as a single head is left with four other sums.
    if (tec_ == "CicloD") {
        testa();
        // capo is the last sum that repeats an earlier one; it stays 0 when no sums repeat.
        int capo = 0;
        bool visto[91] = {};
        for (int i = 1; i <= 6; i++) {
            if (visto[somme[i]]) capo = somme[i];
            visto[somme[i]] = true;
        }
        int cifra[7], n = 0;
        for (int i = 1; i <= 6; i++)
            if (somme[i] != capo) cifra[++n] = somme[i];
        // Needs exactly four sums that differ from the head. With no coincidence, all six differ
        // from 0 and the numbers are rejected.
        if (n != 4) return false;
        int numeri[19];
        numeri[1] = capo;
        numeri[2] = cifra[1];
        numeri[3] = cifra[2];
        // Each triple is followed by its +30 and +60 copies. With head 55 and sums 30 45, this
        // gives 55 30 45, 85 60 75, 115→25 120→30 … which are reduced when stored.
        for (int i = 1; i <= 3; i++) numeri[3 + i] = numeri[i] + 30, numeri[6 + i] = numeri[i] + 60;
        numeri[10] = capo;
        numeri[11] = cifra[3];
        numeri[12] = cifra[4];
        for (int i = 10; i <= 12; i++)
            numeri[3 + i] = numeri[i] + 30, numeri[6 + i] = numeri[i] + 60;
        for (int i = 1; i <= 18; i++) P(7 + i) = meno90(numeri[i]);
        return true;
    }
    // The other four techniques accept at most one coincidence among the sums.
    if (coinc > 1) return false;
    testa();
    // Ciclo1 stores the repeated sum in field 13 as the ambata. Fields 8 on receive the distinct
    // sums in ascending order, and these overwrite field 13 only when there are six of them.
    if (tec_ == "Ciclo1") {
        bool visto[91] = {};
        for (int i = 1; i <= 6; i++) {
            if (visto[somme[i]])
                P(13) = somme[i];
            else
                visto[somme[i]] = true;
        }
        int f = 8;
        for (int n = 1; n <= 90; n++)
            if (visto[n]) P(f++) = n;
        // Accepts only when there are exactly five distinct sums, which means exactly one
        // coincidence.
        return f - 8 == 5;
    }
    if (tec_ == "CicloA") {
        bool set[91] = {};
        for (int i = 1; i <= 6; i++) {
            set[somme[i]] = true;
            // Diametral number: 55 → 100 → 10, and 30 → 75.
            int dia = somme[i] + 45;
            if (dia > 90) dia -= 90;
            set[dia] = true;
        }
        int f = 8;
        for (int n = 1; n <= 90; n++)
            if (set[n]) P(f++) = n;
        // Ten distinct numbers are needed. A sum that is the diametral of another sum, such as 1
        // and 46, brings the count below ten.
        return f - 8 == 10;
    }
    // Three ascending blocks: the sums, the sums +1 with 90 wrapping to 1, and the sums −1 with 1
    // wrapping to 90. Each block is deduplicated on its own.
    if (tec_ == "CicloB") {
        bool s1[91] = {}, s2[91] = {}, s3[91] = {};
        for (int i = 1; i <= 6; i++) {
            s1[somme[i]] = true;
            int piu = somme[i] + 1;
            if (piu == 91) piu = 1;
            s2[piu] = true;
            int meno = somme[i] - 1;
            if (meno == 0) meno = 90;
            s3[meno] = true;
        }
        int f = 8;
        for (int n = 1; n <= 90; n++)
            if (s1[n]) P(f++) = n;
        for (int n = 1; n <= 90; n++)
            if (s2[n]) P(f++) = n;
        for (int n = 1; n <= 90; n++)
            if (s3[n]) P(f++) = n;
        return f - 8 == 15;
    }
    // CicloC
    int capo = 0;
    // CicloC pairs the repeated sum with every other distinct sum, listed in ascending order of
    // the second number.
    bool visto[91] = {};
    for (int i = 1; i <= 6; i++) {
        if (visto[somme[i]]) capo = somme[i];
        visto[somme[i]] = true;
    }
    int f = 8;
    for (int n = 1; n <= 90; n++) {
        if (n == capo || !visto[n]) continue;
        P(f) = capo;
        P(f + 1) = n;
        f += 2;
    }
    // f reaches 16 only after exactly four pairs; six distinct sums with head 0 give six pairs and
    // are rejected.
    return f == 16;
}

// quanti caps the occurrences per configuration, the analysed draw included. quante is how many
// draws after each occurrence are checked. The state is reset at the start, so each call stands
// alone.
Risultato Metodi::calcola(const std::string& tecnica, int ciEst, int quanti, int quante) {
    tec_ = tecnica;
    ciEst_ = ciEst;
    quanti_ = quanti;
    quante_ = quante;
    std::fill(pos_.begin(), pos_.end(), 0);
    for (auto& r : trovati_)
        for (int& x : r) x = 0;
    for (int d = 0; d <= 45; d++) uguali_[d] = 0, bDiffe_[d] = false;
    for (int& c : cifre_) c = 0;

    dista(ciEst);
    for (int ru1 = 1; ru1 <= 10; ru1++)
        for (int ru2 = ru1 + 1; ru2 <= 11; ru2++)
            for (int x = 1; x <= 10; x++) {
                // A zero distance marks a pair that cannot be used.
                if (dista_[ru1][x][3] == 0) continue;
                for (int y = 1; y <= 10; y++) {
                    if (dista_[ru1][x][3] != dista_[ru2][y][3]) continue;
                    int d = dista_[ru1][x][3];
                    cifre_[1] = dista_[ru1][x][1];
                    cifre_[2] = dista_[ru1][x][2];
                    cifre_[3] = dista_[ru2][y][1];
                    cifre_[4] = dista_[ru2][y][2];
                    // The two pairs must share no number, otherwise the four numbers would not be
                    // four distinct values.
                    if (cifre_[3] == cifre_[1] || cifre_[3] == cifre_[2] ||
                        cifre_[4] == cifre_[1] || cifre_[4] == cifre_[2])
                        continue;
                    // At most 20 configurations per distance; further ones are ignored in the
                    // order they are discovered.
                    if (uguali_[d] == 20) continue;
                    // The candidate goes into slot uguali_[d]+1 as occurrence 1, and the slot is
                    // kept only if the technique accepts it.
                    if (trovaNumeri(ciEst, ru1, ru2, d, 1, uguali_[d] + 1)) {
                        uguali_[d]++;
                        trovati_[d][uguali_[d]] = 1;
                        bDiffe_[d] = true;
                    }
                }
            }
    // Walks backward from the draw before the analysed one. An earlier draw counts as an
    // occurrence of configuration k when the same distance shows up on k's two wheels.
    for (int difEst = ciEst - 1; difEst >= 1; difEst--) {
        dista(difEst);
        for (int ru1 = 1; ru1 <= 10; ru1++)
            for (int x = 1; x <= 10; x++) {
                if (dista_[ru1][x][3] == 0) continue;
                for (int ru2 = ru1 + 1; ru2 <= 11; ru2++)
                    for (int y = 1; y <= 10; y++) {
                        int d = dista_[ru1][x][3];
                        if (d != dista_[ru2][y][3] || !bDiffe_[d]) continue;
                        for (int k = 1; k <= uguali_[d]; k++) {
                            // The wheels in k's first occurrence decide the match, and a draw can
                            // add several occurrences to one k when several pairs match.
                            if (Posizioni(d, 1, k, 2) != ru1 || Posizioni(d, 1, k, 3) != ru2)
                                continue;
                            // Stops adding once quanti occurrences are held; with quanti 1 no
                            // earlier draw is recorded.
                            if (trovati_[d][k] >= quanti) continue;
                            int n1 = dista_[ru1][x][1], n2 = dista_[ru1][x][2];
                            int n3 = dista_[ru2][y][1], n4 = dista_[ru2][y][2];
                            if (n3 == n1 || n3 == n2 || n4 == n1 || n4 == n2) continue;
                            cifre_[1] = n1;
                            cifre_[2] = n2;
                            cifre_[3] = n3;
                            cifre_[4] = n4;
                            // Each earlier occurrence gets its own forecast built from that draw's
                            // numbers, so the analysed forecast is compared with the ones the
                            // technique would have given at the time.
                            if (trovaNumeri(difEst, ru1, ru2, d, trovati_[d][k] + 1, k))
                                trovati_[d][k]++;
                        }
                    }
            }
    }
    Risultato r;
    verCiclo(r);
    if (r.migliore) griglia(r);
    return r;
}

// The groups a technique plays: how many and of how many numbers, from field 8 on.
void Metodi::forma(int& gruppi, int& dim) const {
    if (tec_ == "Ciclo1")
        gruppi = 1, dim = 5;
    else if (tec_ == "CicloA")
        gruppi = 1, dim = 10;
    else if (tec_ == "CicloB")
        gruppi = 3, dim = 5;
    else if (tec_ == "CicloC")
        gruppi = 4, dim = 2;
    else
        gruppi = 6, dim = 3;
}

void Metodi::verCiclo(Risultato& r) {
    // re rows 1 to 4 hold running best records. After each configuration, each distance and at the
    // end, row 1 is copied into row 2, then row 2 into row 3, then row 3 into row 4. Each copy
    // happens when the lower row has more positives or has none.
    int re[5][17] = {};
    // Two empty rows come first: the best record is written into index 0 afterwards.
    r.grid1.assign(2, std::vector<std::string>(12));
    for (int d = 1; d <= 45; d++) {
        if (!bDiffe_[d] || uguali_[d] == 0) continue;
        for (int k = 1; k <= uguali_[d]; k++) {
            int ru1 = Posizioni(d, 1, k, 2), ru2 = Posizioni(d, 1, k, 3);
            // Shift ag adds ag to every forecast number, wrapping above 90; only earlier
            // occurrences (t ≥ 2) are scored, because the analysed one has no later draws within
            // range.
            for (int ag = 0; ag <= 89; ag++) {
                int positive = 0, negative = 0, ambate = 0, ambi = 0, terni = 0, est = 0;
                for (int t = 2; t <= trovati_[d][k]; t++) {
                    // Flag sets of the shifted forecast, one per group.
                    bool fl[6][91] = {};
                    int ambata = 0;
                    int gruppi, dim;
                    forma(gruppi, dim);
                    for (int g = 0; g < gruppi; g++)
                        for (int i = 0; i < dim; i++) {
                            int n = Posizioni(d, t, k, 8 + g * dim + i) + ag;
                            if (n > 90) n -= 90;
                            fl[g][n] = true;
                        }
                    if (tec_ == "Ciclo1") {
                        ambata = Posizioni(d, t, k, 13) + ag;
                        if (ambata > 90) ambata -= 90;
                    }
                    bool vinta = false;
                    int o = Posizioni(d, t, k, 1);
                    // Only the quante draws after the occurrence are checked, and never beyond the
                    // analysed draw, so draws that come after it play no part.
                    for (int e = o + 1; e <= o + quante_ && e <= ciEst_; e++) {
                        for (int w : {ru1, ru2}) {
                            // A wheel whose first number is 0 was not drawn in that draw and is
                            // skipped.
                            if (R(w, 1, e) == 0) continue;
                            for (int g = 0; g < gruppi; g++) {
                                int c = 0;
                                for (int p = 1; p <= 5; p++) {
                                    int n = R(w, p, e);
                                    if (n >= 1 && n <= 90 && fl[g][n]) c++;
                                }
                                if (c >= 2) vinta = true;
                                // C and D count one ambo per group with two or more hits. The
                                // other techniques count all combinations: 3 hits give 3 ambi and
                                // 1 terno, and 4 hits give 6 and 4.
                                if (tec_ == "CicloC" || tec_ == "CicloD") {
                                    if (c >= 2) ambi++;
                                } else if (c == 2) {
                                    ambi += 1;
                                } else if (c == 3) {
                                    ambi += 3, terni += 1;
                                } else if (c == 4) {
                                    ambi += 6, terni += 4;
                                } else if (c == 5) {
                                    ambi += 10, terni += 10;
                                }
                            }
                            if (tec_ == "Ciclo1")
                                for (int p = 1; p <= 5; p++)
                                    if (R(w, p, e) == ambata) ambate++, vinta = true;
                        }
                        est++;
                    }
                    if (vinta)
                        positive++;
                    else
                        negative++;
                }
                // Columns: distance, wheels, shift, positive, negative, total, ambate, ambi,
                // terni, draws checked, configuration.
                int rec[12] = {d,      ru1,  ru2,   ag,  positive, negative, positive + negative,
                               ambate, ambi, terni, est, k};
                std::vector<std::string> row(12);
                for (int c = 0; c < 12; c++)
                    row[c] = (c == 1 || c == 2) ? arch::RuotaS[rec[c]] : S(rec[c]);
                r.grid1.push_back(row);
                bool sostituisci;
                // Ciclo1 breaks ties on positives by the total number of occurrences. A record
                // with no positives and no occurrences never replaces the zero row. The other
                // techniques replace their best on every record while it has no positives, so the
                // last record wins.
                if (tec_ == "Ciclo1")
                    sostituisci = rec[4] > re[1][4] || (rec[4] == re[1][4] && rec[6] > re[1][6]);
                else
                    sostituisci = re[1][4] == 0 || rec[4] > re[1][4];
                if (sostituisci)
                    for (int c = 0; c < 12; c++) re[1][c] = rec[c];
            }
            if (re[1][4] > re[2][4] || re[1][4] == 0)
                for (int c = 0; c < 12; c++) re[2][c] = re[1][c];
        }
        if (re[2][4] > re[3][4] || re[2][4] == 0)
            for (int c = 0; c < 12; c++) re[3][c] = re[2][c];
    }
    if (re[3][4] > re[4][4] || re[3][4] == 0)
        for (int c = 0; c < 12; c++) re[4][c] = re[3][c];
    // A best record exists when its distance field is not zero, that is, when row 4 received
    // something.
    r.migliore = re[4][0] != 0;
    if (r.migliore)
        for (int c = 0; c < 12; c++)
            r.grid1[0][c] = (c == 1 || c == 2) ? arch::RuotaS[re[4][c]] : S(re[4][c]);
    for (int c = 0; c < 12; c++) best_[c] = re[4][c];
}

void Metodi::griglia(Risultato& r) {
    // Uses the best record's distance, shift and configuration; the wheels come from that
    // configuration's first occurrence.
    int d = best_[0], ag = best_[3], k = best_[11];
    int ru1 = Posizioni(d, 1, k, 2), ru2 = Posizioni(d, 1, k, 3);
    auto val = [&](int t, int f) {
        int n = Posizioni(d, t, k, f) + ag;
        if (n > 90) n -= 90;
        return n;
    };
    auto lista = [&](int t, int da, int quanti, const std::string& sep) {
        std::string s;
        for (int f = da; f < da + quanti; f++) s += (f > da ? sep : "") + S(val(t, f));
        return s;
    };
    // Carriage returns break the texts across lines inside a cell.
    std::string CR = "\r";
    auto previsione = [&](int t) {
        if (tec_ == "Ciclo1")
            return "Ambata:     " + S(val(t, 13)) + CR + "Ambo-Terno: " + lista(t, 8, 5, ".");
        if (tec_ == "CicloA") return "Ambo-Terno: " + CR + lista(t, 8, 10, ".");
        if (tec_ == "CicloB")
            return "Ambo-Terno: " + lista(t, 8, 5, ".") + "--" + CR + lista(t, 13, 5, ".") + "--" +
                   lista(t, 18, 5, ".");
        if (tec_ == "CicloC")
            return "Ambo: " + CR + lista(t, 8, 2, ".") + " - " + lista(t, 10, 2, ".") + " - " +
                   lista(t, 12, 2, ".") + " - " + lista(t, 14, 2, ".");
        return "Ambo: " + lista(t, 8, 3, ".") + " - " + lista(t, 11, 3, ".") + " - " + CR +
               lista(t, 14, 3, ".") + " - " + lista(t, 17, 3, ".") + " - " + lista(t, 20, 3, ".") +
               " - " + lista(t, 23, 3, ".");
    };
    // The hit texts of wheel w at draw e for occurrence t.
    auto esiti = [&](int t, int w, int e, int colpo, bool seguito) {
        std::vector<std::string> out;
        // If any position on the wheel is 0, that draw produces no hit text for it.
        for (int p = 1; p <= 5; p++)
            if (R(w, p, e) == 0) return out;
        std::string coda = S(colpo) + "° colpo.";
        int gruppi, dim;
        forma(gruppi, dim);
        std::string testo = arch::RuotaC[w];
        bool colpito = false;
        if (tec_ == "Ciclo1") {
            bool ambata = false;
            for (int p = 1; p <= 5; p++)
                if (R(w, p, e) == val(t, 13)) ambata = true;
            if (ambata) out.push_back(testo + " = Ambata: " + S(val(t, 13)) + ", " + coda);
        }
        for (int g = 0; g < gruppi; g++) {
            int c = 0;
            std::string numeri;
            for (int p = 1; p <= 5; p++) {
                int n = R(w, p, e);
                bool dentro = false;
                for (int i = 0; i < dim; i++)
                    if (val(t, 8 + g * dim + i) == n) dentro = true;
                if (dentro) c++, numeri += std::string(a_.est(w, p, e).str()) + ".";
            }
            if (c < 2) continue;
            // Ciclo1 and CicloA give one line for each winning group. B, C and D join all winning
            // groups of the wheel into one text, and C and D always name each one Ambo.
            if (tec_ == "Ciclo1" || tec_ == "CicloA") {
                out.push_back(testo + (seguito ? " = " : " ") + kNomi[c] + ": " + numeri + ", " +
                              coda);
            } else {
                colpito = true;
                testo +=
                    std::string(" ") + (tec_ == "CicloB" ? kNomi[c] : "Ambo") + " " + numeri + ", ";
            }
        }
        if (colpito) out.push_back(testo + coda);
        return out;
    };

    auto& g = r.Grid2;
    g.cols = 4;
    auto nuova = [&](uint32_t col) -> std::vector<plat::Cell>& {
        g.rows.push_back(std::vector<plat::Cell>(4, plat::Cell{"", col}));
        return g.rows.back();
    };
    // Header row; rows are added one by one through nuova, and each reference is used before the
    // next row is appended.
    auto& h = nuova(plat::clWhite);
    h[0].text = "Estrazione", h[1].text = "Ruote", h[2].text = "Numeri in gioco",
    h[3].text = "Esito";
    auto& r1 = nuova(plat::clLime);
    r1[0].text = a_.estDati(2, ciEst_);
    r1[1].text = std::string(arch::RuotaS[ru1]) + "-" + arch::RuotaS[ru2];
    r1[2].text = previsione(1);
    // Later draws are shown in yellow only when at least two draws follow the analysed one; the
    // loop still stops at quante draws and at the end of the archive.
    if (ciEst_ + 1 < a_.TotEst)
        for (int e = ciEst_ + 1; e <= ciEst_ + quante_ && e <= a_.TotEst; e++)
            for (int w : {ru1, ru2})
                for (auto& s : esiti(1, w, e, e - ciEst_, true)) nuova(plat::clYellow)[3].text = s;
    std::string tot = "Previsioni positive: " + S(best_[4]) + " - negative: " + S(best_[5]) + CR;
    if (tec_ == "Ciclo1")
        tot += "Ambate: " + S(best_[7]) + " - Ambi: " + S(best_[8]) + " - Terni: " + S(best_[9]);
    else
        tot += "Ambi: " + S(best_[8]) + " - Terni: " + S(best_[9]);
    // The totals go into the last column of the analysed draw's row, at index 1.
    g.rows[1][3].text = tot;
    for (int t = 2; t <= trovati_[d][k]; t++) {
        int o = Posizioni(d, t, k, 1);
        bool prima = true;
        for (int e = o + 1; e <= o + quante_ && e <= ciEst_; e++)
            for (int w : {ru1, ru2})
                for (auto& s : esiti(t, w, e, e - o, false)) {
                    auto& row = nuova(plat::clWhite);
                    row[3].text = s;
                    // The date and forecast appear only on the first hit row of each occurrence;
                    // occurrences with no hits add no rows.
                    if (prima)
                        row[0].text = a_.estDati(2, o), row[2].text = previsione(t), prima = false;
                }
    }
    // Ciclo1 adds ambate to the summary, for five values; the other techniques show four.
    if (tec_ == "Ciclo1") {
        r.riepilogo.resize(5, 2);
        const char* t[5] = {"Positive", "Negative", "Ambate", "Ambi", "Terni"};
        int v[5] = {best_[4], best_[5], best_[7], best_[8], best_[9]};
        for (int c = 0; c < 5; c++)
            r.riepilogo.at(c, 0).text = t[c], r.riepilogo.at(c, 1).text = S(v[c]);
    } else {
        r.riepilogo.resize(4, 2);
        const char* t[4] = {"Positive", "Negative", "Ambi", "Terni"};
        int v[4] = {best_[4], best_[5], best_[8], best_[9]};
        for (int c = 0; c < 4; c++)
            r.riepilogo.at(c, 0).text = t[c], r.riepilogo.at(c, 1).text = S(v[c]);
    }
}

}  // namespace letterale

/*
 * Reference versions of the four rules, written as plain nested loops over draws, wheels and
 * positions. Each search appends occurrences as rows of 12 integers to TecTro. verifica then
 * follows every occurrence through the next N_ draws and writes the grid cells and the totals as
 * text. Cerca1 checks the options, runs one search, and either discards everything when the table
 * fills or verifies the result. verifica leaves the occurrence count in To and the positive count
 * in Po, which Migliore reads after each of its trials.
 */
#include "schemi_letterale.h"

#include <string>

namespace letterale {

using schemi::Opzioni;
using schemi::Regola;

namespace {

// Distance on the circle 1..90, so the result lies in 0..45: dist(3, 88) gives 85, which becomes
// 90 − 85 = 5. A number outside 1..90 gives 0, which no accepted parameter (1 and up) matches.
int dist(int a, int b) {
    if (a < 1 || a > 90 || b < 1 || b > 90) return 0;
    int d = a - b;
    if (d < 0) d = -d;
    if (d >= 46) d = 90 - d;
    return d;
}

// Diametral number, wrapped into 1..90: 60 gives 105, which becomes 15, and 45 gives 90.
int diam(int n) {
    n = n + 45;
    while (n > 90) n = n - 90;
    return n;
}

std::string S(long long v) {
    return std::to_string(v);
}

}  // namespace

// Once kMaxTecTro rows are stored, sets pieno_ and returns false, so the search stops at once and
// Cerca1 throws the whole result away.
bool Schemi::aggiungi(Risultato& r, std::array<int, 12> row) {
    if (static_cast<int>(r.TecTro.size()) >= schemi::kMaxTecTro) {
        pieno_ = true;
        return false;
    }
    r.TecTro.push_back(row);
    return true;
}

// Draws run from the last to the first, so TecTro lists the newest occurrences first. The two
// numbers of a pair come from the same position on two different wheels.
void Schemi::differenze(Regola r, const Opzioni& o, Risultato& out) {
    const int D = o.parametro;
    for (int d = o.ultima; d >= o.prima; d--)
        for (int w1 = 1; w1 <= 10; w1++)
            for (int w2 = w1 + 1; w2 <= 11; w2++) {
                if (o.ruoteConsecutive && w2 != w1 + 1) continue;
                for (int p = 1; p <= 5; p++) {
                    if (!o.posizione[p]) continue;
                    int a = N(w1, p, d), b = N(w2, p, d);
                    // A pair needs at least one number of two digits.
                    if (a < 10 && b < 10) continue;
                    if (dist(a, b) != D) continue;
                    if (r == Regola::Differenze) {
                        // Example: 17 and 32 (distance 15) give P = 544, so x1 = 44, x2 = 5, x3 =
                        // 1 + 3 = 4 and x4 = 7 + 2 = 9. All four are distinct and nonzero, so the
                        // numbers in play are the diametrals 89, 50, 49 and 54.
                        int P = a * b;
                        if (P < 100 || P % 100 == 0) continue;
                        int x1 = P % 100, x2 = P / 100;
                        int x3 = a / 10 + b / 10, x4 = a % 10 + b % 10;
                        // A 9 stays 9 and anything else is reduced mod 9, so 18 becomes 0, and the
                        // check below then rejects it.
                        if (x3 != 9) x3 = x3 % 9;
                        if (x4 != 9) x4 = x4 % 9;
                        if (x1 == x2 || x1 == x3 || x1 == x4 || x2 == x3 || x2 == x4 || x3 == x4)
                            continue;
                        if (x1 == 0 || x2 == 0 || x3 == 0 || x4 == 0) continue;
                        while (x1 > 90) x1 -= 90;
                        while (x2 > 90) x2 -= 90;
                        if (!aggiungi(out, {p, d, w1, a, w2, b, diam(x1), diam(x2), diam(x3),
                                            diam(x4), 0, 0}))
                            return;
                    } else {
                        // The sum wraps into 1..90. For example, 30 and 75 give 15, and the row
                        // stores the diametrals 75, 30 and 60.
                        int s = a + b;
                        while (s > 90) s -= 90;
                        if (s == a || s == b) continue;
                        if (!aggiungi(out,
                                      {p, d, w1, diam(a), w2, diam(b), diam(s), 0, 0, 0, 0, 0}))
                            return;
                    }
                }
            }
}

// Pairs are the adjacent positions plus the pair (1, 5). Every ordered couple of wheels is tried,
// so (w, v) and (v, w) are separate occurrences.
void Schemi::consecutive(const Opzioni& o, Risultato& out) {
    const int coppie[5][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}};
    for (int d = o.ultima; d >= o.prima; d--)
        for (int w = 1; w <= 11; w++)
            for (int k = 0; k < 5; k++) {
                int p1 = coppie[k][0], p2 = coppie[k][1];
                int a = N(w, p1, d), b = N(w, p2, d);
                if (dist(a, b) != o.parametro) continue;
                for (int v = 1; v <= 11; v++) {
                    if (v == w) continue;
                    int c = N(v, p1, d), e = N(v, p2, d);
                    // The same two numbers at the same positions, in either order, do not count.
                    if ((c == a && e == b) || (c == b && e == a)) continue;
                    if (!(c == a || c == b || e == a || e == b)) continue;
                    // Only one of the two branches can run: each mixed case is skipped above, and
                    // a and b differ because their distance is at least 1. So x is the number that
                    // did not reappear, and q is the position the reappearing number had on the
                    // first wheel.
                    int x = 0, q = 0;
                    if (c == a || e == a) {
                        x = b;
                        q = p1;
                    }
                    if (c == b || e == b) {
                        x = a;
                        q = p2;
                    }
                    if (!aggiungi(out, {0, d, w, diam(a), v, diam(b), diam(x), p1, p2, q, 0, 0}))
                        return;
                }
            }
}

// The quintet of k is k, k + 18, k + 36, k + 54, k + 72; the spacing is 18, so the parameter runs
// up to 18. Unlike the other searches, draws run from the first to the last.
void Schemi::cinquine(const Opzioni& o, Risultato& out) {
    int TecPos[6][19];
    for (int j = 1; j <= 5; j++)
        for (int k = 1; k <= 18; k++) TecPos[j][k] = k + 18 * (j - 1);
    const int k = o.parametro;
    out.nTecCer = k;
    auto inQ = [&](int n) {
        for (int j = 1; j <= 5; j++)
            if (TecPos[j][k] == n) return true;
        return false;
    };
    for (int d = o.prima; d <= o.ultima; d++)
        for (int w1 = 1; w1 <= 10; w1++)
            for (int w2 = w1 + 1; w2 <= 11; w2++) {
                int h1 = 0, h2 = 0;
                for (int p = 1; p <= 5; p++) {
                    if (inQ(N(w1, p, d))) h1++;
                    if (inQ(N(w2, p, d))) h2++;
                }
                // Only these shapes count, so the size h1 + h2 stays within 3..6: for example, two
                // numbers on each wheel need dimensione[4]. One on each wheel, or one against
                // three, is never taken.
                bool forma = (h1 == 1 && h2 == 2) || (h1 == 2 && h2 == 1) || (h1 == 2 && h2 == 2) ||
                             (h1 == 3 && h2 == 2) || (h1 == 2 && h2 == 3) || (h1 == 3 && h2 == 3);
                if (!forma || !o.dimensione[h1 + h2]) continue;
                // Without ripetuti, a quintet number drawn on the first wheel must not appear
                // anywhere on the second wheel.
                if (!o.ripetuti) {
                    bool doppio = false;
                    for (int p = 1; p <= 5; p++)
                        for (int q = 1; q <= 5; q++)
                            if (inQ(N(w1, p, d)) && N(w1, p, d) == N(w2, q, d)) doppio = true;
                    if (doppio) continue;
                }
                // The first three quintet numbers of each wheel, in position order. Slots left at
                // 0 mean fewer were drawn, and the grid skips them.
                int f[4] = {}, g[4] = {};
                int nf = 0, ng = 0;
                for (int p = 1; p <= 5; p++) {
                    if (inQ(N(w1, p, d)) && nf < 3) f[++nf] = N(w1, p, d);
                    if (inQ(N(w2, p, d)) && ng < 3) g[++ng] = N(w2, p, d);
                }
                if (!aggiungi(out, {0, d, w1, f[1], w2, g[1], f[2], f[3], g[2], g[3], 0, 0}))
                    return;
            }
}

// For each occurrence, its five cells are built first. Then, draw after draw, the first wheel and
// then the second are checked for outcomes. The first outcome fills the occurrence's own row and
// counts the occurrence as positive; each later outcome adds a row holding only its text. An N_ of
// 0 or less checks no draw.
void Schemi::verifica(Regola r, const Opzioni& o, int N_, Risultato& out) {
    int positive = 0, ambate = 0, ambi = 0, terni = 0, quaterne = 0, cinquine = 0;
    const char* RuotaS[12] = {"", "BA", "CA", "FI", "GE", "MI", "NA", "PA", "RO", "TO", "VE", "NZ"};
    for (const auto& t : out.TecTro) {
        const int d = t[1];
        std::vector<std::string> riga(5);
        riga[0] = a_.estDati(2, d);
        std::vector<int> cercati;
        int ambata = 0;
        switch (r) {
            case Regola::Differenze:
                riga[1] = std::string(RuotaS[t[2]]) + ": " + S(t[3]) + " (" + S(t[0]) + ")";
                riga[2] = std::string(RuotaS[t[4]]) + ": " + S(t[5]) + " (" + S(t[0]) + ")";
                riga[3] = S(t[6]) + "." + S(t[7]) + "." + S(t[8]) + "." + S(t[9]);
                cercati = {t[6], t[7], t[8], t[9]};
                break;
            case Regola::AmbataTerno:
                riga[1] = std::string(RuotaS[t[2]]) + ": " + S(t[3]) + " (" + S(t[0]) + ")";
                riga[2] = std::string(RuotaS[t[4]]) + ": " + S(t[5]) + " (" + S(t[0]) + ")";
                riga[3] = S(t[6]) + " / " + S(t[3]) + "." + S(t[5]) + "." + S(t[6]);
                cercati = {t[3], t[5], t[6]};
                ambata = t[6];
                break;
            case Regola::DifferenzeConsecutive:
                riga[1] = std::string(RuotaS[t[2]]) + ": " + S(t[3]) + "." + S(t[5]) + " (" +
                          S(t[7]) + "°-" + S(t[8]) + "°)";
                riga[2] = std::string(RuotaS[t[4]]) + ": " + S(t[5]) + " (" + S(t[9]) + "°)";
                riga[3] = S(t[6]) + " / " + S(t[3]) + "." + S(t[5]);
                cercati = {t[3], t[5]};
                ambata = t[6];
                break;
            case Regola::Cinquine18: {
                riga[1] = std::string(RuotaS[t[2]]) + ": " + S(t[3]);
                if (t[6] != 0) riga[1] += "." + S(t[6]);
                if (t[7] != 0) riga[1] += "." + S(t[7]);
                riga[2] = std::string(RuotaS[t[4]]) + ": " + S(t[5]);
                if (t[8] != 0) riga[2] += "." + S(t[8]);
                if (t[9] != 0) riga[2] += "." + S(t[9]);
                const int k = out.nTecCer;
                cercati = {k, k + 18, k + 36, k + 54, k + 72};
                riga[3] =
                    S(k) + "." + S(k + 18) + "." + S(k + 36) + "." + S(k + 54) + "." + S(k + 72);
                break;
            }
        }
        out.Grid1.push_back(riga);
        const std::size_t propria = out.Grid1.size() - 1;
        bool first = true;
        auto esito = [&](const std::string& testo) {
            if (first) {
                first = false;
                positive++;
                out.Grid1[propria][4] = testo;
            } else {
                std::vector<std::string> cont(5);
                cont[4] = testo;
                out.Grid1.push_back(cont);
            }
        };
        // Counting in long long keeps d + N_ from overflowing when N_ is large. The follow-up
        // stops at the last draw of the archive.
        for (long long e = d + 1; e <= static_cast<long long>(d) + N_ && e <= a_.TotEst; e++)
            for (int w : {t[2], t[4]}) {
                const int ee = static_cast<int>(e);
                const std::string W = arch::RuotaC[w];
                const std::string colpo = " (" + S(e - d) + "° colpo)";
                auto inCercati = [&](int n) {
                    for (int c : cercati)
                        if (c == n) return true;
                    return false;
                };
                // h counts positions, so a number repeated within a wheel counts once for each
                // position where it appears.
                int h = 0;
                std::string numeri;
                for (int p = 1; p <= 5; p++)
                    if (inCercati(N(w, p, ee))) {
                        h++;
                        if (!numeri.empty()) numeri += ".";
                        numeri += std::string(a_.est(w, p, ee).str());
                    }
                bool ambataUscita = false, aUscito = false, bUscito = false;
                for (int p = 1; p <= 5; p++) {
                    if (ambata != 0 && N(w, p, ee) == ambata) ambataUscita = true;
                    if (cercati.size() >= 2 && N(w, p, ee) == cercati[0]) aUscito = true;
                    if (cercati.size() >= 2 && N(w, p, ee) == cercati[1]) bUscito = true;
                }
                switch (r) {
                    // Only sizes 1 to 3 are reported, and each only when its option is on. A
                    // single draw can report several outcomes, and each one is counted and given
                    // its own row.
                    case Regola::Differenze:
                        if (h == 1 && o.ambata) {
                            esito(W + " Ambata: " + numeri + colpo);
                            ambate++;
                        }
                        if (h == 2 && o.ambo) {
                            esito(W + " Ambo: " + numeri + colpo);
                            ambi++;
                        }
                        if (h == 3 && o.terno) {
                            esito(W + " Terno: " + numeri + colpo);
                            terni++;
                        }
                        break;
                    // The ambata is also one of the three sought numbers, so its coming out can be
                    // reported together with an ambo or a terno.
                    case Regola::AmbataTerno:
                        if (ambataUscita) {
                            esito(W + " Ambata: " + S(ambata) + colpo);
                            ambate++;
                        }
                        if (h == 2) {
                            esito(W + " Ambo: " + numeri + colpo);
                            ambi++;
                        }
                        if (h == 3) {
                            esito(W + " Terno: " + numeri + colpo);
                            terni++;
                        }
                        break;
                    case Regola::DifferenzeConsecutive:
                        if (ambataUscita) {
                            esito(W + " Ambata: " + S(ambata) + colpo);
                            ambate++;
                        }
                        // The ambo needs both numbers of the pair, wherever they appear among the
                        // five.
                        if (aUscito && bUscito) {
                            esito(W + " Ambo: " + numeri + colpo);
                            ambi++;
                        }
                        break;
                    case Regola::Cinquine18:
                        if (h == 2) {
                            esito(W + " Ambo: " + numeri + colpo);
                            ambi++;
                        }
                        if (h == 3) {
                            esito(W + " Terno: " + numeri + colpo);
                            terni++;
                        }
                        if (h == 4) {
                            esito(W + " Quaterna: " + numeri + colpo);
                            quaterne++;
                        }
                        if (h == 5) {
                            esito(W + " Cinquina: " + numeri + colpo);
                            cinquine++;
                        }
                        break;
                }
            }
    }
    // With no occurrences, a single blank row is left, so the grid always has a body row.
    if (out.Grid1.empty()) out.Grid1.push_back(std::vector<std::string>(5));
    const int n = static_cast<int>(out.TecTro.size());
    // Negatives are the occurrences with no outcome. Cinquine18 adds two more columns, giving
    // seven totals instead of five.
    out.Grid0 = {S(positive), S(n - positive), S(ambate), S(ambi), S(terni)};
    if (r == Regola::Cinquine18) {
        out.Grid0.push_back(S(quaterne));
        out.Grid0.push_back(S(cinquine));
    }
    To = n;
    Po = positive;
}

// Starts with one blank row, so every early return leaves a grid with an empty body row. The
// checks apply only to the rules that read each option.
Risultato Schemi::Cerca1(Regola r, const Opzioni& o, int N_) {
    Risultato out;
    out.Grid1.push_back(std::vector<std::string>(5));
    const bool distanze = r != Regola::Cinquine18;
    if (o.parametro == 0) {
        out.messaggio = distanze ? "Attenzione: occorre indicare la differenza cercata."
                                 : "Attenzione: occorre indicare solo la cinquina cercata.";
        return out;
    }
    if ((r == Regola::Differenze || r == Regola::AmbataTerno) && !o.posizione[1] &&
        !o.posizione[2] && !o.posizione[3] && !o.posizione[4] && !o.posizione[5]) {
        out.messaggio = "Attenzione: occorre indicare almeno una posizione.";
        return out;
    }
    if (r == Regola::Differenze && !o.ambata && !o.ambo && !o.terno) {
        out.messaggio = "Attenzione: occorre indicare un esito cercato.";
        return out;
    }
    if (r == Regola::Cinquine18 && !o.dimensione[3] && !o.dimensione[4] && !o.dimensione[5] &&
        !o.dimensione[6]) {
        out.messaggio = "Attenzione: occorre indicare almeno una combinazione da cercare.";
        return out;
    }
    pieno_ = false;
    switch (r) {
        case Regola::Differenze:
        case Regola::AmbataTerno:
            differenze(r, o, out);
            break;
        case Regola::DifferenzeConsecutive:
            consecutive(o, out);
            break;
        case Regola::Cinquine18:
            cinquine(o, out);
            break;
    }
    // When the table fills, nothing is verified: the occurrences are dropped and both counts are
    // zeroed.
    if (pieno_) {
        out.TecTro.clear();
        out.messaggio = schemi::msg::Pieno;
        To = Po = 0;
        return out;
    }
    // The blank row is removed so that verifica writes the rows from the start.
    out.Grid1.clear();
    verifica(r, o, N_, out);
    return out;
}

// Tries every parameter: distances 1..45, or quintets 1..18. The first parameter with the highest
// percentage of positives wins, because the comparison is strict. For example, 4 out of 10 at k =
// 3 and 2 out of 5 at k = 7 both score 40, and k = 3 is kept. With no positive anywhere, the
// choice stays 1.
int Schemi::Migliore(Regola r, Opzioni o, int N_, Risultato& ultimo,
                     std::vector<std::string>& messaggi) {
    double best = 0;
    int scelta = 1;
    const int quanti = r == Regola::Cinquine18 ? 18 : 45;
    for (int k = 1; k <= quanti; k++) {
        o.parametro = k;
        Risultato x = Cerca1(r, o, N_);
        if (!x.messaggio.empty()) messaggi.push_back(x.messaggio);
        if (To <= 0 && Po <= 0) continue;
        double score = Po * 100.0 / To;
        if (score > best) {
            best = score;
            scelta = k;
        }
    }
    // Runs the chosen parameter again, so that ultimo holds its full result. The options arrive by
    // value, so the caller's parameter is left as it was.
    o.parametro = scelta;
    ultimo = Cerca1(r, o, N_);
    if (!ultimo.messaggio.empty()) messaggi.push_back(ultimo.messaggio);
    return scelta;
}

}  // namespace letterale

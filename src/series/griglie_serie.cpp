// The searches as the window runs them: the best series of each searched wheel, its detail walk
// into the work and detail grids, and the five forecast rows of the result grid.
#include <algorithm>

#include "errors.h"
#include "serie.h"
#include "serie_interno.h"

namespace serie {

namespace {

using interno::Cammino;
using interno::fuoriLimiti;
using interno::Migliore;

// Builds an empty grid of two rows: header row 0 takes one title per entry of titoli from column 0
// on, and row 1 stays empty. Fewer titles than columns leave the last header cells blank, as
// gridPassVuota does with none.
plat::CellTable conIntestazioni(int colonne, const std::vector<std::string>& titoli) {
    plat::CellTable t;
    t.resize(colonne, 2);
    for (std::size_t c = 0; c < titoli.size(); ++c) t.rows[0][c].text = titoli[c];
    return t;
}

// Joins two numbers as "x.y", e.g. 10 and 30 give "10.30", for two-number series in the detail and
// forecast grids.
std::string coppia(int x, int y) {
    return plat::intToStr(x) + "." + plat::intToStr(y);
}

// Odd cycles are yellow and even ones white, so the rows of consecutive cycles alternate in the
// detail grids.
uint32_t coloreCiclo(int b) {
    return b % 2 ? plat::clYellow : plat::clWhite;
}

// The series numbers of cycle b.
struct Numeri {
    int n1 = 0, n2 = 0;  // n2 = 0 for one number
    // Refusing 0 keeps the unused n2 of a one-number series from ever matching.
    bool contiene(int x) const { return x != 0 && (x == n1 || x == n2); }
};

// Along the walk the numbers grow by d per cycle and pass through range190. In the two-draw test,
// s1 = 10 and d = 20 give 10 at cycle 0 and 30 at cycle 1.
Numeri numeriCiclo(const Migliore& m, bool due, int b) {
    Numeri n;
    n.n1 = m.s1 + m.d * b;
    Serie::range190(n.n1);
    if (due) {
        n.n2 = m.s2 + m.d * b;
        Serie::range190(n.n2);
    }
    return n;
}

// Whether the draw at walk index j hits on wheel w.
bool colpisce(const Cammino& k, int w, int j, const Numeri& n, bool ambo) {
    bool c1 = false, c2 = false;
    for (int p = 1; p <= arch::kPos; ++p) {
        const int x = k.num(w, p, j);
        if (x == 0) continue;
        c1 = c1 || x == n.n1;
        c2 = c2 || (n.n2 != 0 && x == n.n2);
    }
    // An ambo needs both numbers in this one draw on wheel w; otherwise one of them is enough.
    return ambo ? c1 && c2 : c1 || c2;
}

// The detail rows of the best series into GridPass (walk order) and Grid2 (reversed).
void dettaglio(const arch::Archivio& a, const Cammino& k, Ricerca r, int w, const Migliore& m,
               Esito& e) {
    const bool due = dueNumeri(r), freq = perFrequenza(r);
    // The members that fill the number cells only on a hit row.
    const bool soloColpi =
        r != Ricerca::CalcolaAmbate && r != Ricerca::CalcolaAmbi1 && r != Ricerca::CalcolaFreq1;
    const bool ambo =
        r == Ricerca::CalcolaAmbi2 || r == Ricerca::CalcolaFreq2 || r == Ricerca::CalcolaFreq3;
    const int F = m.misura;  // the streak's last cycle
    // The rows as walked go straight into the work grid, behind its empty row 0.
    auto& righe = e.GridPass.rows;
    righe.assign(1, std::vector<plat::Cell>(kColonneGrid2));
    std::vector<int> cicli(1, 0);
    int cicloColpito = -1;
    for (int j = 1; j <= k.K(); ++j) {
        const int b = k.ciclo(j);
        // Frequency searches stop as soon as the walk passes the streak's last cycle F.
        if (freq && b > F) break;
        const int i = k.estr[static_cast<std::size_t>(j - 1)];
        const Numeri n = numeriCiclo(m, due, b);
        std::vector<plat::Cell> riga(kColonneGrid2);
        riga[0].text = a.estDati(2, i);
        riga[6].text = due ? coppia(n.n1, n.n2) : plat::intToStr(n.n1);
        for (int p = 1; p <= arch::kPos; ++p)
            riga[static_cast<std::size_t>(p)].colour = coloreCiclo(b);
        bool fine = false;
        // Here every row shows the wheel's five numbers, with hits in lime. Searches where
        // perFrequenza is false stop at the first hit, and frequency searches go on.
        if (!soloColpi) {
            bool colpo = false;
            for (int p = 1; p <= arch::kPos; ++p) {
                plat::Cell& cella = riga[static_cast<std::size_t>(p)];
                cella.text = std::string(a.est(w, p, i).str());
                if (n.contiene(k.num(w, p, j))) {
                    cella.colour = plat::clLime;
                    colpo = true;
                }
            }
            fine = !freq && colpo;
        } else if (cicloColpito != b) {
            int rc = 0;
            // Wheel 0 scans every wheel from 1 and keeps the first one that hits, whose name then
            // prefixes the date. Any other w checks only that wheel.
            for (int x = w ? w : 1; x <= (w ? w : arch::kRuote) && !rc; ++x)
                if (colpisce(k, x, j, n, ambo)) rc = x;
            if (rc) {
                cicloColpito = b;
                riga[0].text = std::string(arch::RuotaC[rc]) + ":" + a.estDati(2, i);
                for (int p = 1; p <= arch::kPos; ++p) {
                    plat::Cell& cella = riga[static_cast<std::size_t>(p)];
                    cella.text = std::string(a.est(rc, p, i).str());
                    if (n.contiene(k.num(rc, p, j))) cella.colour = plat::clLime;
                }
                // Non-frequency searches stop at this hit. Frequency searches stop only at a hit
                // in the streak's last cycle F.
                fine = !freq || b == F;
            }
        }
        righe.push_back(std::move(riga));
        cicli.push_back(b);
        if (fine) break;
    }
    const int nr = static_cast<int>(righe.size()) - 1;
    // Column 7 holds cycle+1 for frequency searches; otherwise it holds the number of rows still
    // to come, so three rows read 2, 1, 0. In the two-draw test, cycles 0 and 1 show as 1 and 2.
    for (int g = 1; g <= nr; ++g)
        righe[static_cast<std::size_t>(g)][7].text =
            plat::intToStr(freq ? cicli[static_cast<std::size_t>(g)] + 1 : nr - g);
    // Grid2 keeps only its header row, then lists the walk backwards. In the test, 23/12/2008
    // therefore comes before 27/12/2008.
    e.Grid2.rows.resize(1);
    e.Grid2.rows.reserve(static_cast<std::size_t>(nr) + 1);
    for (int g = nr; g >= 1; --g) e.Grid2.rows.push_back(righe[static_cast<std::size_t>(g)]);
    // Each grid keeps at least one body row, so readers of row 1, such as the detail page, always
    // find one.
    if (e.GridPass.rowCount() < 2) e.GridPass.rows.emplace_back(kColonneGrid2);
    if (e.Grid2.rowCount() < 2) e.Grid2.rows.emplace_back(kColonneGrid2);
}

// Maps each search to its finder. CalcolaAmbi2 ignores w, and CalcolaFreq3 always passes wheel 0.
// Any other value yields a default Migliore.
Migliore cerca(const Cammino& k, Ricerca r, int w) {
    switch (r) {
        case Ricerca::CalcolaAmbate:
            return interno::ritardoAmbata(k, w);
        case Ricerca::CalcolaAmbi1:
            return interno::ritardoAmbata2(k, w);
        case Ricerca::CalcolaAmbi2:
            return interno::ritardoAmboTutte(k);
        case Ricerca::CalcolaFreq1:
            return interno::frequenzaAmbata(k, w);
        case Ricerca::CalcolaFreq2:
            return interno::frequenzaAmbo(k, w);
        case Ricerca::CalcolaFreq3:
            return interno::frequenzaAmbo(k, 0);
        case Ricerca::CalcolaFreq4:
            return interno::frequenzaAmbata2(k, w);
    }
    return {};
}

// Text of the forecast start and end cells, as "number - date".
std::string testoEstrazione(int conc, const plat::Date& d) {
    return plat::intToStr(conc) + " - " + plat::dateToStr(d);
}

}  // namespace

// Only the last header changes with a frequency search.
plat::CellTable grid1Vuota(bool frequenza) {
    return conIntestazioni(
        kColonneGrid1, {"Previsione", "Rit. Att.", "Rit. Max", "Freq.", "Inizio gioco", "Fine goco",
                        "Distanza", "Ciclo", frequenza ? "Freq." : "Ritardo"});
}

plat::CellTable grid2Vuota(bool frequenza) {
    return conIntestazioni(
        kColonneGrid2, {"Estrazione del", "", "", "", "", "", "N.", frequenza ? "Fr." : "Rit."});
}

plat::CellTable gridPassVuota() {
    return conIntestazioni(kColonneGrid2, {});
}

// Rejects, through fuoriLimiti, a cycle below 1, a wheel outside 1..kTutte, a draw outside
// 0..TotEst, and kTutte for searches that are not all-wheel only.
Esito Serie::Calcola(Ricerca r, int c, int nCiclo, int ruota) {
    if (nCiclo < 1 || ruota < 1 || ruota > kTutte || c < 0 || c > a_.TotEst) fuoriLimiti();
    const bool tutte = ruota == kTutte;
    if (tutte && !soloTutte(r)) fuoriLimiti();
    const bool freq = perFrequenza(r), due = dueNumeri(r);
    Esito e;
    e.Grid1 = grid1Vuota(freq);
    e.Grid2 = grid2Vuota(freq);
    e.GridPass = gridPassVuota();
    // An all-wheel-only search asked for one wheel returns the empty grids.
    if (soloTutte(r) && !tutte) return e;
    // The forecast dates start from the chosen draw, filtered or not.
    const plat::Date data0 = plat::strToDate(a_.estDati(2, c));
    const int conc0 = plat::strToInt(a_.estDati(1, c));
    e.UnaSola = ruota <= arch::kRuote;
    e.dettagli = ruota != kUndiciRuote;
    // The walk lives in the shared state t_ and is rebuilt from draw c on each call, before any
    // search reads it.
    Cammino& k = t_->cammino;
    interno::preparaCammino(a_, *this, c, nCiclo, k);
    e.Grid1.rows.resize(1);
    const int primaRuota = ruota == kUndiciRuote ? 1 : ruota;
    const int ultimaRuota = ruota == kUndiciRuote ? arch::kRuote : ruota;
    // kUndiciRuote loops over every wheel without details. A single wheel or kTutte runs once, and
    // kTutte searches as wheel 0.
    for (int w = primaRuota; w <= ultimaRuota; ++w) {
        const int wr = tutte ? 0 : w;
        const Migliore m = cerca(k, r, wr);
        // Wheels with no series get no forecast rows and are listed in senzaSerie instead.
        if (!m.trovata()) {
            e.senzaSerie.push_back(w);
            continue;
        }
        if (ruota != kUndiciRuote) dettaglio(a_, k, r, wr, m, e);
        plat::Date data = data0;
        int conc = conc0;
        // data and conc carry over from row to row. Each row starts at the draw after the previous
        // row's end and spans nCiclo draws, so with nCiclo 3, row 1 covers the next three draws
        // and row 2 the three after those.
        for (int b = 1; b <= kCicliPrevisione; ++b) {
            std::vector<plat::Cell> riga(kColonneGrid1);
            NuovaEstra(data, conc);
            riga[4].text = testoEstrazione(conc, data);
            for (int s = 1; s < nCiclo; ++s) NuovaEstra(data, conc);
            riga[5].text = testoEstrazione(conc, data);
            // The forecast continues the progression past the chosen draw, subtracting d per cycle
            // where the walk added it. The distance column shows -d, "-20" in the test.
            int x = m.s1 - m.d * b, y = m.s2 - m.d * b;
            range190(x);
            range190(y);
            const std::string nome = tutte ? std::string("Tutte ") : std::string(arch::RuotaC[w]);
            riga[0].text = nome + ":  " + (due ? coppia(x, y) : plat::intToStr(x));
            // Delay, maximum and frequency are looked up per wheel, so kTutte rows leave them
            // blank.
            if (!tutte) {
                const int m2 = due ? y : 0;
                riga[1].text = plat::intToStr(aSrRit(x, m2, w));
                riga[2].text = plat::intToStr(aSrMax(x, m2, w));
                riga[3].text = plat::intToStr(aSrFre(x, m2, w));
            }
            riga[6].text = plat::intToStr(-m.d);
            riga[7].text = plat::intToStr(nCiclo);
            // Frequency with misura 4 gives 6 at b = 1; otherwise nCiclo 2, misura 4 and b = 1
            // give 5.
            riga[8].text = plat::intToStr(freq ? m.misura + 1 + b : nCiclo * b + m.misura - 1);
            e.Grid1.rows.push_back(std::move(riga));
        }
    }
    // Keeps a body row when no wheel had a series.
    if (e.Grid1.rowCount() < 2) e.Grid1.rows.emplace_back(kColonneGrid1);
    return e;
}

}  // namespace serie

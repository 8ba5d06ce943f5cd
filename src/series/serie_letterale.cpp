// The statistics and the searches exactly as the loops read: every entry updated at every
// considered draw, every series walked back from the chosen draw on its own.
#include "serie_letterale.h"

#include "errors.h"

namespace letterale {

using serie::Ricerca;

// The five tables hold 91*91*12 entries, one for each (n, m, w) with n and m in 0..90 and w in
// 0..11, laid out by indice as (n*91+m)*12+w. Single numbers use m = 0, and pairs use m = 1..90.
Serie::Serie(const arch::Archivio& a, const arch::GiorniEstrazione& g)
    : a_(a),
      g_(g),
      rit_(91 * 91 * 12),
      max_(91 * 91 * 12),
      fre_(91 * 91 * 12),
      nSrRit_(91 * 91 * 12),
      bSrRit_(91 * 91 * 12) {
    // The archive's rows for wheels 0..11 and positions 0..5 are fetched once, so that estn only
    // indexes a row by draw number k.
    for (int w = 0; w <= 11; ++w)
        for (int p = 0; p <= 5; ++p) riga_[w][p] = a.estnRow(w, p);
}

int Serie::estn(int w, int p, int k) const {
    // k may reach arch::kMaxEst inclusive. Any index outside these bounds throws the range-check
    // error instead of reading past a row.
    if (w < 0 || w > 11 || p < 0 || p > 5 || k < 0 || k > arch::kMaxEst)
        throw plat::RuntimeError(plat::msg::RangeCheck);
    return riga_[w][p][k];
}

// Index 0 of the month array is ignored. When no month is ticked, bMesi stays false and
// ControlloEstrazioni then accepts every draw rather than none.
void Serie::SelezioneEstrazioni(const std::array<bool, 13>& mesi) {
    bMesi = false;
    for (int m = 1; m <= 12; ++m) {
        nSrMesi[m] = mesi[static_cast<std::size_t>(m)];
        if (nSrMesi[m]) bMesi = true;
    }
}

bool Serie::ControlloEstrazioni(int NumEstra) const {
    if (!bMesi) return true;
    // The month of the draw's date text (1..12) picks its box.
    plat::Date d = plat::strToDate(a_.estDati(2, NumEstra));
    return nSrMesi[static_cast<unsigned>(d.month())];
}

// Walks back from draw c to draw 1. rit_ ends as the count of considered draws newer than the
// number's latest appearance, or all considered draws if it never appears. max_ ends as the
// longest gap between two appearances. Example: a number seen at c-2 and c-5 gets rit 2 and max 2
// (draws c-3 and c-4 lie between). Only the m = 0 entries are reset, so the pair entries of
// RitFreAmbi are left as they were.
void Serie::RitFreAmbate(int c) {
    for (int n = 1; n <= 90; ++n)
        for (int w = 1; w <= 11; ++w) {
            rit_.at(indice(n, 0, w)) = max_.at(indice(n, 0, w)) = fre_.at(indice(n, 0, w)) = 0;
            nSrRit_.at(indice(n, 0, w)) = 0;
            bSrRit_.at(indice(n, 0, w)) = true;
        }
    // With no draw (c < 1) every entry stays zero.
    if (c < 1) return;
    for (int k = c; k >= 1; --k) {
        // A skipped draw moves no counter. d still counts draw numbers, though, so skipped draws
        // use up part of the 90-draw frequency window.
        if (!ControlloEstrazioni(k)) continue;
        const int d = c - k;
        for (int w = 1; w <= 11; ++w) {
            for (int n = 1; n <= 90; ++n) {
                // Every counter is raised for draw k before the draw's numbers are read, so the -1
                // below takes draw k itself back out of the count.
                if (bSrRit_.at(indice(n, 0, w))) rit_.at(indice(n, 0, w)) += 1;
                nSrRit_.at(indice(n, 0, w)) += 1;
            }
            for (int p = 1; p <= 5; ++p) {
                const int x = estn(w, p, k);
                // Zero entries are not numbers and are skipped.
                if (x == 0) continue;
                // bSrRit_ stays true until the first appearance met going back, so only the latest
                // appearance stops rit_.
                if (bSrRit_.at(indice(x, 0, w))) {
                    bSrRit_.at(indice(x, 0, w)) = false;
                    rit_.at(indice(x, 0, w)) -= 1;
                }
                // nSrRit_ counts the draws since the previous appearance, including this one, so
                // nSrRit_ - 1 is the gap between them.
                if (max_.at(indice(x, 0, w)) < nSrRit_.at(indice(x, 0, w)) - 1)
                    max_.at(indice(x, 0, w)) = nSrRit_.at(indice(x, 0, w)) - 1;
                nSrRit_.at(indice(x, 0, w)) = 0;
                // Only appearances within the 90 draw numbers ending at c count in fre_.
                if (d < 90) fre_.at(indice(x, 0, w)) += 1;
            }
        }
    }
}

// Same walk as RitFreAmbate for unordered pairs. Each pair is stored under both (a,b) and (b,a),
// so either order reads the same values. Only entries with m >= 1 are reset here.
void Serie::RitFreAmbi(int c) {
    for (int n = 1; n <= 90; ++n)
        for (int m = 1; m <= 90; ++m)
            for (int w = 1; w <= 11; ++w) {
                const std::size_t i = indice(n, m, w);
                rit_[i] = max_[i] = fre_[i] = nSrRit_[i] = 0;
                bSrRit_[i] = true;
            }
    if (c < 1) return;
    for (int k = c; k >= 1; --k) {
        if (!ControlloEstrazioni(k)) continue;
        const int d = c - k;
        for (int w = 1; w <= 11; ++w) {
            for (int n = 1; n <= 90; ++n)
                for (int m = 1; m <= 90; ++m) {
                    // The diagonal (n,n) is never a pair and stays zero.
                    if (m == n) continue;
                    const std::size_t i = indice(n, m, w);
                    if (bSrRit_[i]) rit_[i] += 1;
                    nSrRit_[i] += 1;
                }
            // All ten position pairs p1 < p2 of the five numbers.
            for (int p1 = 1; p1 <= 4; ++p1)
                for (int p2 = p1 + 1; p2 <= 5; ++p2) {
                    const int a = estn(w, p1, k), b = estn(w, p2, k);
                    if (a == 0 || b == 0 || a == b) continue;
                    // Both entries of the pair, whichever number came first.
                    for (const std::size_t i : {indice(a, b, w), indice(b, a, w)}) {
                        if (bSrRit_.at(i)) {
                            bSrRit_[i] = false;
                            rit_[i] -= 1;
                        }
                        if (max_[i] < nSrRit_[i] - 1) max_[i] = nSrRit_[i] - 1;
                        nSrRit_[i] = 0;
                        if (d < 90) fre_[i] += 1;
                    }
                }
        }
    }
}

// Moves the date to the next day whose weekday is marked in g_.aEsGiorni, checking at most eight
// days ahead; if no weekday is marked, it takes the following day. The contest number goes up by
// one, and restarts at 1 when the year changes, as with a draw past the end of a year.
void Serie::NuovaEstra(plat::Date& NuovaData, int& NuovoConc) const {
    const int anno = static_cast<int>(NuovaData.year());
    plat::Date d = plat::addDays(NuovaData, 1);
    for (int i = 0; i < 7 && !g_.aEsGiorni[plat::dayOfWeek(d)]; ++i) d = plat::addDays(d, 1);
    if (!g_.aEsGiorni[plat::dayOfWeek(d)]) d = plat::addDays(NuovaData, 1);
    NuovaData = d;
    NuovoConc += 1;
    if (static_cast<int>(NuovaData.year()) != anno) NuovoConc = 1;
}

// Wraps a number into 1..90 in steps of 90: 95 becomes 5, 0 becomes 90, -3 becomes 87.
void Serie::range190(int& numero) {
    while (numero < 1) numero += 90;
    while (numero > 90) numero -= 90;
}

// Marks the five numbers of wheel w in draw k in the shared scratch table, tests them, then clears
// the same five entries. The table is therefore all false between calls. Index 0 is cleared
// because zero entries also mark it.
bool Serie::colpo(int w, int k, int n1, int n2, bool ambo) const {
    for (int p = 1; p <= 5; ++p) nSrEstratti_[estn(w, p, k)] = true;
    nSrEstratti_[0] = false;
    bool esito;
    // n2 == 0 tests one number. Otherwise ambo needs both numbers, and any other search needs
    // either.
    if (n2 == 0)
        esito = nSrEstratti_[n1];
    else if (ambo)
        esito = nSrEstratti_[n1] && nSrEstratti_[n2];
    else
        esito = nSrEstratti_[n1] || nSrEstratti_[n2];
    for (int p = 1; p <= 5; ++p) nSrEstratti_[estn(w, p, k)] = false;
    return esito;
}

// Tries every start S1, or every pair S1 < S2, with every step D in 1..90. In cycle Multi (N
// considered draws each, counted back from c) the series is S + D*Multi, wrapped. A delay search
// measures how many considered draws back from c it takes to reach the first hit. A frequency
// search measures the last cycle index hit while every cycle from 0 has a hit. The strict > keeps
// the first best series found, and best.add stays 0 when nothing qualifies.
Serie::Best Serie::cercaSerie(Ricerca r, int c, int N, int RuotaAttuale) const {
    const bool due = serie::dueNumeri(r), freq = serie::perFrequenza(r);
    const bool ambo =
        r == Ricerca::CalcolaAmbi2 || r == Ricerca::CalcolaFreq2 || r == Ricerca::CalcolaFreq3;
    Best best;
    auto prova = [&](int S1, int S2, int D) {
        int nSrEst = 0, Multi = 0, nSrEstEff = 0;
        bool colpitoCiclo = false;
        for (int k = c; k >= 1; --k) {
            if (!considerata_[static_cast<std::size_t>(k)]) continue;
            nSrEstEff += 1;
            nSrEst += 1;
            // Example with N = 3: considered draws 1..3 back form cycle 0 and draws 4..6 form
            // cycle 1, where the series is S + D.
            if (nSrEst > N) {
                nSrEst = 1;
                Multi += 1;
                if (freq) {
                    if (!colpitoCiclo) return;  // a cycle ended without a hit
                    colpitoCiclo = false;
                }
            }
            // Once a cycle is hit, its remaining draws are not tested.
            if (freq && colpitoCiclo) continue;
            int nCerca1 = S1 + D * Multi, nCerca2 = 0;
            range190(nCerca1);
            if (due) {
                nCerca2 = S2 + D * Multi;
                range190(nCerca2);
            }
            bool hit = false;
            // RuotaAttuale 0 means a hit on any of wheels 1..11.
            if (RuotaAttuale == 0) {
                for (int w = 1; w <= 11 && !hit; ++w) hit = colpo(w, k, nCerca1, nCerca2, ambo);
            } else {
                hit = colpo(RuotaAttuale, k, nCerca1, nCerca2, ambo);
            }
            if (!hit) continue;
            if (!freq) {
                if (nSrEstEff > best.misura) best = {S1, S2, D, nSrEstEff};
                return;
            }
            colpitoCiclo = true;
            // A frequency series hit only in cycle 0 gives Multi 0, which never beats the initial
            // 0. At least cycles 0 and 1 must be hit.
            if (Multi > best.misura) best = {S1, S2, D, Multi};
        }
    };
    if (!due) {
        for (int SrNum = 1; SrNum <= 90; ++SrNum)
            for (int SrAdd = 1; SrAdd <= 90; ++SrAdd) prova(SrNum, 0, SrAdd);
    } else {
        for (int SrNum1 = 1; SrNum1 <= 89; ++SrNum1)
            for (int SrNum2 = SrNum1 + 1; SrNum2 <= 90; ++SrNum2)
                for (int SrAdd = 1; SrAdd <= 90; ++SrAdd) prova(SrNum1, SrNum2, SrAdd);
    }
    return best;
}

// Replays the chosen series b over the same cycles to build the detail rows, walking back from c.
// A delay search stops at the first hit. A frequency search stops after cycle b.misura. GridPass
// collects the rows newest first, and Grid2 then receives them oldest first.
void Serie::dettaglio(Ricerca r, int c, int N, int RuotaAttuale, const Best& b,
                      serie::Esito& e) const {
    const bool due = serie::dueNumeri(r), freq = serie::perFrequenza(r);
    const bool ambo =
        r == Ricerca::CalcolaAmbi2 || r == Ricerca::CalcolaFreq2 || r == Ricerca::CalcolaFreq3;
    // In these searches a row shows numbers only at the first hit of its cycle, with the hit's
    // wheel named; the other rows carry only the cycle colour.
    const bool soloColpi = r == Ricerca::CalcolaFreq2 || r == Ricerca::CalcolaFreq4 || soloTutte(r);
    int nSrEst = 0, Multi = 0, GRiga = 0;
    bool colpitoCiclo = false;
    std::vector<int> multi;
    e.GridPass = serie::gridPassVuota();
    e.GridPass.rows.resize(1);
    for (int k = c; k >= 1; --k) {
        if (!considerata_[static_cast<std::size_t>(k)]) continue;
        nSrEst += 1;
        if (nSrEst > N) {
            nSrEst = 1;
            Multi += 1;
            colpitoCiclo = false;
        }
        // Past the last hit cycle a frequency replay has nothing more to show.
        if (freq && Multi > b.misura) break;
        int nCerca1 = b.num1 + b.add * Multi, nCerca2 = 0;
        range190(nCerca1);
        if (due) {
            nCerca2 = b.num2 + b.add * Multi;
            range190(nCerca2);
        }
        GRiga += 1;
        std::vector<plat::Cell> riga(8);
        riga[0].text = a_.estDati(2, k);
        riga[6].text =
            due ? std::to_string(nCerca1) + "." + std::to_string(nCerca2) : std::to_string(nCerca1);
        // Odd cycles are yellow and even ones white; matched numbers turn lime.
        const uint32_t colore = Multi % 2 == 1 ? plat::clYellow : plat::clWhite;
        bool stop = false;
        if (!soloColpi) {
            for (int p = 1; p <= 5; ++p) {
                const int x = estn(RuotaAttuale, p, k);
                riga[p].text = std::string(a_.est(RuotaAttuale, p, k).str());
                riga[p].colour = x != 0 && (x == nCerca1 || x == nCerca2) ? plat::clLime : colore;
                if (riga[p].colour == plat::clLime && !freq) stop = true;
            }
        } else {
            for (int p = 1; p <= 5; ++p) riga[p].colour = colore;
            if (!colpitoCiclo) {
                int wh = 0;
                if (RuotaAttuale == 0) {
                    for (int w = 1; w <= 11 && wh == 0; ++w)
                        if (colpo(w, k, nCerca1, nCerca2, ambo)) wh = w;
                } else if (colpo(RuotaAttuale, k, nCerca1, nCerca2, ambo)) {
                    wh = RuotaAttuale;
                }
                if (wh != 0) {
                    colpitoCiclo = true;
                    riga[0].text = std::string(arch::RuotaC[wh]) + ":" + a_.estDati(2, k);
                    for (int p = 1; p <= 5; ++p) {
                        const int x = estn(wh, p, k);
                        riga[p].text = std::string(a_.est(wh, p, k).str());
                        if (x != 0 && (x == nCerca1 || x == nCerca2)) riga[p].colour = plat::clLime;
                    }
                    if (!freq || Multi == b.misura) stop = true;
                }
            }
        }
        e.GridPass.rows.push_back(riga);
        multi.push_back(Multi);
        if (stop) break;
    }
    // Column 7 holds the 1-based cycle for a frequency search. For a delay search it counts down
    // to the hit row, which gets 0.
    for (int g = 1; g <= GRiga; ++g)
        e.GridPass.rows[static_cast<std::size_t>(g)][7].text =
            std::to_string(freq ? multi[static_cast<std::size_t>(g - 1)] + 1 : GRiga - g);
    for (int g = GRiga; g >= 1; --g)
        e.Grid2.rows.push_back(e.GridPass.rows[static_cast<std::size_t>(g)]);
}

// ruota is a wheel 1..11, kUndiciRuote to search each of the eleven wheels in turn, or kTutte to
// search all wheels as one. Each found series adds five forecast rows to Grid1. Wheels with no
// series are listed in senzaSerie.
serie::Esito Serie::Calcola(Ricerca r, int c, int nCiclo, int ruota) {
    const bool freq = serie::perFrequenza(r), due = serie::dueNumeri(r);
    serie::Esito e;
    e.Grid1 = serie::grid1Vuota(freq);
    e.Grid2 = serie::grid2Vuota(freq);
    e.GridPass = serie::gridPassVuota();
    // Searches defined only for all wheels return the empty grids on any other choice.
    if (serie::soloTutte(r) && ruota != serie::kTutte) return e;
    // The month filter is evaluated once for draws 1..c, with index 0 unused, before cercaSerie
    // and dettaglio read it.
    considerata_.assign(static_cast<std::size_t>(c) + 1, false);
    for (int k = 1; k <= c; ++k) considerata_[static_cast<std::size_t>(k)] = ControlloEstrazioni(k);
    const bool tutte = ruota == serie::kTutte;
    e.UnaSola = ruota <= 11;
    e.dettagli = ruota != serie::kUndiciRuote;
    const int N = nCiclo;
    int RuotaAttuale = ruota == serie::kUndiciRuote ? 1 : ruota;
    e.Grid1.rows.resize(1);
    for (;;) {
        const Best b = cercaSerie(r, c, N, tutte ? 0 : RuotaAttuale);
        // Every found series has a step of at least 1, so add 0 means no series.
        if (b.add == 0) {
            e.senzaSerie.push_back(RuotaAttuale);
        } else {
            if (ruota != serie::kUndiciRuote) {
                e.Grid2.rows.resize(1);
                dettaglio(r, c, N, tutte ? 0 : RuotaAttuale, b, e);
                // The detail grid keeps at least one empty row under its heading.
                if (e.Grid2.rows.size() < 2) e.Grid2.rows.emplace_back(8);
            }
            // The forecast starts from draw c's date and contest. data and conc carry over between
            // the five rows, so row k spans the first and last draw of the k-th cycle ahead.
            plat::Date data = plat::strToDate(a_.estDati(2, c));
            int conc = plat::strToInt(a_.estDati(1, c));
            for (int k = 1; k <= 5; ++k) {
                std::vector<plat::Cell> riga(9);
                NuovaEstra(data, conc);
                riga[4].text = std::to_string(conc) + " - " + plat::dateToStr(data);
                for (int s = 1; s <= N - 1; ++s) NuovaEstra(data, conc);
                riga[5].text = std::to_string(conc) + " - " + plat::dateToStr(data);
                // Going back the series adds add per cycle, so going forward it subtracts: cycle k
                // ahead is num - add*k, shown with step -add.
                int x = b.num1 - b.add * k, y = b.num2 - b.add * k;
                range190(x);
                range190(y);
                if (tutte)
                    riga[0].text = "Tutte :  " + std::to_string(x) + "." + std::to_string(y);
                else if (due)
                    riga[0].text = std::string(arch::RuotaC[RuotaAttuale]) + ":  " +
                                   std::to_string(x) + "." + std::to_string(y);
                else
                    riga[0].text =
                        std::string(arch::RuotaC[RuotaAttuale]) + ":  " + std::to_string(x);
                // The delay, max and frequency columns come from the tables the statistics pass
                // filled. m is 0 for a single number and the second number for a pair.
                if (!tutte) {
                    const int m = due ? y : 0;
                    riga[1].text = std::to_string(aSrRit(x, m, RuotaAttuale));
                    riga[2].text = std::to_string(aSrMax(x, m, RuotaAttuale));
                    riga[3].text = std::to_string(aSrFre(x, m, RuotaAttuale));
                }
                riga[6].text = std::to_string(-b.add);
                riga[7].text = std::to_string(N);
                // Example with N = 3 and misura 5, for k = 1: frequency gives 7, delay gives 3 + 5
                // - 1 = 7.
                riga[8].text = std::to_string(freq ? b.misura + 1 + k : N * k + b.misura - 1);
                e.Grid1.rows.push_back(riga);
            }
        }
        if (ruota == serie::kUndiciRuote && RuotaAttuale < 11) {
            RuotaAttuale += 1;
            continue;
        }
        break;
    }
    // The result grid keeps at least one row under its heading.
    if (e.Grid1.rows.size() < 2) e.Grid1.rows.emplace_back(9);
    return e;
}

}  // namespace letterale

/*
 * Recomputes the sintetica and analitica decade grids with plain nested loops over the archive and
 * the grid cells, so that tests and the benchmark can compare them with the decine functions.
 * Griglia1 counts each drawn number into its decade per wheel and colours each wheel's largest
 * counts. Griglia2 first marks one wheel's draws with X cells, then reads those marks back to
 * derive presences, decade totals and delays.
 */
#pragma once
// The decade views written as plain loops over the grid cells, step by step as the window's
// computation is described, for the comparison tests and the benchmark. Slow on purpose.
#include <string>

#include "archivio.h"
#include "cells.h"
#include "text.h"

namespace letterale {

inline std::string cifre(int n) {
    return plat::intToStr(n);
}

// The examined draws b down to max(b-N+1, 1).
inline int primaEsaminata(int b, int N) {
    // With N zero or negative the first examined draw is b+1, so the loops run over nothing; for
    // example b=3, N=5 gives max(-1, 1) = 1, the whole three-draw archive.
    return N <= 0 ? b + 1 : (b - N + 1 < 1 ? 1 : b - N + 1);
}

inline plat::CellTable Griglia1(const arch::Archivio& a, int b, int N) {
    plat::CellTable g;
    g.resize(10, 12);
    const char* intest[] = {"1-10",  "11-20", "21-30", "31-40", "41-50",
                            "51-60", "61-70", "71-80", "81-90"};
    for (int k = 1; k <= 9; ++k) g.at(k, 0).text = intest[k - 1];
    int conta[10][12] = {};
    for (int d = b; d >= primaEsaminata(b, N); --d)
        for (int w = 1; w <= 11; ++w)
            for (int p = 1; p <= 5; ++p) {
                int n = a.estn(w, p, d);
                // Values outside 1..90, such as an empty wheel's 0, are skipped; n=45 lands in
                // decade (45-1)/10+1 = 5.
                if (n >= 1 && n <= 90) conta[(n - 1) / 10 + 1][w] += 1;
            }
    for (int w = 1; w <= 11; ++w) {
        g.at(0, w).text = arch::RuotaC[w];
        int massimo = 0;
        for (int k = 1; k <= 9; ++k) {
            g.at(k, w).text = cifre(conta[k][w]);
            if (conta[k][w] > massimo) massimo = conta[k][w];
        }
        // Colours are set in a second pass because the maximum is known only after the whole row;
        // a wheel of all zeros has maximum 0, so all nine of its cells turn yellow.
        for (int k = 1; k <= 9; ++k)
            g.at(k, w).colour = conta[k][w] == massimo ? plat::clYellow : plat::clWhite;
    }
    return g;
}

struct Analitica {
    plat::CellTable Grid2;
    std::string intestazioni[10];
};

inline Analitica Griglia2(const arch::Archivio& a, int b, int N, int w) {
    Analitica r;
    plat::CellTable& g = r.Grid2;
    const int primo = primaEsaminata(b, N);
    const int righe = b - primo + 1 > 0 ? b - primo + 1 : 0;
    g.resize(92, righe + 3);
    g.at(0, 0).text = "Estrazione";
    for (int n = 1; n <= 90; ++n) g.at(n, 0).text = cifre(n);
    g.at(91, 0).text = "Estratti";
    for (int row = 1; row < g.rowCount(); ++row)
        for (int c = 0; c < 92; ++c)
            g.at(c, row).colour = row <= 2 ? plat::clYellow : plat::clWhite;
    int row = 3;
    for (int d = b; d >= primo; --d, ++row) {
        g.at(0, row).text = a.estDati(2, d);
        std::string estratti;
        for (int p = 1; p <= 5; ++p) {
            int n = a.estn(w, p, d);
            if (n >= 1 && n <= 90) g.at(n, row).text.assign(1, 'X');
            estratti += ' ';
            estratti += a.est(w, p, d).str();
        }
        g.at(91, row).text = estratti;
    }
    r.intestazioni[9] = arch::RuotaC[w];
    g.at(0, 1).text = "Presenze";
    g.at(0, 2).text = "Ritardo";
    int totale[9] = {};
    for (int n = 1; n <= 90; ++n) {
        int c = 0;
        for (int x = 3; x < g.rowCount(); ++x)
            if (g.at(n, x).text == "X") ++c;
        if (c >= 1) {
            g.at(n, 1).text = cifre(c);
            totale[(n - 1) / 10] += c;
        }
    }
    for (int k = 0; k < 9; ++k) (r.intestazioni[k] = "Totale   ") += cifre(totale[k]);
    for (int n = 1; n <= 90; ++n) {
        int rit = 0;
        // Walking from the oldest row up to the newest, the counter resets at each X, so it ends
        // as the rows since the latest X; a number never drawn gets the full examined count.
        for (int x = g.rowCount() - 1; x >= 3; --x) rit = g.at(n, x).text == "X" ? 0 : rit + 1;
        if (rit >= 1) g.at(n, 2).text = cifre(rit);
    }
    return r;
}

}  // namespace letterale

#include "decine.h"

#include <algorithm>

#include "errors.h"
#include "text.h"

namespace decine {

namespace {

constexpr const char* kIntestazioni1[kDecine + 1] = {"",      "1-10",  "11-20", "21-30", "31-40",
                                                     "41-50", "51-60", "61-70", "71-80", "81-90"};

// The caption texts "0" .. "90", made once.
const std::array<std::string, 91>& numeriTesto() {
    static const std::array<std::string, 91> t = [] {
        std::array<std::string, 91> x;
        for (int n = 0; n <= 90; ++n) x[n] = plat::intToStr(n);
        return x;
    }();
    return t;
}

std::string testoSePositivo(int v) {
    return v >= 1 ? plat::intToStr(v) : std::string();
}

}  // namespace

int decina(int n) {
    return n >= 1 && n <= 90 ? (n - 1) / 10 + 1 : 0;
}

Esaminate esaminate(const arch::Archivio& a, int b, int N) {
    if (b < 0 || b > a.TotEst || b > arch::kMaxEst) throw plat::RuntimeError(plat::msg::RangeCheck);
    Esaminate e;
    e.b = b;
    // A count typed by hand may be 0 or negative: nothing is examined then.
    if (N <= 0)
        e.primo = b + 1;
    else
        e.primo = std::max(b - std::min(N, b) + 1, 1);
    return e;
}

plat::CellTable Griglia1(const arch::Archivio& a, int b, int N) {
    const Esaminate e = esaminate(a, b, N);
    plat::CellTable g;
    g.resize(kDecine + 1, arch::kRuote + 1);
    for (int k = 1; k <= kDecine; ++k) g.at(k, 0).text = kIntestazioni1[k];
    for (int w = 1; w <= arch::kRuote; ++w) {
        std::array<int, kDecine + 1> conta{};
        for (int p = 1; p <= arch::kPos; ++p) {
            const uint8_t* riga = a.estnRow(w, p);
            for (int d = e.primo; d <= e.b; ++d) ++conta[decina(riga[d])];
        }
        const int massimo = *std::max_element(conta.begin() + 1, conta.end());
        g.at(0, w).text = arch::RuotaC[w];
        for (int k = 1; k <= kDecine; ++k) {
            plat::Cell& c = g.at(k, w);
            c.text = plat::intToStr(conta[k]);
            c.colour = conta[k] == massimo ? plat::clYellow : plat::clWhite;
        }
    }
    return g;
}

Analitica calcolaAnalitica(const arch::Archivio& a, int b, int N, int w) {
    if (w < 1 || w > arch::kRuote) throw plat::RuntimeError(plat::msg::RangeCheck);
    Analitica an;
    an.Ruota = w;
    an.range = esaminate(a, b, N);
    const Esaminate& e = an.range;
    // The newest row holding each number (row 0 the chosen draw); -1 while not seen.
    std::array<int, 91> ultima;
    ultima.fill(-1);
    std::array<int, 91> vista{};  // the draw that last counted n, so a repeat counts once
    const uint8_t* righe[arch::kPos + 1] = {};
    for (int p = 1; p <= arch::kPos; ++p) righe[p] = a.estnRow(w, p);
    for (int d = e.b, r = 0; d >= e.primo; --d, ++r) {
        for (int p = 1; p <= arch::kPos; ++p) {
            const int n = righe[p][d];
            if (n < 1 || n > 90 || vista[n] == d) continue;
            vista[n] = d;
            ++an.presenze[n];
            if (ultima[n] < 0) ultima[n] = r;
        }
    }
    for (int n = 1; n <= 90; ++n) {
        an.ritardo[n] = ultima[n] < 0 ? e.quante() : ultima[n];
        an.totali[decina(n)] += an.presenze[n];
    }
    for (int k = 0; k < kDecine; ++k)
        (an.intestazioni[k] = "Totale   ") += plat::intToStr(an.totali[k + 1]);
    an.intestazioni[9] = arch::RuotaC[w];
    return an;
}

int righeGriglia2(const Analitica& an) {
    return an.range.quante() + 3;
}

uint32_t coloreGriglia2(int row) {
    return row == 1 || row == 2 ? plat::clYellow : plat::clWhite;
}

std::string cellaGriglia2(const arch::Archivio& a, const Analitica& an, int col, int row) {
    if (col < 0 || col >= kColonneAnalitica || row < 0 || row >= righeGriglia2(an))
        throw plat::RuntimeError(plat::msg::RangeCheck);
    if (row == 0) {
        if (col == 0) return "Estrazione";
        if (col == 91) return "Estratti";
        return numeriTesto()[static_cast<std::size_t>(col)];
    }
    if (row <= 2) {
        if (col == 0) return row == 1 ? "Presenze" : "Ritardo";
        if (col == 91) return {};
        return testoSePositivo(row == 1 ? an.presenze[static_cast<std::size_t>(col)]
                                        : an.ritardo[static_cast<std::size_t>(col)]);
    }
    const int d = an.range.b - (row - 3);
    if (col == 0) return a.estDati(2, d);
    const int w = an.Ruota;
    if (col == 91) {
        std::string estratti;
        estratti.reserve(15);
        for (int p = 1; p <= arch::kPos; ++p) {
            estratti += ' ';
            estratti += a.est(w, p, d).str();
        }
        return estratti;
    }
    for (int p = 1; p <= arch::kPos; ++p)
        if (a.estn(w, p, d) == col) return std::string(1, 'X');
    return {};
}

plat::CellTable Griglia2(const arch::Archivio& a, const Analitica& an) {
    plat::CellTable g;
    g.resize(kColonneAnalitica, righeGriglia2(an));
    for (int row = 0; row < g.rowCount(); ++row)
        for (int col = 0; col < kColonneAnalitica; ++col) {
            plat::Cell& c = g.at(col, row);
            c.text = cellaGriglia2(a, an, col, row);
            c.colour = coloreGriglia2(row);
        }
    return g;
}

}  // namespace decine

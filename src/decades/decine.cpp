/*
 * Computes the decade tables for the N draws that end at draw b. Griglia1 counts, for each wheel,
 * the numbers that fell in each decade from 1-10 to 81-90, and marks the wheel's highest count in
 * yellow. calcolaAnalitica walks the same range newest first for one wheel, keeping each draw's
 * numbers as a 128-bit set and each number's presences, delay and decade total. cellaGriglia2 and
 * rigaGriglia2 form any cell or row of that result on demand from the Analitica and the archive,
 * and Griglia2 builds a whole table from rows. esaminate fixes the range for all of them.
 */
#include "decine.h"

#include <algorithm>
#include <bit>

#include "errors.h"
#include "text.h"

namespace decine {

namespace {

constexpr const char* kIntestazioni1[kDecine + 1] = {"",      "1-10",  "11-20", "21-30", "31-40",
                                                     "41-50", "51-60", "61-70", "71-80", "81-90"};

// The decimal text of 0 .. 90, read for every caption, presence and delay of a grid.
std::string numeroTesto(int n) {
    // Two digits built in place without the general conversion; below 10 only the units digit is
    // kept, so 7 gives "7" and 45 gives "45".
    const char t[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    return n < 10 ? std::string(t + 1, 1) : std::string(t, 2);
}

std::string testoSePositivo(int v) {
    // Zero and negative values leave the cell empty; above 90, as a delay can be, the general
    // conversion takes over.
    if (v < 1) return {};
    return v <= 90 ? numeroTesto(v) : plat::intToStr(v);
}

}  // namespace

int decina(int n) {
    // 1-10 gives 1, 11-20 gives 2 and 90 gives 9; anything outside 1..90, an empty slot, gives 0,
    // which Griglia1 counts in conta[0] and never shows.
    return n >= 1 && n <= 90 ? (n - 1) / 10 + 1 : 0;
}

Esaminate esaminate(const arch::Archivio& a, int b, int N) {
    // b may be 0, meaning no draws; beyond TotEst or the archive's capacity it is a range error.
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
            // Each position's row is indexed by draw number, so the inner loop runs along one
            // array.
            for (int d = e.primo; d <= e.b; ++d) ++conta[decina(riga[d])];
        }
        // Ties are all marked yellow.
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
    an.segni.resize(static_cast<std::size_t>(e.quante()));
    // Newest first, so a number's first sighting is its newest row and r is its delay at once; r =
    // 0 is draw b.
    for (int d = e.b, r = 0; d >= e.primo; --d, ++r) {
        auto& segni = an.segni[static_cast<std::size_t>(r)];
        for (int p = 1; p <= arch::kPos; ++p) {
            const int n = righe[p][d];
            // Empty slots are neither marked nor counted.
            if (n < 1 || n > 90) continue;
            // Bit n of a 128-bit set kept as two words: n >> 6 picks the word and n & 63 the bit,
            // so 70 is bit 6 of word 1.
            segni[static_cast<std::size_t>(n >> 6)] |= uint64_t{1} << (n & 63);
            // vista starts at 0, which no draw d of 1 or more equals, so a number's first sighting
            // in a draw always counts.
            if (vista[n] == d) continue;
            vista[n] = d;
            ++an.presenze[n];
            if (ultima[n] < 0) ultima[n] = r;
        }
    }
    for (int n = 1; n <= 90; ++n) {
        // A number never seen in the range gets the number of draws examined as its delay.
        an.ritardo[n] = ultima[n] < 0 ? e.quante() : ultima[n];
        an.totali[decina(n)] += an.presenze[n];
    }
    // Headings 0..8 hold the totals of decades 1..9; heading 9 holds the wheel's name.
    for (int k = 0; k < kDecine; ++k)
        (an.intestazioni[k] = "Totale   ") += plat::intToStr(an.totali[k + 1]);
    an.intestazioni[9] = arch::RuotaC[w];
    return an;
}

int righeGriglia2(const Analitica& an) {
    // Three fixed rows, the captions, Presenze and Ritardo, come before the draws.
    return an.range.quante() + 3;
}

uint32_t coloreGriglia2(int row) {
    // The Presenze and Ritardo rows are yellow, the captions and draws white.
    return row == 1 || row == 2 ? plat::clYellow : plat::clWhite;
}

namespace {

void controllaCella(const Analitica& an, int col, int row) {
    if (col < 0 || col >= kColonneAnalitica || row < 0 || row >= righeGriglia2(an))
        throw plat::RuntimeError(plat::msg::RangeCheck);
}

// The draw of a draw row (row 3 the chosen draw).
int estrazioneDellaRiga(const Analitica& an, int row) {
    // Row 3 is draw b, row 4 is draw b - 1, and so on down to primo.
    return an.range.b - (row - 3);
}

// Whether number n (1..90) is drawn in draw row `row` (3 and on).
bool segnato(const Analitica& an, int n, int row) {
    const auto& segni = an.segni[static_cast<std::size_t>(row - 3)];
    return (segni[static_cast<std::size_t>(n >> 6)] >> (n & 63)) & 1;
}

// The wheel's five number texts of draw d, each after a blank.
void estratti(const arch::Archivio& a, int w, int d, std::string& out) {
    out.clear();
    for (int p = 1; p <= arch::kPos; ++p) {
        out += ' ';
        out += a.est(w, p, d).str();
    }
}

// A cell of the heading rows 0..2.
std::string cellaFissa(const Analitica& an, int col, int row) {
    if (row == 0) {
        if (col == 0) return "Estrazione";
        if (col == 91) return "Estratti";
        return numeroTesto(col);
    }
    if (col == 0) return row == 1 ? "Presenze" : "Ritardo";
    if (col == 91) return {};
    return testoSePositivo(row == 1 ? an.presenze[static_cast<std::size_t>(col)]
                                    : an.ritardo[static_cast<std::size_t>(col)]);
}

// Every cell but a draw row's number cells; out of line, so that their path stays short.
[[gnu::noinline]] std::string cellaAltra(const arch::Archivio& a, const Analitica& an, int col,
                                         int row) {
    controllaCella(an, col, row);
    if (row <= 2) return cellaFissa(an, col, row);
    const int d = estrazioneDellaRiga(an, row);
    // Column 0 of a draw row is its date; the only other column that reaches here is 91, the five
    // numbers.
    if (col == 0) return a.estDati(2, d);
    std::string t;
    estratti(a, an.Ruota, d, t);
    return t;
}

}  // namespace

std::string cellaGriglia2(const arch::Archivio& a, const Analitica& an, int col, int row) {
    // The number cells, nearly all of a grid, first and without the other cells' work.
    if (col >= 1 && col <= 90 && row >= 3 && row < righeGriglia2(an))
        return segnato(an, col, row) ? std::string(1, 'X') : std::string();
    return cellaAltra(a, an, col, row);
}

void rigaGriglia2(const arch::Archivio& a, const Analitica& an, int row,
                  std::vector<plat::Cell>& cells) {
    // Only the row needs checking; column 0 is always in range.
    controllaCella(an, 0, row);
    cells.resize(kColonneAnalitica);
    const uint32_t colore = coloreGriglia2(row);
    for (plat::Cell& c : cells) c.colour = colore;
    if (row <= 2) {
        for (int col = 0; col < kColonneAnalitica; ++col)
            cells[static_cast<std::size_t>(col)].text = cellaFissa(an, col, row);
        return;
    }
    const int d = estrazioneDellaRiga(an, row);
    // Cells reused from an earlier call are cleared first, so the bit loop only has to set the X
    // marks.
    for (plat::Cell& c : cells) c.text.clear();
    cells[0].text = a.estDati(2, d);
    for (int k = 0; k < 2; ++k)
        for (uint64_t m = an.segni[static_cast<std::size_t>(row - 3)][static_cast<std::size_t>(k)];
             m; m &= m - 1)
            cells[static_cast<std::size_t>(64 * k + std::countr_zero(m))].text.assign(1, 'X');
    // Written into the last cell's string in place.
    estratti(a, an.Ruota, d, cells[91].text);
}

plat::CellTable Griglia2(const arch::Archivio& a, const Analitica& an) {
    plat::CellTable g;
    g.cols = kColonneAnalitica;
    // Every row goes through rigaGriglia2, the same code that forms a single row on demand.
    g.rows.resize(static_cast<std::size_t>(righeGriglia2(an)));
    for (int row = 0; row < g.rowCount(); ++row)
        rigaGriglia2(a, an, row, g.rows[static_cast<std::size_t>(row)]);
    return g;
}

}  // namespace decine

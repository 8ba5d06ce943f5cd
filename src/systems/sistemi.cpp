/*
 * Computes the statistics of one wheel, the filling of a reduced system and the verification of
 * its columns, and builds and sorts the grids that show them. SisRitFre counts frequency over the
 * last kFinestra draws and current delay, then ranks both through classifica. Sostituisce maps
 * every system position to a ranked or personal number, Verifica0 scores the filled columns, and
 * Grid2 lays them out. GetSort reorders that grid afterwards. No state is kept between calls: each
 * function takes the archive or its inputs and returns a new value.
 */
#include "sistemi.h"

#include <algorithm>
#include <bitset>
#include <numeric>
#include <optional>

#include "errors.h"
#include "text.h"

namespace sistemi {

namespace {

// Draw 0 passes, meaning no draw chosen; the statistics loops then run no iterations and every
// value stays 0.
void controllaEstrazione(const arch::Archivio& a, int sisRuo, int est) {
    if (sisRuo < 1 || sisRuo > arch::kRuote || est < 0 || est > a.TotEst)
        throw plat::RuntimeError(plat::msg::RangeCheck);
}

// The numbers of wheel w in draw y, each once; empty when the wheel has no numbers then.
std::bitset<91> presenti(const uint8_t* const righe[arch::kPos + 1], int y) {
    std::bitset<91> b;
    // A 0 at position 1 marks a draw with no numbers on that wheel; values outside 1..90 are
    // dropped, and a number repeated in a draw is set once.
    if (righe[1][y] == 0) return b;
    for (int p = 1; p <= arch::kPos; ++p)
        if (righe[p][y] >= 1 && righe[p][y] <= 90) b.set(righe[p][y]);
    return b;
}

}  // namespace

// iota fills 1..90 so every number appears once whatever the values.
Classifica classifica(const std::array<int32_t, 91>& valori) {
    Classifica c;
    std::iota(c.begin(), c.end(), uint8_t{1});
    std::sort(c.begin(), c.end(), [&](uint8_t x, uint8_t y) {
        if (valori[x] != valori[y]) return valori[x] > valori[y];
        // Text comparison, not numeric: "9" > "89" because '9' > '8', and "10" > "1" because it is
        // longer with the same start.
        return plat::intToStr(x) > plat::intToStr(y);
    });
    return c;
}

Statistiche SisRitFre(const arch::Archivio& a, int sisRuo, int SisEst) {
    controllaEstrazione(a, sisRuo, SisEst);
    Statistiche s;
    // Window from SisEst back to at most 90 draws; for example SisEst 50 gives primo 1 and only 50
    // draws counted, and SisEst 0 counts none.
    const int primo = std::max(1, SisEst - kFinestra + 1);
    for (int y = SisEst; y >= primo; --y)
        for (int p = 1; p <= arch::kPos; ++p) ++s.aSisFre[a.estn(sisRuo, p, y)];
    // Slot 0 collects the 0 of positions with no number, so it is cleared after counting.
    s.aSisFre[0] = 0;
    std::array<bool, 91> trovato{};
    int mancano = 90;
    // A number never found down to draw 1 keeps SisEst as its delay; one drawn in SisEst itself
    // gets 0, one last drawn in SisEst - 7 gets 7.
    s.aSisRit.fill(SisEst);
    s.aSisRit[0] = 0;
    // Stops early once all 90 numbers have been found; the first find going backwards is the
    // latest draw.
    for (int y = SisEst; y >= 1 && mancano > 0; --y)
        for (int p = 1; p <= arch::kPos; ++p) {
            const int n = a.estn(sisRuo, p, y);
            if (n >= 1 && n <= 90 && !trovato[n]) {
                trovato[n] = true;
                s.aSisRit[n] = SisEst - y;
                --mancano;
            }
        }
    s.GriRit = classifica(s.aSisRit);
    s.GriFre = classifica(s.aSisFre);
    return s;
}

plat::CellTable grigliaClassifica(const std::array<int32_t, 91>& valori, const Classifica& ordine,
                                  const char* valueCaption) {
    plat::CellTable g;
    g.resize(2, 91);
    g.at(0, 0).text = "n.";
    g.at(1, 0).text = valueCaption;
    for (int p = 1; p <= 90; ++p) {
        // Row p shows the p-th ranked number; its value is looked up by that number, not by p.
        const int n = ordine[static_cast<std::size_t>(p - 1)];
        g.at(0, p).text = plat::intToStr(n);
        g.at(1, p).text = plat::intRight(valori[static_cast<std::size_t>(n)], 3);
    }
    return g;
}

// Example: a column with positions {1, 2, 4} and numeri starting 17, 5, 33, 62 becomes {17, 5,
// 62}. Each out-of-range position or number throws RangeCheck, leaving no partial result with the
// caller.
Riempimento Sostituisce(const Sistema& s, const Classifica& numeri) {
    Riempimento r;
    r.Numeri = s.rec.Numeri;
    std::bitset<91> NumGiocati;
    r.aSisNum.resize(s.aSisPos.size(), Colonna{});
    for (std::size_t c = 0; c < s.aSisPos.size(); ++c)
        for (int k = 0; k < s.rec.Numeri; ++k) {
            const int p = s.aSisPos[c][static_cast<std::size_t>(k)];
            if (p < 1 || p > 90) throw plat::RuntimeError(plat::msg::RangeCheck);
            const uint8_t n = numeri[static_cast<std::size_t>(p - 1)];
            if (n < 1 || n > 90) throw plat::RuntimeError(plat::msg::RangeCheck);
            r.aSisNum[c][static_cast<std::size_t>(k)] = n;
            NumGiocati.set(n);
        }
    for (int n = 1; n <= 90; ++n)
        if (NumGiocati[static_cast<std::size_t>(n)])
            r.RigaGiocati += (r.RigaGiocati.empty() ? "" : ".") + plat::intToStr(n);
    return r;
}

std::vector<Esito> Verifica0(const arch::Archivio& a, int sisRuo, int NumEst,
                             const std::vector<Colonna>& colonne) {
    controllaEstrazione(a, sisRuo, NumEst);
    const uint8_t* righe[arch::kPos + 1] = {nullptr};
    for (int p = 1; p <= arch::kPos; ++p) righe[p] = a.estnRow(sisRuo, p);

    // The window's counts: F[n] draws holding n, P[x][y] draws holding both (P[n][n] = F[n]),
    // so a column's ambate are the sum of F over its numbers and its ambi the sum of P over its
    // pairs, as C(hits, 2) adds up pair by pair.
    std::vector<int32_t> P(91 * 91, 0);
    const int primo = std::max(1, NumEst - kFinestra + 1);
    for (int y = NumEst; y >= primo; --y) {
        const std::bitset<91> b = presenti(righe, y);
        if (b.none()) continue;
        // presenti sets at most kPos bits, so kPos entries hold every number of one draw,
        // collected in ascending order.
        uint8_t nn[arch::kPos];
        int q = 0;
        for (int n = 1; n <= 90; ++n)
            if (b[static_cast<std::size_t>(n)]) nn[q++] = static_cast<uint8_t>(n);
        for (int i = 0; i < q; ++i)
            for (int j = i; j < q; ++j) {
                // The pair (i, i) counts the draw once on the diagonal; other pairs are stored in
                // both orders so P[x * 91 + y] can be read without ordering x and y.
                ++P[nn[i] * 91 + nn[j]];
                if (i != j) ++P[nn[j] * 91 + nn[i]];
            }
    }
    // The latest draw holding n, and holding both x and y (0 when none down to draw 1).
    std::vector<int32_t> L(91 * 91, 0);
    // 90 single numbers plus 90 * 89 / 2 = 4005 pairs, 4095 entries in all; the walk ends when
    // each has its latest draw.
    int mancano = 90 + 90 * 89 / 2;
    for (int y = NumEst; y >= 1 && mancano > 0; --y) {
        const std::bitset<91> b = presenti(righe, y);
        if (b.none()) continue;
        uint8_t nn[arch::kPos];
        int q = 0;
        for (int n = 1; n <= 90; ++n)
            if (b[static_cast<std::size_t>(n)]) nn[q++] = static_cast<uint8_t>(n);
        for (int i = 0; i < q; ++i)
            for (int j = i; j < q; ++j) {
                int32_t& l = L[nn[i] * 91 + nn[j]];
                // Walking backwards, only the first draw found is kept, which is the latest one;
                // the mirror entry is set at the same time, so each pair is counted once in
                // mancano.
                if (l == 0) {
                    l = y;
                    L[nn[j] * 91 + nn[i]] = y;
                    --mancano;
                }
            }
    }

    std::vector<Esito> out(colonne.size());
    for (std::size_t c = 0; c < colonne.size(); ++c) {
        const Colonna& col = colonne[c];
        int k = 0;
        while (k < MaxNumeri && col[static_cast<std::size_t>(k)] != 0) ++k;
        Esito& e = out[c];
        int32_t ultimo1 = 0, ultimo2 = 0;
        for (int i = 0; i < k; ++i) {
            const int x = col[static_cast<std::size_t>(i)];
            e.ambate += P[x * 91 + x];
            // The latest draw with at least one hit is the greatest latest draw of any of its
            // numbers, and with two hits the greatest of any of its pairs.
            ultimo1 = std::max(ultimo1, L[x * 91 + x]);
            for (int j = i + 1; j < k; ++j) {
                const int y = col[static_cast<std::size_t>(j)];
                e.ambi += P[x * 91 + y];
                ultimo2 = std::max(ultimo2, L[x * 91 + y]);
            }
        }
        // Example: NumEst 100 and latest pair in draw 97 give ritAmbo 3; with no such draw, or a
        // column of one number for the ambo, the delay stays kNonTrovato. Draws skipped as empty
        // still count, because the delay is the difference of draw indexes.
        if (ultimo1 > 0) e.ritAmbata = NumEst - ultimo1;
        if (ultimo2 > 0) e.ritAmbo = NumEst - ultimo2;
    }
    return out;
}

plat::CellTable Grid2Vuota(int righe) {
    plat::CellTable g;
    // kColonneGrid2 columns: 0 the row number, 1..10 the numbers, 11..14 the results, 15 the mark.
    g.resize(kColonneGrid2, righe + 1);
    g.at(0, 0).text = "n.";
    g.at(11, 0).text = "Ambata";
    g.at(12, 0).text = "Ambo";
    g.at(13, 0).text = "Ambata";
    g.at(14, 0).text = "Ambo";
    g.at(15, 0).text = "St.";
    return g;
}

plat::CellTable Grid2(const Riempimento& r, const std::vector<Esito>& esiti) {
    const int righe = static_cast<int>(r.aSisNum.size());
    plat::CellTable g = Grid2Vuota(righe);
    auto quattro = [](int32_t v) {
        // A delay of kNonTrovato shows as an empty cell, which GetSort reads as no value.
        return v == kNonTrovato ? std::string() : plat::intRight(v, 4);
    };
    for (int c = 1; c <= righe; ++c) {
        const Colonna& col = r.aSisNum[static_cast<std::size_t>(c - 1)];
        g.at(0, c).text = plat::intToStr(c);
        for (int k = 1; k <= MaxNumeri; ++k)
            g.at(k, c).text =
                k <= r.Numeri ? plat::intToStr(col[static_cast<std::size_t>(k - 1)]) : " ";
        // Rows with no matching Esito keep their result cells empty.
        if (static_cast<std::size_t>(c - 1) < esiti.size()) {
            const Esito& e = esiti[static_cast<std::size_t>(c - 1)];
            g.at(11, c).text = quattro(e.ambate);
            g.at(12, c).text = quattro(e.ambi);
            g.at(13, c).text = quattro(e.ritAmbata);
            g.at(14, c).text = quattro(e.ritAmbo);
        }
    }
    return g;
}

void GetSort(plat::CellTable& GenStrGrid, int ThatCol) {
    // ThatCol outside the table throws; a table with only the caption row, or none, is left as it
    // is.
    if (ThatCol < 0 || ThatCol >= GenStrGrid.cols) throw plat::RuntimeError(plat::msg::RangeCheck);
    if (GenStrGrid.rows.size() < 2) return;
    auto valore = [&](const std::vector<plat::Cell>& riga) -> std::optional<int64_t> {
        auto v = plat::tryStrToInt(riga[static_cast<std::size_t>(ThatCol)].text);
        if (!v) return std::nullopt;
        return *v;
    };
    // Starts after row 0, so the caption row never moves; whole row vectors are swapped, carrying
    // every cell's colour.
    std::stable_sort(GenStrGrid.rows.begin() + 1, GenStrGrid.rows.end(),
                     [&](const std::vector<plat::Cell>& x, const std::vector<plat::Cell>& y) {
                         const auto vx = valore(x), vy = valore(y);
                         if (vx != vy) {
                             if (!vx) return true;  // not found: longer than any delay found
                             if (!vy) return false;
                             return *vx > *vy;
                         }
                         // Equal values fall back to column 0 as text, so row "9" comes before row
                         // "10".
                         return x[0].text > y[0].text;
                     });
}

}  // namespace sistemi

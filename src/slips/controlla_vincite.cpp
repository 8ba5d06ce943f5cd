#include "controlla_vincite.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "libreria.h"
#include "sistemi_csv.h"
#include "text.h"

namespace schede {

namespace {

// Whether any of the 16 keys from p is below `hand`: a branch-free minimum that the compiler
// turns into vector code, so a run of rows that cannot swap costs a fraction of a compare each.
inline bool bloccoConMinore(const int32_t* p, int32_t hand) {
    int32_t m = p[0];
    for (int t = 1; t < 16; ++t) m = std::min(m, p[t]);
    return m < hand;
}

}  // namespace

void Sortgrid(plat::CellTable& Grid, int SortCol, bool Asc, int fixedRows) {
    const int n = Grid.rowCount();
    const int first = std::max(0, fixedRows);
    if (n - first < 2 || SortCol < 0 || SortCol >= Grid.cols) return;
    const std::size_t m = static_cast<std::size_t>(n - first);
    // A descending order is the ascending order of the complemented keys (~k reverses the
    // order of every 32-bit value without overflow).
    std::vector<int32_t> key(m);
    std::vector<int32_t> idx(m);
    for (std::size_t k = 0; k < m; ++k) {
        int32_t v = valoreCella(Grid.at(SortCol, first + static_cast<int>(k)).text);
        key[k] = Asc ? v : ~v;
        idx[k] = static_cast<int32_t>(k);
    }
    // Row i's pass of the exchange sort carries a "hand" (row i's row) along j and trades it
    // for every smaller row met; the hand ends in row i. Each pass takes out the least value
    // left, so the hand is done once it holds sorted[i]: nothing smaller remains to trade.
    std::vector<int32_t> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i + 1 < m; ++i) {
        int32_t hk = key[i], hi = idx[i];
        const int32_t least = sorted[i];
        std::size_t j = i + 1;
        while (hk != least && j < m) {
            while (j + 16 <= m && !bloccoConMinore(&key[j], hk)) j += 16;
            std::size_t end = std::min(m, j + 16);
            for (; j < end; ++j)
                if (key[j] < hk) {
                    std::swap(hk, key[j]);
                    std::swap(hi, idx[j]);
                    if (hk == least) break;
                }
        }
        key[i] = hk;
        idx[i] = hi;
    }
    std::vector<std::vector<plat::Cell>> rows;
    rows.reserve(m);
    for (std::size_t k = 0; k < m; ++k)
        rows.push_back(std::move(Grid.rows[static_cast<std::size_t>(first) + idx[k]]));
    std::move(rows.begin(), rows.end(), Grid.rows.begin() + first);
}

ControllaVincite::ControllaVincite(const plat::CellTable& sistema) : sgr_Sistema(sistema) {
    sgr_Sistema.cols = kColonnaPunti + 1;
    for (auto& row : sgr_Sistema.rows) row.resize(static_cast<std::size_t>(sgr_Sistema.cols));
    if (sgr_Sistema.rows.empty()) sgr_Sistema.rows.emplace_back(sgr_Sistema.cols);
    sgr_Sistema.at(kColonnaPunti, 0).text = "Punti";
    colora();
}

bool ControllaVincite::estratto(const std::string& text) const {
    return std::find(tslNumMod.begin(), tslNumMod.end(), text) != tslNumMod.end();
}

void ControllaVincite::svuotaPunti() {
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r) sgr_Sistema.at(kColonnaPunti, r).text.clear();
}

void ControllaVincite::colora() {
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r) {
        for (int c = 1; c < kColonnaPunti; ++c) {
            plat::Cell& cell = sgr_Sistema.at(c, r);
            cell.colour =
                !cell.text.empty() && estratto(cell.text) ? kColoreEstratto : plat::clWhite;
        }
        sgr_Sistema.at(kColonnaPunti, r).colour = plat::clAqua;
    }
}

void ControllaVincite::sgr_NumClick(int n) {
    if (n < 1 || n > 90) return;
    std::string t = plat::intToStr(n);
    auto it = std::find(tslNumMod.begin(), tslNumMod.end(), t);
    if (it == tslNumMod.end())
        tslNumMod.push_back(t);
    else
        tslNumMod.erase(it);
    svuotaPunti();
    colora();
}

void ControllaVincite::btnVerificaVinciteClick() {
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r) {
        int punti = 0;
        for (int c = 1; c < kColonnaPunti; ++c) {
            const std::string& t = sgr_Sistema.at(c, r).text;
            if (!t.empty() && estratto(t)) ++punti;
        }
        sgr_Sistema.at(kColonnaPunti, r).text = plat::intToStr(punti);
    }
}

void ControllaVincite::btnCancellaClick() {
    tslNumMod.clear();
    svuotaPunti();
    colora();
}

void ControllaVincite::sgr_SistemaMouseUp(int col) {
    if (col == 0)
        Sortgrid(sgr_Sistema, 0, true);
    else if (col == kColonnaPunti)
        Sortgrid(sgr_Sistema, kColonnaPunti, false);
}

bool ControllaVincite::puntiInEvidenza(int col, int row) const {
    if (col != kColonnaPunti || row < 1 || row >= sgr_Sistema.rowCount()) return false;
    const std::string& t = sgr_Sistema.at(col, row).text;
    return !t.empty() && t != "0";
}

plat::CellTable ControllaVincite::griglia() const {
    plat::CellTable g;
    g.resize(10, 9);
    for (int n = 1; n <= 90; ++n) {
        std::string t = plat::intToStr(n);
        g.at((n - 1) % 10, (n - 1) / 10) = {t, estratto(t) ? kColoreEstratto : plat::clWhite};
    }
    return g;
}

}  // namespace schede

/*
 * Searches one draw for pairs of wheels on which each wheel holds a pair of numbers at the same
 * chosen distance, and builds the result grid. CercaAmbi first gives each chosen distance its
 * four-column group. It then lists the ten position pairs of every wheel with their distances.
 * Finally it walks each wheel pair r1 < r2 and appends a row to the group of every match. The
 * helpers build the empty grid, read the headings back from row 0 and tell whether a search left
 * anything to print.
 */
#include "distanze.h"

#include "errors.h"
#include "text.h"

namespace distanze {

namespace {

// The listed order sets the order of rows within a wheel pair: pair i of the first wheel changes
// slower than pair j of the second.
constexpr int kCoppie = 10;
// The ten position pairs of a wheel, in search order.
constexpr int kCoppia[kCoppie][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                                     {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};

// Colours one result row by group: c/4 even gives yellow, so columns 0-3, 8-11 and 16-19 are
// yellow and the rest white; row 0 is never coloured here.
void coloraRiga(std::vector<plat::Cell>& riga) {
    for (int c = 0; c < kColonne; ++c)
        riga[static_cast<std::size_t>(c)].colour =
            (c / 4) % 2 == 0 ? plat::clYellow : plat::clWhite;
}

}  // namespace

int NumDifSel(const Scelta& aDifSel) {
    int n = 0;
    for (bool s : aDifSel) n += s ? 1 : 0;
    return n;
}

std::array<std::string, kScelte> intestazioniIniziali() {
    std::array<std::string, kScelte> t;
    t.fill("Distanza");
    return t;
}

plat::CellTable grigliaVuota(const std::array<std::string, kScelte>& intestazioni) {
    plat::CellTable g;
    g.resize(kColonne, 2);
    // Each heading goes in the first cell of its group, column 4k; the other three cells of row 0
    // stay empty.
    for (int k = 0; k < kScelte; ++k) g.at(4 * k, 0).text = intestazioni[k];
    coloraRiga(g.rows[1]);
    return g;
}

std::array<std::string, kScelte> intestazioni(const plat::CellTable& Grid0) {
    std::array<std::string, kScelte> t;
    for (int k = 0; k < kScelte; ++k) t[k] = Grid0.at(4 * k, 0).text;
    return t;
}

std::optional<Risultato> CercaAmbi(const arch::Archivio& a, int CiEst, const Scelta& aDifSel) {
    // Draw 0 passes this check, so an empty archive can still be searched.
    if (CiEst < 0 || CiEst > a.TotEst) throw plat::RuntimeError(plat::msg::RangeCheck);
    if (NumDifSel(aDifSel) != kScelte) return std::nullopt;
    Risultato r;
    std::array<int, kDistanze + 1> Colonna{};
    std::array<bool, kDistanze + 1> scelta{};
    std::array<std::string, kScelte> intest;
    int k = 0;
    for (int d = 1; d <= kDistanze; ++d) {
        if (!aDifSel[static_cast<std::size_t>(d - 1)]) continue;
        // k counts the chosen distances in ascending order, so aDifCer[0] stays 0. For example,
        // choosing 45, 2, 42, 1, 3 gives {0, 1, 2, 3, 42, 45} and Colonna[42] = 12.
        r.aDifCer[++k] = d;
        intest[k - 1] = "Distanza " + plat::intToStr(d);
        Colonna[d] = 4 * (k - 1);
        scelta[d] = true;
    }

    // Dista: the two numbers of each position pair of each wheel and their distance.
    int Dista[arch::kRuote + 1][kCoppie][3] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int i = 0; i < kCoppie; ++i) {
            const int x = a.estn(w, kCoppia[i][0], CiEst);
            const int y = a.estn(w, kCoppia[i][1], CiEst);
            Dista[w][i][0] = x;
            Dista[w][i][1] = y;
            Dista[w][i][2] = arch::distanza(x, y);
        }

    r.Grid0 = grigliaVuota(intest);
    plat::CellTable& g = r.Grid0;
    std::array<int, kScelte> righe{};  // rows filled in each group
    auto coppia = [](const int(&c)[3]) {
        return plat::intToStr(c[0]) + "-" + plat::intToStr(c[1]);
    };
    for (int r1 = 1; r1 < arch::kRuote; ++r1)
        for (int r2 = r1 + 1; r2 <= arch::kRuote; ++r2)
            for (int i = 0; i < kCoppie; ++i) {
                const int d = Dista[r1][i][2];
                // A zero distance is skipped, and so is an unchosen one, which has no group.
                if (d == 0 || !scelta[d]) continue;
                for (int j = 0; j < kCoppie; ++j) {
                    if (Dista[r2][j][2] != d) continue;
                    const int col = Colonna[d];
                    // Each group keeps its own row counter, so the first match of a distance lands
                    // in row 1 whatever the other groups hold.
                    const int CiRiga = ++righe[static_cast<std::size_t>(col / 4)];
                    // The grid has as many rows as its fullest group plus row 0, so a new row is
                    // added only when this group outgrows it; the new row gets the yellow and
                    // white colouring.
                    if (CiRiga >= g.rowCount()) {
                        g.rows.resize(static_cast<std::size_t>(CiRiga) + 1,
                                      std::vector<plat::Cell>(kColonne));
                        coloraRiga(g.rows.back());
                    }
                    auto& riga = g.rows[static_cast<std::size_t>(CiRiga)];
                    riga[static_cast<std::size_t>(col)].text = arch::RuotaS[r1];
                    riga[static_cast<std::size_t>(col + 1)].text = coppia(Dista[r1][i]);
                    riga[static_cast<std::size_t>(col + 2)].text = arch::RuotaS[r2];
                    riga[static_cast<std::size_t>(col + 3)].text = coppia(Dista[r2][j]);
                }
            }
    return r;
}

bool haRighe(const plat::CellTable& Grid0) {
    // Checking row 1 is enough: groups fill from row 1 downward with no gaps, so any group with a
    // row has text in its first cell there.
    if (Grid0.rowCount() < 2) return false;
    for (int k = 0; k < kScelte; ++k)
        if (!Grid0.at(4 * k, 1).text.empty()) return true;
    return false;
}

}  // namespace distanze

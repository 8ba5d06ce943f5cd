/*
 * Tests the "Controlla Vincite" model and its row sort on small grids built here, running the
 * handlers in the order the dialog would and reading whole columns back as text. The sort is
 * checked on hand-traced cases where tied keys move, and against SortgridLetterale on many random
 * and ordered grids, where the two tables must compare equal.
 */
#include "controlla_vincite.h"

#include <gtest/gtest.h>

#include <random>

#include "libreria.h"
#include "sortgrid_letterale.h"
#include "tsv_import.h"

using namespace schede;

namespace {

using Strings = std::vector<std::string>;

// Builds `cols` columns and one row more than `rows`: row 0 holds only "n." in column 0,
// rows[r][c] lands in column c of row r + 1, and cells past a short row stay empty.
plat::CellTable pagina(const std::vector<Strings>& rows, int cols = kColonneSistema) {
    plat::CellTable g;
    g.resize(cols, static_cast<int>(rows.size()) + 1);
    g.at(0, 0).text = "n.";
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.at(static_cast<int>(c), static_cast<int>(r) + 1).text = rows[r][c];
    return g;
}

// The texts of column c from the heading down, so every expected list starts with the heading.
Strings colonna(const plat::CellTable& g, int c) {
    Strings out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.at(c, r).text);
    return out;
}

}  // namespace

TEST(ControllaVincite, CopiesTheGridWithThePuntiColumn) {
    plat::CellTable g = pagina({{"1", "5", "17"}, {"2", "44"}});
    ControllaVincite v(g);
    ASSERT_EQ(v.sgr_Sistema.cols, 12);
    EXPECT_EQ(v.sgr_Sistema.at(kColonnaPunti, 0).text, "Punti");
    EXPECT_EQ(v.sgr_Sistema.at(2, 1).text, "17");
    EXPECT_EQ(v.sgr_Sistema.at(kColonnaPunti, 1).colour, plat::clAqua);
    EXPECT_EQ(g.cols, kColonneSistema);  // the manager's grid is not changed
}

TEST(ControllaVincite, CountsTheDrawnNumbersOfEveryCombination) {
    ControllaVincite v(
        pagina({{"1", "5", "17", "23"}, {"2", "44", "5"}, {"3", "0", "x", "17"}, {}}));
    v.btnVerificaVinciteClick();
    EXPECT_EQ(colonna(v.sgr_Sistema, kColonnaPunti), (Strings{"Punti", "0", "0", "0", "0"}));
    EXPECT_FALSE(v.puntiInEvidenza(kColonnaPunti, 1));

    for (int n : {17, 5, 90}) v.sgr_NumClick(n);
    EXPECT_EQ(v.tslNumMod, (Strings{"17", "5", "90"}));
    v.btnVerificaVinciteClick();
    // With 17, 5 and 90 drawn: row 1 has 5 and 17, so 2; row 2 has 5; row 3 has 17, its "0" and
    // "x" matching nothing; the empty row 4 gives 0. Column 0 is never counted.
    EXPECT_EQ(colonna(v.sgr_Sistema, kColonnaPunti), (Strings{"Punti", "2", "1", "1", "0"}));
    EXPECT_TRUE(v.puntiInEvidenza(kColonnaPunti, 1));
    EXPECT_FALSE(v.puntiInEvidenza(kColonnaPunti, 4));
    EXPECT_FALSE(v.puntiInEvidenza(1, 1));
    EXPECT_EQ(v.sgr_Sistema.at(1, 1).colour, kColoreEstratto);
    EXPECT_EQ(v.sgr_Sistema.at(3, 1).colour, plat::clWhite);
    // Number n sits at column (n - 1) % 10, row (n - 1) / 10: 5 at (4, 0) is drawn, 6 at (5, 0) is
    // not.
    EXPECT_EQ(v.griglia().at(4, 0).colour, kColoreEstratto);  // 5
    EXPECT_EQ(v.griglia().at(5, 0).colour, plat::clWhite);

    v.sgr_NumClick(5);  // any click clears the counts
    EXPECT_EQ(v.tslNumMod, (Strings{"17", "90"}));
    EXPECT_EQ(colonna(v.sgr_Sistema, kColonnaPunti), (Strings{"Punti", "", "", "", ""}));
    EXPECT_EQ(v.sgr_Sistema.at(1, 1).colour, plat::clWhite);
    v.btnVerificaVinciteClick();
    v.btnCancellaClick();
    EXPECT_TRUE(v.tslNumMod.empty());
    EXPECT_EQ(colonna(v.sgr_Sistema, kColonnaPunti), (Strings{"Punti", "", "", "", ""}));
    EXPECT_EQ(v.sgr_Sistema.at(2, 1).colour, plat::clWhite);
}

TEST(ControllaVincite, HeadingReleaseSortsByNumberOrByPunti) {
    ControllaVincite v(pagina({{"1", "5"}, {"2", "7", "5"}, {"3", "9"}, {"4", "5", "7"}}));
    v.sgr_NumClick(5);
    v.sgr_NumClick(7);
    v.btnVerificaVinciteClick();
    v.sgr_SistemaMouseUp(kColonnaPunti);
    // With 5 and 7 drawn the counts of combinations 1 to 4 are 1, 2, 0, 2; the descending sort
    // puts 2 before 4 and 1 before 3, as the exchange sort does.
    EXPECT_EQ(colonna(v.sgr_Sistema, 0), (Strings{"n.", "2", "4", "1", "3"}));
    EXPECT_EQ(colonna(v.sgr_Sistema, kColonnaPunti), (Strings{"Punti", "2", "2", "1", "0"}));
    v.sgr_SistemaMouseUp(3);  // elsewhere nothing happens
    EXPECT_EQ(colonna(v.sgr_Sistema, 0), (Strings{"n.", "2", "4", "1", "3"}));
    v.sgr_SistemaMouseUp(0);
    EXPECT_EQ(colonna(v.sgr_Sistema, 0), (Strings{"n.", "1", "2", "3", "4"}));
}

TEST(Sortgrid, TiesComeOutInTheExchangeSortsOrder) {
    // Worked by hand: row 1's pass carries a past b and trades it for c; b and a then stay.
    struct Caso {
        Strings chiavi;
        bool asc;
        Strings ordine;
    } casi[] = {
        {{"5", "5", "3"}, true, {"c", "b", "a"}},
        {{"3", "3", "5"}, false, {"c", "b", "a"}},
        {{"2", "x", "", "-1", "0"}, true, {"d", "c", "b", "e", "a"}},  // not a number is 0
        {{"1", "2", "3"}, true, {"a", "b", "c"}},
        {{"7"}, true, {"a"}},
    };
    // The third case, ascending, with "x" and "" as 0: pass 0 trades a (2) for b and then b for d
    // (-1); passes 1 to 3 take c, b and e, leaving a last. The tied b, c and e come out as c, b,
    // e.
    for (const auto& c : casi) {
        std::vector<Strings> rows;
        for (std::size_t k = 0; k < c.chiavi.size(); ++k)
            rows.push_back({std::string(1, static_cast<char>('a' + k)), c.chiavi[k]});
        plat::CellTable g = pagina(rows, 2);
        Sortgrid(g, 1, c.asc);
        Strings expected{"n."};
        expected.insert(expected.end(), c.ordine.begin(), c.ordine.end());
        EXPECT_EQ(colonna(g, 0), expected) << c.chiavi.size() << " rows";
    }
}

TEST(Sortgrid, MatchesTheLiteralExchangeSort) {
    // Many ties (counts 0..5), every order, texts that are no numbers, and the real draws.
    std::mt19937 rng(5);
    std::vector<plat::CellTable> grids;
    // Sizes straddle 16, the block width Sortgrid skips at once, so runs ending inside, on and
    // just past a block boundary are all covered.
    for (int size : {2, 15, 16, 17, 40, 333}) {
        for (int spread : {2, 6, 1000}) {
            std::vector<Strings> rows;
            for (int r = 0; r < size; ++r) {
                // A spread of 2 gives only 0 and "x", which also counts as 0, so every key ties; 6
                // gives many ties and 1000 few.
                int v = static_cast<int>(rng() % static_cast<unsigned>(spread));
                rows.push_back(
                    {std::to_string(r + 1), v == 1 && spread == 2 ? "x" : std::to_string(v)});
            }
            grids.push_back(pagina(rows, 2));
        }
        std::vector<Strings> down;
        for (int r = 0; r < size; ++r)
            down.push_back({std::to_string(r + 1), std::to_string(size - r)});
        grids.push_back(pagina(down, 2));
    }
    const arch::Archivio& a = arch::archivioReale();
    std::vector<Strings> reali;
    // Up to 800 rows keyed by archive values reduced modulo 11.
    for (int i = 1; i <= a.TotEst && i <= 800; ++i)
        reali.push_back({std::to_string(i), std::to_string(a.estn(1, 1, i) % 11)});
    grids.push_back(pagina(reali, 2));
    for (const auto& g : grids)
        for (bool asc : {true, false}) {
            plat::CellTable fast = g, literal = g;
            Sortgrid(fast, 1, asc);
            SortgridLetterale(literal, 1, asc);
            ASSERT_EQ(fast, literal) << g.rowCount() << " rows, asc " << asc;
        }
}

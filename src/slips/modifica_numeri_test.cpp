/*
 * Tests for numeriInGioco, the ModificaNumeri dialog model and sostituisciNumeri, run on pages
 * built the way the manager shows them. Dialog models come from dialogo, which uses the fixed seed
 * 42, so every draw repeats from run to run. Click tests trace three things step by step: the
 * replacement list, the pending position FOldNum, and whether "Sostituisci" is enabled. The
 * rewrite tests check the grid, the comma lines and the semicolon file lines, and confirm that the
 * inputs are left unchanged.
 */
#include "modifica_numeri.h"

#include <gtest/gtest.h>

#include <set>

#include "libreria.h"

using namespace schede;

namespace {

using Strings = std::vector<std::string>;

// A combination grid as the manager shows a page: "n." then one row per line.
plat::CellTable pagina(const std::vector<Strings>& rows) {
    plat::CellTable g;
    // Row 0 holds only the header "n.", so rows[r] lands on grid row r + 1, with its row number in
    // column 0 and its numbers from column 1 on.
    g.resize(kColonneSistema, static_cast<int>(rows.size()) + 1);
    g.at(0, 0).text = "n.";
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.at(static_cast<int>(c), static_cast<int>(r) + 1).text = rows[r][c];
    return g;
}

// Reads every column of row r and drops trailing empty texts, so expected rows can be written
// without the blank cells to their right.
Strings riga(const plat::CellTable& g, int r) {
    Strings out;
    for (int c = 0; c < g.cols; ++c) out.push_back(g.at(c, r).text);
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

ModificaNumeri dialogo(const Strings& inGioco, int schede = 3) {
    // MaxNum is the count of numbers in play, so the list starts full and a click on an unchosen
    // number does nothing until one is deselected.
    return ModificaNumeri(static_cast<int>(inGioco.size()), schede, inGioco, 42);
}

}  // namespace

TEST(NumeriInGioco, DistinctNumbersUpToTheFirstStopOrderedAsTexts) {
    plat::CellTable g = pagina({{"1", "12", "2", "45"},
                                {"2", "10", "12", "7", "0", "33"},  // 33 after the 0
                                {"3", "2", "x", "88"},
                                {"4"}});
    // Row 1 gives 12, 2 and 45. Row 2 gives 10, 12 and 7, then stops at the 0, so 33 is not read.
    // Row 3 gives 2, then stops at "x", so 88 is not read. Row 4 has only its number. Sorted as
    // texts: "10" < "12" < "2" < "45" < "7".
    EXPECT_EQ(numeriInGioco(g), (Strings{"10", "12", "2", "45", "7"}));
    // A single row with no cells at all gives no numbers.
    EXPECT_TRUE(numeriInGioco(pagina({{}})).empty());
}

TEST(ModificaNumeri, OpensWithEveryNumberInPlayChosen) {
    Strings inGioco{"12", "18", "3", "33", "5", "61", "7"};
    ModificaNumeri d = dialogo(inGioco, 4);
    EXPECT_EQ(d.tslNumMod, inGioco);
    EXPECT_EQ(d.tslNumOld, inGioco);
    EXPECT_TRUE(d.sostituisciAbilitato());
    EXPECT_EQ(d.lbd_Selezionati(), "Selezionati: 7");
    EXPECT_EQ(d.lbd_Info(), "Sostituzione numeri in gioco: 7 numeri - 4 schede");
    plat::CellTable g = d.griglia();
    // The grid has 10 columns and 9 rows. Number 12 sits at column (12 - 1) mod 10 = 1 and row (12
    // - 1) div 10 = 1. Number 1 is at (0, 0) and is not in play, so it stays white.
    ASSERT_EQ(g.cols, 10);
    ASSERT_EQ(g.rowCount(), 9);
    EXPECT_EQ(g.at(0, 0).text, "1");
    EXPECT_EQ(g.at(9, 8).text, "90");
    EXPECT_EQ(g.at(1, 1).text, "12");
    EXPECT_EQ(g.at(1, 1).colour, kColoreScelto);
    EXPECT_EQ(g.at(0, 0).colour, plat::clWhite);
}

TEST(ModificaNumeri, ClicksFollowTheFullListAndThePendingPosition) {
    ModificaNumeri d = dialogo({"12", "3", "5"});
    struct Passo {
        int click;
        Strings lista;
        int pending;
        bool abilitato;
    } passi[] = {
        {40, {"12", "3", "5"}, -1, true},  // full: an unchosen number does nothing
        {12, {"3", "5"}, 0, false},        // deselected: its place is pending
        {3, {"3", "5"}, 0, false},         // not full: deselecting does nothing
        {40, {"40", "3", "5"}, -1, true},  // takes 12's place
        {5, {"40", "3"}, 2, false},       {12, {"40", "3", "12"}, -1, true},
    };
    // The steps run in order on the same model, so each step starts from the state the previous
    // one left.
    for (const auto& p : passi) {
        d.sgr_NumClick(p.click);
        EXPECT_EQ(d.tslNumMod, p.lista) << "click " << p.click;
        EXPECT_EQ(d.FOldNum, p.pending) << "click " << p.click;
        EXPECT_EQ(d.sostituisciAbilitato(), p.abilitato) << "click " << p.click;
    }
    // 5 was in play but is no longer in the list, so it gets the grey; 41 was never in play, so it
    // stays white.
    EXPECT_EQ(d.colore(12), kColoreScelto);
    EXPECT_EQ(d.colore(5), kColoreInGioco);  // in play, no longer chosen
    EXPECT_EQ(d.colore(41), plat::clWhite);
}

TEST(ModificaNumeri, AfterCancellaNumbersAppendInClickOrder) {
    ModificaNumeri d = dialogo({"12", "3", "5"});
    d.sgr_NumClick(12);
    d.btnCancellaClick();
    EXPECT_TRUE(d.tslNumMod.empty());
    EXPECT_EQ(d.FOldNum, -1);
    EXPECT_FALSE(d.sostituisciAbilitato());
    EXPECT_EQ(d.lbd_Selezionati(), "Selezionati: 0");
    // After Cancella the list grows at its end until it holds MaxNum = 3 items. A second click on
    // 80 while the list is short does not remove it.
    for (int n : {80, 7, 80, 22}) d.sgr_NumClick(n);  // 80 again: not full, stays
    EXPECT_EQ(d.tslNumMod, (Strings{"80", "7", "22"}));
    // 99 has no cell on the 1 to 90 grid and is ignored. The list is full again at that point, so
    // clicking 7 removes it.
    d.sgr_NumClick(99);  // outside the grid
    d.sgr_NumClick(7);
    EXPECT_EQ(d.tslNumMod, (Strings{"80", "22"}));
}

TEST(ModificaNumeri, CasualiDrawsDistinctNumbersOfTheGrid) {
    // Counts go up to 90, where every number of the grid must be drawn without repeats.
    for (int count : {1, 7, 45, 90}) {
        Strings inGioco;
        for (int n = 1; n <= count; ++n) inGioco.push_back(std::to_string(n));
        for (uint64_t seme : {1u, 2u, 3u}) {
            ModificaNumeri d(count, 1, inGioco, seme);
            // Clicking 1 removes it from the full list and leaves a pending position; Casuali must
            // refill the whole list and clear that position.
            d.sgr_NumClick(1);  // a pending position is forgotten
            d.btnCasualiClick();
            ASSERT_EQ(static_cast<int>(d.tslNumMod.size()), count);
            std::set<int> seen;
            for (const auto& t : d.tslNumMod) {
                int v = std::stoi(t);
                EXPECT_GE(v, 1);
                EXPECT_LE(v, 90);
                seen.insert(v);
            }
            EXPECT_EQ(static_cast<int>(seen.size()), count);
            EXPECT_EQ(d.FOldNum, -1);
            EXPECT_TRUE(d.sostituisciAbilitato());
        }
    }
}

TEST(ModificaNumeri, TheTimerUsesUpOneDrawEachTick) {
    Strings inGioco{"1", "2", "3", "4", "5", "6"};
    // All three models share seed 7, so a and b draw the same list; c spends one draw on its tick
    // first, and its list comes out different.
    ModificaNumeri a(6, 1, inGioco, 7), b(6, 1, inGioco, 7), c(6, 1, inGioco, 7);
    a.btnCasualiClick();
    b.btnCasualiClick();
    c.TimerTick();
    c.btnCasualiClick();
    EXPECT_EQ(a.tslNumMod, b.tslNumMod);
    EXPECT_NE(a.tslNumMod, c.tslNumMod);
}

TEST(SostituisciNumeri, ReplacesOnThePageAndRewritesTheWholeSystem) {
    // Page 2 of a system of three lines per page.
    Strings sistema{"1,2,3",    "4,5,6",    "7,8,9",
                    "12,30,12", "5,0,x,12", "7,5,1,2,3,4,6,8,9,10,11,12"};
    plat::CellTable g = pagina({{"4", "12", "30", "12"},
                                {"5", "5", "0", "x", "12"},
                                {"6", "7", "5", "1", "2", "3", "4", "6", "8", "9", "10"}});
    Strings old = numeriInGioco(g);
    ASSERT_EQ(old, (Strings{"1", "10", "12", "2", "3", "30", "4", "5", "6", "7", "8", "9"}));
    Strings mod = old;
    // Index 2 of the old list is "12"; indices 7 and 9 are "5" and "7".
    mod[2] = "40";              // 12 -> 40
    std::swap(mod[7], mod[9]);  // 5 <-> 7
    Sostituzione s = sostituisciNumeri(g, sistema, old, mod, "Sistema prova");
    EXPECT_EQ(riga(s.griglia, 1), (Strings{"4", "40", "30", "40"}));
    // The 0 stops the row, so the 12 after it is not replaced.
    EXPECT_EQ(riga(s.griglia, 2), (Strings{"5", "7", "0", "x", "12"}));  // 12 after the 0 stays
    // 7 and 5 trade places in a single pass. The items "11" and "12", past the tenth, come from
    // the system line unchanged.
    EXPECT_EQ(riga(s.griglia, 3),
              (Strings{"6", "5", "7", "1", "2", "3", "4", "6", "8", "9", "10"}));
    EXPECT_EQ(s.tslSistema, (Strings{"1,2,3", "4,5,6", "7,8,9", "40,30,40", "7,0,x,12",
                                     "5,7,1,2,3,4,6,8,9,10,11,12"}));
    EXPECT_EQ(s.righeFile, (Strings{"Sistema prova", "1;2;3", "4;5;6", "7;8;9", "40;30;40",
                                    "7;0;x;12", "5;7;1;2;3;4;6;8;9;10;11;12"}));
    // The originals are untouched.
    EXPECT_EQ(g.at(1, 1).text, "12");
    EXPECT_EQ(sistema[3], "12,30,12");
}

TEST(SostituisciNumeri, DescriptionWrittenOnlyWhenItHoldsALetter) {
    plat::CellTable g = pagina({{"1", "3", "17"}});
    Strings old{"17", "3"}, mod{"17", "4"};
    for (auto [descr, first] :
         {std::pair<std::string, std::string>{"2024", "4;17"}, {"ambi", "ambi"}, {"", "4;17"}}) {
        Sostituzione s = sostituisciNumeri(g, {"3,17"}, old, mod, descr);
        EXPECT_EQ(s.righeFile.front(), first) << descr;
        EXPECT_EQ(s.righeFile.back(), "4;17");
    }
}

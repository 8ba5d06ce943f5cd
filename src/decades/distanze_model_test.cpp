// The distances window without widgets: the draw shown and its moves, the choice of distances,
// the search with its warning, the keys that empty the result, and when printing is refused.
#include "distanze_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "decine_test_util.h"
#include "dialogs.h"

namespace {

using distanze::DistanzeModel;
using Tasto = DistanzeModel::Tasto;

// Four draws: draw 1 has only Bari, draws 2 and 3 have Bari and Cagliari, and draw 4 has only
// Firenze. Draw 2 gives rows for the choice 1, 2, 3, 42, 45 used below.
std::unique_ptr<arch::Archivio> archivioQuattro() {
    return decinetest::archivio({
        {2, 1, 2024, {{1, {1, 2, 3, 4, 5}}}},
        {4, 1, 2024, {{1, {1, 46, 2, 4, 8}}, {2, {10, 55, 12, 13, 30}}}},
        {5, 1, 2024, {{1, {1, 10, 30, 60, 85}}, {2, {5, 14, 40, 70, 88}}}},
        {7, 1, 2024, {{3, {1, 90, 50, 60, 70}}}},
    });
}

// Maps a distance to its NumGri cell, so 45 goes to (14, 2); choosing a distance twice unchooses
// it.
void scegli(DistanzeModel& m, std::initializer_list<int> distanze) {
    for (int d : distanze) m.NumGriSelectCell((d - 1) % 15, (d - 1) / 15);
}

TEST(DistanzeModel, ShowStartsFromTheLastDrawWithNothingChosen) {
    auto a = archivioQuattro();
    DistanzeModel m(*a);
    scegli(m, {1, 2});
    // Neither the choice nor the move to the first draw survives FormShow.
    m.btnCiFirstClick();
    m.FormShow();
    EXPECT_EQ(m.CiEst, 4);
    EXPECT_EQ(m.NumDifSel, 0);
    EXPECT_EQ(distanze::NumDifSel(m.aDifSel), 0);
    EXPECT_EQ(m.conc(), "  4");
    EXPECT_EQ(m.data(), " 7/ 1/2024");
    EXPECT_EQ(m.numero(3, 2), "90");
    // Draw 4 has no Bari numbers, so the number shows as a padded zero.
    EXPECT_EQ(m.numero(1, 1), " 0");
    EXPECT_EQ(m.Grid0().rowCount(), 2);
    EXPECT_EQ(distanze::intestazioni(m.Grid0()), distanze::intestazioniIniziali());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 15; ++c) EXPECT_EQ(m.coloreCella(c, r), plat::clWhite);
    EXPECT_EQ(DistanzeModel::distanzaCella(14, 2), 45);
}

TEST(DistanzeModel, MovesAndKeysEmptyTheResult) {
    auto a = archivioQuattro();
    plat::DialogsRecorder rec;
    DistanzeModel m(*a);
    scegli(m, {1, 2, 3, 42, 45});
    struct Passo {
        int da;
        std::function<void()> azione;
        int attesa;
    };
    // Each step starts at draw da with a search done, runs the action, and expects draw attesa
    // with the grid back to two empty rows. The steps at the first and last draw check that a move
    // which cannot go further still empties the grid.
    const Passo passi[] = {
        {4, [&] { m.FormKeyDown(Tasto::Destra); }, 4},
        {4, [&] { m.btnCiNextClick(); }, 4},
        {2, [&] { m.btnCiNextClick(); }, 3},
        {2, [&] { m.FormKeyDown(Tasto::Destra); }, 3},
        {3, [&] { m.FormKeyDown(Tasto::Sinistra); }, 2},
        {3, [&] { m.btnCiPrevClick(); }, 2},
        {1, [&] { m.btnCiPrevClick(); }, 1},
        {1, [&] { m.FormKeyDown(Tasto::Sinistra); }, 1},
        {2, [&] { m.btnCiFirstClick(); }, 1},
        {2, [&] { m.FormKeyDown(Tasto::Inizio); }, 1},
        {2, [&] { m.btnCiLastClick(); }, 4},
        {2, [&] { m.FormKeyDown(Tasto::Fine); }, 4},
        {2, [&] { m.FormKeyDown(Tasto::Altro); }, 2},
    };
    int k = 0;
    for (const Passo& p : passi) {
        m.CicloUpdate(p.da);
        // Five distances are chosen, so every search succeeds without a dialog.
        ASSERT_TRUE(m.Button1Click());
        // Only draw 2 is known to give rows, so that is where the emptying is proved.
        if (p.da == 2) {
            ASSERT_TRUE(distanze::haRighe(m.Grid0()));
        }
        p.azione();
        EXPECT_EQ(m.CiEst, p.attesa) << k;
        EXPECT_EQ(m.Grid0().rowCount(), 2) << k;
        EXPECT_FALSE(distanze::haRighe(m.Grid0())) << k;
        ++k;
    }
    // No step shows a dialog.
    EXPECT_TRUE(rec.records.empty());
}

TEST(DistanzeModel, FiveDistancesAreNeededAndChoosingToggles) {
    auto a = archivioQuattro();
    plat::DialogsRecorder rec;
    DistanzeModel m(*a);
    m.CicloUpdate(2);
    // With six distances chosen, 7 sits at (6, 0) and 45 at (14, 2).
    scegli(m, {1, 2, 3, 42, 45, 7});
    EXPECT_EQ(m.NumDifSel, 6);
    EXPECT_EQ(m.coloreCella(6, 0), plat::clYellow);
    EXPECT_EQ(m.coloreCella(14, 2), plat::clYellow);
    EXPECT_FALSE(m.Button1Click());
    EXPECT_EQ(rec.lastMessage(), "Attenzione!\r\nIndicare 5 distanze da esaminare.");
    EXPECT_EQ(rec.records.back().message.icon, plat::Icon::Warning);
    EXPECT_FALSE(distanze::haRighe(m.Grid0()));

    scegli(m, {7});  // unchosen again
    EXPECT_EQ(m.NumDifSel, 5);
    EXPECT_EQ(m.coloreCella(6, 0), plat::clWhite);
    ASSERT_TRUE(m.Button1Click());
    // Group 4, columns 16-19, holds distance 45: Bari 1-46 against Cagliari 10-55 on draw 2.
    EXPECT_EQ(m.Grid0().at(16, 1).text, "BA");
    EXPECT_EQ(m.Grid0().at(17, 1).text, "1-46");
    EXPECT_EQ(m.Grid0().at(19, 1).text, "10-55");
    // Only the earlier warning has been shown.
    EXPECT_EQ(rec.records.size(), 1u);

    // The headings stay as the search named them when the draw changes.
    m.btnCiPrevClick();
    EXPECT_EQ(distanze::intestazioni(m.Grid0())[4], "Distanza 45");
    // Unchoosing 45 leaves four distances, so the warning comes back.
    scegli(m, {45});
    EXPECT_FALSE(m.Button1Click());
    EXPECT_EQ(rec.records.size(), 2u);
}

TEST(DistanzeModel, PrintingNeedsARowInSomeGroup) {
    auto a = archivioQuattro();
    plat::DialogsRecorder rec;
    DistanzeModel m(*a);
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_EQ(rec.lastMessage(), "Per stampare occorre calcolare la previsione.");
    // Draw 3: of 2, 3, 4, 6 and 9 only 9, the last chosen, has pairs on two wheels.
    m.CicloUpdate(3);
    scegli(m, {2, 3, 4, 6, 9});
    ASSERT_TRUE(m.Button1Click());
    // Group 0 (distance 2) found nothing, yet group 4 has a row, so printing goes ahead.
    EXPECT_EQ(m.Grid0().at(0, 1).text, "");
    rec.clear();
    EXPECT_TRUE(m.btnStampaClick());
    EXPECT_TRUE(rec.records.empty());
    // Altro moves no draw but empties the result, so printing is refused again.
    m.FormKeyDown(Tasto::Altro);
    EXPECT_FALSE(m.btnStampaClick());
}

TEST(DistanzeModel, EmptyArchive) {
    arch::Archivio vuoto;
    plat::DialogsRecorder rec;
    DistanzeModel m(vuoto);
    EXPECT_EQ(m.CiEst, 0);
    // Every move is bounded by a TotEst of 0, so the draw stays 0 and the search runs on the empty
    // draw 0.
    m.btnCiFirstClick();
    m.btnCiNextClick();
    m.FormKeyDown(Tasto::Inizio);
    EXPECT_EQ(m.CiEst, 0);
    scegli(m, {1, 2, 3, 4, 5});
    EXPECT_TRUE(m.Button1Click());
    EXPECT_FALSE(distanze::haRighe(m.Grid0()));
    EXPECT_TRUE(rec.records.empty());
}

}  // namespace

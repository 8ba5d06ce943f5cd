// The decade-totals window without widgets: what a show computes, the switches between the two
// views and the wheel buttons, the recomputations with their errors, and the pages.
#include "decine_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archivi_di_prova.h"
#include "decine_test_util.h"
#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "pagine_decine.h"
#include "text.h"

namespace {

using decine::DecineModel;

TEST(DecineModel, ShowComputesTheSinteticaOfTheLastDraw) {
    auto a = decinetest::archivioTre();
    plat::DialogsRecorder rec;
    DecineModel m(*a);
    ASSERT_TRUE(m.FormShow());
    EXPECT_EQ(m.ComboBox1Items(),
              (std::vector<std::string>{" 2/ 1/2024", " 4/ 1/2024", " 5/ 1/2024"}));
    EXPECT_EQ(m.ComboBox1Index, 2);
    EXPECT_EQ(m.Edit1, "5");
    EXPECT_TRUE(m.Sintetica);
    EXPECT_FALSE(m.Analitica);
    EXPECT_TRUE(m.Panel1Visible);
    EXPECT_EQ(m.Panel1Top, 100);
    EXPECT_FALSE(m.Panel2Visible);
    EXPECT_EQ(m.RuotaRossa, 0);
    EXPECT_FALSE(m.Button1Visible);
    // The show computes with b = 3, the last of the three draws, and N = 5 from the default Edit1,
    // so the grid must match decine::Griglia1 for those values.
    EXPECT_EQ(m.Grid1(), decine::Griglia1(*a, 3, 5));
    EXPECT_TRUE(rec.records.empty());

    // A later show starts again from the last draw and keeps the count typed.
    m.ComboBox1Change(0);
    m.Edit1 = "20";
    // After a change of draw, count and view, FormShow reruns FormCreate: the index returns to the
    // last draw, the wheel to 1 and the view to sintetica, while Edit1, which FormCreate does not
    // touch, keeps "20".
    m.RuotaButtonClick(4);
    ASSERT_TRUE(m.FormShow());
    EXPECT_EQ(m.b(), 3);
    EXPECT_EQ(m.Edit1, "20");
    EXPECT_TRUE(m.Sintetica);
    EXPECT_EQ(m.Ruota, 1);
    EXPECT_EQ(m.RuotaRossa, 0);
}

TEST(DecineModel, DesignButtonFollowsTheMarkerFile) {
    auto a = decinetest::archivioTre();
    testsupport::CartellaTemporanea dir;
    DecineModel m(*a, dir.str() + "/");
    EXPECT_FALSE(m.Button1Visible);
    // The marker is written in a different case from kMarcatoreDesign; the model finds it by a
    // case-insensitive lookup, and only at the next FormShow, which reruns FormCreate.
    plat::writeFileBytes(dir.file("30857602.W"), "");
    m.FormShow();
    EXPECT_TRUE(m.Button1Visible);
}

TEST(DecineModel, WheelButtonsAndWheelNamesShowTheAnalitica) {
    auto a = decinetest::archivioTre();
    plat::DialogsRecorder rec;
    DecineModel m(*a);
    m.FormShow();
    struct Passo {
        enum { Bottone, Nome, Sintetica } azione;
        int ruota;
        bool fatto;
        int attesa;  // wheel shown, 0 for the sintetica view
    };
    // Wheels 0 and 12 fall outside 1..11 and are refused without any recomputation, so the wheel
    // shown stays 5; clicking the button of the wheel already shown recomputes it and stays on it.
    const Passo passi[] = {
        {Passo::Bottone, 2, true, 2},   {Passo::Bottone, 2, true, 2},
        {Passo::Nome, 5, true, 5},      {Passo::Nome, 0, false, 5},
        {Passo::Nome, 12, false, 5},    {Passo::Bottone, 0, false, 5},
        {Passo::Sintetica, 0, true, 0}, {Passo::Bottone, 11, true, 11},
    };
    for (const Passo& p : passi) {
        bool fatto = p.azione == Passo::Bottone ? m.RuotaButtonClick(p.ruota)
                     : p.azione == Passo::Nome  ? m.Grid1FixedCellClick(p.ruota)
                                                : m.btnSinteticaClick();
        EXPECT_EQ(fatto, p.fatto) << p.ruota;
        EXPECT_EQ(m.Analitica, p.attesa != 0);
        EXPECT_EQ(m.Sintetica, p.attesa == 0);
        EXPECT_EQ(m.Panel1Visible, p.attesa == 0);
        EXPECT_EQ(m.Panel2Visible, p.attesa != 0);
        EXPECT_EQ(m.RuotaRossa, p.attesa);
        if (p.attesa) {
            EXPECT_EQ(m.Ruota, p.attesa);
            EXPECT_EQ(m.Panel2Top, 120);
            ASSERT_TRUE(m.vistaAnalitica());
            EXPECT_EQ(m.vistaAnalitica()->Ruota, p.attesa);
        }
    }
    EXPECT_TRUE(rec.records.empty());
}

TEST(DecineModel, ChangesRecomputeBothViewsAndABadCountKeepsThem) {
    auto a = decinetest::archivioTre();
    plat::DialogsRecorder rec;
    DecineModel m(*a);
    m.FormShow();
    m.Grid1FixedCellClick(2);
    ASSERT_TRUE(m.ComboBox1Change(1));
    EXPECT_EQ(m.Grid1(), decine::Griglia1(*a, 2, 5));
    // ComboBox1Change(1) makes b = 2 with N still 5; the analitica of wheel 2, chosen by the name
    // click, is recomputed along with the sintetica.
    EXPECT_EQ(m.vistaAnalitica()->presenze, decine::calcolaAnalitica(*a, 2, 5, 2).presenze);
    m.Edit1 = "1";
    ASSERT_TRUE(m.UpDown1Click());
    EXPECT_EQ(m.Grid1(), decine::Griglia1(*a, 2, 1));
    EXPECT_EQ(m.vistaAnalitica()->range.quante(), 1);

    const plat::CellTable prima = m.Grid1();
    // "5x" fails the conversion inside segnala: the error box shows, and both views keep their
    // one-draw results.
    m.Edit1 = "5x";
    EXPECT_FALSE(m.UpDown1Changing());
    EXPECT_EQ(rec.lastMessage(), plat::errorBoxText("'5x' is not a valid integer value"));
    EXPECT_EQ(m.Grid1(), prima);
    EXPECT_EQ(m.vistaAnalitica()->range.quante(), 1);
    // The bad count is still in Edit1, so the wheel button fails as well, recording the second
    // message.
    EXPECT_FALSE(m.RuotaButtonClick(3));
    EXPECT_EQ(rec.messages().size(), 2u);
}

TEST(DecineModel, ShortAndEmptyArchivesShowWithoutError) {
    plat::DialogsRecorder rec;
    arch::Archivio vuoto;
    DecineModel m(vuoto);
    ASSERT_TRUE(m.FormShow());
    EXPECT_EQ(m.ComboBox1Index, -1);
    EXPECT_TRUE(m.ComboBox1Items().empty());
    EXPECT_EQ(m.Grid1().at(1, 1).text, "0");
    ASSERT_TRUE(m.RuotaButtonClick(11));
    // With an empty archive ComboBox1Index is -1 and b is 0, so no draw is examined: every count
    // is 0 and the analitica has only its three heading rows.
    EXPECT_EQ(decine::righeGriglia2(*m.vistaAnalitica()), 3);

    auto a = decinetest::archivioTre();
    DecineModel corto(*a);
    corto.Edit1 = "90";
    ASSERT_TRUE(corto.FormShow());
    ASSERT_TRUE(corto.RuotaButtonClick(1));
    // Asking for 90 draws of a three-draw archive examines draws 3..1: three draw rows plus three
    // heading rows.
    EXPECT_EQ(decine::righeGriglia2(*corto.vistaAnalitica()), 6);
    EXPECT_TRUE(rec.records.empty());
}

TEST(DecineModel, PagesOfTheActiveView) {
    auto a = decinetest::archivioTre();
    plat::DialogsRecorder rec;
    testsupport::CartellaTemporanea dir;
    const std::string MyDir = dir.str() + "/";
    DecineModel m(*a);
    m.FormShow();
    ASSERT_TRUE(m.btnHtmlClick(MyDir));
    // With the sintetica active only the summary page is written, none of the per-wheel pages.
    EXPECT_EQ(plat::readFileBytes(MyDir + "decinefin.htm"), decine::Decinefin(m.Grid1(), *a));
    EXPECT_FALSE(plat::fileExists(MyDir + "decinedet1.htm"));

    m.RuotaButtonClick(2);
    // With the analitica active, one page is written per wheel 1..11 for b=3, N=5, and the model
    // keeps the last view, wheel 11, while RuotaRossa stays 2.
    ASSERT_TRUE(m.btnHtmlClick(MyDir));
    for (int w = 1; w <= 11; ++w)
        EXPECT_EQ(plat::readFileBytes(MyDir + decine::nomeDecinedet(w)),
                  decine::Decinedet(decine::calcolaAnalitica(*a, 3, 5, w), *a));
    // Nazionale's view is shown afterwards; the buttons keep their colours.
    EXPECT_EQ(m.Ruota, 11);
    EXPECT_EQ(m.vistaAnalitica()->Ruota, 11);
    EXPECT_EQ(m.RuotaRossa, 2);
    EXPECT_TRUE(rec.records.empty());

    // A missing folder: the error box, and the window stays as it is.
    m.RuotaButtonClick(4);
    // The failure inside segnala stops before Ruota and the view are replaced, so wheel 4 stays
    // shown, and the missing folder is not created.
    EXPECT_FALSE(m.btnHtmlClick(MyDir + "manca/"));
    EXPECT_EQ(rec.lastMessage(), plat::errorBoxText(plat::missingWebFolderText(MyDir + "manca/")));
    EXPECT_EQ(m.Ruota, 4);
    EXPECT_EQ(m.vistaAnalitica()->Ruota, 4);
    EXPECT_FALSE(std::filesystem::exists(MyDir + "manca"));
}

TEST(DecineModel, PagesGoToTheWebPageFolder) {
    auto a = decinetest::archivioTre();
    plat::DialogsRecorder rec;
    testsupport::CartellaTemporanea dir;
    ::setenv("LOTTOHTML", dir.str().c_str(), 1);
    DecineModel m(*a);
    m.FormShow();
    EXPECT_TRUE(m.btnHtmlClick());
    ::unsetenv("LOTTOHTML");
    EXPECT_TRUE(plat::fileExists(dir.file("decinefin.htm")));
}

}  // namespace

// The slip panel's calibration "Taratura" without widgets: the arrows and their markers,
// "Registra" and the test print, the defaults of a fresh installation at the printer's
// resolution, "Chiudi" with changes pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pannello_model_testkit.h"

using namespace schede;
using namespace pannellotest;

TEST_F(Pannello, ArrowsStepTheFieldsAndMoveTheMarkers) {
    apri(kTaraturaPrecedente);
    for (int k = 0; k < kMarcatori; ++k) m.marcatori[static_cast<size_t>(k)] = {100 + k, 200 + k};
    const auto prima = m.marcatori;
    struct Caso {
        int campo;
        bool su;
        int campoAtteso;
        std::vector<int> marcatori;  // those that move
        int dx, dy;
    } casi[] = {
        {1, true, 2571, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1, 0},
        {1, false, 2569, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -1, 0},
        {2, true, 321, {mColonnaLontana, mColonnaSistemi, mColonnaMultipli}, -1, 0},
        {2, false, 319, {mColonnaLontana, mColonnaSistemi, mColonnaMultipli}, 1, 0},
        {3, true, 105, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1},
        {3, false, 103, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, -1},
        {4, true, 104, {mSecondaRiga}, 0, 1},
        {5, false, 1608, {mColonnaSistemi}, -1, 0},
        {7, true, 2306, {mRuote}, 0, 1},
        {8, false, 29, {mPrimoImporto}, 0, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "EditS" << c.campo << (c.su ? " up" : " down"));
        apri(kTaraturaPrecedente);
        m.marcatori = prima;
        m.UpDownClick(c.campo, c.su);
        EXPECT_EQ(m.EditS[c.campo], c.campoAtteso);
        for (int k = 0; k < kMarcatori; ++k) {
            bool moves = std::count(c.marcatori.begin(), c.marcatori.end(), k) > 0;
            auto p = prima[static_cast<size_t>(k)];
            const PuntoSchermo atteso = moves ? PuntoSchermo{p.x + c.dx, p.y + c.dy} : p;
            EXPECT_EQ(m.marcatori[static_cast<size_t>(k)], atteso) << "marker " << k;
        }
        // The globals wait for "Registra" or "Stampa di prova".
        EXPECT_EQ(m.cal, kTaraturaPrecedente);
    }
    // Wheels and amounts follow the first row.
    apri(kTaraturaPrecedente);
    m.UpDownClick(7, true);
    m.UpDownClick(3, true);
    m.UpDownClick(3, true);
    EXPECT_EQ(m.EditS[3], 106);
    EXPECT_EQ(m.EditS[7], 2308);
    EXPECT_EQ(m.EditS[8], 32);
    // Limits: 0 below, the value on opening + 4000 above; a step at a limit moves nothing.
    apri(CalibrazionePannello{2570, 104, 320, 103, 1609, 2305, 1});
    m.marcatori = prima;
    m.UpDownClick(8, false);
    m.UpDownClick(8, false);
    EXPECT_EQ(m.EditS[8], 0);
    EXPECT_EQ(m.marcatori[mPrimoImporto].y, prima[mPrimoImporto].y - 1);
    for (int k = 0; k < 4001; ++k) m.UpDownClick(4, true);
    EXPECT_EQ(m.EditS[4], 103 + 4000);
    // "Taratura" shows the globals again.
    m.BitBtn15Click();
    EXPECT_EQ(m.EditS[4], 103);
    EXPECT_EQ(m.EditS[8], 1);
}

TEST_F(Pannello, RegistraWritesTheFieldsAndTheTestPrintOnlyUsesThem) {
    reg.chiavi[kChiave] = {};
    apri(calibrata());
    m.UpDownClick(1, true);
    m.btnStampaTarClick();
    EXPECT_EQ(m.cal.NumOOrg, 3901);
    EXPECT_TRUE(reg.scritti.empty());
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Stampa di prova");
    m.btnStampaRegClick();
    EXPECT_EQ(reg.chiavi[kChiave]["OrigOrizNumeri"], "3901");
    EXPECT_EQ(reg.scritti.size(), 8u) << "the seven values and the mark";
    PannelloModel again(reg);
    again.RegProgKey = kChiave;
    again.GetRegVal();
    EXPECT_EQ(again.cal, m.cal);
}

TEST_F(Pannello, TestPrintMarksEveryBoxAndFollowsTheCalibration) {
    const CalibrazionePannello c = calibrata();
    apri(c);
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    const Registro& base = jobs[0].picture;
    // The caption, as the slip writes it.
    ASSERT_EQ(base.scritte.size(), 1u);
    EXPECT_EQ(base.scritte[0].text, "Scheda n. 1");
    EXPECT_EQ(base.scritte[0].x, 3900 - 12 * 300);
    EXPECT_EQ(base.scritte[0].y, 600 - 4 * 103);
    EXPECT_TRUE(base.scritte[0].bold);
    // 90 numbers, 9 and 10 boxes of two columns, ten wheels and Nazionale, 18 rows of 11.
    ASSERT_EQ(base.dischi.size(), 90u + 9 + 10 + 11 + 18 * 11);
    std::set<Registro::Disco> all(base.dischi.begin(), base.dischi.end());
    EXPECT_EQ(all.size(), base.dischi.size()) << "no two marks in one place";
    EXPECT_TRUE(all.count(disco({3900 - 10 * 300, 600 + 8 * 103}, 60)));
    EXPECT_FALSE(all.count(disco({3900 - 10 * 300, 600 + 9 * 103}, 60)));
    EXPECT_TRUE(all.count(disco({3900 - 12 * 300, 600 + 9 * 103}, 60)));
    EXPECT_FALSE(all.count(disco({3900 - 10 * 300, 1700}, 60))) << "no Tutte";
    EXPECT_FALSE(all.count(disco({3900 - 6 * 300, 1900}, 60)));
    EXPECT_FALSE(all.count(disco({3900 - 7 * 300, 1900 + 17 * 103}, 60)));
    EXPECT_TRUE(all.count(disco({3900 - 12 * 300, 1900 + 17 * 103}, 60)));

    // Each arrow moves the marks by its pixels: number n of row r by r per column step, the
    // amounts with the first row.
    struct Caso {
        int campo;
        int passi;
        int dxNumero90, dyNumero90, dxRuota9, dyRuota9, dyImporto;
    } casi[] = {
        {1, 7, 7, 0, 7, 0, 0},  {2, 3, -24, 0, -27, 0, 0}, {3, 5, 0, 5, 0, 5, 5},
        {4, 2, 0, 18, 0, 0, 0}, {7, 4, 0, 0, 0, 4, 0},     {8, 6, 0, 0, 0, 0, 6},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.campo);
        apri(c);
        for (int i = 0; i < k.passi; ++i) m.UpDownClick(k.campo, true);
        jobs.clear();
        m.btnStampaTarClick();
        ASSERT_EQ(jobs.size(), 1u);
        std::set<Registro::Disco> moved(jobs[0].picture.dischi.begin(),
                                        jobs[0].picture.dischi.end());
        auto shifted = [](Registro::Disco dsc, int dx, int dy) {
            return Registro::Disco{dsc.cx + dx, dsc.cy + dy, dsc.r};
        };
        EXPECT_TRUE(
            moved.count(shifted(disco(posizioneNumero(c, 90), 60), k.dxNumero90, k.dyNumero90)));
        EXPECT_TRUE(moved.count(shifted(disco(posizioneRuota(c, 9), 60), k.dxRuota9, k.dyRuota9)));
        EXPECT_TRUE(moved.count(
            shifted(disco(posizioneTotale(c, 0), 60), k.campo == 1 ? 7 : 0, k.dyImporto)));
    }
    // The mark size.
    apri(c);
    for (int i = 0; i < 10; ++i) m.UpDownClick(5, true);
    jobs.clear();
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].picture.dischi[0], disco(posizioneNumero(c, 1), 70));
}

TEST_F(Pannello, TheArrowsReachALayoutThatFitsFromTheValuesEarlierVersionsStored) {
    m.RegProgKey.clear();
    apri(kTaraturaPrecedente);
    const CalibrazionePannello target = calibrata();
    // Only the arrows, one step at a time; the first row first, as wheels and amounts follow.
    auto verso = [&](int campo, int valore) {
        while (m.EditS[campo] != valore) m.UpDownClick(campo, m.EditS[campo] < valore);
    };
    verso(3, target.NumVOrg);
    verso(1, target.NumOOrg);
    verso(2, target.NumODif);
    verso(4, target.NumVDif);
    verso(5, target.NumGDim);
    verso(7, target.RuoVOrg);
    verso(8, target.ImpG1);
    m.btnStampaTarClick();
    EXPECT_EQ(m.cal, target);
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_EQ(jobs.size(), 1u);
    for (const auto& dsc : jobs[0].picture.dischi) {
        EXPECT_GE(dsc.cx - dsc.r, 0);
        EXPECT_LE(dsc.cx + dsc.r, 4760);
        EXPECT_GE(dsc.cy - dsc.r, 0);
        EXPECT_LE(dsc.cy + dsc.r, 6776);
    }
}

// The defaults are the print manager's slip in millimetres, turned, at the printer's
// resolution: marks 1.90 mm wide, the rows 1.58 × 4.35 mm apart across the page and the
// columns 1.08 × 6.42 mm apart down it, the first row 205 − 23.4 − 0.20 × 4.35 mm from the
// left (less half a mark), the first column and the wheels 7.40 + 0.20 × 6.42 and
// 7.40 + 13.06 × 6.42 mm from the slip's edge, which lies four column pitches down. Every mark
// and the caption of the test print then lie on the page, none touching another.
TEST(PannelloPredefinita, TheSlipInMillimetresOnThePageAtThePrintersResolution) {
    struct Caso {
        const char* nome;
        int dpiX, dpiY;
        double larghezzaMM, altezzaMM;  // the printable area
    } casi[] = {
        {"A4 at 300 dpi", 300, 300, 201.5, 286.9},
        {"A4 at 600 dpi", 600, 600, 201.5, 286.9},
        {"A4 at 1200 dpi", 1200, 1200, 201.5, 286.9},
        {"Letter at 600 dpi", 600, 600, 203.2, 266.7},
        {"600 by 300 dpi", 600, 300, 201.5, 286.9},
        {"an area narrower than the turned slip", 600, 600, 150, 286.9},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        CapacitaStampante caps;
        caps.resX = k.dpiX;
        caps.resY = k.dpiY;
        caps.horzRes = static_cast<int>(k.larghezzaMM / 25.4 * k.dpiX);
        caps.vertRes = static_cast<int>(k.altezzaMM / 25.4 * k.dpiY);
        const CalibrazionePannello c = taraturaPredefinita(caps);
        auto px = [](double mm, int dpi) { return mm / 25.4 * dpi; };
        const double colonne = 1.08 * 6.42, bordo = 4 * colonne;
        EXPECT_NEAR(c.NumGDim, px(1.90, k.dpiX), 0.5);
        EXPECT_NEAR(c.NumODif, px(1.58 * 4.35, k.dpiX), 0.5);
        EXPECT_NEAR(c.NumVDif, px(colonne, k.dpiY), 0.5);
        const double riga = px(205 - 23.4 - 0.20 * 4.35 - 0.95, k.dpiX);
        EXPECT_NEAR(c.NumOOrg, std::min(riga, double(caps.horzRes - c.NumGDim)), 0.5);
        EXPECT_NEAR(c.NumVOrg, px(bordo + 7.40 + 0.20 * 6.42 - 0.95, k.dpiY), 0.5);
        EXPECT_NEAR(c.RuoVOrg, px(bordo + 7.40 + 13.06 * 6.42 - 0.95, k.dpiY), 0.5);
        EXPECT_EQ(c.ImpG1, c.RuoVOrg + 2 * c.NumVDif);

        const SegniPannello s = segniProva(c);
        EXPECT_TRUE(dentroArea(s, c, caps.horzRes, caps.vertRes));
        for (std::size_t i = 0; i < s.segni.size(); ++i)
            for (std::size_t j = i + 1; j < s.segni.size(); ++j) {
                const int64_t dx = std::abs(s.segni[i].x - s.segni[j].x);
                const int64_t dy = std::abs(s.segni[i].y - s.segni[j].y);
                ASSERT_TRUE(dx > c.NumGDim || dy > c.NumGDim) << i << " and " << j << " touch";
            }
        // The caption's line ends above the first column.
        EXPECT_LT(s.posDidascalia.y + 2 * pixelDidascalia(k.dpiY), c.NumVOrg);
    }
}

// A fresh installation: the defaults of the printer give a clean test print, and then the slip
// prints.
TEST_F(Pannello, AFreshInstallationTestPrintsCleanlyAndThenPrintsTheSlip) {
    m.GetRegVal();
    m.mostraCalibrazione();
    m.StampaProcedi();
    m.btnStampaTarClick();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastMessage();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].picture.dischi.size(), 318u);
    ASSERT_EQ(jobs[0].picture.scritte.size(), 1u);
    EXPECT_EQ(jobs[0].picture.scritte[0].text, "Scheda n. 1");
    for (int n : {1, 45, 90}) scegli(n);
    m.CheckListRuote[0] = m.CheckListRuote[9] = m.Nazionale = true;
    m.importi[4] = euro(188.85);
    m.importi[9] = euro(11.15);
    jobs.clear();
    m.btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty()) << rec.lastMessage();
    EXPECT_EQ(jobs.size(), 1u);
}

// Whatever the calibration, the test print reports an edge exactly when the slip would be
// refused for it: it checks the marks of every box a slip can take, and the caption.
TEST_F(Pannello, ACleanTestPrintIsFollowedByASlipThatPrints) {
    const CalibrazionePannello c = calibrata();
    struct Caso {
        const char* nome;
        CalibrazionePannello cal;
        bool pulita;
    } casi[] = {
        {"on the page", c, true},
        {"the caption above the page", {3900, 300, 300, 103, 60, 1700, 1900}, false},
        {"the caption just on it", {3900, 4 * 103, 300, 103, 60, 1700, 1900}, true},
        {"the far column left of the page", {3500, 600, 300, 103, 60, 1700, 1900}, false},
        {"the amount rows from 16 below the page", {3900, 600, 300, 103, 60, 1700, 5200}, false},
        {"the values earlier versions stored", kTaraturaPrecedente, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        apri(k.cal);
        rec.clear();
        m.btnStampaTarClick();
        EXPECT_EQ(rec.messages().empty(), k.pulita) << rec.lastMessage();
        // The slip that takes the boxes at the edges of the test print.
        for (int n : {1, 10, 81, 90}) scegli(n);
        m.CheckListRuote[0] = m.CheckListRuote[9] = m.Nazionale = true;
        m.importi[0] = euro(0.4);  // box 13 of the first column
        m.importi[9] = euro(0.1);  // box 16 of the far one
        rec.clear();
        jobs.clear();
        m.btnStampaEsegueClick();
        EXPECT_EQ(rec.messages().empty(), k.pulita) << rec.lastMessage();
        EXPECT_EQ(jobs.size(), k.pulita ? 1u : 0u);
    }
}

// While no calibration is stored, each print takes the defaults of the printer chosen in its
// dialog, as long as the user has not changed them; values the user changed, test-printed or
// saved are used as they are.
TEST_F(Pannello, TheDefaultsFollowThePrinterChosen) {
    m.GetRegVal();
    m.mostraCalibrazione();
    m.StampaProcedi();
    const CalibrazionePannello d600 = taraturaPredefinita(a4(600));
    ASSERT_EQ(m.cal, d600);
    scegli(1);
    m.CheckListRuote[0] = true;
    m.importi[0] = euro(1);
    caps = a4(300);
    m.btnStampaEsegueClick();
    const CalibrazionePannello d300 = taraturaPredefinita(a4(300));
    EXPECT_EQ(m.cal, d300);
    EXPECT_EQ(m.EditS[1], d300.NumOOrg) << "the fields follow";
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].picture.w, a4(300).horzRes);
    EXPECT_TRUE(std::count(jobs[0].picture.dischi.begin(), jobs[0].picture.dischi.end(),
                           disco(posizioneNumero(d300, 1), d300.NumGDim)));
    EXPECT_FALSE(m.modificheInSospeso());

    caps = a4(1200);
    m.btnStampaTarClick();
    EXPECT_EQ(m.cal, taraturaPredefinita(a4(1200)));
    EXPECT_TRUE(rec.messages().empty()) << rec.lastMessage();

    // Changed by the arrows and test-printed: the user's values from then on.
    CalibrazionePannello mia = m.cal;
    ++mia.NumOOrg;
    m.UpDownClick(1, true);
    ASSERT_EQ(m.EditS[1], mia.NumOOrg);
    caps = a4(300);
    m.btnStampaTarClick();
    EXPECT_EQ(m.cal, mia);
    jobs.clear();
    m.btnStampaEsegueClick();
    EXPECT_EQ(m.cal, mia);

    // The defaults saved with "Registra" are the user's too.
    PannelloModel altro(reg);
    altro.stampante = m.stampante;
    altro.RegProgKey = kChiave;
    reg.chiavi.clear();
    caps.reset();
    altro.GetRegVal();
    altro.mostraCalibrazione();
    altro.btnStampaRegClick();
    EXPECT_TRUE(altro.registrata);
    caps = a4(300);
    altro.btnStampaTarClick();
    EXPECT_EQ(altro.cal, d600);
}

TEST_F(Pannello, ChiudiAsksBeforeDroppingChangesNeitherTestPrintedNorSaved) {
    using plat::Button;
    struct Caso {
        const char* nome;
        bool cambia, prova, provaAnnullata, registra;
        std::optional<Button> risposta;  // nothing: no question
        bool chiude;
        int campo1;   // EditS1 afterwards
        int globale;  // NumOOrg afterwards
        bool salvato;
    } casi[] = {
        {"nothing changed", false, false, false, false, std::nullopt, true, 3900, 3900, false},
        {"changed and test-printed", true, true, false, false, std::nullopt, true, 3901, 3901,
         false},
        {"changed and saved", true, false, false, true, std::nullopt, true, 3901, 3901, true},
        {"changed, Sì saves", true, false, false, false, Button::Yes, true, 3901, 3901, true},
        {"changed, No drops", true, false, false, false, Button::No, true, 3900, 3900, false},
        {"changed, Annulla stays", true, false, false, false, Button::Cancel, false, 3901, 3900,
         false},
        {"test print cancelled in its dialog, No drops", true, false, true, false, Button::No, true,
         3900, 3900, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        RegistroFinto registro;
        registro.chiavi[kChiave] = valori(calibrata());
        registro.chiavi[kChiave][PannelloModel::kMarcaTaratura] = "1";
        PannelloModel p(registro);
        p.stampante = m.stampante;
        p.RegProgKey = kChiave;
        for (int i = 0; i < kMarcatori; ++i) p.marcatori[static_cast<size_t>(i)] = {100, 100};
        const auto marcatori = p.marcatori;
        p.GetRegVal();
        p.StampaProcedi();
        p.BitBtn15Click();
        if (k.cambia) p.UpDownClick(1, true);
        rec.clear();
        if (k.prova || k.provaAnnullata) {
            rec.printAnswers = {!k.provaAnnullata};
            p.btnStampaTarClick();
        }
        if (k.registra) p.btnStampaRegClick();
        registro.scritti.clear();
        rec.clear();
        if (k.risposta) rec.answers = {*k.risposta};
        EXPECT_EQ(p.BitBtn16Click(), k.chiude);
        if (k.risposta) {
            ASSERT_EQ(rec.records.size(), 1u);
            EXPECT_EQ(rec.records[0].message.text, PannelloModel::kDomandaChiudi);
            EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Question);
            EXPECT_EQ(rec.records[0].message.buttons,
                      (std::vector<Button>{Button::Yes, Button::No, Button::Cancel}));
        } else {
            EXPECT_TRUE(rec.records.empty());
        }
        EXPECT_EQ(p.EditS[1], k.campo1);
        EXPECT_EQ(p.cal.NumOOrg, k.globale);
        EXPECT_EQ(registro.chiavi[kChiave]["OrigOrizNumeri"],
                  std::to_string(k.salvato ? 3901 : 3900));
        if (k.risposta == Button::No) {
            EXPECT_EQ(p.marcatori, marcatori) << "the markers go back";
        }
        // Closed, nothing is left to ask about.
        if (k.chiude) {
            rec.clear();
            EXPECT_TRUE(p.BitBtn16Click());
            EXPECT_TRUE(rec.records.empty());
        }
    }
}

// A held arrow: one pixel a repeat for the first second, then twice as many each second, up to
// 64; the steps keep to the field's limits and the markers move by the steps taken.
TEST_F(Pannello, HeldArrowsStepFurtherTheLongerTheyAreHeld) {
    struct {
        int64_t ms;
        int passi;
    } tenute[] = {{0, 1},    {300, 1},   {999, 1},   {1000, 2},  {1999, 2},  {2000, 4},
                  {3500, 8}, {4000, 16}, {5999, 32}, {6000, 64}, {60000, 64}};
    for (const auto& t : tenute) EXPECT_EQ(PannelloModel::passiTenuta(t.ms), t.passi) << t.ms;

    apri(calibrata());
    const auto prima = m.marcatori;
    m.UpDownClick(1, true, 64);
    EXPECT_EQ(m.EditS[1], 3900 + 64);
    EXPECT_EQ(m.marcatori[mRuote].x, prima[mRuote].x + 64);
    m.UpDownClick(3, false, 32);
    EXPECT_EQ(m.EditS[3], 600 - 32);
    EXPECT_EQ(m.EditS[7], 1700 - 32) << "the wheels follow the first row";
    EXPECT_EQ(m.marcatori[mRuote].y, prima[mRuote].y - 32);
    // At a limit the steps stop, and so do the markers.
    for (int k = 0; k < 30; ++k) m.UpDownClick(8, false, 64);
    EXPECT_EQ(m.EditS[8], 0);
    EXPECT_EQ(m.marcatori[mPrimoImporto].y, prima[mPrimoImporto].y - 32 - (1900 - 32));
    for (int k = 0; k < 70; ++k) m.UpDownClick(4, true, 64);
    EXPECT_EQ(m.EditS[4], 103 + 4000);
}

// The markers follow the values wherever they go, but are shown on the picture, at its edge
// when past it.
TEST_F(Pannello, TheMarkersAreShownOnThePicture) {
    apri(calibrata());
    m.limiteMarcatori = {528, 452};
    m.marcatori[mPrimoNumero] = {500, 400};
    m.marcatori[mRuote] = {10, 20};
    EXPECT_EQ(m.marcatoreVisibile(mPrimoNumero), (PuntoSchermo{500, 400}));
    for (int k = 0; k < 10; ++k) m.UpDownClick(1, true, 64);
    EXPECT_EQ(m.marcatori[mPrimoNumero].x, 500 + 640);
    EXPECT_EQ(m.marcatoreVisibile(mPrimoNumero), (PuntoSchermo{528, 400}));
    for (int k = 0; k < 5; ++k) m.UpDownClick(3, false, 64);
    EXPECT_EQ(m.marcatori[mRuote].y, 20 - 320);
    EXPECT_EQ(m.marcatoreVisibile(mRuote), (PuntoSchermo{528, 0}));
    EXPECT_EQ(m.marcatoreVisibile(mPrimoNumero), (PuntoSchermo{528, 80}));
    // Back by as much, back where they were.
    for (int k = 0; k < 5; ++k) m.UpDownClick(3, true, 64);
    for (int k = 0; k < 10; ++k) m.UpDownClick(1, false, 64);
    EXPECT_EQ(m.marcatoreVisibile(mPrimoNumero), (PuntoSchermo{500, 400}));
    EXPECT_EQ(m.marcatoreVisibile(mRuote), (PuntoSchermo{10, 20}));
}

// The main window's slip panel without widgets: numbers, checks in order, amount boxes, the
// print of a slip and the test print through a recording printer, and the registry values. The
// calibration panel's tests are in pannello_taratura_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "pannello_model_testkit.h"

using namespace schede;
using namespace pannellotest;

// Whose values a key holds: the mark says it; without one, as an earlier version left the key,
// the values it wrote at start-up are no calibration and any others are the user's.
TEST(PannelloRegistro, TheKeyHoldsTheUsersCalibrationOrNone) {
    // The defaults of the fake printer: what GetRegVal must load whenever the key holds no
    // calibration of the user's.
    const CalibrazionePannello def = predefinitaFinta();
    const CalibrazionePannello mia{1, 2, 3, 4, 5, 6, 7};
    // Adds the mark with the given text; a null mark leaves the key without one, as an earlier
    // version left it.
    auto con = [](std::map<std::string, std::string> v, const char* marca) {
        if (marca) v[PannelloModel::kMarcaTaratura] = marca;
        return v;
    };
    // Replaces one value with unreadable text, or removes it when the text is null, so that one
    // bad entry sits among good ones.
    auto senza = [](std::map<std::string, std::string> v, const char* nome, const char* testo) {
        if (testo)
            v[nome] = testo;
        else
            v.erase(nome);
        return v;
    };
    // An empty stored means the key does not exist; scritti is how many names the read writes,
    // eight being the seven values plus the mark.
    struct Caso {
        const char* nome;
        std::optional<std::map<std::string, std::string>> stored;  // nothing: no key at all
        CalibrazionePannello atteso;
        bool registrata;
        std::size_t scritti;
    } casi[] = {
        {"no key: the printer's defaults written, then used", std::nullopt, def, false, 8},
        {"an earlier version's start-up values", valori(kTaraturaPrecedente), def, false, 0},
        {"the same values saved with Registra", con(valori(kTaraturaPrecedente), "1"),
         kTaraturaPrecedente, true, 0},
        {"an earlier version's user values", valori(mia), mia, true, 0},
        {"saved with Registra", con(valori(mia), "1"), mia, true, 0},
        {"defaults written at start-up for another printer", con(valori(mia), "0"), def, false, 0},
        {"one missing, one unreadable: those two take their defaults",
         senza(senza(valori(mia), "DimeGlobNumeri", nullptr), "DiffOrizNumeri", "tre"),
         {1, 2, def.NumODif, 4, def.NumGDim, 6, 7},
         true,
         0},
        {"the start-up values but one missing: the user's",
         senza(valori(kTaraturaPrecedente), "OrigGruppo1", nullptr),
         {2570, 104, 320, 103, 1609, 2305, def.ImpG1},
         true,
         0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RegistroFinto reg;
        // Only an existing key goes into the fake registry; the nullopt case leaves it out, so
        // GetRegVal must write the defaults first.
        if (c.stored) reg.chiavi[kChiave] = *c.stored;
        // A copy of the stored key, to show that an existing key is only read.
        const auto prima = reg.chiavi;
        PannelloModel m(reg);
        m.stampante = [] { return std::make_unique<StampanteFinta>(); };
        m.RegProgKey = kChiave;
        // Nine in every field, a value no case expects, so any field GetRegVal leaves unset shows
        // up as a mismatch.
        m.cal = {9, 9, 9, 9, 9, 9, 9};
        m.GetRegVal();
        EXPECT_EQ(m.cal, c.atteso);
        EXPECT_EQ(m.registrata, c.registrata);
        EXPECT_EQ(reg.scritti.size(), c.scritti);
        if (c.stored) {
            EXPECT_EQ(reg.chiavi, prima) << "a key that exists is not rewritten";
        }
        // The fields filled from the globals just read equal the confirmed calibration, so reading
        // alone leaves nothing for "Chiudi" to ask about.
        m.mostraCalibrazione();
        EXPECT_FALSE(m.modificheInSospeso());
    }
    // With RegProgKey empty, reading, writing defaults and writing values all leave the registry
    // alone, and cal keeps its zeros.
    RegistroFinto reg;
    PannelloModel m(reg);
    m.GetRegVal();
    m.PutRegDef();
    m.PutRegVal();
    EXPECT_TRUE(reg.chiavi.empty()) << "no key, nothing read or written";
    EXPECT_EQ(m.cal, CalibrazionePannello{});
}

TEST(PannelloRegistro, ValuesAreWrittenInTheirOrderWithTheMark) {
    RegistroFinto reg;
    PannelloModel m(reg);
    // PutRegDef takes its defaults from the current printer, so the factory must be set before it
    // runs.
    m.stampante = [] { return std::make_unique<StampanteFinta>(); };
    m.RegProgKey = kChiave;
    m.PutRegDef();
    // The seven names in kValoriTaratura's order, with the mark written last.
    const std::vector<std::string> ordine = {
        "OrigOrizNumeri", "OrigVertNumeri", "DiffOrizNumeri", "DiffVertNumeri",
        "DimeGlobNumeri", "OrigVertRuote",  "OrigGruppo1",    "TaraturaRegistrata"};
    EXPECT_EQ(reg.scritti, ordine);
    const CalibrazionePannello def = predefinitaFinta();
    // The fake registry keeps values as decimal text, so the defaults are compared through
    // to_string.
    EXPECT_EQ(reg.chiavi[kChiave]["DimeGlobNumeri"], std::to_string(def.NumGDim));
    EXPECT_EQ(reg.chiavi[kChiave]["OrigVertRuote"], std::to_string(def.RuoVOrg));
    // Defaults are marked 0, so a later read does not take them for the user's.
    EXPECT_EQ(reg.chiavi[kChiave]["TaraturaRegistrata"], "0");
    reg.scritti.clear();
    // PutRegVal writes the globals in cal, not the EditS fields, and marks them 1.
    m.cal = {1, 2, 3, 4, 5, 6, 7};
    m.PutRegVal();
    EXPECT_EQ(reg.scritti, ordine);
    EXPECT_EQ(reg.chiavi[kChiave]["OrigGruppo1"], "7");
    EXPECT_EQ(reg.chiavi[kChiave]["TaraturaRegistrata"], "1");
}

TEST_F(Pannello, NumbersToggleAndATwelfthIsRefused) {
    apri(calibrata());
    // 7, 14, ..., 77: eleven distinct numbers, the most a slip takes, with none refused.
    for (int n = 1; n <= 11; ++n) scegli(n * 7);
    EXPECT_EQ(m.nStaNum, 11);
    EXPECT_TRUE(rec.records.empty());
    // The twelfth is refused with a warning whose only button is Yes; neither its flag nor the
    // count changes.
    scegli(90);
    ASSERT_EQ(rec.messages(), std::vector<std::string>{"troppi numeri!"});
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    EXPECT_EQ(rec.records[0].message.buttons, std::vector<plat::Button>{plat::Button::Yes});
    EXPECT_FALSE(m.aStaNum[90]);
    EXPECT_EQ(m.nStaNum, 11);
    // A chosen number is freed by selecting it again, and then another fits.
    scegli(14);
    EXPECT_FALSE(m.aStaNum[14]);
    // 90 now fits as the eleventh, with no second message.
    scegli(90);
    EXPECT_TRUE(m.aStaNum[90]);
    EXPECT_EQ(m.nStaNum, 11);
    EXPECT_EQ(rec.messages().size(), 1u);
    // Number n sits in column (n - 1) mod 10 and row (n - 1) div 10.
    m.AzzeraNumeri();
    // Column 9 of row 8 is 8 × 10 + 9 + 1 = 90; (0, 0) is 1 and (3, 2) is 2 × 10 + 3 + 1 = 24.
    m.StaNumGriSelectCell(9, 8);
    m.StaNumGriSelectCell(0, 0);
    m.StaNumGriSelectCell(3, 2);
    EXPECT_TRUE(m.aStaNum[90] && m.aStaNum[1] && m.aStaNum[24]);
    EXPECT_EQ(m.nStaNum, 3);
}

TEST_F(Pannello, ChecksBeforePrintingInOrder) {
    // The messages about a missing wheel or number open with an exclamation mark, the others with
    // a full stop.
    const std::string att = "Attenzione.\r\n", attE = "Attenzione!\r\n";
    // Each case fails one check or passes them all. The amount checks come first: an empty slip
    // reports the minimum, not the missing wheel or number. 200 passes and 200.50 does not, so the
    // maximum is inclusive; "Nazionale" alone is no wheel, and "Tutte" goes with "Nazionale" but
    // not with a single wheel.
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> importi;  // field, euro
        std::vector<int> ruote;                       // 0..9
        bool tutte, nazionale;
        int numeri;
        std::string messaggio;  // empty: all checks pass
    } casi[] = {
        {"nothing", {}, {}, false, false, 0, att + "La giocata minima e' 50 centesimi."},
        {"0.45", {{0, 0.45}}, {0}, false, false, 1, att + "La giocata minima e' 50 centesimi."},
        {"200.50",
         {{0, 200}, {1, 0.5}},
         {0},
         false,
         false,
         1,
         att + "Importo totale superiore al massimo consentito."},
        {"1.25",
         {{1, 1}, {6, 0.25}},
         {0},
         false,
         false,
         1,
         att + "La giocata totale deve essere un multiplo di 50 centesimi."},
        {"1.50 passes", {{1, 1}, {6, 0.5}}, {0}, false, false, 1, ""},
        {"only a Cinquina", {{4, 2}}, {3}, false, false, 1, ""},
        {"Nazionale alone",
         {{0, 1}},
         {},
         false,
         true,
         1,
         attE + "Bisogna indicare almeno una ruota."},
        {"Tutte and Nazionale", {{0, 1}}, {}, true, true, 1, ""},
        {"Tutte and Roma",
         {{0, 1}},
         {7},
         true,
         false,
         1,
         att + "Non e' possibile indicare 'Tutte' \r\nassieme alle singole ruote."},
        {"no number", {{0, 1}}, {9}, false, false, 0, attE + "Bisogna indicare almeno un numero."},
        {"exactly 200", {{0, 200}}, {0}, false, false, 1, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        apri(calibrata());
        // Field 0 is Estratto, 4 Cinquina, 5 to 9 the positions of the estratto determinato.
        for (auto [f, v] : c.importi) m.importi[f] = euro(v);
        for (int r : c.ruote) m.CheckListRuote[r] = true;
        m.Tutte = c.tutte;
        m.Nazionale = c.nazionale;
        for (int n = 1; n <= c.numeri; ++n) scegli(n);
        // Cleared after the setup, so only what the print button produces is checked.
        rec.clear();
        jobs.clear();
        m.btnStampaEsegueClick();
        if (c.messaggio.empty()) {
            EXPECT_TRUE(rec.messages().empty());
            EXPECT_EQ(jobs.size(), 1u);
        } else {
            ASSERT_EQ(rec.messages(), std::vector<std::string>{c.messaggio});
            EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
            // A failed check warns with a single Ok button, unlike the Yes of the number limit.
            EXPECT_EQ(rec.records[0].message.buttons, std::vector<plat::Button>{plat::Button::Ok});
            EXPECT_TRUE(jobs.empty());
        }
    }
}

TEST_F(Pannello, TheChecksUseTheTotalOfTheFieldsAsTheyAreNow) {
    apri(calibrata());
    m.CheckListRuote[0] = true;
    scegli(5);
    m.importi[0] = euro(1);
    // The click sums the fields as they are: 1 euro.
    m.CurrencyEditClick();
    EXPECT_EQ(m.CurrTotale, euro(1));
    // Typed afterwards, without a click or Enter.
    m.importi[1] = euro(0.25);
    m.btnStampaEsegueClick();
    EXPECT_EQ(rec.lastMessage(),
              "Attenzione.\r\nLa giocata totale deve essere un multiplo di 50 "
              "centesimi.");
    // The total is recomputed even though the slip is refused: 1 + 0.25 = 1.25.
    EXPECT_EQ(m.CurrTotale, euro(1.25));
    m.importi[1] = euro(0.5);
    rec.clear();
    m.btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty());
    ASSERT_EQ(jobs.size(), 1u);
    // 1.50 on the total: 1 and 0.50.
    EXPECT_TRUE(m.aStaTot[11] && m.aStaTot[12]);
    EXPECT_EQ(std::count(std::begin(m.aStaTot), std::end(m.aStaTot), true), 2);
}

TEST(PannelloCaselle, AmountsIntoBoxes) {
    // caselle splits an amount into box values in cents, each time the largest box that still
    // fits: 199.50 becomes 100 + 50 + 40 + 5 + 4 + 0.50.
    struct Caso {
        double euro;
        int n;
        std::vector<int> cents;
    } casi[] = {
        {200, kCaselleTotale, {20000}},
        {199.5, kCaselleTotale, {10000, 5000, 4000, 500, 400, 50}},
        {0.95, kCaselleGiocata, {50, 40, 5}},
        {0.95, kCaselleTotale, {50}},  // the total has no box below 0.50
        {188.85, kCaselleGiocata, {10000, 5000, 3000, 500, 300, 50, 30, 5}},
        {0.07, kCaselleGiocata, {5}},  // the rest is dropped
        {0, kCaselleGiocata, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.euro);
        // n chooses the boxes: the total's or a bet column's. A remainder below the smallest box,
        // such as the 2 cents of 0.07, is dropped, and 0 gives no box.
        EXPECT_EQ(caselle(euro(c.euro), c.n), c.cents);
    }
}

TEST(PannelloCaselle, LayoutInPrinterPixels) {
    // The first column is at x NumOOrg; columns step left by NumODif, and rows step down by
    // NumVDif from NumVOrg.
    CalibrazionePannello c{2570, 104, 320, 103, 1609, 2305, 30};
    EXPECT_EQ(posizioneNumero(c, 1), (PuntoPixel{2570, 104}));
    // On paper number n sits in column (n - 1) div 10 and row (n - 1) mod 10, the grid turned
    // over: 90 is column 8, row 9.
    EXPECT_EQ(posizioneNumero(c, 90), (PuntoPixel{2570 - 8 * 320, 104 + 9 * 103}));
    EXPECT_EQ(posizioneNumero(c, 24), (PuntoPixel{2570 - 2 * 320, 104 + 3 * 103}));
    // The wheels share the row at RuoVOrg, wheel i in column i; "Tutte" takes column 10 and
    // "Nazionale" column 12.
    EXPECT_EQ(posizioneRuota(c, 9), (PuntoPixel{2570 - 9 * 320, 2305}));
    EXPECT_EQ(posizioneTutte(c), (PuntoPixel{2570 - 10 * 320, 2305}));
    EXPECT_EQ(posizioneNazionale(c), (PuntoPixel{2570 - 12 * 320, 2305}));
    // Total box k is in the first column, k rows of NumVDif below ImpG1.
    EXPECT_EQ(posizioneTotale(c, 12), (PuntoPixel{2570, 30 + 12 * 103}));
    // Bet column j is drawn j + 1 columns left of the first, here 12, in the rows of the total's
    // boxes.
    EXPECT_EQ(posizioneGiocata(c, 11, 17), (PuntoPixel{2570 - 12 * 320, 30 + 17 * 103}));
    // The caption shares the column of "Nazionale" and sits four rows above the first number row.
    EXPECT_EQ(posizioneDidascalia(c), (PuntoPixel{2570 - 12 * 320, 104 - 4 * 103}));
    // Stored values far out of range do not overflow.
    CalibrazionePannello big{2147483647, 0, -2147483647, 0, 10, 0, 0};
    EXPECT_EQ(posizioneNazionale(big).x, 2147483647LL + 12LL * 2147483647LL);
    SegniPannello s = segniProva(big);
    // Such marks are reported off a 4760 × 6776 area instead of wrapping back onto it.
    EXPECT_FALSE(dentroArea(s, big, 4760, 6776));
}

TEST_F(Pannello, PrintsOneSlipWithItsMarksAndCaption) {
    // As the expected marks show, calibrata puts number 1 at (3900, 600), with steps of 300 and
    // 103, wheels at y 1700 and amounts from y 1900.
    const CalibrazionePannello c = calibrata();
    apri(c);
    for (int n : {1, 24, 90}) scegli(n);
    m.CheckListRuote[0] = m.CheckListRuote[9] = true;
    m.Nazionale = true;
    m.importi[1] = euro(0.95);  // Ambo
    m.importi[7] = euro(1.05);  // 3° estratto, column 9
    m.btnStampaEsegueClick();
    // The only record is the print dialog: every check passed and no message followed.
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].kind, plat::DialogsRecorder::Record::Print);
    ASSERT_EQ(jobs.size(), 1u);
    const auto& job = jobs[0];
    EXPECT_EQ(job.title, "Scheda n. 1");
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.x, 0);
    EXPECT_EQ(job.y, 0);
    // As large as the printable area: x and y are measured from its corner.
    EXPECT_EQ(job.picture.w, 4760);
    EXPECT_EQ(job.picture.h, 6776);
    ASSERT_EQ(job.picture.scritte.size(), 1u);
    EXPECT_EQ(job.picture.scritte[0].text, "Scheda n. 1");
    // The caption is in column 12 (3900 - 12 × 300 = 300), four rows above the first number row.
    EXPECT_EQ(job.picture.scritte[0].x, 300);
    EXPECT_EQ(job.picture.scritte[0].y, 600 - 4 * 103);
    EXPECT_TRUE(job.picture.scritte[0].bold);

    // Each mark is a disco at its position with the width NumGDim; the multisets compare them in
    // any drawing order.
    const int d = c.NumGDim;
    std::multiset<Registro::Disco> atteso,
        trovato(job.picture.dischi.begin(), job.picture.dischi.end());
    auto at = [&](int64_t x, int64_t y) { atteso.insert(disco({x, y}, d)); };
    // 0.95 + 1.05 = 2 euro.
    EXPECT_EQ(m.CurrTotale, euro(2));
    at(3900, 600);
    at(3900 - 2 * 300, 600 + 3 * 103);
    at(3900 - 8 * 300, 600 + 9 * 103);
    // Bari in column 0, Venezia in 9, "Nazionale" in 12, all on the wheel row.
    at(3900, 1700);
    at(3900 - 9 * 300, 1700);
    at(3900 - 12 * 300, 1700);
    at(3900, 1900 + 10 * 103);                                      // total: 2
    for (int k : {12, 13, 17}) at(3900 - 2 * 300, 1900 + k * 103);  // Ambo 0.50 0.40 0.05
    for (int k : {11, 17}) at(3900 - 10 * 300, 1900 + k * 103);     // 3° estratto 1 and 0.05
    EXPECT_EQ(trovato, atteso);
}

TEST_F(Pannello, MarksOffThePageRefuseTheSlipAndSayWhere) {
    const CalibrazionePannello c = calibrata();
    CalibrazionePannello destra = c, sopra = c;
    destra.NumOOrg = 4760 - c.NumGDim + 1;  // the first column ends one pixel past the edge
    sopra.NumVOrg = -1;
    struct Caso {
        const char* nome;
        CalibrazionePannello cal;
        bool veneziaNazionale;
        std::string messaggio;
    } casi[] = {
        // The values earlier versions stored put the caption left of and above the page.
        {"earlier defaults", kTaraturaPrecedente, false,
         "Attenzione.\r\nLa scheda non viene stampata: la scritta \"Scheda n. 1\" cade fuori "
         "dall'area stampabile della stampante (oltre il bordo sinistro e superiore).\r\nCon il "
         "pulsante \"Taratura\" spostare i segni verso destra e verso il basso."},
        // And Venezia and "Nazionale" left of it.
        {"earlier defaults, Venezia and Nazionale", kTaraturaPrecedente, true,
         "Attenzione.\r\nLa scheda non viene stampata: 2 segni su 6 cadono fuori dall'area "
         "stampabile della stampante (2 oltre il bordo sinistro); cade fuori anche la scritta "
         "\"Scheda n. 1\" (oltre il bordo sinistro e superiore).\r\nCon il pulsante "
         "\"Taratura\" spostare i segni verso destra e verso il basso."},
        {"one pixel past the right edge", destra, false,
         "Attenzione.\r\nLa scheda non viene stampata: 3 segni su 4 cadono fuori dall'area "
         "stampabile della stampante (3 oltre il bordo destro).\r\nCon il pulsante \"Taratura\" "
         "spostare i segni verso sinistra."},
        {"first row above the page", sopra, false,
         "Attenzione.\r\nLa scheda non viene stampata: 1 segno su 4 cade fuori dall'area "
         "stampabile della stampante (1 oltre il bordo superiore); cade fuori anche la scritta "
         "\"Scheda n. 1\" (oltre il bordo superiore).\r\nCon il pulsante \"Taratura\" spostare "
         "i segni verso il basso."},
    };
    // Each case prints number 1 on Bari with 1 euro on Estratto: four marks (number, wheel, total
    // box, Estratto box), or six with Venezia and "Nazionale".
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        apri(k.cal);
        scegli(1);
        m.CheckListRuote[0] = true;
        m.CheckListRuote[9] = m.Nazionale = k.veneziaNazionale;
        m.importi[0] = euro(1);
        rec.clear();
        jobs.clear();
        m.btnStampaEsegueClick();
        // The print dialog comes first; the page check runs after it, against that printer's area,
        // and its warning is the second record.
        ASSERT_EQ(rec.records.size(), 2u);
        EXPECT_EQ(rec.records[0].kind, plat::DialogsRecorder::Record::Print);
        // The count of marks takes singular or plural and is followed by the edges passed; a
        // caption off the page is named apart, and alone when no mark is off.
        EXPECT_EQ(rec.lastMessage(), k.messaggio);
        EXPECT_EQ(rec.records[1].message.icon, plat::Icon::Warning);
        EXPECT_TRUE(jobs.empty());
    }
    // One step back onto the page and the slip prints.
    apri(destra);
    scegli(1);
    m.CheckListRuote[0] = true;
    m.importi[0] = euro(1);
    // EditS[1] shows NumOOrg: one pixel left, then "Registra" copies it into the globals and
    // brings every mark back on the page.
    m.EditS[1] -= 1;
    m.btnStampaRegClick();
    rec.clear();
    m.btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(Pannello, TestPrintPrintsTheMarksOnThePageAndCountsTheOthers) {
    // The values earlier versions stored: the columns of the positions, the far number
    // columns, Venezia and "Nazionale" are left of the page: 9 + 10 + 1 + 1 + 4 × 18 of the 318
    // marks; the caption is left of and above it.
    apri(kTaraturaPrecedente);
    // The test print draws every box of the slip, 318 marks.
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Stampa di prova");
    const CalibrazionePannello def = kTaraturaPrecedente;
    // The 93 marks off the page are left out, so 225 are drawn.
    EXPECT_EQ(jobs[0].picture.dischi.size(), 318u - 93u);
    for (const auto& d : jobs[0].picture.dischi) {
        EXPECT_GE(d.cx - d.r, 0);
        EXPECT_LE(d.cx + d.r, 4760);
    }
    // Number 81 still prints, where its box is.
    EXPECT_EQ(jobs[0].picture.dischi[80], disco(posizioneNumero(def, 81), def.NumGDim));
    // The print dialog, then one warning for what was left out.
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.lastMessage(),
              "Stampa di prova: 93 segni su 318 cadono fuori dall'area stampabile della "
              "stampante (93 oltre il bordo sinistro) e non sono stati stampati; cade fuori "
              "anche la scritta \"Scheda n. 1\" (oltre il bordo sinistro e superiore), che non "
              "è stata stampata.\r\nCon le frecce spostare i segni verso destra e verso il "
              "basso.");
    // Unlike a slip, the test print still goes out, only without the caption that falls off the
    // page.
    EXPECT_TRUE(jobs[0].picture.scritte.empty());
    EXPECT_EQ(rec.records[1].message.icon, plat::Icon::Warning);

    // Each case is judged by the end of its message, where the arrows are told which way to move
    // the marks; 0 printed means the count is not checked.
    struct Caso {
        const char* nome;
        CalibrazionePannello cal;
        std::size_t stampati;
        std::string fine;  // how the message ends
    } casi[] = {
        {"marks past both sides",
         {4000, 600, 400, 103, 800, 1700, 1900},
         0,
         "Con le frecce avvicinare i segni tra loro o ridurne la larghezza."},
        {"every mark off the page",
         {-100000, 600, 300, 103, 60, 1700, 1900},
         0,
         "Stampa di prova: 318 segni su 318 cadono fuori dall'area stampabile della stampante "
         "(318 oltre il bordo sinistro) e non sono stati stampati; cade fuori anche la scritta "
         "\"Scheda n. 1\" (oltre il bordo sinistro), che non è stata stampata.\r\nCon le "
         "frecce spostare i segni verso destra."},
        {"only the caption above the page",
         {3900, 300, 300, 103, 60, 1700, 1900},
         318,
         "Stampa di prova: la scritta \"Scheda n. 1\" cade fuori dall'area stampabile della "
         "stampante (oltre il bordo superiore) e non è stata stampata.\r\nCon le frecce "
         "spostare i segni verso il basso."},
        {"below the page",
         {3900, 600, 300, 103, 60, 1700, 6776 - 60 - 17 * 103 + 1},
         318 - 11,
         "Stampa di prova: 11 segni su 318 cadono fuori dall'area stampabile della stampante "
         "(11 oltre il bordo inferiore) e non sono stati stampati.\r\nCon le frecce spostare i "
         "segni verso l'alto."},
    };
    // In "below the page", ImpG1 is set so that amount row 17, with width 60, ends one pixel past
    // the bottom edge; 11 marks fall off.
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        apri(k.cal);
        rec.clear();
        jobs.clear();
        m.btnStampaTarClick();
        const std::string msg = rec.lastMessage();
        ASSERT_GE(msg.size(), k.fine.size());
        EXPECT_EQ(msg.substr(msg.size() - k.fine.size()), k.fine);
        // The user is already in the calibration panel, so the message points to the arrows, not
        // to "Taratura".
        EXPECT_EQ(msg.find("Taratura"), std::string::npos) << "the user is in it already";
        if (k.stampati > 0) {
            ASSERT_EQ(jobs.size(), 1u);
            EXPECT_EQ(jobs[0].picture.dischi.size(), k.stampati);
        }
    }
    // Every mark off the page: nothing to print, no sheet wasted.
    apri({-100000, 600, 300, 103, 60, 1700, 1900});
    jobs.clear();
    m.btnStampaTarClick();
    EXPECT_TRUE(jobs.empty());
    // Both sides: the marks between them still print.
    apri({4000, 600, 400, 103, 800, 1700, 1900});
    jobs.clear();
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_FALSE(jobs[0].picture.dischi.empty());
    // All on the page: no message.
    apri(calibrata());
    rec.clear();
    m.btnStampaTarClick();
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Pannello, CancellingThePrintDialogPrintsNothing) {
    apri(calibrata());
    scegli(1);
    m.CheckListRuote[0] = true;
    m.importi[0] = euro(1);
    // Both print dialogs are cancelled: a valid slip and the test print each stop after their
    // dialog.
    rec.printAnswers = {false, false};
    m.btnStampaEsegueClick();
    m.btnStampaTarClick();
    // The two records are the two dialogs; nothing is printed and no message is shown.
    EXPECT_EQ(rec.records.size(), 2u);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_TRUE(jobs.empty());
}

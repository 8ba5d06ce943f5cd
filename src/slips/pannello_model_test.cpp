// The main window's slip panel without widgets: numbers, checks in order, amount boxes, the
// print of a slip and the test print through a recording printer, the calibration arrows and
// markers, and the registry values.
#include "pannello_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "dialogs.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::Registro;
using schedetest::StampanteFinta;

namespace {

constexpr const char* kChiave = "SOFTWARE\\Calvento\\Bramisto\\Stampa";

// A registry of the current user held in memory; a value stored as text is unreadable.
struct RegistroFinto : RegistroUtente {
    std::map<std::string, std::map<std::string, std::string>> chiavi;
    std::vector<std::string> scritti;
    bool esiste(const std::string& key) const override { return chiavi.count(key) > 0; }
    std::optional<int> leggi(const std::string& key, const std::string& name) const override {
        auto k = chiavi.find(key);
        if (k == chiavi.end()) return std::nullopt;
        auto v = k->second.find(name);
        if (v == k->second.end()) return std::nullopt;
        auto n = plat::tryStrToInt(v->second);
        return n ? std::optional<int>(*n) : std::nullopt;
    }
    void scrivi(const std::string& key, const std::string& name, int value) override {
        chiavi[key][name] = std::to_string(value);
        scritti.push_back(name);
    }
};

// A calibration under which every mark of the slip and of the test print lies on an A4 page
// at 600 dpi, without two marks touching.
CalibrazionePannello calibrata() {
    return {3900, 600, 300, 103, 60, 1700, 1900};
}

Importo euro(double v) {
    return static_cast<Importo>(std::llround(v * kEuro));
}

std::vector<int> caselle(Importo a, int n) {
    bool out[kCaselleGiocata];
    scomponiImporto(a, n, out);
    std::vector<int> cents;
    for (int k = 0; k < n; ++k)
        if (out[k]) cents.push_back(kValoreCasella[k]);
    return cents;
}

class Pannello : public ::testing::Test {
  protected:
    Pannello() {
        m.RegProgKey = kChiave;
        m.stampante = [this]() -> std::unique_ptr<Stampante> {
            auto p = std::make_unique<StampanteFinta>();
            p->registro = &jobs;
            return p;
        };
    }
    // Fields, globals and arrows as the panel opens on `c`.
    void apri(const CalibrazionePannello& c) {
        m.cal = c;
        m.mostraCalibrazione();
        m.StampaProcedi();
    }
    void scegli(int n) { m.StaNumGriSelectCell((n - 1) % 10, (n - 1) / 10); }

    plat::DialogsRecorder rec;
    RegistroFinto reg;
    PannelloModel m{reg};
    std::vector<StampanteFinta::Lavoro> jobs;
};

// The centre of the disc whose bounding box starts at p.
Registro::Disco disco(PuntoPixel p, int d) {
    return {static_cast<int>(p.x + d / 2), static_cast<int>(p.y + d / 2), d / 2};
}

}  // namespace

TEST(PannelloRegistro, MissingKeyGetsTheDefaultsAndMissingValuesTakeTheirs) {
    struct Caso {
        const char* nome;
        std::map<std::string, std::string> stored;  // nothing: no key at all
        bool chiave;
        CalibrazionePannello atteso;
        size_t scritti;
    } casi[] = {
        {"no key: defaults written, then read", {}, false, CalibrazionePannello{}, 7},
        {"all seven",
         {{"OrigOrizNumeri", "1"},
          {"OrigVertNumeri", "2"},
          {"DiffOrizNumeri", "3"},
          {"DiffVertNumeri", "4"},
          {"DimeGlobNumeri", "5"},
          {"OrigVertRuote", "6"},
          {"OrigGruppo1", "7"}},
         true,
         {1, 2, 3, 4, 5, 6, 7},
         0},
        {"one missing, one unreadable",
         {{"OrigOrizNumeri", "1"},
          {"OrigVertNumeri", "2"},
          {"DiffOrizNumeri", "tre"},
          {"DiffVertNumeri", "4"},
          {"OrigVertRuote", "6"},
          {"OrigGruppo1", "7"}},
         true,
         {1, 2, 320, 4, 1609, 6, 7},
         0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        RegistroFinto reg;
        if (c.chiave) reg.chiavi[kChiave] = c.stored;
        PannelloModel m(reg);
        m.RegProgKey = kChiave;
        m.cal = {9, 9, 9, 9, 9, 9, 9};
        m.GetRegVal();
        EXPECT_EQ(m.cal, c.atteso);
        EXPECT_EQ(reg.scritti.size(), c.scritti);
    }
    RegistroFinto reg;
    PannelloModel m(reg);
    m.GetRegVal();
    m.PutRegDef();
    m.PutRegVal();
    EXPECT_TRUE(reg.chiavi.empty()) << "no key, nothing read or written";
    EXPECT_EQ(m.cal, CalibrazionePannello{});
}

TEST(PannelloRegistro, ValuesAreWrittenInTheirOrder) {
    RegistroFinto reg;
    PannelloModel m(reg);
    m.RegProgKey = kChiave;
    m.PutRegDef();
    EXPECT_EQ(reg.scritti,
              (std::vector<std::string>{"OrigOrizNumeri", "OrigVertNumeri", "DiffOrizNumeri",
                                        "DiffVertNumeri", "DimeGlobNumeri", "OrigVertRuote",
                                        "OrigGruppo1"}));
    EXPECT_EQ(reg.chiavi[kChiave]["DimeGlobNumeri"], "1609");
    EXPECT_EQ(reg.chiavi[kChiave]["OrigVertRuote"], "2305");
}

TEST_F(Pannello, NumbersToggleAndATwelfthIsRefused) {
    apri(calibrata());
    for (int n = 1; n <= 11; ++n) scegli(n * 7);
    EXPECT_EQ(m.nStaNum, 11);
    EXPECT_TRUE(rec.records.empty());
    scegli(90);
    ASSERT_EQ(rec.messages(), std::vector<std::string>{"troppi numeri!"});
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    EXPECT_EQ(rec.records[0].message.buttons, std::vector<plat::Button>{plat::Button::Yes});
    EXPECT_FALSE(m.aStaNum[90]);
    EXPECT_EQ(m.nStaNum, 11);
    // A chosen number is freed by selecting it again, and then another fits.
    scegli(14);
    EXPECT_FALSE(m.aStaNum[14]);
    scegli(90);
    EXPECT_TRUE(m.aStaNum[90]);
    EXPECT_EQ(m.nStaNum, 11);
    EXPECT_EQ(rec.messages().size(), 1u);
    // Number n sits in column (n - 1) mod 10 and row (n - 1) div 10.
    m.AzzeraNumeri();
    m.StaNumGriSelectCell(9, 8);
    m.StaNumGriSelectCell(0, 0);
    m.StaNumGriSelectCell(3, 2);
    EXPECT_TRUE(m.aStaNum[90] && m.aStaNum[1] && m.aStaNum[24]);
    EXPECT_EQ(m.nStaNum, 3);
}

TEST_F(Pannello, ChecksBeforePrintingInOrder) {
    const std::string att = "Attenzione.\r\n", attE = "Attenzione!\r\n";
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
        for (auto [f, v] : c.importi) m.importi[f] = euro(v);
        for (int r : c.ruote) m.CheckListRuote[r] = true;
        m.Tutte = c.tutte;
        m.Nazionale = c.nazionale;
        for (int n = 1; n <= c.numeri; ++n) scegli(n);
        rec.clear();
        jobs.clear();
        m.btnStampaEsegueClick();
        if (c.messaggio.empty()) {
            EXPECT_TRUE(rec.messages().empty());
            EXPECT_EQ(jobs.size(), 1u);
        } else {
            ASSERT_EQ(rec.messages(), std::vector<std::string>{c.messaggio});
            EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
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
    m.CurrencyEditClick();
    EXPECT_EQ(m.CurrTotale, euro(1));
    // Typed afterwards, without a click or Enter.
    m.importi[1] = euro(0.25);
    m.btnStampaEsegueClick();
    EXPECT_EQ(rec.lastMessage(),
              "Attenzione.\r\nLa giocata totale deve essere un multiplo di 50 "
              "centesimi.");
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
        EXPECT_EQ(caselle(euro(c.euro), c.n), c.cents);
    }
}

TEST(PannelloCaselle, LayoutInPrinterPixels) {
    CalibrazionePannello c{2570, 104, 320, 103, 1609, 2305, 30};
    EXPECT_EQ(posizioneNumero(c, 1), (PuntoPixel{2570, 104}));
    EXPECT_EQ(posizioneNumero(c, 90), (PuntoPixel{2570 - 8 * 320, 104 + 9 * 103}));
    EXPECT_EQ(posizioneNumero(c, 24), (PuntoPixel{2570 - 2 * 320, 104 + 3 * 103}));
    EXPECT_EQ(posizioneRuota(c, 9), (PuntoPixel{2570 - 9 * 320, 2305}));
    EXPECT_EQ(posizioneTutte(c), (PuntoPixel{2570 - 10 * 320, 2305}));
    EXPECT_EQ(posizioneNazionale(c), (PuntoPixel{2570 - 12 * 320, 2305}));
    EXPECT_EQ(posizioneTotale(c, 12), (PuntoPixel{2570, 30 + 12 * 103}));
    EXPECT_EQ(posizioneGiocata(c, 11, 17), (PuntoPixel{2570 - 12 * 320, 30 + 17 * 103}));
    EXPECT_EQ(posizioneDidascalia(c), (PuntoPixel{2570 - 12 * 320, 104 - 4 * 103}));
    // Stored values far out of range do not overflow.
    CalibrazionePannello big{2147483647, 0, -2147483647, 0, 10, 0, 0};
    EXPECT_EQ(posizioneNazionale(big).x, 2147483647LL + 12LL * 2147483647LL);
    SegniPannello s = segniProva(big);
    EXPECT_FALSE(dentroArea(s, big, 4760, 6776));
}

TEST_F(Pannello, PrintsOneSlipWithItsMarksAndCaption) {
    const CalibrazionePannello c = calibrata();
    apri(c);
    for (int n : {1, 24, 90}) scegli(n);
    m.CheckListRuote[0] = m.CheckListRuote[9] = true;
    m.Nazionale = true;
    m.importi[1] = euro(0.95);  // Ambo
    m.importi[7] = euro(1.05);  // 3° estratto, column 9
    m.btnStampaEsegueClick();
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
    EXPECT_EQ(job.picture.scritte[0].x, 300);
    EXPECT_EQ(job.picture.scritte[0].y, 600 - 4 * 103);
    EXPECT_TRUE(job.picture.scritte[0].bold);

    const int d = c.NumGDim;
    std::multiset<Registro::Disco> atteso,
        trovato(job.picture.dischi.begin(), job.picture.dischi.end());
    auto at = [&](int64_t x, int64_t y) { atteso.insert(disco({x, y}, d)); };
    EXPECT_EQ(m.CurrTotale, euro(2));
    at(3900, 600);
    at(3900 - 2 * 300, 600 + 3 * 103);
    at(3900 - 8 * 300, 600 + 9 * 103);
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
        // The stored defaults put the caption left of and above the page.
        {"defaults", CalibrazionePannello{}, false,
         "Attenzione.\r\nLa scheda non viene stampata: la scritta \"Scheda n. 1\" cade fuori "
         "dall'area stampabile della stampante (oltre il bordo sinistro e superiore).\r\nCon il "
         "pulsante \"Taratura\" spostare i segni verso destra e verso il basso."},
        // And Venezia and "Nazionale" left of it.
        {"defaults, Venezia and Nazionale", CalibrazionePannello{}, true,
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
        ASSERT_EQ(rec.records.size(), 2u);
        EXPECT_EQ(rec.records[0].kind, plat::DialogsRecorder::Record::Print);
        EXPECT_EQ(rec.lastMessage(), k.messaggio);
        EXPECT_EQ(rec.records[1].message.icon, plat::Icon::Warning);
        EXPECT_TRUE(jobs.empty());
    }
    // One step back onto the page and the slip prints.
    apri(destra);
    scegli(1);
    m.CheckListRuote[0] = true;
    m.importi[0] = euro(1);
    m.EditS[1] -= 1;
    m.btnStampaRegClick();
    rec.clear();
    m.btnStampaEsegueClick();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(Pannello, TestPrintPrintsTheMarksOnThePageAndCountsTheOthers) {
    // The stored defaults: the columns of the positions, the far number columns, Venezia and
    // "Nazionale" are left of the page: 9 + 10 + 1 + 1 + 4 × 18 of the 318 marks.
    apri(CalibrazionePannello{});
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Stampa di prova");
    const CalibrazionePannello def;
    EXPECT_EQ(jobs[0].picture.dischi.size(), 318u - 93u);
    for (const auto& d : jobs[0].picture.dischi) {
        EXPECT_GE(d.cx - d.r, 0);
        EXPECT_LE(d.cx + d.r, 4760);
    }
    // Number 81 still prints, where its box is.
    EXPECT_EQ(jobs[0].picture.dischi[80], disco(posizioneNumero(def, 81), def.NumGDim));
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.lastMessage(),
              "Stampa di prova: 93 segni su 318 cadono fuori dall'area stampabile della "
              "stampante (93 oltre il bordo sinistro) e non sono stati stampati.\r\nCon le "
              "frecce spostare i segni verso destra.");
    EXPECT_EQ(rec.records[1].message.icon, plat::Icon::Warning);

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
         "(318 oltre il bordo sinistro) e non sono stati stampati.\r\nCon le frecce spostare i "
         "segni verso destra."},
        {"below the page",
         {3900, 600, 300, 103, 60, 1700, 6776 - 60 - 17 * 103 + 1},
         318 - 11,
         "Stampa di prova: 11 segni su 318 cadono fuori dall'area stampabile della stampante "
         "(11 oltre il bordo inferiore) e non sono stati stampati.\r\nCon le frecce spostare i "
         "segni verso l'alto."},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        apri(k.cal);
        rec.clear();
        jobs.clear();
        m.btnStampaTarClick();
        const std::string msg = rec.lastMessage();
        ASSERT_GE(msg.size(), k.fine.size());
        EXPECT_EQ(msg.substr(msg.size() - k.fine.size()), k.fine);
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
    rec.printAnswers = {false, false};
    m.btnStampaEsegueClick();
    m.btnStampaTarClick();
    EXPECT_EQ(rec.records.size(), 2u);
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_TRUE(jobs.empty());
}

TEST_F(Pannello, ArrowsStepTheFieldsAndMoveTheMarkers) {
    apri(CalibrazionePannello{});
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
        apri(CalibrazionePannello{});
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
        EXPECT_EQ(m.cal, CalibrazionePannello{});
    }
    // Wheels and amounts follow the first row.
    apri(CalibrazionePannello{});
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
    EXPECT_EQ(reg.scritti.size(), 7u);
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
    EXPECT_TRUE(base.scritte.empty());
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

TEST_F(Pannello, TheArrowsReachALayoutThatFitsFromTheDefaults) {
    m.RegProgKey.clear();
    apri(CalibrazionePannello{});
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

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
            if (caps) p->caps = *caps;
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
    // The printer the print dialog chooses; the recording printer's own when not set.
    std::optional<CapacitaStampante> caps;
};

// The printable area of an A4 sheet at `dpi`, as the recording printer has it at 600.
CapacitaStampante a4(int dpi) {
    CapacitaStampante c = StampanteFinta().caps;
    c.resX = c.resY = dpi;
    c.horzRes = 4760 * dpi / 600;
    c.vertRes = 6776 * dpi / 600;
    return c;
}

// The centre of the disc whose bounding box starts at p.
Registro::Disco disco(PuntoPixel p, int d) {
    return {static_cast<int>(p.x + d / 2), static_cast<int>(p.y + d / 2), d / 2};
}

}  // namespace

namespace {

// The seven values as the registry holds them, in their order.
std::map<std::string, std::string> valori(const CalibrazionePannello& c) {
    std::map<std::string, std::string> out;
    for (const ValoreTaratura& v : kValoriTaratura) out[v.nome] = std::to_string(c.*v.globale);
    return out;
}

// The defaults of the recording printer (A4 at 600 dpi).
CalibrazionePannello predefinitaFinta() {
    return taraturaPredefinita(StampanteFinta().caps);
}

}  // namespace

// Whose values a key holds: the mark says it; without one, as an earlier version left the key,
// the values it wrote at start-up are no calibration and any others are the user's.
TEST(PannelloRegistro, TheKeyHoldsTheUsersCalibrationOrNone) {
    const CalibrazionePannello def = predefinitaFinta();
    const CalibrazionePannello mia{1, 2, 3, 4, 5, 6, 7};
    auto con = [](std::map<std::string, std::string> v, const char* marca) {
        if (marca) v[PannelloModel::kMarcaTaratura] = marca;
        return v;
    };
    auto senza = [](std::map<std::string, std::string> v, const char* nome, const char* testo) {
        if (testo)
            v[nome] = testo;
        else
            v.erase(nome);
        return v;
    };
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
        if (c.stored) reg.chiavi[kChiave] = *c.stored;
        const auto prima = reg.chiavi;
        PannelloModel m(reg);
        m.stampante = [] { return std::make_unique<StampanteFinta>(); };
        m.RegProgKey = kChiave;
        m.cal = {9, 9, 9, 9, 9, 9, 9};
        m.GetRegVal();
        EXPECT_EQ(m.cal, c.atteso);
        EXPECT_EQ(m.registrata, c.registrata);
        EXPECT_EQ(reg.scritti.size(), c.scritti);
        if (c.stored) {
            EXPECT_EQ(reg.chiavi, prima) << "a key that exists is not rewritten";
        }
        m.mostraCalibrazione();
        EXPECT_FALSE(m.modificheInSospeso());
    }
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
    m.stampante = [] { return std::make_unique<StampanteFinta>(); };
    m.RegProgKey = kChiave;
    m.PutRegDef();
    const std::vector<std::string> ordine = {
        "OrigOrizNumeri", "OrigVertNumeri", "DiffOrizNumeri", "DiffVertNumeri",
        "DimeGlobNumeri", "OrigVertRuote",  "OrigGruppo1",    "TaraturaRegistrata"};
    EXPECT_EQ(reg.scritti, ordine);
    const CalibrazionePannello def = predefinitaFinta();
    EXPECT_EQ(reg.chiavi[kChiave]["DimeGlobNumeri"], std::to_string(def.NumGDim));
    EXPECT_EQ(reg.chiavi[kChiave]["OrigVertRuote"], std::to_string(def.RuoVOrg));
    EXPECT_EQ(reg.chiavi[kChiave]["TaraturaRegistrata"], "0");
    reg.scritti.clear();
    m.cal = {1, 2, 3, 4, 5, 6, 7};
    m.PutRegVal();
    EXPECT_EQ(reg.scritti, ordine);
    EXPECT_EQ(reg.chiavi[kChiave]["OrigGruppo1"], "7");
    EXPECT_EQ(reg.chiavi[kChiave]["TaraturaRegistrata"], "1");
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
    // The values earlier versions stored: the columns of the positions, the far number
    // columns, Venezia and "Nazionale" are left of the page: 9 + 10 + 1 + 1 + 4 × 18 of the 318
    // marks; the caption is left of and above it.
    apri(kTaraturaPrecedente);
    m.btnStampaTarClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Stampa di prova");
    const CalibrazionePannello def = kTaraturaPrecedente;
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
              "stampante (93 oltre il bordo sinistro) e non sono stati stampati; cade fuori "
              "anche la scritta \"Scheda n. 1\" (oltre il bordo sinistro e superiore), che non "
              "è stata stampata.\r\nCon le frecce spostare i segni verso destra e verso il "
              "basso.");
    EXPECT_TRUE(jobs[0].picture.scritte.empty());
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

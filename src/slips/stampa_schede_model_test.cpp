#include "stampa_schede_model.h"

#include <gtest/gtest.h>

#include "dialogs.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::Registro;
using schedetest::scrivi;
using schedetest::StampanteFinta;

namespace {

class Gestore : public ::testing::Test {
  protected:
    CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    Registro overlay{300, 612};
    int resets = 0, shown = 0;
    bool printed = false;
    std::vector<StampanteFinta::Lavoro> jobs;
    std::vector<std::string> progress;
    std::optional<SceltaStampa> scelta;
    int righeChieste = 0;

    std::unique_ptr<StampaSchedeModel> crea() {
        auto m = std::make_unique<StampaSchedeModel>(dir.str());
        m->anteprima = &overlay;
        m->azzeraAnteprima = [this] {
            overlay.dischi.clear();
            overlay.linee.clear();
            ++resets;
        };
        m->aggiornaAnteprima = [this] { ++shown; };
        m->stampante = [this]() -> std::unique_ptr<Stampante> {
            auto p = std::make_unique<StampanteFinta>();
            p->registro = &jobs;
            printed = true;
            return p;
        };
        m->tipoStampa = [this](int righe) {
            righeChieste = righe;
            return scelta;
        };
        m->Ridisegna();  // the window shows the preview once it is bound
        m->progresso = {[this](int max) { progress.push_back("mostra " + std::to_string(max)); },
                        [this](const std::string& c) { progress.push_back(c); },
                        [this] { progress.push_back("step"); },
                        [this] { progress.push_back("nascondi"); }};
        return m;
    }
};

}  // namespace

TEST_F(Gestore, SettingsReadAtCreationAndWrittenAtDestruction) {
    scrivi(dir, "Lotto.ini",
           "[Stampa]\r\nMargineSx=8,00\r\n[Config]\r\nMaxRecPagina=2\r\n[Altro]\r\nk=v\r\n");
    scrivi(dir, "s.csv", "1;2\r\n3;4\r\n5;6\r\n");
    {
        auto m = crea();
        EXPECT_EQ(m->stato.calibrazione.edt_MargineSx, "8,00");
        EXPECT_EQ(m->stato.calibrazione.edt_DiamSegni, "1,90");
        EXPECT_EQ(m->libreria.GetMaxPages(), 2);
        m->calibraClick(CampoCalibrazione::MargineSx, true);
        EXPECT_EQ(m->stato.calibrazione.edt_MargineSx, "8,05");
    }
    // A manager made later shows the values last set; other keys stay in the file.
    auto again = crea();
    EXPECT_EQ(again->stato.calibrazione.edt_MargineSx, "8,05");
    std::string ini = plat::readFileBytes(dir.file("Lotto.ini"));
    EXPECT_NE(ini.find("[Altro]\r\nk=v\r\n"), std::string::npos);
    EXPECT_NE(ini.find("MaxRecPagina=2\r\n"), std::string::npos);
}

TEST_F(Gestore, PreviewRedrawnAtOnceOrAfterTheLastSelection) {
    scrivi(dir, "s.csv", "1;2\r\n3;4;5\r\n");
    auto m = crea();
    // Loading the first page drew its row 1: two numbers and "Tutte".
    EXPECT_EQ(overlay.dischi.size(), 3u);
    int before = shown;

    m->sgr_SistemaSelectCell(2, 1000);
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(m->timerAttivo);
    m->sgr_SistemaSelectCell(2, 1300);
    m->TimerTick(1500);
    EXPECT_EQ(shown, before + 1);
    EXPECT_TRUE(m->timerAttivo);
    m->TimerTick(1801);
    EXPECT_FALSE(m->timerAttivo);
    EXPECT_EQ(overlay.dischi.size(), 4u);

    // A check box or a field redraws at once, and corrects the amounts.
    m->stato.importi.edt_Estratto = "0,4";
    m->opzioneCambiata();
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,35");
    EXPECT_EQ(m->stato.importi.edt_Importo, "0,35");
    EXPECT_EQ(overlay.dischi.size(), 7u);
}

TEST_F(Gestore, AmountAndStakeArrows) {
    auto m = crea();
    m->stato.importi.edt_Estratto = "0,35";
    int before = shown;
    m->UpD_EstrattoClick(m->stato.importi.edt_Estratto, true);
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,50");
    EXPECT_EQ(shown, before + 2);  // the edit, then the arrow
    m->UpD_EstrattoClick(m->stato.importi.edt_Estratto, false);
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,35");
    m->stato.importi.edt_Ambo = "200";
    before = shown;
    m->UpD_EstrattoClick(m->stato.importi.edt_Ambo, true);
    EXPECT_EQ(m->stato.importi.edt_Ambo, "200");
    EXPECT_EQ(shown, before + 1);

    m->UpD_Importo10Click(true);
    EXPECT_EQ(m->stato.lotto10.Edt_Importo10, "1,00");
    m->UpD_Importo10Click(true);
    m->UpD_Importo10Click(false);
    EXPECT_EQ(m->stato.lotto10.Edt_Importo10, "1,00");

    for (char k : {'0', '9', ',', ' ', '\b', '\x10', '\x16'}) EXPECT_TRUE(edt_ImportoKeyPress(k));
    for (char k : {'a', '.', '-', '\r'}) EXPECT_FALSE(edt_ImportoKeyPress(k));
}

TEST_F(Gestore, CalibrationArrowShowsTheSheetAndKeepsTheChoices) {
    auto m = crea();
    m->stato.ruote[kTutte] = false;
    m->stato.ruote[4] = true;
    StatoScheda before = m->stato;
    int r = resets;
    m->calibraClick(CampoCalibrazione::MargineSup, false);
    EXPECT_EQ(m->stato.calibrazione.edt_MargineSup, "23,35");
    EXPECT_EQ(resets, r + 1);
    ASSERT_EQ(overlay.linee.size(), 1u);
    EXPECT_EQ(overlay.linee[0].y2, 40 - 0);  // k = 2340 mod 20 = 0
    EXPECT_EQ(overlay.linee[0].colour, clGreen);
    EXPECT_EQ(overlay.dischi.size(), 90u + 12 + 6 * 4);
    EXPECT_TRUE(
        std::equal(std::begin(m->stato.ruote), std::end(m->stato.ruote), std::begin(before.ruote)));
    EXPECT_EQ(m->stato.lotto10, before.lotto10);

    m->calibraClick(CampoCalibrazione::DiamSegni, true);
    EXPECT_EQ(m->stato.calibrazione.edt_DiamSegni, "1,95");
    EXPECT_TRUE(overlay.linee.empty());
}

TEST_F(Gestore, PrintingASystem) {
    scrivi(dir, "s.csv", "1;2\r\n3;4\r\n5;6\r\n");
    auto m = crea();

    // The checks come first.
    rec.clear();
    EXPECT_EQ(m->btnStampaSistemaClick(), CampoImporto::Nessuno);
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    m->stato.importi.edt_Ambo = "0,07";
    EXPECT_EQ(m->btnStampaSistemaClick(), CampoImporto::edt_Ambo);
    EXPECT_EQ(righeChieste, 0);
    m->stato.importi.edt_Ambo = "1";

    struct {
        std::optional<SceltaStampa> scelta;
        bool printDialog;
        std::vector<std::string> titles;
        std::string message;
    } cases[] = {
        {std::nullopt, true, {}, ""},
        {SceltaStampa{1, 1, 3, true}, true, {}, "Stampa Tabulato non ancora disponibile"},
        {SceltaStampa{0, 1, 3, true}, false, {}, ""},
        {SceltaStampa{0, 2, 2, true}, true, {"Scheda 2"}, "Schede inviate alla stampante : 1"},
        {SceltaStampa{0, 3, 2, true}, true, {}, "Schede inviate alla stampante : 0"},
        {SceltaStampa{0, 1, 3, false},
         true,
         {"Scheda 1", "Scheda 2", "Scheda 3"},
         "Schede inviate alla stampante : 3"},
    };
    for (const auto& c : cases) {
        rec.clear();
        rec.printAnswers = {c.printDialog};
        scelta = c.scelta;
        jobs.clear();
        EXPECT_EQ(m->btnStampaSistemaClick(), std::nullopt);
        EXPECT_EQ(righeChieste, 3);
        std::vector<std::string> titles;
        for (const auto& j : jobs) titles.push_back(j.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(rec.messages().empty() ? "" : rec.lastMessage(), c.message);
    }
    EXPECT_EQ(progress.back(), "nascondi");
    EXPECT_EQ(std::vector<std::string>(progress.end() - 8, progress.end()),
              (std::vector<std::string>{"mostra 3", "Scheda 1", "step", "Scheda 2", "step",
                                        "Scheda 3", "step", "nascondi"}));
}

TEST_F(Gestore, TestSlip) {
    auto m = crea();
    rec.printAnswers = {false};
    m->btnStampaProvaClick();
    EXPECT_TRUE(jobs.empty());  // the printer is made for its dialog, and prints nothing
    rec.printAnswers = {true};
    m->btnStampaProvaClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Scheda di prova calibrazione");
}

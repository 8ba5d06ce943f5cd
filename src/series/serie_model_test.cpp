// The rotating-series window without widgets: showing, the toggles and the month boxes, the
// dispatch of a computation and its failures, the timing, the detail page and the report values.
#include "serie_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "dialogs.h"
#include "serie_test_util.h"
#include "text.h"

namespace {

namespace fs = std::filesystem;
using serie::SerieModel;

// The forty-draw archive shared by the tests of this file.
const serietest::Piccolo& archivio() {
    return serietest::quarantaEstrazioni();
}

// The draw days the model uses to project forecast dates.
const arch::GiorniEstrazione kGiorni = serietest::martediGiovediSabato();

// One folder per process, named with the process id and created on the first call only.
std::string cartellaProva() {
    static const std::string d = [] {
        fs::path p = fs::temp_directory_path() / ("merolan_serie_" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p.string();
    }();
    return d;
}

// The folder of the tests goes at the end of the run.
class Pulizia : public ::testing::Environment {
  public:
    // The whole folder goes once, after every test has run.
    void TearDown() override { fs::remove_all(cartellaProva()); }
};
// Registered during static initialisation, before any test runs; gtest takes ownership of the
// environment.
const auto* const kPulizia = ::testing::AddGlobalTestEnvironment(new Pulizia);

class Modello : public ::testing::Test {
  protected:
    // The folder gets the trailing "/" that the constructor expects.
    Modello() : m(archivio().archivio(), kGiorni, cartella() + "/") {}
    static std::string cartella() { return cartellaProva(); }
    // The marker is removed after each test, so that a test creating it does not show "modi rep"
    // in the next.
    ~Modello() override { fs::remove(fs::path(cartella()) / SerieModel::kMarcatore); }
    // Collects the message boxes shown, so that tests read their text and icon instead of waiting
    // on a dialog.
    plat::DialogsRecorder dialoghi;
    SerieModel m;
};

TEST_F(Modello, ValoriAllaComparsa) {
    m.FormShow();
    EXPECT_EQ(m.GroupAnalisi, serie::Analisi::ritardo);
    EXPECT_EQ(m.GroupDispo, serie::Disposizione::unNumero);
    EXPECT_EQ(m.GroupCombi, serie::Combinazioni::Ambate);
    EXPECT_EQ(m.ruotaScelta(), 1);
    // The last of the forty draws (index TotEst - 1).
    EXPECT_EQ(m.ComboBox1, 39);
    ASSERT_EQ(m.vociEstrazioni().size(), 40u);
    EXPECT_EQ(m.vociEstrazioni()[0], "  1 -  1/ 1/2009");
    int ridisegni = 0;
    m.ridisegna = [&] {
        // The busy panel is up whenever the window repaints during the work.
        EXPECT_TRUE(m.PanelEla);
        ++ridisegni;
    };
    m.btnCalcolClick();
    EXPECT_TRUE(dialoghi.records.empty()) << dialoghi.lastMessage();
    EXPECT_FALSE(m.PanelEla);
    // The three repaints come from AzzeraTutto, the start time and the end time, all before the
    // busy panel is hidden.
    EXPECT_EQ(ridisegni, 3);
    // The heading plus five forecast rows.
    EXPECT_EQ(m.Grid1.rowCount(), 6);
    EXPECT_EQ(m.Grid1.at(0, 1).text.rfind("Bari:  ", 0), 0u);
    EXPECT_FALSE(m.Tempi[0].empty());
    // The duration is hh:mm:ss, eight characters.
    EXPECT_EQ(m.Tempi[2].size(), 8u);
    EXPECT_TRUE(m.btnDettagli);
    EXPECT_TRUE(m.btnStampaClick());
}

// The first computation fills Grid1. The rejected one has already cleared the grids and times, so
// printing is then refused.
TEST_F(Modello, CombinazioneNonPrevista) {
    m.FormShow();
    m.btnCalcolClick();
    m.RuotaButtonClick(serie::kTutte);
    m.btnCalcolClick();
    EXPECT_EQ(dialoghi.lastMessage(), "Le condizioni impostate \r\nnon sono previste.");
    EXPECT_EQ(dialoghi.records.back().message.icon, plat::Icon::Warning);
    EXPECT_FALSE(m.PanelEla);
    EXPECT_EQ(m.Grid1, serie::grid1Vuota());
    EXPECT_EQ(m.Tempi[0], "");
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_EQ(dialoghi.lastMessage(), "Per stampare occorre calcolare la previsione.");
}

// The toggles exclude one another, and showing the window again returns to wheel 1.
TEST_F(Modello, InterruttoriDelleRuote) {
    m.FormShow();
    m.RuotaButtonClick(1);
    EXPECT_EQ(m.ruotaScelta(), 1);
    m.RuotaButtonClick(7);
    for (int t = 1; t <= serie::kTutte; ++t)
        EXPECT_EQ(m.aSrRuo[static_cast<std::size_t>(t)], t == 7);
    m.RuotaButtonClick(serie::kTutte);
    EXPECT_EQ(m.ruotaPagina(), "tutte");
    m.FormShow();
    for (int t = 1; t <= serie::kTutte; ++t)
        EXPECT_EQ(m.aSrRuo[static_cast<std::size_t>(t)], t == 1);
}

// impostaTutti acts only on a change, so showing with "Tutti" already ticked leaves the months
// untouched.
TEST_F(Modello, TuttiEIMesi) {
    m.FormShow();
    EXPECT_TRUE(m.CheckBoxAll);
    for (int x = 1; x <= 12; ++x) EXPECT_TRUE(m.CheckBox[static_cast<std::size_t>(x)]);
    // With "Tutti" still ticked the months stay as the user left them.
    m.CheckBox[3] = false;
    m.FormShow();
    EXPECT_FALSE(m.CheckBox[3]);
    // Unticked, the next showing ticks every month again.
    m.impostaTutti(false);
    for (int x = 1; x <= 12; ++x) EXPECT_FALSE(m.CheckBox[static_cast<std::size_t>(x)]);
    m.CheckBox[5] = true;
    m.FormShow();
    for (int x = 1; x <= 12; ++x) EXPECT_TRUE(m.CheckBox[static_cast<std::size_t>(x)]);
}

// The marker is read only when the window is shown, and "modi rep" is never turned off again.
TEST_F(Modello, PulsanteDelDesignerSoloColFileMarcatore) {
    m.FormShow();
    EXPECT_FALSE(m.Button1);
    const std::string marcatore = cartella() + "/" + SerieModel::kMarcatore;
    plat::writeFileBytes(marcatore, "");
    EXPECT_FALSE(m.Button1);  // until the next showing
    m.FormShow();
    EXPECT_TRUE(m.Button1);
    fs::remove(marcatore);
    m.FormShow();
    EXPECT_TRUE(m.Button1);
}

// An unlisted draw text and a cycle that is not a number end in the standard error box. A cycle
// below 1 is stopped by controlla with a warning. In each case the busy panel ends hidden.
TEST_F(Modello, ErroriDiConversioneNascondonoIlPannello) {
    m.FormShow();
    const struct {
        std::string estrazione, ciclo, messaggio;
        plat::Icon icona;
    } casi[] = {
        {"non in elenco", "1", "'' is not a valid date.", plat::Icon::Error},
        {"", "tre", "'tre' is not a valid integer value.", plat::Icon::Error},
        {"", "0", "Le estrazioni da esaminare devono essere almeno 1.", plat::Icon::Warning},
    };
    for (const auto& c : casi) {
        m.FormShow();
        if (!c.estrazione.empty()) m.testoEstrazione(c.estrazione);
        m.Edit1 = c.ciclo;
        dialoghi.clear();
        m.btnCalcolClick();
        ASSERT_EQ(dialoghi.records.size(), 1u) << c.ciclo;
        EXPECT_EQ(dialoghi.lastMessage(), c.messaggio);
        EXPECT_EQ(dialoghi.records[0].message.icon, c.icona);
        EXPECT_FALSE(m.PanelEla);
    }
    // The items match only as exact text, so a differently spaced draw text is not found.
    m.testoEstrazione(" 12 - 10/ 2/2009");
    EXPECT_EQ(m.ComboBox1, -1);
    m.testoEstrazione(m.vociEstrazioni()[11]);
    EXPECT_EQ(m.ComboBox1, 11);
}

// Eleven wheels with pairs give 1 + 11*5 rows and no detail. The result must equal that of a fresh
// engine, showing that the earlier pair pass on draw 20 leaves nothing behind in the columns.
TEST_F(Modello, UndiciRuoteDueNumeriConLeStatisticheDellEstrazione) {
    m.FormShow();
    m.GroupDispo = serie::Disposizione::dueNumeri;
    // A pair pass on another draw first: the columns must not keep its values.
    m.ComboBox1 = 19;
    m.btnCalcolClick();
    m.ComboBox1 = 39;
    m.RuotaButtonClick(serie::kUndiciRuote);
    m.btnCalcolClick();
    ASSERT_EQ(m.Grid1.rowCount(), 56);
    EXPECT_FALSE(m.btnDettagli);
    serie::Serie fresca(archivio().archivio(), kGiorni);
    fresca.SelezioneEstrazioni(m.CheckBox);
    fresca.RitFreAmbi(40);
    const serie::Esito atteso =
        fresca.Calcola(serie::Ricerca::CalcolaAmbi1, 40, 1, serie::kUndiciRuote);
    EXPECT_EQ(m.Grid1, atteso.Grid1);
    // The detail report then prints the cleared grid: one row with empty values.
    EXPECT_TRUE(m.btnDetStampaClick());
    int n = -1;
    m.frReport2DataSetWork("Band2", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, 1);
    m.frReport2DataSetWork("Band2", n, plat::DataSetOperation::First);
    EXPECT_EQ(m.StaX, 1);
    std::string v = "x";
    m.frReport2GetValue("e0", v);
    EXPECT_EQ(v, "");
    m.frReport2GetValue("titolo", v);
    EXPECT_EQ(v, "Serie rotanti");
}

// The result report offers one record per grid row under the heading (5 here). Names outside its
// columns, such as e9 or an undeclared memo, read empty.
TEST_F(Modello, ValoriDeiReport) {
    m.FormShow();
    m.GroupAnalisi = serie::Analisi::frequenza;
    m.btnCalcolClick();
    ASSERT_TRUE(m.btnStampaClick());
    auto valore1 = [&](const std::string& nome) {
        std::string v = "x";  // the handler starts every value empty
        m.frReport1GetValue(nome, v);
        return v;
    };
    EXPECT_EQ(valore1("titolo"), "Serie rotanti");
    // Only "Band2" is the window's; another band keeps the template's own count.
    int n = -1;
    m.frReport1DataSetWork("Band5", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, -1);
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, 5);
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::First);
    EXPECT_EQ(m.StaX, 1);
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Next);
    EXPECT_EQ(m.StaX, 2);
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(valore1("e" + std::to_string(c)), m.Grid1.at(c, 2).text);
    EXPECT_EQ(valore1("e9"), "");
    EXPECT_EQ(valore1("Memo20"), "");
    EXPECT_EQ(m.Grid1.at(8, 0).text, "Freq.");

    ASSERT_TRUE(m.btnDetStampaClick());
    m.frReport2DataSetWork("Band2", n, plat::DataSetOperation::Init);
    // The detail report reads Grid2's rows under the heading. e8 reads empty because the detail
    // grid has eight columns.
    ASSERT_EQ(n, m.Grid2.rowCount() - 1);
    ASSERT_GE(n, 2);
    for (int r = 1; r <= n; ++r) {
        m.frReport2DataSetWork(
            "Band2", n, r == 1 ? plat::DataSetOperation::First : plat::DataSetOperation::Next);
        EXPECT_EQ(m.StaX, r);
        for (int c = 0; c <= 8; ++c) {
            std::string v;
            m.frReport2GetValue("e" + std::to_string(c), v);
            EXPECT_EQ(v, c <= 7 ? m.Grid2.at(c, r).text : "") << r << " " << c;
        }
    }
}

TEST_F(Modello, PaginaDiDettaglio) {
    // The page folder comes from LOTTOHTML. The first attempt runs before the folder exists and
    // must fail with the error box.
    const fs::path html = fs::path(cartella()) / "lottohtml";
    ::setenv("LOTTOHTML", html.c_str(), 1);
    m.FormShow();
    m.btnCalcolClick();
    m.btnDetHtmlClick();
    // No folder: the standard error box, no page.
    ASSERT_EQ(dialoghi.records.size(), 1u);
    EXPECT_EQ(dialoghi.records[0].message.icon, plat::Icon::Error);
    fs::create_directories(html);
    m.Edit1 = "1";
    m.btnDetHtmlClick();
    EXPECT_EQ(plat::readFileBytes((html / "dettaglio1.htm").string()),
              serie::paginaDettaglio("Bari", "1", m.Grid2, m.Grid1.at(6, 1).text));
    ::unsetenv("LOTTOHTML");
    fs::remove_all(html);
}

// With one draw no series can be hit in two cycles, so the frequency search finds nothing and
// names the wheel in an information box.
TEST_F(Modello, NessunaSerieUnMessaggio) {
    // One draw only: no series keeps a streak over two cycles.
    serietest::Piccolo p;
    p.aggiungi(3, 1, 2009, {{1, {1, 2, 3, 4, 5}}});
    SerieModel uno(p.archivio(), kGiorni);
    uno.FormShow();
    uno.GroupAnalisi = serie::Analisi::frequenza;
    uno.btnCalcolClick();
    EXPECT_EQ(dialoghi.lastMessage(), "Nessuna serie trovata sulla ruota Bari.");
    EXPECT_EQ(uno.Grid1, serie::grid1Vuota(true));
    EXPECT_FALSE(uno.PanelEla);
}

}  // namespace

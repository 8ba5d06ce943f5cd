// The pattern-technique windows' model, driven without widgets; boxes answered by the recorder.
#include "schemi_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archivi_di_prova.h"
#include "dialogs.h"
#include "errors.h"
#include "files.h"
#include "pagina_cinquine.h"
#include "report_format.h"
#include "report_layout.h"
#include "schemi_test_util.h"
#include "text.h"

namespace {

using schemi::Regola;
using schemi::SchemiModel;
using schemitest::PiccoloArchivio;

// 34/79 (distance 45) on Bari and Cagliari in draw 2, 20/30 (distance 10) in draw 3; quintuplet
// 2 on Bari and Cagliari in draw 4; outcomes after each.
PiccoloArchivio archivio() {
    PiccoloArchivio a(8);
    a.ruota(2, 1, {34, 1, 2, 3, 4}).ruota(2, 2, {79, 5, 6, 8, 10});
    a.ruota(3, 1, {20, 40, 50, 60, 70}).ruota(3, 2, {30, 41, 71, 61, 80});
    a.ruota(4, 4, {2, 11, 12, 13, 14}).ruota(4, 5, {20, 38, 15, 16, 17});
    a.ruota(5, 4, {56, 74, 21, 22, 23});
    a.ruota(6, 1, {41, 9, 8, 7, 6});
    return a;
}

// Every test gets a fresh archive and engine, and the recorder collects each message box the model
// shows.
class Modello : public ::testing::Test {
  protected:
    PiccoloArchivio a = archivio();
    schemi::Schemi engine{*a};
    plat::DialogsRecorder dialoghi;

    // A shown window whose range starts at the first draw.
    void prepara(SchemiModel& m) {
        m.FormShow();
        m.ComboBox1 = 0;
    }
};

TEST_F(Modello, ShowResetsRangeEditAndSelector) {
    SchemiModel m(Regola::AmbataTerno, *a, engine);
    m.FormShow();
    ASSERT_EQ(m.Items.size(), 8u);
    EXPECT_EQ(m.Items[0], "  1 -  1/ 1/2000");
    EXPECT_EQ(m.ComboBox2, 7);
    EXPECT_EQ(m.ComboBox1, -1);  // fewer draws than the default offset: no selection
    // No selection converts to draw 0.
    EXPECT_EQ(m.opzioni().prima, 0);
    m.Edit1 = "3";
    // Cell (14, 2) is parameter 15 × 2 + 14 + 1 = 45.
    m.NumGriSelectCell(14, 2);
    EXPECT_EQ(m.scelto, 45);
    m.RuoteConsecutive = true;
    m.Check[2] = false;
    // A show resets Edit1 and the choice but leaves the consecutive-wheels and position ticks as
    // they were.
    m.FormShow();
    EXPECT_EQ(m.Edit1, "7");
    EXPECT_EQ(m.scelto, 0);
    EXPECT_TRUE(m.RuoteConsecutive);
    EXPECT_FALSE(m.Check[2]);

    // With 200 draws every rule's default start fits. The selector's cells equal the candidate
    // count: 45 for three rows of 15, 18 for one row.
    schemitest::PiccoloArchivio grande(200);
    schemi::Schemi e2(*grande);
    for (Regola r : schemi::kRegole) {
        SchemiModel g(r, *grande, e2);
        g.FormShow();
        EXPECT_EQ(g.ComboBox1 + 1, 200 - schemi::distanzaPrima(r)) << schemi::nome(r);
        EXPECT_EQ(g.NumGriCols() * g.NumGriRows(), schemi::candidati(r));
    }
}

TEST_F(Modello, ShowReadsTheArchiveAgain) {
    PiccoloArchivio b(3);
    schemi::Schemi e(*b);
    SchemiModel m(Regola::Differenze, *b, e);
    // Before the numbers are added, distance 45 has no occurrence.
    m.FormShow();
    m.ComboBox1 = 0;
    m.scelto = 45;
    m.btn1Click();
    EXPECT_EQ(m.MigTo, 0);
    // The archive window adds the numbers while this window is hidden.
    b.ruota(3, 1, {34, 1, 2, 3, 4}).ruota(3, 2, {79, 5, 6, 8, 10});
    // The show reloads the engine and resets the choice, so range and parameter are set again. The
    // added pair now gives one occurrence.
    m.FormShow();
    m.ComboBox1 = 0;
    m.scelto = 45;
    m.btn1Click();
    EXPECT_EQ(m.MigTo, 1);
}

TEST_F(Modello, SelectorHoldsAtMostOneChoice) {
    SchemiModel m(Regola::Differenze, *a, engine);
    prepara(m);
    // Cell (3, 1) of the 15-column grid is 15 + 3 + 1 = 19.
    EXPECT_EQ(m.NumGriCell(3, 1), "19");
    m.NumGriSelectCell(3, 1);
    EXPECT_EQ(m.NumGriColour(3, 1), plat::clYellow);
    m.NumGriSelectCell(4, 1);
    EXPECT_EQ(m.scelto, 20);
    EXPECT_EQ(m.NumGriColour(3, 1), plat::clWhite);
    // Clicking the chosen cell again clears the choice, and the search then stops on the missing
    // difference.
    m.NumGriSelectCell(4, 1);
    EXPECT_EQ(m.scelto, 0);
    m.btn1Click();
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{schemi::msg::Differenza});

    SchemiModel c(Regola::Cinquine18, *a, engine);
    prepara(c);
    // One row of 18, so column 17 is parameter 18.
    c.NumGriSelectCell(17, 0);
    EXPECT_EQ(c.scelto, 18);
}

TEST_F(Modello, ValidationMessagesLeaveTheResultIntegers) {
    struct {
        Regola r;
        void (*guasta)(SchemiModel&);
        const char* messaggio;
    } casi[] = {
        {Regola::Differenze, [](SchemiModel& m) { m.scelto = 0; }, schemi::msg::Differenza},
        {Regola::Cinquine18, [](SchemiModel& m) { m.scelto = 0; }, schemi::msg::Cinquina},
        {Regola::AmbataTerno,
         [](SchemiModel& m) {
             // Unticking the master box and clicking it clears all five positions.
             m.CheckAll = false;
             m.CheckAllClick();
         },
         schemi::msg::Posizione},
        {Regola::Differenze,
         [](SchemiModel& m) { m.CheckAmbata = m.CheckAmbo = m.CheckTerno = false; },
         schemi::msg::Esito},
        {Regola::Cinquine18,
         [](SchemiModel& m) {
             for (int k = 3; k <= 6; ++k) m.CheckRice[k] = false;
         },
         schemi::msg::Combinazione},
    };
    for (const auto& c : casi) {
        SchemiModel m(c.r, *a, engine);
        prepara(m);
        // A valid first search: distance 45 occurs in draw 2, quintuplet 2 in draw 4.
        m.scelto = c.r == Regola::Cinquine18 ? 2 : 45;
        m.btn1Click();
        ASSERT_GT(m.MigTo, 0);
        const int to = m.MigTo, po = m.MigPo;
        // Each case then breaks one option. The message shows and the totals keep the first run's
        // values, yet this window's grid and the shared table come back empty.
        dialoghi.clear();
        c.guasta(m);
        m.btn1Click();
        EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(m.MigTo, to);
        EXPECT_EQ(m.MigPo, po);
        EXPECT_EQ(m.risultato().Cells(0, 1), "");
        EXPECT_EQ(engine.tavola().NumTecTro, 0);
    }
}

TEST_F(Modello, EditThatIsNoIntegerStopsTheVerification) {
    SchemiModel m(Regola::Differenze, *a, engine);
    prepara(m);
    m.scelto = 45;
    m.btn1Click();
    m.Edit1 = "sette";
    try {
        // The search runs, then converting Edit1 throws. This leaves the grid at its header plus
        // one empty row, and the value row empty.
        m.btn1Click();
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "'sette' is not a valid integer value");
    }
    EXPECT_EQ(m.risultato().RowCount, 2);
    EXPECT_EQ(m.risultato().Cells(0, 1), "");
    EXPECT_EQ(m.risultato().Grid0().rows[1][0].text, "");
    // The options are valid but Edit1 is no integer, so the trials run one by one and the first,
    // candidate 1, throws.
    EXPECT_THROW(m.btnMiglioreClick(), plat::RuntimeError);
    EXPECT_EQ(m.scelto, 1);
    // A value outside the up-down's range is used as it stands.
    m.Edit1 = "-2";
    m.btn1Click();
    // No occurrence counts as positive with this follow-up.
    EXPECT_EQ(m.risultato().totali.positive, 0);
}

TEST_F(Modello, MiglioreAgreesWithTheTrialsOneByOne) {
    for (Regola r : schemi::kRegole) {
        SchemiModel m(r, *a, engine);
        prepara(m);
        // Valid options and an integer Edit1 take the engine's single-pass path.
        m.Edit1 = "3";
        const int scelta = m.btnMiglioreClick();
        EXPECT_EQ(m.scelto, scelta);
        const auto griglia = m.risultato().Grid1();
        const int to = m.MigTo, po = m.MigPo;
        // The same by hand: each candidate searched, the first best kept.
        double best = 0;
        int attesa = 1;
        // Mirrors the per-candidate loop: zero totals are skipped, and a score replaces the best
        // only when strictly higher.
        for (int k = 1; k <= schemi::candidati(r); ++k) {
            m.scelto = k;
            m.btn1Click();
            if (m.MigTo <= 0 && m.MigPo <= 0) continue;
            if (m.MigPo * 100.0 / m.MigTo > best) best = m.MigPo * 100.0 / m.MigTo, attesa = k;
        }
        EXPECT_EQ(scelta, attesa) << schemi::nome(r);
        // Rerunning the chosen candidate alone must rebuild the same grid and totals.
        m.scelto = attesa;
        m.btn1Click();
        EXPECT_EQ(m.risultato().Grid1(), griglia);
        EXPECT_EQ(m.MigTo, to);
        EXPECT_EQ(m.MigPo, po);
        // No trial overflows in this small archive, so no message appears.
        EXPECT_TRUE(dialoghi.messages().empty());
    }
}

TEST_F(Modello, MiglioreWithoutScoresAndWithFailingValidation) {
    // No positive anywhere: the first candidate.
    SchemiModel m(Regola::Differenze, *a, engine);
    prepara(m);
    // A follow-up of zero draws leaves every candidate without positives. None beats the starting
    // score of 0, so candidate 1 is chosen.
    m.Edit1 = "0";
    EXPECT_EQ(m.btnMiglioreClick(), 1);
    // Cell (0, 0) is parameter 1, now highlighted.
    EXPECT_EQ(m.NumGriColour(0, 0), plat::clYellow);

    // Distances 5 and 10 both score 100 in "Ambata e Terno": the lower.
    PiccoloArchivio pari(4);
    pari.numero(1, 4, 1, 20).numero(1, 5, 1, 30);  // distance 10, ambata 5
    pari.numero(2, 1, 1, 40).numero(2, 2, 1, 45);  // distance 5, ambata 40
    pari.numero(3, 4, 1, 5).numero(3, 1, 1, 40);   // both ambate; distance 35, negative
    schemi::Schemi e2(*pari);
    SchemiModel t(Regola::AmbataTerno, *pari, e2);
    t.FormShow();
    t.ComboBox1 = 0;
    // With a follow-up of two draws, draw 1's pair reads draws 2 and 3, and draw 2's pair reads
    // draws 3 and 4. Each has one occurrence and one positive, scoring 100.
    t.Edit1 = "2";
    // Distance 10 never scores strictly more than 5, so the lower candidate holds. The final run
    // on 5 gives its one occurrence and one positive.
    EXPECT_EQ(t.btnMiglioreClick(), 5);
    EXPECT_EQ(t.MigTo, 1);
    EXPECT_EQ(t.MigPo, 1);

    // No position ticked: the message at every trial and at the final run, the first candidate.
    SchemiModel v(Regola::Differenze, *a, engine);
    prepara(v);
    // With no position ticked the checks fail, so the trials run one by one.
    v.CheckAll = false;
    v.CheckAllClick();
    EXPECT_EQ(v.btnMiglioreClick(), 1);
    // 45 trials plus the final run, one message each.
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>(46, schemi::msg::Posizione));
    dialoghi.clear();
    SchemiModel c(Regola::Cinquine18, *a, engine);
    prepara(c);
    for (int k = 3; k <= 6; ++k) c.CheckRice[k] = false;
    EXPECT_EQ(c.btnMiglioreClick(), 1);
    // 18 trials plus the final run.
    EXPECT_EQ(dialoghi.messages().size(), 19u);
}

TEST_F(Modello, PrintNeedsAResultAndReportsTheGridRows) {
    SchemiModel m(Regola::Differenze, *a, engine);
    prepara(m);
    // Before any search the first result cell is empty, so printing refuses with a warning.
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{schemi::msg::Stampa});
    EXPECT_EQ(dialoghi.records.back().message.icon, plat::Icon::Warning);
    m.scelto = 45;
    m.btn1Click();
    EXPECT_TRUE(m.btnStampaClick());
    int n = -1;
    // A band the host doesn't feed leaves the record count untouched.
    m.frReport1DataSetWork("Band1", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, -1);
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Init);
    // One record per result row, the header row excluded.
    EXPECT_EQ(n, m.risultato().RowCount - 1);
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::First);
    std::string v = "x";
    m.frReport1GetValue("titolo", v);
    EXPECT_EQ(v, "Differenze");
    m.frReport1GetValue("e1", v);
    // The first record is grid row 1, and e1 reads its column 1.
    EXPECT_EQ(v, "BA: 34 (1)");
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Next);
    m.frReport1GetValue("e4", v);
    EXPECT_EQ(v, m.risultato().Cells(4, 2));
    // A column past the grid gives an empty text.
    m.frReport1GetValue("e5", v);
    EXPECT_EQ(v, "");
}

// The shipped template laid out with the window's host: one record per result row, the values
// of each the grid's cells, a continuation row with its outcome only; the printout is the
// window's own result even after another window's search.
TEST_F(Modello, ShippedTemplatePrintsTheResultRows) {
    SchemiModel m(Regola::Differenze, *a, engine);
    prepara(m);
    m.scelto = 45;
    m.Edit1 = "4";
    m.btn1Click();
    const schemi::Risultato& r = m.risultato();
    ASSERT_TRUE(m.btnStampaClick());
    // Another window's search on the shared engine, after printing was prepared, must not change
    // this printout.
    SchemiModel d(Regola::AmbataTerno, *a, engine);
    prepara(d);
    d.scelto = 10;
    d.btn1Click();

    plat::ReportTemplate t =
        plat::readReportTemplate(std::string(INSTALL_SRC_DIR) + "/" + "StaDiffe.frf");
    const plat::PreparedReport rep = plat::prepareReport(t, &m.frReport1());
    ASSERT_EQ(rep.pages.size(), 1u);
    const plat::PreparedPage& page = rep.pages[0];
    std::vector<std::vector<std::string>> stampate;
    // For each placed Band2, the texts of the objects whose top falls inside the band's vertical
    // span are collected, with a small tolerance for rounding.
    for (const plat::PlacedBand& b : page.bands) {
        if (b.name != "Band2") continue;
        std::vector<std::string> riga;
        for (const plat::PlacedObject& o : page.objects)
            if (plat::sameReportName(o.object.band, "Band2") && o.object.top >= b.top - 1e-6 &&
                o.object.top < b.top + b.height - 1e-6)
                riga.push_back(o.object.text);
        stampate.push_back(riga);
    }
    // One printed band per result row.
    ASSERT_EQ(static_cast<int>(stampate.size()), r.RowCount - 1);
    ASSERT_GE(stampate.size(), 2u);
    for (int row = 1; row < r.RowCount; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(stampate[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)],
                      r.Cells(col, row));
    EXPECT_EQ(stampate[0][0], " 2/ 1/2000");
    EXPECT_EQ(stampate[0][1], "BA: 34 (1)");
    EXPECT_EQ(stampate[1][0], "");  // the occurrence's further outcome
    EXPECT_NE(stampate[1][4], "");
    // Laying out the report walks every record, leaving StaX on the last result row.
    EXPECT_EQ(m.StaX, r.RowCount - 1);
    // The computed title and the page footer appear among the page's texts.
    const std::vector<std::string> testi = page.texts();
    EXPECT_NE(std::find(testi.begin(), testi.end(), "Differenze"), testi.end());
    EXPECT_NE(std::find(testi.begin(), testi.end(), "Pagina 1 di 1"), testi.end());
}

TEST_F(Modello, PageOfCinquineComesFromItsOwnSearch) {
    testsupport::CartellaTemporanea dir;
    SchemiModel c(Regola::Cinquine18, *a, engine);
    prepara(c);
    c.cartellaPagina = dir.str() + "/";
    // Before this window verifies, the page is refused and no file is written.
    c.Office97Button1Click();
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{schemi::msg::Pagina});
    EXPECT_FALSE(plat::fileExists(dir.file("tecnica4.htm")));

    c.scelto = 2;
    c.btn1Click();
    // Built from this window's result before another window searches.
    const std::string atteso = plat::joinCrLf(schemi::righePaginaCinquine(c.risultato()));
    // Another window's search overwrites the shared table, not this window's page.
    SchemiModel d(Regola::Differenze, *a, engine);
    prepara(d);
    d.scelto = 45;
    d.btn1Click();
    // Confirms that the other window's search refilled the shared table before the page is
    // written.
    ASSERT_EQ(engine.tavola().TecTro[1][2], 1);
    c.Office97Button1Click();
    // The file still matches this window's own result, naming the two wheels of its occurrence.
    EXPECT_EQ(plat::readFileBytes(dir.file("tecnica4.htm")), atteso);
    EXPECT_NE(atteso.find("di: GE e MI"), std::string::npos);

    // A show empties this window's grids: a search is needed again.
    dialoghi.clear();
    // After the show the flag is clear again, so the page is refused.
    c.FormShow();
    c.Office97Button1Click();
    EXPECT_EQ(dialoghi.messages(), std::vector<std::string>{schemi::msg::Pagina});
}

}  // namespace

namespace {

// The shipped template of each window reads, and its data band shows the five grid columns.
TEST(Modelli, ShippedTemplatesRead) {
    for (schemi::Regola r : schemi::kRegole) {
        const std::string path =
            std::string(INSTALL_SRC_DIR) + "/" + std::string(schemi::modello(r));
        // Each rule's template must pass validation, and its Band2 must hold exactly the five
        // fields the host answers, in this order.
        const plat::ReportTemplate t = plat::readReportTemplate(path);
        EXPECT_NO_THROW(plat::validateReportTemplate(t)) << path;
        const plat::ReportBand* band = t.findBand("Band2");
        ASSERT_NE(band, nullptr) << path;
        std::string testi;
        for (const auto& o : t.objects)
            if (plat::sameReportName(o.band, "Band2")) testi += o.text;
        EXPECT_EQ(testi, "[e0][e1][e2][e3][e4]") << path;
    }
}

}  // namespace

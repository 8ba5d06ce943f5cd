// The spy-numbers window without its widgets: the spy grid, wheel, range and look-ahead, the
// computation with its messages, the base edited on the candidates, the developments after every
// change, the printout laid out from the shipped template and the hand-over of the columns.
#include "spia_model.h"

#include <gtest/gtest.h>

#include <map>

#include "cartella_temporanea.h"
#include "dialogs.h"
#include "errors.h"
#include "report_format.h"
#include "report_layout.h"
#include "sistemi_csv.h"
#include "spia_test_util.h"
#include "text.h"
#include "tsv_import.h"

namespace {

using spia::SpiaModel;

// Clicks the spy cell of number n.
void spia1(SpiaModel& m, int n) {
    // Spy cells run in rows of ten: 43 is column 2, row 4.
    m.SceNumSelectCell((n - 1) % 10, (n - 1) / 10);
}

// The base size as the grid shows it: filled cells coloured aqua.
int aqua(const plat::CellTable& g) {
    int n = 0;
    for (const auto& r : g.rows)
        for (const plat::Cell& c : r) n += !c.text.empty() && c.colour == plat::clAqua;
    return n;
}

// The results as CancellaGriglie leaves them; a column grid of one row holds only the hidden
// heading.
bool vuote(const SpiaModel& m) {
    return m.GridNum() == spia::GridNumVuota() && m.GridSist() == spia::GridSistVuota() &&
           m.SistGrid().rowCount() == 1 && m.nTro == 0;
}

// Each test starts from a shown window on the sample archive; dialogs collects the messages the
// model shows.
class Modello : public ::testing::Test {
  protected:
    const arch::Archivio& a = arch::archivioReale();
    plat::DialogsRecorder dialogs;
    SpiaModel m{a};

    void SetUp() override { m.FormShow(); }
    // Spies 7 and 33 on Bari over the last 1,000 draws.
    void calcola() {
        spia1(m, 7);
        spia1(m, 33);
        m.ComboBox1Change(a.TotEst - 1000);
        m.btnElaNumeriClick();
        ASSERT_TRUE(dialogs.messages().empty());
    }
};

TEST_F(Modello, ShowingStartsOnTheLastDrawsWithNoSpyAndBari) {
    const auto voci = m.ComboItems();
    ASSERT_EQ(static_cast<int>(voci.size()), a.TotEst);
    EXPECT_EQ(voci[0], a.estDati(1, 1) + " - " + a.estDati(2, 1));
    // Item TotEst - 55 plus one is draw TotEst - 54: the last 55 draws.
    EXPECT_EQ(m.ComboBox1 + 1, a.TotEst - 54);
    EXPECT_EQ(m.ComboBox2 + 1, a.TotEst);
    EXPECT_EQ(m.SpiaRuoAtt, 1);
    EXPECT_EQ(m.nSceNum, 0);
    EXPECT_EQ(m.RadioRidu2, 1);
    EXPECT_EQ(m.Edit1, "3");
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(m.SceNumColour(c, r), plat::clWhite);
    EXPECT_EQ(SpiaModel::SceNumNumero(0, 0), 1);
    EXPECT_EQ(SpiaModel::SceNumNumero(9, 8), 90);
    EXPECT_EQ(SpiaModel::SceNumNumero(2, 4), 43);

    // A new show keeps the look-ahead and sets "Riduzione" back, which develops the now
    // unmarked base into nothing.
    calcola();
    m.Edit1 = "12";
    // From item 3, FormShow must click item 1, which develops the base it has just unmarked.
    m.RadioRidu2Click(3);
    ASSERT_GT(m.nTro, 0);
    m.btnRuota1Click(5);
    m.FormShow();
    EXPECT_EQ(m.Edit1, "12");
    EXPECT_EQ(m.SpiaRuoAtt, 1);
    EXPECT_EQ(m.RadioRidu2, 1);
    EXPECT_EQ(m.nFlagSist, 0);
    EXPECT_EQ(m.nTro, 0);
    EXPECT_EQ(m.SistGrid().rowCount(), 1);
}

TEST_F(Modello, AShowWithRidottoOneKeepsTheColumnsAndUnmarksTheBase) {
    calcola();
    const int colonne = m.nTro;
    // "Riduzione" is already on item 1, so the show develops nothing and the columns stay.
    m.FormShow();
    EXPECT_EQ(m.nTro, colonne);
    EXPECT_EQ(aqua(m.GridSist()), 0);
    EXPECT_FALSE(m.GridSist().at(0, 0).text.empty());
    EXPECT_EQ(m.Label5, "0");

    // A base of fewer than five numbers has no column, and nothing to print.
    m.GridSistSelectCell(4, 1);
    // Cell (4, 1) is the 20th candidate, now the only aqua cell.
    EXPECT_EQ(m.nFlagSist, 1);
    EXPECT_EQ(m.nTro, 0);
    EXPECT_EQ(m.Label9, "0");
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
}

TEST_F(Modello, SpiesAreChosenUpToTwentyFourAndEveryChangeEmptiesTheResults) {
    calcola();
    ASSERT_FALSE(vuote(m));
    spia1(m, 90);
    EXPECT_EQ(m.SceNumColour(9, 8), plat::clAqua);
    EXPECT_TRUE(m.aScenum[90]);
    EXPECT_EQ(m.nSceNum, 3);
    EXPECT_TRUE(vuote(m));

    m.btnElaNumeriClick();
    spia1(m, 90);  // taken away again
    EXPECT_EQ(m.SceNumColour(9, 8), plat::clWhite);
    EXPECT_FALSE(m.aScenum[90]);
    EXPECT_EQ(m.nSceNum, 2);
    EXPECT_TRUE(vuote(m));

    // Spies 7 and 33 plus 50..71 make the 24.
    for (int n = 50; m.nSceNum < spia::kMaxSpie; ++n) spia1(m, n);
    m.btnElaNumeriClick();
    ASSERT_FALSE(vuote(m));
    // The 25th is refused with one warning, and the results computed with 24 spies stay.
    spia1(m, 1);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), "troppi numeri!");
    EXPECT_EQ(dialogs.records[0].message.icon, plat::Icon::Warning);
    EXPECT_EQ(dialogs.records[0].message.buttons, std::vector<plat::Button>{plat::Button::Yes});
    EXPECT_EQ(m.SceNumColour(0, 0), plat::clWhite);
    EXPECT_EQ(m.nSceNum, spia::kMaxSpie);
    EXPECT_FALSE(vuote(m));

    // "Cancella Tutto" clears the spies and leaves the results.
    m.Office97Button1Click();
    EXPECT_EQ(m.nSceNum, 0);
    EXPECT_EQ(m.SceNumColour(6, 0), plat::clWhite);
    EXPECT_FALSE(m.aScenum[7]);
    EXPECT_FALSE(vuote(m));
}

TEST_F(Modello, WheelRangeAndUpDownEmptyTheResults) {
    // Each change follows a fresh computation; re-choosing wheel 1, which FormShow set, still
    // empties.
    const std::function<void()> cambi[] = {
        [&] { m.btnRuota1Click(4); },   [&] { m.btnRuota1Click(1); },  // the wheel already chosen
        [&] { m.ComboBox1Change(10); }, [&] { m.ComboBox2Change(a.TotEst - 2); },
        [&] { m.UpDown9Click(); },
    };
    int k = 0;
    for (const auto& cambio : cambi) {
        m.FormShow();
        m.ComboBox1Change(a.TotEst - 1000);
        m.ComboBox2Change(a.TotEst - 1);
        spia1(m, 7);
        m.btnElaNumeriClick();
        ASSERT_FALSE(vuote(m)) << k;
        cambio();
        EXPECT_TRUE(vuote(m)) << k;
        EXPECT_EQ(aqua(m.GridSist()), 0) << k;
        ++k;
    }
    m.btnRuota1Click(12);  // no such button
    EXPECT_EQ(m.SpiaRuoAtt, 1);
}

TEST_F(Modello, ComputesTheRankingTheCandidatesTheBaseAndItsColumns) {
    m.btnRuota1Click(11);  // "Nazionale"
    spia1(m, 33);
    spia1(m, 7);
    m.ComboBox1Change(a.TotEst - 1000);
    m.btnElaNumeriClick();
    ASSERT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(m.GenDis, 5);
    EXPECT_TRUE(m.Sviluppa);
    EXPECT_EQ(m.NumSce[1], "7");
    EXPECT_EQ(m.NumSce[2], "33");
    EXPECT_EQ(m.NumSce[3], "");

    // The count the model makes: spies 7 and 33 on wheel 11, draws TotEst - 999 to TotEst, N 3
    // from the default Edit1.
    const auto attesa = spia::Classifica(
        spia::SpiaSintet(a, spiatest::spie({7, 33}), 11, a.TotEst - 999, a.TotEst, 3));
    ASSERT_GE(attesa.size(), 30u);
    EXPECT_EQ(m.GridNum(), spia::GridNum(attesa));
    EXPECT_EQ(m.GridSist(), spia::GridSist(attesa));
    // Of thirty candidates the first 13 form the base; at Ridotto -1 (level 4) they develop into
    // 87 columns, one grid row each after the heading.
    EXPECT_EQ(m.nFlagSist, 13);
    EXPECT_EQ(m.Label5, "13");
    EXPECT_EQ(m.SistRidu, 4);
    EXPECT_EQ(m.nTro, 87);
    EXPECT_EQ(m.Label9, "87");
    EXPECT_EQ(m.SistGrid().rowCount(), 88);
    std::vector<int> base;
    for (std::size_t k = 0; k < 13; ++k) base.push_back(attesa[k].numero);
    std::sort(base.begin(), base.end());
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(m.NumSist[k], base[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(m.aTro(), spia::Sistema5numeri(base, 4));
    EXPECT_EQ(m.SistGrid(), spia::SistGrid(m.aTro()));

    // Each reduction develops the base again.
    const std::pair<int, int> riduzioni[] = {{0, 1287}, {2, 12}, {3, 3}, {1, 87}};
    // Integrale keeps all C(13, 5) = 1287; level 3 keeps 12 and level 2 keeps 3; item 1 comes last
    // to restore the default.
    for (auto [item, colonne] : riduzioni) {
        m.RadioRidu2Click(item);
        EXPECT_EQ(m.SistRidu, 5 - item);
        EXPECT_EQ(m.nTro, colonne) << item;
        EXPECT_EQ(m.Label9, plat::intToStr(colonne));
        EXPECT_EQ(m.SistGrid().rowCount(), colonne + 1);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Modello, RefusalsStopBeforeAnythingIsCounted) {
    calcola();
    const plat::CellTable colonne = m.SistGrid();
    // A refusal's message and how the inputs are spoiled after a good computation.
    struct Caso {
        const char* messaggio;
        std::function<void()> prepara;
    } casi[] = {
        {"Indicare almeno un numero!", [&] { m.Office97Button1Click(); }},
        {"Data iniziale successiva data finale!",
         [&] {
             m.ComboBox1Change(a.TotEst - 10);
             m.ComboBox2Change(a.TotEst - 11);
         }},
    };
    for (const Caso& c : casi) {
        m.FormShow();
        dialogs.clear();
        calcola();
        c.prepara();
        dialogs.clear();
        m.btnElaNumeriClick();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(dialogs.records.at(0).message.icon, plat::Icon::Warning);
        // SpiaSintet empties both grids before it checks, so a refusal leaves them empty and skips
        // the development.
        EXPECT_FALSE(m.Sviluppa);
        EXPECT_EQ(m.GridNum(), spia::GridNumVuota());
        EXPECT_EQ(m.GridSist(), spia::GridSistVuota());
    }
    // With the results still shown (Cancella Tutto keeps them), the columns stay.
    m.FormShow();
    dialogs.clear();
    calcola();
    m.Office97Button1Click();
    dialogs.clear();
    m.btnElaNumeriClick();
    // The refusal returned before any development, and Cancella Tutto does not empty the results.
    EXPECT_EQ(m.SistGrid(), colonne);

    // A look-ahead that is no whole number stops with the conversion error.
    m.FormShow();
    dialogs.clear();
    calcola();
    m.Edit1 = "tre";
    try {
        m.btnElaNumeriClick();
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        // The conversion error carries the text as typed.
        EXPECT_STREQ(e.what(), "'tre' is not a valid integer value");
    }
    // The grids were emptied before the conversion failed.
    EXPECT_EQ(m.GridNum(), spia::GridNumVuota());
    EXPECT_FALSE(m.Sviluppa);
}

TEST_F(Modello, TheBaseGrowsToTwentyThreeAndShrinksToFive) {
    calcola();
    // The candidates beyond the base, in grid order.
    std::vector<std::pair<int, int>> fuori, dentro;
    // Candidate k lies at column k % 15, row k / 15; the first 13 are the base.
    for (int k = 0; k < 30; ++k) {
        const int c = k % 15, r = k / 15;
        (k < 13 ? dentro : fuori).emplace_back(c, r);
    }
    for (int k = 0; k < 10; ++k) {
        m.GridSistSelectCell(fuori[static_cast<std::size_t>(k)].first,
                             fuori[static_cast<std::size_t>(k)].second);
        EXPECT_EQ(m.nFlagSist, 14 + k);
        EXPECT_EQ(m.Label5, plat::intToStr(14 + k));
    }
    // At Ridotto -1, 23 numbers give 1099 columns.
    EXPECT_EQ(m.nTro, 1099);
    EXPECT_TRUE(dialogs.messages().empty());
    m.GridSistSelectCell(fuori[10].first, fuori[10].second);
    EXPECT_EQ(dialogs.lastMessage(), "troppi numeri!");
    EXPECT_EQ(dialogs.records.back().message.buttons, std::vector<plat::Button>{plat::Button::Yes});
    EXPECT_EQ(m.nFlagSist, 23);
    EXPECT_EQ(m.GridSist().at(fuori[10].first, fuori[10].second).colour, plat::clWhite);

    // Item 2 then item 3 leaves level 2, where 23 numbers give 21 columns.
    for (int item = 2; item <= 3; ++item) m.RadioRidu2Click(item);
    EXPECT_EQ(m.nTro, 21);
    dialogs.clear();
    // Down to five: the cells of the base turn white one by one.
    for (int k = 0; k < 18; ++k) {
        auto [c, r] =
            k < 10 ? fuori[static_cast<std::size_t>(k)] : dentro[static_cast<std::size_t>(k - 10)];
        m.GridSistSelectCell(c, r);
        EXPECT_EQ(m.GridSist().at(c, r).colour, plat::clWhite);
    }
    EXPECT_EQ(m.nFlagSist, 5);
    // Five numbers make one column at any level.
    EXPECT_EQ(m.nTro, 1);
    EXPECT_TRUE(dialogs.messages().empty());
    // Only dentro[0..7] were removed, so dentro[8] is still aqua; removing it would leave four
    // numbers.
    m.GridSistSelectCell(dentro[8].first, dentro[8].second);
    EXPECT_EQ(dialogs.lastMessage(), "Numeri insufficienti per lo sviluppo del sistema");
    EXPECT_EQ(dialogs.records.back().message.buttons, std::vector<plat::Button>{plat::Button::Yes});
    EXPECT_EQ(m.nFlagSist, 5);
    EXPECT_EQ(aqua(m.GridSist()), 5);

    // An empty cell does nothing.
    dialogs.clear();
    // Row 2 of the candidate grid is empty, and column 20 lies outside its 15 columns.
    m.GridSistSelectCell(0, 2);
    m.GridSistSelectCell(20, 0);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(m.nFlagSist, 5);
}

TEST_F(Modello, IntegralSystemsStopAtEighteenNumbers) {
    calcola();
    m.RadioRidu2Click(0);
    // Two cells from row 0 (candidates 14, 15) and three from row 1 (16 to 18) make 18 numbers:
    // C(18, 5) = 8568 columns.
    for (int c = 13; c < 15; ++c) m.GridSistSelectCell(c, 0);
    for (int c = 0; c < 3; ++c) m.GridSistSelectCell(c, 1);
    ASSERT_EQ(m.nFlagSist, 18);
    EXPECT_EQ(m.nTro, 8568);
    EXPECT_TRUE(dialogs.messages().empty());
    const plat::CellTable prima = m.SistGrid();

    // The 19th gives C(19, 5) = 11628, beyond the table of 10000: the warning has an Ok button,
    // the cell is still marked and counted, and the previous columns stay.
    m.GridSistSelectCell(3, 1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{spia::kTroppeColonne});
    EXPECT_EQ(dialogs.records.back().message.icon, plat::Icon::Warning);
    EXPECT_EQ(dialogs.records.back().message.buttons, std::vector<plat::Button>{plat::Button::Ok});
    EXPECT_EQ(m.nFlagSist, 19);
    EXPECT_EQ(m.nTro, 8568);
    EXPECT_EQ(m.Label9, "8568");
    EXPECT_EQ(m.SistGrid(), prima);
    // A reduction takes the nineteen numbers.
    m.RadioRidu2Click(1);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(m.nFlagSist, 19);
    EXPECT_LT(m.nTro, 8568);
}

TEST(ModelloPiccolo, FewCountedNumbersMakeASmallBase) {
    plat::DialogsRecorder dialogs;
    // Spy 1 in draw 1; draws 2 and 3 hold nine numbers between them; draw 4 is beyond N.
    auto a = spiatest::archivio(
        {{1, 2, 3, 4, 5}, {10, 11, 12, 13, 14}, {10, 20, 21, 22, 23}, {60, 61, 62, 63, 64}});
    SpiaModel m(*a);
    m.FormShow();
    EXPECT_EQ(m.ComboBox1, -1);  // fewer than 55 draws
    // Item 0 makes draw 1 the first; the second box is on draw 4.
    m.ComboBox1Change(0);
    spia1(m, 1);
    m.Edit1 = "2";
    m.btnElaNumeriClick();
    EXPECT_TRUE(dialogs.messages().empty());
    // Draws 2 and 3 hold nine distinct numbers, 10 twice: nine rows plus the heading, 10 first
    // with frequency 2, then 11, the smallest of the numbers drawn once.
    ASSERT_EQ(m.GridNum().rowCount(), 10);
    EXPECT_EQ(m.GridNum().at(0, 1).text, "   2");
    EXPECT_EQ(m.GridNum().at(1, 1).text, "  10");
    EXPECT_EQ(m.GridNum().at(1, 2).text, "  11");
    // With fewer than 13 ranked numbers, all nine form the base.
    EXPECT_EQ(m.nFlagSist, 9);
    EXPECT_EQ(aqua(m.GridSist()), 9);
    const std::vector<int> base = {10, 11, 12, 13, 14, 20, 21, 22, 23};
    EXPECT_EQ(m.aTro(), spia::Sistema5numeri(base, 4));
    ASSERT_GE(m.nTro, 2);
    // At level 4 the first column is 10 11 12 13 14; each combination starting 10 11 12 13 or 10
    // 11 12 14 shares four numbers with it and is dropped, so 10 11 12 20 21, sharing three, comes
    // next.
    EXPECT_EQ(m.aTro()[1], (spia::Cinquina{10, 11, 12, 20, 21}));

    // One spy draw with its window entirely after the range: nothing is counted.
    m.ComboBox2Change(0);
    m.btnElaNumeriClick();
    // The computation ran with an empty ranking, so the development ran too and found no aqua
    // cell.
    EXPECT_TRUE(m.Sviluppa);
    EXPECT_EQ(m.GridNum(), spia::GridNumVuota());
    EXPECT_EQ(m.nFlagSist, 0);
    EXPECT_EQ(m.nTro, 0);
    EXPECT_EQ(m.Label9, "0");
    EXPECT_EQ(m.Label5, "0");
    EXPECT_EQ(m.SistGrid().rowCount(), 1);
}

// One printed band: its record and the texts of the objects printed on it, by name.
using Testi = std::map<std::string, std::string>;
// For each placed band of that name, collects the objects on the same page whose top lies inside
// the band's height; the 1e-6 margin absorbs floating-point positions.
std::vector<Testi> bande(const plat::PreparedReport& r, const std::string& nome) {
    std::vector<Testi> out;
    for (const plat::PreparedPage& p : r.pages)
        for (const plat::PlacedBand& b : p.bands) {
            if (b.name != nome) continue;
            Testi t;
            for (const plat::PlacedObject& o : p.objects)
                if (plat::sameReportName(o.object.band, nome) && o.object.top >= b.top - 1e-6 &&
                    o.object.top < b.top + b.height - 1e-6)
                    t[o.object.name] = o.object.text;
            out.push_back(std::move(t));
        }
    return out;
}

TEST_F(Modello, PrintsTheSpiesTheFrequenciesAndOneRowPerColumn) {
    // Before any computation the column grid has no first number, so printing is refused.
    EXPECT_FALSE(m.btnStampaClick());
    EXPECT_EQ(dialogs.lastMessage(), "Per stampare occorre calcolare la previsione.");
    dialogs.clear();
    calcola();
    // Ridotto -3 keeps only 3 columns, few records to check.
    m.RadioRidu2Click(3);
    ASSERT_EQ(m.nTro, 3);
    ASSERT_TRUE(m.btnStampaClick());
    EXPECT_TRUE(dialogs.messages().empty());

    std::string v = "x";
    // Variabile25 lies between the 24 spy slots and the frequency block, Variabile66 after it, and
    // the lower-case "titolo" is answered with empty text, unlike "Titolo".
    const std::map<std::string, std::string> attesi = {
        {"Titolo", "Numeri Spia"},
        {"sistema", "ridotto -3"},
        {"colonne", "3"},
        {"QuantiSistema", "13"},
        {"Variabile0", "Bari"},
        {"Variabile1", "7 "},
        {"Variabile2", "33 "},
        {"Variabile3", ""},
        {"Variabile25", ""},
        {"Variabile26", m.GridNum().at(1, 1).text},
        {"Variabile45", m.GridNum().at(1, 20).text},
        {"Variabile46", m.GridNum().at(0, 1).text},
        {"Variabile65", m.GridNum().at(0, 20).text},
        {"Variabile66", ""},
        {"titolo", ""},
    };
    for (const auto& [nome, valore] : attesi) {
        m.frReport1GetValue(nome, v);
        EXPECT_EQ(v, valore) << nome;
    }

    int n = -1;
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Init);
    EXPECT_EQ(n, 4);  // the columns and one empty record
    // First points RigaStampa at grid row 1, whose fields e1..e5 are the first column's numbers.
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::First);
    EXPECT_EQ(m.RigaStampa, 1);
    m.frReport1GetValue("e1", v);
    EXPECT_EQ(v, plat::intToStr(m.aTro()[0][0]));
    m.frReport1GetValue("e5", v);
    EXPECT_EQ(v, plat::intToStr(m.aTro()[0][4]));
    m.frReport1DataSetWork("Band2", n, plat::DataSetOperation::Next);
    EXPECT_EQ(m.RigaStampa, 2);

    // The shipped template prints every value and the records of the band.
    plat::ReportTemplate t =
        plat::readReportTemplate(std::string(INSTALL_SRC_DIR) + "/" + spia::kModello);
    // Lays the shipped template out against the model's report host.
    const plat::PreparedReport r = plat::prepareReport(t, &m.frReport1());
    std::string tutto;
    for (const plat::PreparedPage& p : r.pages)
        for (const plat::PlacedObject& o : p.objects) tutto += o.object.text + "|";
    // "7 33" shows the spy values, each with its trailing space, printed side by side.
    for (const char* atteso : {"Numeri Spia", "Bari", "7 33", "ridotto -3"})
        EXPECT_NE(tutto.find(atteso), std::string::npos) << atteso;
    const auto righe = bande(r, "Band2");
    ASSERT_EQ(righe.size(), 4u);
    // Each of the first three records must print the five numbers of its column in some object.
    for (std::size_t c = 0; c < 3; ++c)
        for (int k = 1; k <= 5; ++k) {
            std::string testo;
            for (const auto& [nome, tx] : righe[c])
                if (tx == plat::intToStr(m.aTro()[c][static_cast<std::size_t>(k - 1)])) testo = tx;
            EXPECT_FALSE(testo.empty()) << c << "," << k;
        }
    // The fourth, empty record prints only blanks.
    for (const auto& [nome, tx] : righe[3])
        EXPECT_EQ(tx.find_first_not_of(" "), std::string::npos) << nome << ": " << tx;
}

TEST_F(Modello, SalvaSistemaWritesTheFiveNumbersOfEveryColumn) {
    testsupport::CartellaTemporanea dir("spia");
    int mostrato = 0;
    // The hand-over must pass grid columns 2..6; the real writer calls its last argument once each
    // time it shows the print manager, and mostrato counts those calls.
    m.DoSalvaSistema = [&](const plat::CellTable& g, int first, int last) {
        EXPECT_EQ(first, 2);
        EXPECT_EQ(last, 6);
        schede::DoSalvaSistema(g, first, last, [&] { ++mostrato; });
    };
    // With no column the file is empty.
    dialogs.texts.push_back(dir.file("vuoto.csv"));
    m.btnStaSchedClick();
    EXPECT_EQ(plat::readFileBytes(dir.file("vuoto.csv")), "");

    calcola();
    m.RadioRidu2Click(3);
    dialogs.texts.push_back(dir.file("spia.csv"));
    m.btnStaSchedClick();
    // Two saves, two shows of the print manager, the empty one included.
    EXPECT_EQ(mostrato, 2);
    // One line per column, the numbers joined by ';' and ended by CR LF.
    std::string atteso;
    for (const spia::Cinquina& c : m.aTro())
        atteso += std::to_string(c[0]) + ";" + std::to_string(c[1]) + ";" + std::to_string(c[2]) +
                  ";" + std::to_string(c[3]) + ";" + std::to_string(c[4]) + "\r\n";
    EXPECT_EQ(plat::readFileBytes(dir.file("spia.csv")), atteso);
}

}  // namespace

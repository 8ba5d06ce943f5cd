/*
 * Drives SistemiModel the way its window would, against a temporary folder of reduced-system files
 * and a three-draw archive, while a DialogsRecorder captures every message and its icon. Each case
 * builds the folder, the archive and a model. It picks a system through Grid1SelectCell, then
 * fills Grid2 with one of the analysis buttons or with the personal panel's Ok. It then reads back
 * the grids, fields and report values. Each case creates its recorder before the model, so the
 * warnings that construction or FormShow shows are recorded too.
 */
#include "sistemi_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cartella_temporanea.h"
#include "dialogs.h"
#include "sistemi_test_util.h"

namespace {

using sistemi::SistemiModel;
using testsupport::CartellaTemporanea;

// A folder beside the archive with its "sistemi": Quattro (4 numbers, 3 columns of 3), Uno
// (3 numbers, 1 column of 1), Sette (7 numbers, 7 columns of 3), and a damaged file.
struct Cartella {
    // The temporary folder; dir() hands its path to the model as the archive folder, so the model
    // searches d/"sistemi".
    CartellaTemporanea d;
    Cartella() {
        // std::ofstream does not create folders, so "sistemi" must exist before scrivi writes into
        // it.
        std::filesystem::create_directory(d / "sistemi");
        // The a_ to e_ prefixes give the rows of Grid1 in listing order: Quattro is row 1, Uno row
        // 2, Sette row 3, Rotto row 4 and Corto row 5. b_uno has an upper-case ".RID" and is still
        // listed.
        scrivi("a_quattro.rid", "Quattro\r\n4 3 2 3\r\n1 2 3\r\n1 2 4\r\n2 3 4\r\n");
        scrivi("b_uno.RID", "Uno\r\n3 1 1 1\r\n2\r\n");
        scrivi("c_sette.rid",
               "Sette\r\n7 3 2 7\r\n1 2 3\r\n1 4 5\r\n2 4 6\r\n3 4 7\r\n1 6 7\r\n2 5 7\r\n3 5 "
               "6\r\n");
        // The header is usable, so this file is listed; the "q" is refused only when row 4 is
        // chosen.
        scrivi("d_rotto.rid", "Rotto\r\n4 2 2 2\r\n1 2\r\n3 q\r\n");
        // The second column holds one position where two are declared, so choosing row 5 reads a 0
        // there and refuses it.
        scrivi("e_corto.rid", "Corto\r\n4 2 2 2\r\n1 2\r\n3\r\n");
    }
    void scrivi(const std::string& nome, const std::string& bytes) {
        // Binary mode keeps the "\r\n" line ends byte for byte on every platform.
        std::ofstream(d / "sistemi" / nome, std::ios::binary) << bytes;
    }
    std::string dir() const { return d.cartella(); }
};

// Bari: 10 20 30 40 50 in draw 1, then 1 2 3 4 5 in draws 2 and 3.
std::unique_ptr<arch::Archivio> tre() {
    // archivio takes one list per draw, each entry a wheel and its five numbers; wheel 2 is drawn
    // only in draw 2.
    return sistemitest::archivio({{{1, {10, 20, 30, 40, 50}}},
                                  {{1, {1, 2, 3, 4, 5}}, {2, {10, 11, 12, 13, 14}}},
                                  {{1, {1, 2, 3, 4, 5}}}});
}

// Returns the texts of row r from column da to column a inclusive. The default 0..15 spans all of
// Grid2: "n.", the ten number columns 1..10, the four results 11..14 and the mark column 15.
std::vector<std::string> riga(const plat::CellTable& g, int r, int da = 0, int a = 15) {
    std::vector<std::string> out;
    for (int c = da; c <= a; ++c) out.push_back(g.at(c, r).text);
    return out;
}

// The body errors of Rotto and Corto are not seen while listing, so all five files appear without
// any message.
TEST(SistemiModel, ShowingListsTheSystemsAndRefusesTheDamagedOnesOnChoice) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    // Draw index 2 is the last of the three draws, which is also the combo's default.
    EXPECT_EQ(m.Sistema(), 5);
    EXPECT_EQ(riga(m.Grid1(), 0, 0, 1),
              (std::vector<std::string>{"Descrizione sistema", "Schede"}));
    EXPECT_EQ(riga(m.Grid1(), 2, 0, 1), (std::vector<std::string>{"Uno", "1"}));
    EXPECT_EQ(m.ComboBox1Items().back(), "  3 -  1/ 1/2024");
    EXPECT_EQ(m.ComboBox1Index, 2);
    EXPECT_EQ(m.Grid2().rowCount(), 20);
    EXPECT_TRUE(rec.messages().empty());

    // A file whose header cannot be used is refused when listed; the others stay listed.
    c.scrivi("f_testata.rid", "Testata\r\n4 3 tre 3\r\n");
    m.FormShow();
    EXPECT_EQ(m.Sistema(), 5);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.lastMessage().find("f_testata.rid"), std::string::npos);
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    rec.clear();

    // Choosing a row paints its cell aqua and records its number in SisScelto.
    m.Grid1SelectCell(1);
    EXPECT_EQ(m.SisScelto, 1);
    EXPECT_EQ(m.Grid1().at(0, 1).colour, plat::clAqua);
    // A refused choice also drops the earlier one: SisScelto becomes 0, scelto is emptied and both
    // rows turn white.
    m.Grid1SelectCell(4);  // a position that is not a whole number
    EXPECT_EQ(rec.lastMessage(), "Attenzione!\r\nErrore nel file del sistema n. Rotto");
    EXPECT_EQ(m.SisScelto, 0);
    EXPECT_FALSE(m.scelto);
    EXPECT_EQ(m.Grid1().at(0, 1).colour, plat::clWhite);
    EXPECT_EQ(m.Grid1().at(0, 4).colour, plat::clWhite);
    // In draws 1..3, the numbers 1 to 5 are each drawn twice, and the tie goes to the greater
    // text, so "5" heads the ranking.
    m.btnAnaFreClick();  // only the rankings
    EXPECT_EQ(m.GriFre().at(0, 1).text, "5");
    EXPECT_EQ(m.Grid2().at(1, 1).text, "");

    // The second column of e_corto gets position 0 in place of the missing number, so the message
    // names column 2.
    m.Grid1SelectCell(5);  // ends early: the 0 read at the end is refused
    EXPECT_EQ(rec.lastMessage(),
              "Attenzione!\r\nIl sistema e_corto.rid non puo' essere usato: "
              "la colonna 2 ha la posizione 0, fuori da 1 a 4.");
    EXPECT_FALSE(m.scelto);
    m.btnAnaFreClick();
    EXPECT_EQ(m.Grid2().at(1, 1).text, "");
    // Row 6 is past the five listed files.
    m.Grid1SelectCell(6);  // no system there
    EXPECT_EQ(m.SisScelto, 0);
}

// merolan tells about the files of the systems folder that cannot be listed as it starts, without
// the window; the window made later lists the folder without telling it again, and tells it at
// each showing.
TEST(SistemiModel, TheFolderIsToldAboutOnceAtStartUpAndAtEachShowing) {
    // "4 x" cannot give the four header integers, so this file is the one warned about in every
    // step below.
    plat::DialogsRecorder rec;
    Cartella c;
    c.scrivi("f_testa.rid", "Testa\r\n4 x\r\n");
    const std::string avviso =
        "Attenzione!\r\nIl sistema f_testa.rid non puo' essere usato: la seconda riga non "
        "contiene quattro numeri interi.";
    auto a = tre();
    // A static call that needs no model, so it can warn at program start.
    SistemiModel::AvvisiCartella(c.dir());
    EXPECT_EQ(rec.messages(), std::vector<std::string>{avviso});

    // GiaMostrati lists the folder without showing the warning; the default Mostra shows it again.
    SistemiModel dopo(*a, c.dir(), SistemiModel::Avvisi::GiaMostrati);
    EXPECT_EQ(rec.messages().size(), 1u);
    SistemiModel subito(*a, c.dir());
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{avviso, avviso}));
    ASSERT_EQ(dopo.Sistema(), subito.Sistema());
    for (int i = 0; i < dopo.Sistema(); ++i)
        EXPECT_EQ(dopo.aSisRec[static_cast<std::size_t>(i)].NomeFile,
                  subito.aSisRec[static_cast<std::size_t>(i)].NomeFile);
    // Showing again warns even though this model was created with GiaMostrati.
    dopo.FormShow();
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{avviso, avviso, avviso}));
}

// Quattro's four numbers are the top four of the frequency ranking. Column 1 uses positions 1, 2
// and 3, which give 5, 4 and 3. Draws 2 and 3 each hit all three: 3+3 = 6 ambate, 3+3 = 6 ambi,
// and both delays are 0 because the chosen draw 3 holds them.
TEST(SistemiModel, FillingByFrequencyAndDelayVerifiesEveryColumn) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    m.Grid1SelectCell(1);
    m.btnAnaFreClick();
    EXPECT_EQ(m.bottoneAttivo, SistemiModel::Analisi::Frequenza);
    // Ranked by frequency: 5 4 3 2 1 (twice each), then 50 40 30 20 10.
    EXPECT_EQ(m.Grid2().rowCount(), 4);
    EXPECT_EQ(riga(m.Grid2(), 1),
              (std::vector<std::string>{"1", "5", "4", "3", " ", " ", " ", " ", " ", " ", " ",
                                        "   6", "   6", "   0", "   0", ""}));
    // RigaGiocati lists the four played numbers in ascending order, joined by dots.
    EXPECT_EQ(m.RigaGiocati, "2.3.4.5");
    m.btnAnaRitClick();
    // Ranked by delay: the numbers never drawn first (delay 3, the chosen draw), 90, 9, 89, ...
    EXPECT_EQ(riga(m.Grid2(), 3, 0, 4), (std::vector<std::string>{"3", "9", "89", "88", " "}));
    EXPECT_EQ(riga(m.Grid2(), 3, 11, 14), (std::vector<std::string>{"   0", "   0", "", ""}));
    EXPECT_EQ(m.GriRit().at(0, 1).text, "90");
    EXPECT_EQ(m.GriRit().at(1, 1).text, "  3");

    // Another wheel: resets the results; Cagliari then has 10..14 in draw 2 only.
    m.btnRuota1Click(2);
    EXPECT_EQ(m.Grid2().at(1, 1).text, "");
    EXPECT_EQ(m.Grid2().rowCount(), 4);
    EXPECT_EQ(m.bottoneAttivo, SistemiModel::Analisi::Nessuna);
    m.btnAnaFreClick();
    // On wheel 2, the numbers 10 to 14 tie at frequency 1, so the order comes from the greater
    // text. Their only draw is draw 2, which puts the ambata delay at 3−2 = 1.
    EXPECT_EQ(riga(m.Grid2(), 1, 1, 3), (std::vector<std::string>{"14", "13", "12"}));
    EXPECT_EQ(m.Grid2().at(13, 1).text, "   1");

    // A typed draw text: chosen draw 0, nothing found.
    m.ComboBox1Change(-1);
    m.btnAnaFreClick();
    EXPECT_EQ(riga(m.Grid2(), 1, 11, 14), (std::vector<std::string>{"   0", "   0", "", ""}));
    EXPECT_EQ(m.GriRit().at(1, 1).text, "  0");
}

TEST(SistemiModel, PersonalNumbersAreReadInThePanelsColumnOrder) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    m.Grid1SelectCell(1);  // Giocati 4
    m.btnAnaPerClick();
    EXPECT_TRUE(m.PanelNumeriVisible);
    EXPECT_EQ(m.Fuoco, 1);
    // Fields n01, n02, n11 and n06 are read in that order, so the four numbers come out as 10, 20,
    // 40 and 30.
    m.Numeri[0] = "10";   // n01
    m.Numeri[1] = "20";   // n02
    m.Numeri[5] = "30";   // n06
    m.Numeri[10] = "40";  // n11
    m.Numeri[20] = "91";
    m.Numeri[30] = "abc";
    m.Numeri[40] = "0";
    // The values 91 and "abc" are skipped without a warning, and Ok then empties their fields.
    EXPECT_TRUE(m.BitBtnOkClick());
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(riga(m.Grid2(), 1, 1, 3), (std::vector<std::string>{"10", "20", "40"}));
    EXPECT_EQ(riga(m.Grid2(), 3, 1, 3), (std::vector<std::string>{"20", "40", "30"}));
    // Draw 1 holds 10, 20 and 40; against chosen draw 3 the ambata delay is 3−1 = 2.
    EXPECT_EQ(m.Grid2().at(13, 1).text, "   2");  // 10, 20 and 40 in draw 1
    EXPECT_EQ(m.Numeri[20], "");
    EXPECT_EQ(m.Numeri[30], "");
    EXPECT_EQ(m.RitFreScelta, "per");
    EXPECT_TRUE(m.PanelNumeriVisible);
}

// In every case Ok shows exactly one warning, returns false and leaves Grid2 empty.
TEST(SistemiModel, OkWarnsOfRepeatsAndWrongCountsAndFillsNothing) {
    Cartella c;
    auto a = tre();
    struct Caso {
        std::vector<std::pair<int, std::string>> campi;
        std::string avviso;
    } casi[] = {
        {{{1, "7"}, {11, "7"}, {2, "8"}, {3, "9"}},
         "Attenzione! \r\nIl numero 7 e' ripetuto; modificare la selezione."},
        {{{1, "abc"}}, "Attenzione!\r\nIndicare 4 numeri."},
        {{{1, "1"}, {2, "2"}, {3, "91"}},
         "Attenzione!\r\nil totale dei numeri indicati e' 2\r\nil totale di numeri richiesto dal "
         "sistema e' 4\r\nAggiungere qualche numero."},
        {{{1, "1"}, {2, "2"}, {3, "3"}, {90, "90"}, {45, "45"}},
         "Attenzione!\r\nil totale dei numeri indicati e' 5\r\nil totale di numeri richiesto dal "
         "sistema e' 4\r\nCancellare qualche numero."},
    };
    // Each case gets a fresh recorder and model, so each one counts only its own message.
    for (const Caso& k : casi) {
        plat::DialogsRecorder rec;
        SistemiModel m(*a, c.dir());
        m.Grid1SelectCell(1);
        m.btnAnaPerClick();
        for (const auto& [campo, testo] : k.campi) {
            m.Numeri[static_cast<std::size_t>(campo - 1)] = testo;
            m.n01KeyPress(campo, false);
        }
        // Enter moves both the focus and NumeroAttivo to the next field.
        m.n01KeyPress(3, true);  // Enter in n03: the focus moves to n04
        EXPECT_EQ(m.NumeroAttivo, 4);
        // Fuoco is cleared here so that the next check shows where Ok itself puts the focus.
        m.Fuoco = 0;
        EXPECT_FALSE(m.BitBtnOkClick());
        ASSERT_EQ(rec.messages().size(), 1u) << k.avviso;
        EXPECT_EQ(rec.lastMessage(), k.avviso);
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
        EXPECT_EQ(m.Grid2().at(1, 1).text, "");
        // On a count warning Ok returns the focus to the last active field, n04 here; a repeat is
        // not checked for this.
        if (k.avviso.find("ripetuto") == std::string::npos) {
            EXPECT_EQ(m.Fuoco, 4);
        }
    }
    // Enter in n90 goes to "Ok"; without a system Ok stops after the field checks.
    plat::DialogsRecorder rec;
    SistemiModel m(*a, c.dir());
    // n90 is the last field, so Enter goes on to kFuocoOk.
    m.n01KeyPress(90, true);
    EXPECT_EQ(m.Fuoco, SistemiModel::kFuocoOk);
    m.Numeri[0] = "5";
    // A valid field still yields false, because no system is chosen.
    EXPECT_FALSE(m.BitBtnOkClick());
    EXPECT_TRUE(rec.messages().empty());
}

// After frequency filling, column 14 holds the ambo delay "   0".
TEST(SistemiModel, PersonalFillingStartsFromAClearedGrid) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    m.Grid1SelectCell(1);
    m.btnAnaFreClick();
    ASSERT_EQ(m.Grid2().at(14, 1).text, "   0");
    // Opening the panel does not touch Grid2.
    m.btnAnaPerClick();
    EXPECT_EQ(m.Grid2().at(14, 1).text, "   0");  // the panel alone clears nothing
    for (int i = 0; i < 4; ++i) m.Numeri[static_cast<std::size_t>(i)] = std::to_string(60 + i);
    // The numbers 60 to 63 were never drawn, so the ambo delay becomes empty. This shows the
    // earlier "   0" was cleared rather than kept.
    ASSERT_TRUE(m.BitBtnOkClick());
    EXPECT_EQ(riga(m.Grid2(), 1, 11, 14), (std::vector<std::string>{"   0", "   0", "", ""}));
}

// The delay ranking fills three rows, one for each column of Quattro.
TEST(SistemiModel, MarksToggleAndFollowTheirRowsThroughASort) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    m.Grid1SelectCell(1);
    m.btnAnaRitClick();
    // A mark is an "x" in column 15, and the row's number cells turn lime.
    m.Grid2SelectCell(2);
    EXPECT_EQ(m.Grid2().at(15, 2).text, "x");
    EXPECT_EQ(m.Grid2().at(1, 2).colour, plat::clLime);
    // Selecting the same row twice clears the mark back to " " and the white colour.
    m.Grid2SelectCell(3);
    m.Grid2SelectCell(3);
    EXPECT_EQ(m.Grid2().at(15, 3).text, " ");
    EXPECT_EQ(m.Grid2().at(10, 3).colour, plat::clWhite);
    // Ambo frequencies 1, 1, 3 (rows 1..3): row 3 first, then 2 (marked) and 1.
    m.Grid2FixedCellClick(12);
    EXPECT_EQ(
        riga(m.Grid2(), 1, 0, 0)[0] + riga(m.Grid2(), 2, 0, 0)[0] + riga(m.Grid2(), 3, 0, 0)[0],
        "321");
    EXPECT_EQ(m.Grid2().at(15, 2).text, "x");
    EXPECT_EQ(m.Grid2().at(1, 2).colour, plat::clLime);
    // Clicking column 15 sorts nothing, so row 1 still holds column 3.
    m.Grid2FixedCellClick(15);  // not a result column
    EXPECT_EQ(m.Grid2().at(0, 1).text, "3");
}

// A band row pairs grid rows 2b−1 and 2b: the plain names e1..e10 read the first, and the "b"
// names read the second.
TEST(SistemiModel, ReportBandRowsPairTheColumns) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    using Op = SistemiModel::Operazione;
    EXPECT_EQ(m.frReport1GetValue("e1"), "");         // before the first print
    // The 19 empty rows make ⌈19/2⌉ = 10 band rows.
    EXPECT_EQ(m.frReport1DataSetWork(Op::Init), 10);  // 19 empty rows before any filling
    m.Grid1SelectCell(3);                             // Sette: 7 columns
    m.btnAnaFreClick();
    // Sette's 7 columns make ⌈7/2⌉ = 4 band rows, and Sette takes the top seven of the ranking.
    EXPECT_EQ(m.frReport1DataSetWork(Op::Init), 4);
    m.frReport1DataSetWork(Op::First);
    EXPECT_EQ(m.frReport1GetValue("Variabile0"), "Sette");
    // Variabile1 is RigaGiocati, with 1..5 and then 50 and 40, sorted ascending.
    EXPECT_EQ(m.frReport1GetValue("Variabile1"), "1.2.3.4.5.40.50");
    EXPECT_EQ(m.frReport1GetValue("e1"), m.Grid2().at(1, 1).text);
    EXPECT_EQ(m.frReport1GetValue("e3b"), m.Grid2().at(3, 2).text);
    EXPECT_EQ(m.frReport1GetValue("e4"), " ");
    m.frReport1DataSetWork(Op::Next);
    m.frReport1DataSetWork(Op::Next);
    m.frReport1DataSetWork(Op::Next);
    // First sets Anax to 1, and each Next adds 1.
    EXPECT_EQ(m.Anax, 4);
    EXPECT_EQ(m.frReport1GetValue("e2"), m.Grid2().at(2, 7).text);
    EXPECT_NE(m.frReport1GetValue("e2"), "");
    // Band row 4 pairs grid row 7 with a row 8 that does not exist, so every "b" value is empty;
    // unknown names such as "e11" and "titolo" also give "".
    EXPECT_EQ(m.frReport1GetValue("e2b"), "");
    EXPECT_EQ(m.frReport1GetValue("e11"), "");
    // The table the report host prints holds the same values.
    const plat::CellTable t = m.tabellaStampa();
    ASSERT_EQ(t.rowCount(), 5);
    for (int b = 1; b <= 4; ++b) {
        m.Anax = b;
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(t.at(k - 1, b).text, m.frReport1GetValue("e" + std::to_string(k)));
            EXPECT_EQ(t.at(k + 9, b).text, m.frReport1GetValue("e" + std::to_string(k) + "b"));
        }
    }
    EXPECT_EQ(m.frReport1GetValue("titolo"), "");

    // One column gives one band row.
    m.Grid1SelectCell(2);  // Uno: one column, one band row
    m.btnAnaFreClick();
    EXPECT_EQ(m.frReport1DataSetWork(Op::Init), 1);

    // Saving hands over the grid's columns 1 to 10 in its row order.
    std::vector<int> dati;
    // The callback receives Grid2 itself: a header row plus one row per column, here 2.
    m.DoSalvaSistema = [&](const plat::CellTable& g, int first, int last) {
        dati = {g.rowCount(), first, last};
    };
    m.btnSchedeClick();
    EXPECT_EQ(dati, (std::vector<int>{2, 1, 10}));
}

TEST(SistemiModel, ShowingAgainResetsDrawWheelAndResultsAndKeepsTheChosenSystem) {
    plat::DialogsRecorder rec;
    Cartella c;
    auto a = tre();
    SistemiModel m(*a, c.dir());
    m.Grid1SelectCell(1);
    m.btnRuota1Click(2);
    m.ComboBox1Change(0);
    m.btnAnaFreClick();
    m.Numeri[0] = "5";
    // FormShow goes back to wheel 1 and the last draw, and empties the fields, Grid2 and the
    // rankings. It keeps the chosen system, its colour and its positions.
    m.FormShow();
    EXPECT_EQ(m.sisRuo, 1);
    EXPECT_EQ(m.ComboBox1Index, 2);
    EXPECT_EQ(m.Numeri[0], "");
    EXPECT_EQ(m.Grid2().at(1, 1).text, "");
    EXPECT_EQ(m.GriFre().at(0, 1).text, "");
    EXPECT_EQ(m.SisScelto, 1);
    EXPECT_EQ(m.Grid1().at(0, 1).colour, plat::clAqua);
    ASSERT_TRUE(m.scelto);
    // A personal filling right after showing is verified on Bari.
    for (int i = 0; i < 4; ++i) m.Numeri[static_cast<std::size_t>(i)] = std::to_string(i + 1);
    // After FormShow the wheel is Bari again, and 1 to 4 are in draw 3, so the ambo delay is 0.
    ASSERT_TRUE(m.BitBtnOkClick());
    EXPECT_EQ(m.Grid2().at(14, 1).text, "   0");
}

}  // namespace

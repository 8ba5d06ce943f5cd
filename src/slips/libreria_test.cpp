/*
 * Tests LibreriaSistemi against real files in a temporary folder. Each test writes systems files
 * with chosen contents and modification times, builds the library through the fixture's carica,
 * then checks the two cell tables, the loaded lines, the page state and the dialogs the recorder
 * captured. Texts and answers queued in the recorder before a command are what the user types or
 * clicks. The ridisegna callback counts redraws, so tests can check when the preview is refreshed.
 * The last tests cover pagineSistema, controllaSistema, DoSalvaSistema handing over to the
 * manager, and the reading that follows a save killed at each of its steps.
 */
#include "libreria.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "dialogs.h"
#include "file_set_testkit.h"
#include "schede_test_util.h"
#include "sistemi_csv.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::ora;
using schedetest::scrivi;

namespace {

// Takes the texts of one column over every row, heading row 0 included, so each expectation lists
// the heading first.
std::vector<std::string> colonna(const plat::CellTable& g, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.at(col, r).text);
    return out;
}

// Takes one row's texts across all columns: in the combination grid, index 0 is the "n." slip
// number and 1..10 are the items.
std::vector<std::string> riga(const plat::CellTable& g, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < g.cols; ++c) out.push_back(g.at(c, row).text);
    return out;
}

// Builds n lines of two numbers, each kept in 1..90 by the "% 90 + 1". For i = 1 this gives 1 % 90
// + 1 = 2 and 8 % 90 + 1 = 9, so "2;9". No line has a letter, so every line counts as a
// combination.
std::string combinazioni(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += plat::intToStr(i % 90 + 1) + ";" + plat::intToStr((i + 7) % 90 + 1) + "\r\n";
    return s;
}

// Each test gets a fresh folder and recorder; redraws counts the calls of ridisegna.
class Libreria : public ::testing::Test {
  protected:
    CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    int redraws = 0;

    // ridisegna is set before LoadCsv, so the redraw caused by loading row 1's system is counted.
    // The lambda captures the fixture and not lib, so returning lib by value keeps it working.
    LibreriaSistemi carica(int maxRec = kDefaultMaxRecPagina) {
        LibreriaSistemi lib(dir.str(), maxRec);
        lib.ridisegna = [this] { ++redraws; };
        lib.LoadCsv();
        return lib;
    }
};

}  // namespace

// The .txt file is not listed, so the folder has no system at all.
TEST_F(Libreria, EmptyFolderShowsHeadingAndOneEmptyRow) {
    scrivi(dir, "note.txt", "1;2;3\r\n");
    LibreriaSistemi lib = carica();
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 0),
              (std::vector<std::string>{"Descrizione Sistema", ""}));
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 1), (std::vector<std::string>{"Schede", ""}));
    EXPECT_EQ(lib.sgr_Sistema.rowCount(), 2);
    EXPECT_EQ(lib.sgr_Sistema.at(0, 0).text, "n.");
    EXPECT_TRUE(lib.tslSistema.empty());
    EXPECT_EQ(redraws, 0);
    // Row 1 exists but is blank, so it names no file; for the same reason rename and delete below
    // open no dialog.
    EXPECT_EQ(lib.GetNomeFileSistema(1), "");

    lib.btn_ModNomeClick();
    lib.btn_CancellaClick();
    EXPECT_TRUE(rec.records.empty());
}

// Files are listed newest first. A first line holding letters becomes the description and is not
// counted as a slip; without one, the file name minus ".csv" is shown.
TEST_F(Libreria, ListNewestFirstWithDescriptionsAndSlipCounts) {
    scrivi(dir, "vecchio.csv", "1;2;3\r\n4;5;6\r\n", ora(2024, 3, 1, 10, 0));
    scrivi(dir, "Descritto.csv", "Sistema ambi 2024\r\n1;2\r\n3;4\r\n5;6\r\n",
           ora(2024, 5, 2, 9, 30));
    // Two files of the same minute: both listed once, the later path first.
    scrivi(dir, "b.csv", "7;8\r\n", ora(2024, 6, 1, 12, 0, 10));
    // A is written forty seconds after b, yet it is listed after it: the times tie at the minute,
    // and "b.csv" sorts after "A.csv" byte by byte. The empty file counts 0 slips.
    scrivi(dir, "A.csv", "", ora(2024, 6, 1, 12, 0, 50));
    // LF-only endings and a last line without an ending still give three slips.
    scrivi(dir, "solo numeri.csv", "10;20\n30;40\n50;60", ora(2024, 1, 1, 0, 0));
    // Bare CR endings split the lines as well.
    scrivi(dir, "citta.csv", "Citt\xe0 fortunata\r1;2\r", ora(2023, 1, 1, 0, 0));

    LibreriaSistemi lib = carica();
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 0),
              (std::vector<std::string>{"Descrizione Sistema", "b", "A", "Sistema ambi 2024",
                                        "vecchio", "solo numeri", "Città fortunata"}));
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 1),
              (std::vector<std::string>{"Schede", "1", "0", "3", "2", "3", "1"}));
    // The full path in the folder is returned. Only six systems are listed, so row 7 gives "".
    EXPECT_EQ(lib.GetNomeFileSistema(3), dir.file("Descritto.csv"));
    EXPECT_EQ(lib.GetNomeFileSistema(7), "");

    // Row 1's system is loaded.
    EXPECT_EQ(lib.tslSistema, std::vector<std::string>{"7,8"});
    // tslSistema keeps each line with ";" turned into ","; grid column 1 holds the first number.
    EXPECT_EQ(riga(lib.sgr_Sistema, 1)[1], "7");

    // Selecting a row loads its system in place of the previous one; the description line is not
    // one of the slips.
    lib.sgr_ListaSistemiSelectCell(3);
    EXPECT_EQ(lib.GetDescrizioneSistema(), "Sistema ambi 2024");
    EXPECT_EQ(lib.tslSistema, (std::vector<std::string>{"1,2", "3,4", "5,6"}));
    EXPECT_EQ(colonna(lib.sgr_Sistema, 0), (std::vector<std::string>{"n.", "1", "2", "3"}));
}

TEST_F(Libreria, CellsShownAndMarkedByTheReadingRules) {
    // A first line with the letter x would be the description.
    scrivi(dir, "s.csv",
           "Prova\r\n"
           "05;0;x;12\r\n"
           "1;2;3;4;5;6;7;8;9;10;11;12\r\n"
           "07; 08 ,,09\r\n"
           "\r\n");
    LibreriaSistemi lib = carica();
    // The leading zero of "05" is dropped, while "0" and "x" stay as written. numeriRiga keeps
    // only values of 1 or more, so 5 and 12.
    EXPECT_EQ(riga(lib.sgr_Sistema, 1),
              (std::vector<std::string>{"1", "5", "0", "x", "12", "", "", "", "", "", ""}));
    EXPECT_EQ(lib.numeriRiga(1), (std::vector<int>{5, 12}));
    // The line has twelve items, and only the first ten get a cell.
    EXPECT_EQ(riga(lib.sgr_Sistema, 2),
              (std::vector<std::string>{"2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // Spaces around an item are trimmed, and the empty item between two commas takes no cell.
    EXPECT_EQ(riga(lib.sgr_Sistema, 3),
              (std::vector<std::string>{"3", "7", "8", "9", "", "", "", "", "", "", ""}));
    // An empty line is a slip without numbers.
    EXPECT_EQ(riga(lib.sgr_Sistema, 4)[0], "4");
    EXPECT_TRUE(lib.numeriRiga(4).empty());
    // Row 0 is the heading and row 5 is past the last slip.
    EXPECT_TRUE(lib.numeriRiga(0).empty());
    EXPECT_TRUE(lib.numeriRiga(5).empty());
}

TEST_F(Libreria, NumberAboveNinetyRefusesTheSystemNamingTheLine) {
    scrivi(dir, "s.csv", "Sistema\r\n1;2;3\r\n4;91;6\r\n");
    LibreriaSistemi lib = carica();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.lastMessage(),
              "Il sistema contiene un numero non valido alla riga 3: 4;91;6\r\n\r\n"
              "Ogni numero deve essere compreso tra 1 e 90.");
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    EXPECT_TRUE(lib.tslSistema.empty());
    EXPECT_EQ(lib.sgr_Sistema.rowCount(), 2);
    // Values the marking skips (0, negatives, words) and items past the tenth are no reason.
    EXPECT_EQ(controllaSistema({"0;-4;x;1;2;3;4;5;6;7;99"}, 1), "");
}

// For each case, the page count is the combinations divided by the page size, rounded up. The
// navigation shows only when there is more than one page. Ultima must land on the last page. For
// example, 7 at 3 a page gives pages of 3, 3 and 1, and the last one starts at slip 7.
TEST_F(Libreria, PagesOfTheSystem) {
    struct {
        int combos, maxRec, pages;
        bool nav;
        std::string lastFirst;  // column 0 of row 1 on the last page
    } cases[] = {
        {5000, kDefaultMaxRecPagina, 1, false, "1"},
        {5001, kDefaultMaxRecPagina, 2, true, "5001"},
        {7, 3, 3, true, "7"},
        {0, 3, 1, false, ""},
        {4, 0, 1, false, "1"},  // a page size below 1 is the default
        {4, -2, 1, false, "1"},
        // Page sizes at and near the largest integer: one page, no overflow.
        {7, INT_MAX, 1, false, "1"},
        {7, INT_MAX - 1, 1, false, "1"},
        {1, INT_MAX, 1, false, "1"},
        {0, INT_MAX, 1, false, ""},
        {5001, INT_MAX - 2, 1, false, "1"},
    };
    // Each case gets its own folder, so the listing holds only s.csv.
    for (const auto& c : cases) {
        CartellaTemporanea d;
        scrivi(d, "s.csv", combinazioni(c.combos));
        LibreriaSistemi lib(d.str(), c.maxRec);
        lib.LoadCsv();
        SCOPED_TRACE(c.combos);
        EXPECT_EQ(lib.GetMaxPages(), c.pages);
        EXPECT_EQ(lib.navigazioneVisibile, c.nav);
        EXPECT_EQ(lib.paginaLabel, "1/" + plat::intToStr(c.pages));
        lib.spd_FirstClick(LibreriaSistemi::Pagina::Ultima);
        EXPECT_EQ(lib.nCurrentPage, c.pages);
        // With no combinations the grid's row 1 is blank.
        EXPECT_EQ(lib.sgr_Sistema.at(0, 1).text, c.lastFirst);
    }
}

// Counts far past what a test can load, where a sum in int would wrap: the page count stays
// exact.
TEST(PagineSistema, ExactAtEveryCountAndPageSize) {
    // Worked cases: 5'000'000'000 / 5000 divides exactly into 1'000'000 pages. 3'000'000'000
    // exceeds INT_MAX once, so 2 pages. (1 << 30) + 1 at 1 << 30 leaves one slip over, so 2 pages.
    struct {
        std::size_t righe;
        int perPagina;
        int pagine;
    } cases[] = {
        {0, 5000, 1},
        {5000, 5000, 1},
        {5001, 5000, 2},
        {7, 0, 7},  // below 1: one a page
        {7, INT_MAX, 1},
        {(std::size_t{1} << 30) + 1, 1 << 30, 2},
        {3'000'000'000u, INT_MAX, 2},
        {5'000'000'000u, 5000, 1'000'000},
        {std::size_t{INT_MAX} + 1, INT_MAX, 2},
        {std::size_t{1} << 40, 1, INT_MAX},  // more pages than an int holds: the most it can
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.righe << " / " << c.perPagina);
        EXPECT_EQ(pagineSistema(c.righe, c.perPagina), c.pagine);
    }
}

// 7 combinations at 3 a page: Precedente on page 1 and Successiva on page 3 leave the page as it
// is and do not redraw. Every step that changes the page redraws once.
TEST_F(Libreria, PageButtons) {
    scrivi(dir, "s.csv", combinazioni(7));
    LibreriaSistemi lib = carica(3);
    using P = LibreriaSistemi::Pagina;
    struct {
        P button;
        int page, redraws;
    } steps[] = {
        {P::Precedente, 1, 0}, {P::Successiva, 2, 1}, {P::Successiva, 3, 1}, {P::Successiva, 3, 0},
        {P::Precedente, 2, 1}, {P::Prima, 1, 1},      {P::Ultima, 3, 1},
    };
    for (const auto& s : steps) {
        int before = redraws;
        lib.spd_FirstClick(s.button);
        EXPECT_EQ(lib.nCurrentPage, s.page);
        EXPECT_EQ(redraws - before, s.redraws);
    }
    EXPECT_EQ(colonna(lib.sgr_Sistema, 0), (std::vector<std::string>{"n.", "7"}));
    EXPECT_EQ(lib.paginaLabel, "3/3");
}

// The input box is prefilled with the description shown in the list, which is the file name when
// the file has none.
TEST_F(Libreria, RenameInsertsOrReplacesTheDescription) {
    std::string nodesc = scrivi(dir, "nodesc.csv", "1;2\r\n3;4\r\n", ora(2024, 1, 2, 0, 0));
    std::string desc = scrivi(dir, "desc.csv", "Vecchio nome\n5;6\n", ora(2024, 1, 1, 0, 0));
    std::string empty = scrivi(dir, "vuoto.csv", "", ora(2023, 1, 1, 0, 0));
    LibreriaSistemi lib = carica();

    rec.texts = {std::string("Ambi forti")};
    lib.btn_ModNomeClick();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].input.title, "Modifica Nome Sistema");
    EXPECT_EQ(rec.records[0].input.prompt, "Nome Sistema:");
    EXPECT_EQ(rec.records[0].input.value, "nodesc");
    // The name becomes a new first line; the slips follow unchanged, each ended by CRLF.
    EXPECT_EQ(plat::readFileBytes(nodesc), "Ambi forti\r\n1;2\r\n3;4\r\n");
    EXPECT_EQ(lib.GetDescrizioneSistema(), "Ambi forti");
    // After reloading, the description is not counted, so the slips are still 2.
    lib.LoadCsv();
    EXPECT_EQ(lib.sgr_ListaSistemi.at(1, 1).text, "2");

    // nodesc was rewritten last, so it stays in row 1 and desc.csv is row 2.
    lib.sgr_ListaSistemiSelectCell(2);
    rec.texts = {std::string("Nuovo nome")};
    lib.btn_ModNomeClick();
    // An existing description is replaced, not added to, and the LF endings come back as CRLF.
    EXPECT_EQ(plat::readFileBytes(desc), "Nuovo nome\r\n5;6\r\n");

    lib.sgr_ListaSistemiSelectCell(3);
    rec.texts = {std::string("Primo")};
    lib.btn_ModNomeClick();
    // The empty file gets the name as its only line.
    EXPECT_EQ(plat::readFileBytes(empty), "Primo\r\n");

    // A name without a letter is refused; a cancelled box changes nothing.
    rec.clear();
    // "2024" has no letter: only a message is shown and the file keeps "Primo".
    rec.texts = {std::string("2024")};
    lib.btn_ModNomeClick();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{
                                  "Nome Sistema non valido: deve contenere almeno una lettera"});
    // nullopt stands for the box being cancelled.
    rec.texts = {std::nullopt};
    lib.btn_ModNomeClick();
    EXPECT_EQ(plat::readFileBytes(empty), "Primo\r\n");
    EXPECT_EQ(lib.GetDescrizioneSistema(), "Primo");
}

// Answering No to the Yes/No question keeps the file. Yes removes the file and its row, and the
// system that is now in row 1 is loaded. Removing the last system leaves one blank row and redraws
// once. With an empty list the command opens no dialog.
TEST_F(Libreria, DeleteAsksThenRemovesFileAndRow) {
    std::string a = scrivi(dir, "a.csv", "Primo sistema\r\n1;2\r\n", ora(2024, 2, 1, 0, 0));
    std::string b = scrivi(dir, "b.csv", "3;4\r\n", ora(2024, 1, 1, 0, 0));
    LibreriaSistemi lib = carica();

    rec.answers = {plat::Button::No};
    lib.btn_CancellaClick();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].message.title, "Cancella Sistema");
    EXPECT_EQ(rec.records[0].message.text,
              "Confermi cancellazione del Sistema: \"Primo sistema\" ?");
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Question);
    EXPECT_EQ(rec.records[0].message.buttons,
              (std::vector<plat::Button>{plat::Button::Yes, plat::Button::No}));
    EXPECT_TRUE(plat::fileExists(a));

    rec.clear();
    // The Yes answers the question; the Ok answers the notice that follows it.
    rec.answers = {plat::Button::Yes, plat::Button::Ok};
    lib.btn_CancellaClick();
    EXPECT_FALSE(plat::fileExists(a));
    EXPECT_EQ(rec.messages().back(), "Sistema Cancellato");
    EXPECT_EQ(rec.records.back().message.icon, plat::Icon::Information);
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 0),
              (std::vector<std::string>{"Descrizione Sistema", "b"}));
    EXPECT_EQ(lib.FileInDir, std::vector<std::string>{b});
    EXPECT_EQ(lib.tslSistema, std::vector<std::string>{"3,4"});

    rec.answers = {plat::Button::Yes, plat::Button::Ok};
    int before = redraws;
    lib.btn_CancellaClick();
    EXPECT_FALSE(plat::fileExists(b));
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 0),
              (std::vector<std::string>{"Descrizione Sistema", ""}));
    EXPECT_TRUE(lib.FileInDir.empty());
    EXPECT_TRUE(lib.tslSistema.empty());
    EXPECT_EQ(lib.sgr_Sistema.rowCount(), 2);
    EXPECT_EQ(redraws, before + 1);

    rec.clear();
    lib.btn_CancellaClick();
    EXPECT_TRUE(rec.records.empty());
}

// The file is removed after it was listed, so the list still shows it.
TEST_F(Libreria, UnreadableOrVanishedFiles) {
    std::string a = scrivi(dir, "a.csv", "1;2\r\n");
    LibreriaSistemi lib = carica();
    std::filesystem::remove(a);
    // A missing file leaves the combination grid with its heading and one empty row.
    lib.sgr_ListaSistemiSelectCell(1);
    EXPECT_EQ(lib.sgr_Sistema.rowCount(), 2);
    EXPECT_EQ(lib.sgr_Sistema.at(1, 1).text, "");
    // Deleting a file that is gone already is an error of the command; the list stays.
    rec.answers = {plat::Button::Yes};
    // Yes is answered, the removal fails with RuntimeError, and FileInDir keeps the entry.
    EXPECT_THROW(lib.btn_CancellaClick(), plat::RuntimeError);
    EXPECT_EQ(lib.FileInDir.size(), 1u);
}

// Cancelling the save dialog (nullopt) returns false and does not call mostra. Choosing an
// existing file overwrites it: each grid row after the heading becomes one line of its non-empty
// cells joined by ";". So row 1 gives "3;17", skipping the empty column 2, and the empty row 2
// gives an empty line that still counts as a slip.
TEST_F(Libreria, HandOverWritesTheGridAndReloadsTheManager) {
    plat::CellTable g;
    g.resize(11, 3);
    g.at(1, 1).text = "3";
    g.at(3, 1).text = "17";
    LibreriaSistemi lib = carica();
    int shown = 0;
    auto mostra = [&] {
        ++shown;
        lib.LoadCsv();
    };

    rec.texts = {std::nullopt};
    EXPECT_FALSE(DoSalvaSistema(g, 1, 10, mostra));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(rec.records.back().kind, plat::DialogsRecorder::Record::SaveFile);
    EXPECT_EQ(rec.records.back().file.defaultSuffix, "csv");

    scrivi(dir, "mio.csv", "vecchio\r\n");
    rec.texts = {dir.file("mio.csv")};
    EXPECT_TRUE(DoSalvaSistema(g, 1, 10, mostra));
    EXPECT_EQ(plat::readFileBytes(dir.file("mio.csv")), "3;17\r\n\r\n");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 0),
              (std::vector<std::string>{"Descrizione Sistema", "mio"}));
    EXPECT_EQ(colonna(lib.sgr_ListaSistemi, 1), (std::vector<std::string>{"Schede", "2"}));

    // A grid with only its heading writes an empty file, listed with 0 slips.
    plat::CellTable heading;
    heading.resize(11, 1);
    rec.texts = {dir.file("vuoto.csv")};
    EXPECT_TRUE(DoSalvaSistema(heading, 1, 10, mostra));
    EXPECT_EQ(plat::readFileBytes(dir.file("vuoto.csv")), "");
    lib.sgr_ListaSistemiSelectCell(1);
    // mio.csv and vuoto.csv may share a minute, so the row of vuoto.csv is taken from FileInDir
    // instead of being assumed.
    int row = lib.FileInDir[0] == dir.file("vuoto.csv") ? 1 : 2;
    EXPECT_EQ(lib.sgr_ListaSistemi.at(1, row).text, "0");
}

// A systems file saved whole (a rename) and killed at any step: the list of the folder and the
// reading of the file each find the old or the new file, with nothing beside it.
TEST_F(Libreria, TheReadingAfterAKilledSaveFindsOneWholeSystem) {
    // Empties the folder so that every run starts from the same two files.
    auto vuota = [](const std::filesystem::path& p) {
        for (const auto& e : std::filesystem::directory_iterator(p)) std::filesystem::remove_all(e);
    };
    const std::string path = dir.file("Sistema.csv");
    auto setup = [&] {
        vuota(dir.path());
        scrivi(dir, "Sistema.csv", "Vecchio\r\n1;2\r\n");
        scrivi(dir, "Altro.csv", "3;4\r\n");
    };
    auto save = [&] { scriviRighe(path, {"Nuovo", "1;2"}); };
    // The first pass checks the listing of the folder and the second checks CaricaSistema reading
    // the one file.
    fstest::killEverySaveThenRead(dir.cartella(), setup, save, [&] { carica(); });
    fstest::killEverySaveThenRead(dir.cartella(), setup, save, [&] {
        LibreriaSistemi lib(dir.str(), kDefaultMaxRecPagina);
        lib.CaricaSistema(path);
    });
}

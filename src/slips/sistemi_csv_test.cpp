/*
 * Checks the systems-file helpers case by case: letter detection, the splitting of combination
 * lines, grid rows turned into lines, writing in Windows-1252 with CR LF and reading it back, and
 * folder listing by mask. Tables of inputs and expected results drive the first two tests. The
 * file tests work in a temporary folder.
 */
#include "sistemi_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files.h"
#include "schede_test_util.h"
#include "text.h"

using namespace schede;
using schedetest::CartellaTemporanea;

TEST(SistemiFile, DescriptionNeedsAnAsciiLetter) {
    struct {
        const char* text;
        bool alpha;
    } cases[] = {
        {"Sistema 2024", true},
        {"1;2;3", false},
        {"x", true},
        {"\xc3\xa8\xc3\xa0", false},  // accented letters do not count
        {"", false},
        {"12 - 45", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAlpha(c.text), c.alpha) << c.text;
}

TEST(SistemiFile, ItemsOfACombinationLine) {
    struct {
        const char* line;
        std::vector<std::string> items;
    } cases[] = {
        {"05,0,x,12", {"05", "0", "x", "12"}},
        {"3,,17", {"3", "17"}},
        {" 1 , 2 ,3 ", {"1", "2", "3"}},
        {"1 2\t3", {"1", "2", "3"}},
        {"\"4 5\",6", {"4 5", "6"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"1,2,", {"1", "2"}},
        {"", {}},
    };
    // The line is streamed so that a failure names its case.
    for (const auto& c : cases) EXPECT_EQ(vociRiga(c.line), c.items) << c.line;
}

TEST(SistemiFile, HandedOverGridRowsJoinNonEmptyCells) {
    plat::CellTable g;
    g.resize(12, 5);
    g.at(1, 0).text = "N1";  // the heading row is skipped
    auto row = [&](int r, std::vector<std::string> cells) {
        for (std::size_t k = 0; k < cells.size(); ++k)
            g.at(static_cast<int>(k) + 1, r).text = cells[k];
    };
    // Row 3 stays empty and gives an empty line. In row 4, " " trims to empty, so no ";" follows
    // "5", but " " is still copied before the ";" that precedes "8".
    row(1, {"3", "", "17"});
    row(2, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    row(3, {});
    row(4, {"5", " ", "8"});
    EXPECT_EQ(righeSistema(g, 1, 10),
              (std::vector<std::string>{"3;17", "1;2;3;4;5;6;7;8;9;10", "", "5 ;8"}));
    // A leading empty cell leaves its separator; the reader skips the empty item.
    EXPECT_EQ(righeSistema(g, 2, 3), (std::vector<std::string>{";17", "2;3", "", " ;8"}));

    plat::CellTable heading;
    heading.resize(12, 1);
    // A grid with only its heading row yields no lines at all.
    EXPECT_TRUE(righeSistema(heading, 1, 10).empty());
}

TEST(SistemiFile, LinesWrittenAsWindowsTextAndReadBack) {
    CartellaTemporanea d;
    std::string path = d.file("s.csv");
    scriviRighe(path, {"Città 1", "1;2", ""});
    // The "à" becomes the single byte shown, and every line ends in CR LF, the empty last line
    // too.
    EXPECT_EQ(plat::readFileBytes(path), "Citt\xe0 1\r\n1;2\r\n\r\n");
    EXPECT_EQ(plat::leggiRighe(path), (std::vector<std::string>{"Città 1", "1;2", ""}));
    EXPECT_THROW(plat::leggiRighe(d.file("manca.csv")), plat::RuntimeError);
}

TEST(SistemiFile, FilesOfAFolderByMask) {
    CartellaTemporanea d;
    namespace fs = std::filesystem;
    // "csv" lacks the ".csv" ending, so the mask skips it.
    for (const char* n : {"a.csv", "B.CSV", "c.txt", ".nascosto.csv", "csv"})
        schedetest::scrivi(d, n, "1");
    // This folder's name matches the mask, but only regular files are listed.
    fs::create_directories(d.path() / "cartella.csv");
    fs::create_directories(d.path() / "sub");
    fs::create_directories(d.path() / ".git");
    schedetest::scrivi(d, "sub/d.csv", "1");
    schedetest::scrivi(d, ".git/e.csv", "1");

    std::string dir = plat::IncludeTrailingPathDelimiter(d.str());
    auto names = [&](std::vector<std::string> v) {
        for (auto& p : v) p = p.substr(dir.size());
        std::sort(v.begin(), v.end());
        return v;
    };
    // The stale entry checks that bClear empties the list first.
    std::vector<std::string> list{"vecchio"};
    EXPECT_TRUE(FilesInDirectory(dir + "*.csv", list, false, true));
    // ".nascosto.csv" is listed because the leading-dot rule applies to folders only. "B.CSV"
    // matches without regard to case.
    EXPECT_EQ(names(list), (std::vector<std::string>{".nascosto.csv", "B.CSV", "a.csv"}));

    list.clear();
    EXPECT_TRUE(FilesInDirectory(dir + "*.csv", list, true, true));
    // The walk reaches sub/d.csv but never enters .git.
    EXPECT_EQ(names(list),
              (std::vector<std::string>{".nascosto.csv", "B.CSV", "a.csv", "sub/d.csv"}));

    list = {"x"};
    // Without clearing, the old entry keeps the result true even though nothing matched.
    EXPECT_TRUE(FilesInDirectory(dir + "*.zip", list, false, false));
    EXPECT_EQ(list, std::vector<std::string>{"x"});
    EXPECT_FALSE(FilesInDirectory(dir + "*.zip", list, false, true));
}

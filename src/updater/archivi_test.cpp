/*
 * Tests the upd::Archivi writers, which turn the Lotto, SuperEnalotto and 10eLotto dbf tables in
 * the program folder into fixed-layout binary files, and compares those files byte for byte. Each
 * test writes a table with testkit::writeDbf into a fresh temporary folder that SetUp makes the
 * program folder. It then calls a writer directly or through Scrivi with a set code and reads the
 * outputs back. Three synthetic Lotto rows give each wheel and each row distinct numbers, so a
 * swapped wheel, reversed row order or wrong date encoding shows up. Failure cases expect exact
 * Italian messages and check that the outputs of the previous successful run stay unchanged.
 */
#include "archivi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "cartella_temporanea.h"
#include "fixtures.h"
#include "lotto_fixture.h"

namespace fs = std::filesystem;
using fixture::Rows;

namespace {

// Each int is cast to char, so values above 127 such as 0xD0 keep their low eight bits, and 0
// becomes a NUL byte inside the string rather than ending it.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// A Lotto row: date, draw number, and the numbers of wheel w at position p from num(w, p).
template <class F>
std::vector<std::string> riga(const std::string& date, const std::string& conc, F num) {
    // Column order follows the Lotto field list: wheel w position p lands in column 2 + 5*w + p.
    // Tests that change a field by name rely on this when they index a row by the field's
    // position.
    std::vector<std::string> r{date, conc};
    for (int w = 0; w < 11; ++w)
        for (int p = 0; p < 5; ++p) r.push_back(std::to_string(num(w, p)));
    return r;
}

// A: 1 January 2000, draw 1, Bari 1..5, Cagliari without a draw.
// B: 31 December 2038, draw 300, Bari 90..86.
// C: 5 January 2039, draw 2, Bari 11..15 (Nazionale 1..5, brought back into 1..90).
// Every wheel has numbers of its own, so each wheel file shows which wheel it holds.
int numeroA(int w, int p) {
    // Wheel w holds 8w+1..8w+5, for example Bari (w=0) 1..5 and Nazionale (w=10) 81..85. Wheel 1
    // gets 0 everywhere, which the writers treat as no draw.
    return w == 1 ? 0 : w * 8 + p + 1;
}
int numeroB(int w, int p) {
    // Wheel w descends from 90-8w to 86-8w, for example Cagliari (w=1) 82..78 and Nazionale 10..6.
    return 90 - w * 8 - p;
}
int numeroC(int w, int p) {
    // Nazionale gets (80+p+10)%90+1, which is p+1 because 90 wraps to 0. Every wheel's values stay
    // within 1..90.
    return (w * 8 + p + 10) % 90 + 1;
}
// Table order is A, B, C. The first year, 2000, makes the D8 writers reverse the rows, and C's
// 2039 exercises the year reduction above 2038.
Rows treRighe() {
    return {riga("01/01/2000", "1", numeroA), riga("31/12/2038", "300", numeroB),
            riga("05/01/2039", "2", numeroC)};
}

// Each test gets its own temporary folder and Archivi object, so output files from one test never
// reach another.
class ArchiviTest : public ::testing::Test {
  protected:
    // The writers read their tables from CartellaProgramma and write their outputs there. It is
    // set before any test body runs, so file() and listing() see the same folder.
    void SetUp() override { a.CartellaProgramma = dir.cartella(); }
    // Each call replaces estratti.dbf, so a test can change the table between writer calls on the
    // same Archivi.
    void lotto(const Rows& rows) {
        testkit::writeDbf(dir + "estratti.dbf", fixture::campiLotto(), rows);
    }
    std::string file(const std::string& name) { return testkit::readFile(dir + name); }
    std::vector<std::string> listing() { return dir.elenco(); }
    testsupport::CartellaTemporanea dir;
    upd::Archivi a;
};

// D8 record layout: day and month each as a byte followed by 0, then the year as a little-endian
// word with high byte 7, then the draw number's low byte and 0.
const std::string kD8A = B({1, 0, 1, 0, 0xD0, 7, 1, 0});       // 2000 = 1792 + 208
const std::string kD8B = B({31, 0, 12, 0, 0xF6, 7, 0x2C, 0});  // 2038 kept; 300 keeps 44
const std::string kD8C = B({5, 0, 1, 0, 0x93, 7, 2, 0});       // 2039 becomes 1939 = 1792 + 147

// Rows are written C, B, A, and each number is stored as one byte with 32 added.
TEST_F(ArchiviTest, VudWritesD8AndW5OldestFirstForANewestFirstRule) {
    // The first row is from 2000, above 1952: the rows are visited from the last to the first.
    lotto(treRighe());
    a.ScriviVud();
    EXPECT_EQ(file("ggmeanno.vud"), kD8C + kD8B + kD8A);
    // C's Bari 11..15 become 43..47, B's 90..86 become 122..118, and A's 1..5 become 33..37.
    EXPECT_EQ(file("bari.vud"),
              B({43, 44, 45, 46, 47, 122, 121, 120, 119, 118, 33, 34, 35, 36, 37}));
    // Cagliari is not skipped in row A: its zeros are written as 0+32 = 32, so every wheel file
    // stays at 5 bytes per row.
    EXPECT_EQ(file("cagliari.vud"),
              B({51, 52, 53, 54, 55, 114, 113, 112, 111, 110, 32, 32, 32, 32, 32}));
    // Three rows of five bytes each gives 15 bytes for every wheel file.
    for (const char* f : {"firenze.vud", "genova.vud", "milano.vud", "napoli.vud", "palermo.vud",
                          "roma.vud", "torino.vud", "venezia.vud", "nazionale.vud"})
        EXPECT_EQ(file(f).size(), 15u) << f;
    // The last record is row A, whose Nazionale numbers are 81..85.
    EXPECT_EQ(file("nazionale.vud").substr(10), B({81 + 32, 82 + 32, 83 + 32, 84 + 32, 85 + 32}));
}

// The first row's year picks the order. A table starting in 1952 keeps its order even when it runs
// newest first, and one starting in 1953 is reversed. Here 1952 is 0xA0 = 160 over 1792.
TEST_F(ArchiviTest, RowOrderFollowsTheFirstRowsYear) {
    // Every wheel holds 1..5, so only the date file differs between cases.
    auto r = [](const char* d, const char* c) {
        return riga(d, c, [](int, int p) { return p + 1; });
    };
    struct Case {
        Rows rows;
        std::string expected;
    } cases[] = {
        // Oldest first from 1952: kept as it is.
        {{r("03/01/1952", "1"), r("05/01/1953", "1")},
         B({3, 0, 1, 0, 0xA0, 7, 1, 0, 5, 0, 1, 0, 0xA1, 7, 1, 0})},
        // Newest first but beginning with 1952: also kept, so the files run newest first.
        {{r("03/01/1952", "1"), r("07/01/1939", "1")},
         B({3, 0, 1, 0, 0xA0, 7, 1, 0, 7, 0, 1, 0, 0x93, 7, 1, 0})},
        // Oldest first beginning after 1952: turned round, newest first.
        {{r("05/01/1953", "1"), r("06/01/1953", "2")},
         B({6, 0, 1, 0, 0xA1, 7, 2, 0, 5, 0, 1, 0, 0xA1, 7, 1, 0})},
    };
    // The same folder is reused across cases, and each run overwrites ggmeanno.vud.
    for (const auto& c : cases) {
        lotto(c.rows);
        a.ScriviVud();
        EXPECT_EQ(file("ggmeanno.vud"), c.expected);
    }
}

// VUD and VUD0 produce the same bytes. GOY writes the same D8 records into ggmeanno.est, and its
// wheel files match the .vud ones.
TEST_F(ArchiviTest, VudAndVud0AreTheSameAndGoyAndJifShareTheirDateFile) {
    lotto(treRighe());
    // Scrivi returns true when the code names a known set.
    ASSERT_TRUE(a.Scrivi("VUD"));
    std::string vud = file("ggmeanno.vud") + file("roma.vud");
    // Removing the date file first proves that VUD0 creates it and is not just leaving the VUD
    // output in place.
    fs::remove(dir + "ggmeanno.vud");
    ASSERT_TRUE(a.Scrivi("VUD0"));
    EXPECT_EQ(file("ggmeanno.vud") + file("roma.vud"), vud);

    ASSERT_TRUE(a.Scrivi("GOY"));
    EXPECT_EQ(file("ggmeanno.est"), kD8C + kD8B + kD8A);
    EXPECT_EQ(file("bari.goy"), file("bari.vud"));
    // With only row A in the table, JIF rewrites ggmeanno.est with a single record.
    lotto({treRighe()[0]});
    ASSERT_TRUE(a.Scrivi("JIF"));
    EXPECT_EQ(file("ggmeanno.est"), kD8A);  // overwritten by JIF
    // Bari's 1..5 plus 32 give 33..37, and Cagliari's no-draw zeros become 32.
    EXPECT_EQ(file("b1.jif"), B({33, 34, 35, 36, 37}));
    EXPECT_EQ(file("c1.jif"), B({32, 32, 32, 32, 32}));
    for (const char* f :
         {"f1.jif", "g1.jif", "m1.jif", "n1.jif", "p1.jif", "r1.jif", "t1.jif", "v1.jif", "z1.jif"})
        EXPECT_EQ(file(f).size(), 5u) << f;
}

// Each index record holds draw, day, month and year as little-endian words in table order. The
// year is not reduced, so C keeps 0x07F7 = 2039. B's draw 300 is whole here as 0x012C.
TEST_F(ArchiviTest, QimKeepsTheFullYearInTableOrder) {
    lotto(treRighe());
    a.ScriviQim();
    EXPECT_EQ(file("TUTTE.QIM"), B({1,    0, 1,  0, 1,  0, 0xD0, 7,         //
                                    0x2C, 1, 31, 0, 12, 0, 0xF6, 7,         // draw 300 whole, 2038
                                    2,    0, 5,  0, 1,  0, 0xF7, 7}));      // 2039 as it is
    // A wheel record is a 0 byte followed by five numbers as words, 11 bytes per row.
    EXPECT_EQ(file("RUOTA1.QIM"), B({0, 1,  0, 2,  0, 3,  0, 4,  0, 5,  0,  //
                                     0, 90, 0, 89, 0, 88, 0, 87, 0, 86, 0,  //
                                     0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0}));
    // Row A's Cagliari record is eleven zero bytes: the no-draw row is still written.
    EXPECT_EQ(file("RUOTA2.QIM").substr(0, 11), std::string(11, '\0'));
    // Three rows of 11 bytes each gives 33 bytes.
    for (int w = 3; w <= 11; ++w) EXPECT_EQ(file("RUOTA" + std::to_string(w) + ".QIM").size(), 33u);
}

// BOJ and DUV write the same bytes under different names. The index has the QIM layout except that
// C's 2039 drops 100 to 0x0793 = 1939, and wheel records are five words with no leading byte.
TEST_F(ArchiviTest, BojAndDuvReduceYearsAbove2038AndWriteWords) {
    lotto(treRighe());
    a.ScriviBoj();
    a.ScriviDuv();
    std::string index =
        B({1, 0, 1, 0, 1, 0, 0xD0, 7, 0x2C, 1, 31, 0, 12, 0, 0xF6, 7, 2, 0, 5, 0, 1, 0, 0x93, 7});
    EXPECT_EQ(file("TUTTE.BOJ"), index);
    EXPECT_EQ(file("T.TAT"), index);
    std::string bari = B({1, 0,  2, 0,  3, 0,  4, 0,  5, 0,  90, 0,  89, 0,  88,
                          0, 87, 0, 86, 0, 11, 0, 12, 0, 13, 0,  14, 0,  15, 0});
    EXPECT_EQ(file("RUOTA1.BOJ"), bari);
    EXPECT_EQ(file("R1.TAT"), bari);
    // Ten zero bytes stand for row A's Cagliari record.
    EXPECT_EQ(file("RUOTA2.BOJ").substr(0, 10), std::string(10, '\0'));
    // Three rows of 10 bytes each gives 30 bytes.
    EXPECT_EQ(file("R11.TAT").size(), 30u);
}

// Records are 52 bytes: a 4-byte kind, an 8-byte double date, then ten 4-byte slots.
TEST_F(ArchiviTest, WibHoldsKindOleDateAndSlotsAndSkipsCagliariWithoutDraw) {
    lotto(treRighe());
    a.ScriviWib();
    std::string su = file("su001.wib");
    // su001.wib has one record of kind 8 per row. Slots 0..4 hold Bari and slots 5..7 hold
    // Cagliari's first three numbers.
    ASSERT_EQ(su.size(), 3u * 52);
    // Kind 8, the date 36526.0 (1 January 2000), Bari 1..5, Cagliari 0 0 0, two zero slots.
    std::string rec0 = B({8, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xD5, 0xE1, 0x40, 1, 0, 0, 0,
                          2, 0, 0, 0, 3, 0, 0, 0, 4,    0,    0,    0,    5, 0, 0, 0}) +
                       std::string(20, '\0');
    EXPECT_EQ(su.substr(0, 52), rec0);
    // Row B: Cagliari 82 81 80 in slots 5..7.
    EXPECT_EQ(su.substr(52 + 12 + 20, 12), B({82, 0, 0, 0, 81, 0, 0, 0, 80, 0, 0, 0}));
    std::string ba = file("ltba.wib");
    ASSERT_EQ(ba.size(), 3u * 52);
    // Per-wheel files use kind 6 with the same date and five numbers, and their last five slots
    // are zero.
    EXPECT_EQ(ba.substr(0, 4), B({6, 0, 0, 0}));
    EXPECT_EQ(ba.substr(4, 8), rec0.substr(4, 8));
    EXPECT_EQ(ba.substr(12, 20), rec0.substr(12, 20));
    EXPECT_EQ(ba.substr(32, 20), std::string(20, '\0'));
    std::string ca = file("ltca.wib");
    // The Cagliari file omits the all-zero row, so its first record is row B.
    ASSERT_EQ(ca.size(), 2u * 52);  // row A has no Cagliari draw
    double d;
    // The date is read from bytes 4..11 of that first record.
    std::memcpy(&d, ca.data() + 4, 8);
    EXPECT_EQ(d, 36526.0 + 14244);  // 31 December 2038
    EXPECT_EQ(ca.substr(12, 4), B({82, 0, 0, 0}));
    // Three records of 52 bytes each gives 156 bytes.
    for (const char* f : {"ltfi.wib", "ltge.wib", "ltmi.wib", "ltna.wib", "ltpa.wib", "ltrm.wib",
                          "ltto.wib", "ltve.wib", "ltnz.wib"})
        EXPECT_EQ(file(f).size(), 156u) << f;
}

// Uses up to 300 real draws from the TSV fixture. Every row yields one 8-byte D8 record, 8 number
// bytes and one 56-byte LUQ record.
TEST_F(ArchiviTest, SuperEnalottoTablesFromTheRealDraws) {
    Rows rows = fixture::leggiTsv("superenalotto-estrazioni.tsv", 300);
    testkit::writeDbf(dir + "enalotto.dbf", fixture::campiEnalotto(), rows);
    a.ScriviVudSuperenalotto();
    a.ScriviLuq();
    std::string date = file("ggmeanno1.vud"), nums = file("superena.vud"),
                luq = file("superenalotto.luq");
    ASSERT_EQ(date.size(), 8 * rows.size());
    ASSERT_EQ(nums.size(), 8 * rows.size());
    ASSERT_EQ(luq.size(), 56 * rows.size());
    // 02/01/2009, draw 1: 16 19 29 34 48 64, ES7 53 and SST 34 in bytes 6 and 7.
    EXPECT_EQ(date.substr(0, 8), B({2, 0, 1, 0, 0xD9, 7, 1, 0}));
    EXPECT_EQ(nums.substr(0, 8), B({16, 19, 29, 34, 48, 64, 53, 34}));
    // A LUQ record holds kind 8, then 1 for this first row, the double date, and ten 4-byte slots.
    std::string l0 = B({8, 0, 0, 0, 1, 0, 0, 0});
    double d = 39815.0;  // 2 January 2009: 36526 + 9 * 365 + 3 leap days + 1
    // The double's bytes are appended in machine order, as the memcpy check in the WIB test reads
    // them.
    l0.append(reinterpret_cast<const char*>(&d), 8);
    // The eight numbers fill slots 0..7, and the last two slots are zero.
    for (int v : {16, 19, 29, 34, 48, 64, 53, 34, 0, 0}) l0 += B({v, 0, 0, 0});
    EXPECT_EQ(luq.substr(0, 56), l0);
    // Checks every row: byte k of each number record equals column 2+k.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int k = 0; k < 8; ++k)
            ASSERT_EQ(static_cast<uint8_t>(nums[8 * i + k]), std::stoi(rows[i][2 + k])) << i;
        // `<<` binds tighter than `|`, so byte 7 is shifted before the OR. Bytes 6..7 are read as
        // the little-endian draw word and compared with column 1.
        ASSERT_EQ(static_cast<uint8_t>(date[8 * i + 6]) | static_cast<uint8_t>(date[8 * i + 7])
                                                              << 8,
                  std::stoi(rows[i][1]));
        // LUQ bytes 48..55 are the two unused slots.
        ASSERT_EQ(luq.substr(56 * i + 48, 8), std::string(8, '\0'));
    }
}

// 10eLotto gets the same D8 date file, with twenty one-byte numbers per row taken from columns
// 2..21.
TEST_F(ArchiviTest, DiecielottoTableFromTheRealDraws) {
    Rows rows = fixture::leggiTsv("10elotto-estrazioni.tsv", 300);
    testkit::writeDbf(dir + "T_10ELOTTO.dbf", fixture::campi10eLotto(), rows);
    a.ScriviVudDiecielotto();
    std::string date = file("ggmeanno2.vud"), nums = file("lotto10.vud");
    ASSERT_EQ(date.size(), 8 * rows.size());
    ASSERT_EQ(nums.size(), 20 * rows.size());
    EXPECT_EQ(date.substr(0, 8), B({2, 0, 1, 0, 0xD9, 7, 1, 0}));
    EXPECT_EQ(nums.substr(0, 20),
              B({3, 11, 16, 19, 22, 29, 30, 34, 36, 39, 47, 48, 51, 53, 64, 68, 76, 77, 79, 82}));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int k = 0; k < 20; ++k)
            ASSERT_EQ(static_cast<uint8_t>(nums[20 * i + k]), std::stoi(rows[i][2 + k]));
}

// Every wheel file of every Lotto set, byte for byte: a file holding another wheel's numbers
// shows at once.
TEST_F(ArchiviTest, EveryWheelFileHoldsItsOwnWheel) {
    // W5 writes one byte n+32 per number. Qim writes a 0 byte then five words. Word writes five
    // words. Wib writes a 52-byte kind-6 record.
    enum class Layout { W5, Qim, Word, Wib };
    using Numeri = int (*)(int, int);
    const Numeri righe[3] = {numeroA, numeroB, numeroC};
    // OLE dates of rows A, B and C, with C five days after B.
    const double ole[3] = {36526.0, 36526.0 + 14244, 36526.0 + 14249};
    auto attesa = [&](Layout layout, int w) {
        std::string out;
        // The D8 sets run from the last row to the first, the table beginning after 1952.
        for (int k = 0; k < 3; ++k) {
            // Only the W5 sets reverse the rows, to C, B, A, because A's year 2000 is after 1952.
            // The other layouts follow table order.
            int r = layout == Layout::W5 ? 2 - k : k;
            auto n = [&](int p) { return righe[r](w, p); };
            switch (layout) {
                case Layout::W5:
                    for (int p = 0; p < 5; ++p) out += B({n(p) + 32});
                    break;
                case Layout::Qim:
                    out += B({0});
                    for (int p = 0; p < 5; ++p) out += B({n(p), 0});
                    break;
                case Layout::Word:
                    for (int p = 0; p < 5; ++p) out += B({n(p), 0});
                    break;
                case Layout::Wib:
                    // Only Cagliari in row A is all zeros, and it gets no record, matching the
                    // two-record ltca.wib.
                    if (w == 1 && n(0) == 0) break;  // Cagliari without a draw
                    out += B({6, 0, 0, 0});
                    // The double is copied in machine order, as the writer's bytes are compared.
                    out.append(reinterpret_cast<const char*>(&ole[r]), 8);
                    for (int p = 0; p < 5; ++p) out += B({n(p), 0, 0, 0});
                    out += std::string(20, '\0');
                    break;
            }
        }
        return out;
    };
    struct Case {
        const char* code;
        Layout layout;
        std::vector<std::string> files;
    } cases[] = {
        {"VUD",
         Layout::W5,
         {"bari.vud", "cagliari.vud", "firenze.vud", "genova.vud", "milano.vud", "napoli.vud",
          "palermo.vud", "roma.vud", "torino.vud", "venezia.vud", "nazionale.vud"}},
        {"GOY",
         Layout::W5,
         {"bari.goy", "cagliari.goy", "firenze.goy", "genova.goy", "milano.goy", "napoli.goy",
          "palermo.goy", "roma.goy", "torino.goy", "venezia.goy", "nazionale.goy"}},
        {"JIF",
         Layout::W5,
         {"b1.jif", "c1.jif", "f1.jif", "g1.jif", "m1.jif", "n1.jif", "p1.jif", "r1.jif", "t1.jif",
          "v1.jif", "z1.jif"}},
        {"QIM",
         Layout::Qim,
         {"RUOTA1.QIM", "RUOTA2.QIM", "RUOTA3.QIM", "RUOTA4.QIM", "RUOTA5.QIM", "RUOTA6.QIM",
          "RUOTA7.QIM", "RUOTA8.QIM", "RUOTA9.QIM", "RUOTA10.QIM", "RUOTA11.QIM"}},
        {"BOJ",
         Layout::Word,
         {"RUOTA1.BOJ", "RUOTA2.BOJ", "RUOTA3.BOJ", "RUOTA4.BOJ", "RUOTA5.BOJ", "RUOTA6.BOJ",
          "RUOTA7.BOJ", "RUOTA8.BOJ", "RUOTA9.BOJ", "RUOTA10.BOJ", "RUOTA11.BOJ"}},
        {"DUV",
         Layout::Word,
         {"R1.TAT", "R2.TAT", "R3.TAT", "R4.TAT", "R5.TAT", "R6.TAT", "R7.TAT", "R8.TAT", "R9.TAT",
          "R10.TAT", "R11.TAT"}},
        {"WIB",
         Layout::Wib,
         {"ltba.wib", "ltca.wib", "ltfi.wib", "ltge.wib", "ltmi.wib", "ltna.wib", "ltpa.wib",
          "ltrm.wib", "ltto.wib", "ltve.wib", "ltnz.wib"}},
    };
    // One three-row table feeds every set, so JIF writes three records per wheel here.
    lotto(treRighe());
    for (const auto& c : cases) {
        ASSERT_TRUE(a.Scrivi(c.code));
        for (int w = 0; w < 11; ++w)
            EXPECT_EQ(file(c.files[static_cast<std::size_t>(w)]), attesa(c.layout, w))
                << c.code << " " << c.files[static_cast<std::size_t>(w)];
    }
}

// The files of every set but the downloaded tables.
std::map<std::string, std::string> uscite(const testsupport::CartellaTemporanea& dir) {
    // Maps each output name to its bytes. Comparing two maps catches changed bytes, and also files
    // that were added or removed.
    std::map<std::string, std::string> out;
    for (const auto& n : dir.elenco())
        if (n.size() < 4 || n.substr(n.size() - 4) != ".dbf") out[n] = testkit::readFile(dir + n);
    return out;
}

// Replaces, in place, the field whose name matches f. If no name matches, the list comes back
// unchanged. The tests use it to make CONCORSO or CONC numeric with width 6, which holds values
// such as 70000.
std::vector<testkit::DbfField> conCampo(std::vector<testkit::DbfField> fields,
                                        const testkit::DbfField& f) {
    for (auto& x : fields)
        if (x.name == f.name) x = f;
    return fields;
}

// Ranges shown: numbers 0..90, QIM and DUV draws 0..65535, JIF draws 0..2147483647, and VUD and
// GOY years 1792..2147. Errors name the table row counting from 1.
TEST_F(ArchiviTest, ValuesTheTargetCannotHoldStopTheWriterAndKeepTheOldFiles) {
    struct Case {
        const char* code;
        const char* field;
        const char* value;  // in the second row
        const char* message;
    } cases[] = {
        {"QIM", "BA3", "200",
         "Riga 2 della tabella estratti.dbf, campo BA3: il numero 200 non è compreso tra 0 e 90"},
        {"VUD", "NZ5", "-1",
         "Riga 2 della tabella estratti.dbf, campo NZ5: il numero -1 non è compreso tra 0 e 90"},
        {"BOJ", "CA1", "300",
         "Riga 2 della tabella estratti.dbf, campo CA1: il numero 300 non è compreso tra 0 e 90"},
        {"WIB", "FI2", "91",
         "Riga 2 della tabella estratti.dbf, campo FI2: il numero 91 non è compreso tra 0 e 90"},
        {"QIM", "CONCORSO", "70000",
         "Riga 2 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 70000 non "
         "entra nell'archivio QIM (da 0 a 65535)"},
        {"DUV", "CONCORSO", "65536",
         "Riga 2 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 65536 non "
         "entra nell'archivio DUV (da 0 a 65535)"},
        {"JIF", "CONCORSO", "-1",
         "Riga 2 della tabella estratti.dbf, campo CONCORSO: il numero di concorso -1 non entra "
         "nell'archivio JIF (da 0 a 2147483647)"},
        {"VUD", "ESTRAZ", "31/12/1791",
         "Riga 2 della tabella estratti.dbf, campo ESTRAZ: l'anno 1791 non entra nell'archivio "
         "VUD (dal 1792 al 2147)"},
        {"GOY", "ESTRAZ", "01/01/2148",
         "Riga 2 della tabella estratti.dbf, campo ESTRAZ: l'anno 2148 non entra nell'archivio "
         "GOY (dal 1792 al 2147)"},
    };
    auto fields = conCampo(fixture::campiLotto(), {"CONCORSO", 'N', 6});
    for (const auto& c : cases) {
        testkit::writeDbf(dir + "estratti.dbf", fields, treRighe());
        // A successful first run ensures there are old files whose survival can be checked.
        ASSERT_TRUE(a.Scrivi(c.code));
        auto before = uscite(dir);
        Rows rows = treRighe();
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const testkit::DbfField& x) { return x.name == c.field; });
        // Field position equals row column, so row 2 (index 1) gets the bad value in that field.
        rows[1][static_cast<std::size_t>(f - fields.begin())] = c.value;
        testkit::writeDbf(dir + "estratti.dbf", fields, rows);
        try {
            a.Scrivi(c.code);
            // Reached only when the writer did not throw.
            ADD_FAILURE() << c.code << " " << c.field;
        } catch (const upd::DatoNonValido& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The failed run must leave every output exactly as the successful run wrote it.
        EXPECT_EQ(uscite(dir), before) << c.code << " " << c.field;
    }
    // The year and draw number the D8 record keeps by its own rules are still taken.
    Rows edge = treRighe();
    // 1792 as the first year keeps table order, so the first 16 bytes are rows A then B. Draw
    // 70000 is 0x11170 and keeps its low byte 0x70. The top year is 2147 because 2147 - 100 = 2047
    // = 1792 + 255, the largest one-byte offset.
    edge[0][0] = "01/01/1792";
    edge[1][0] = "31/12/2147";
    edge[1][1] = "70000";
    testkit::writeDbf(dir + "estratti.dbf", fields, edge);
    a.ScriviVud();
    // 1792 is the year 1792 + 0 and keeps the table order; 2147 less 100 is 1792 + 255.
    EXPECT_EQ(file("ggmeanno.vud").substr(0, 16),
              B({1, 0, 1, 0, 0, 7, 1, 0, 31, 0, 12, 0, 0xFF, 7, 0x70, 0}));
}

// The column index is given directly: 9 is SST, 2 is ES1, and 1 is CONC in the 10eLotto table.
// Three fixture rows are enough for row 2 to exist.
TEST_F(ArchiviTest, SuperEnalottoAnd10eLottoNumbersAreCheckedToo) {
    struct Case {
        const char* code;
        const char* table;
        std::vector<testkit::DbfField> fields;
        const char* tsv;
        std::size_t column;
        const char* value;
        const char* message;
    } cases[] = {
        {"VUD1", "enalotto.dbf", fixture::campiEnalotto(), "superenalotto-estrazioni.tsv", 9, "91",
         "Riga 2 della tabella enalotto.dbf, campo SST: il numero 91 non è compreso tra 0 e 90"},
        {"LUQ", "enalotto.dbf", fixture::campiEnalotto(), "superenalotto-estrazioni.tsv", 2, "-1",
         "Riga 2 della tabella enalotto.dbf, campo ES1: il numero -1 non è compreso tra 0 e 90"},
        {"VUD2", "T_10ELOTTO.dbf", conCampo(fixture::campi10eLotto(), {"CONC", 'N', 6}),
         "10elotto-estrazioni.tsv", 1, "70000",
         "Riga 2 della tabella T_10ELOTTO.dbf, campo CONC: il numero di concorso 70000 non entra "
         "nell'archivio VUD2 (da 0 a 65535)"},
    };
    for (const auto& c : cases) {
        Rows rows = fixture::leggiTsv(c.tsv, 3);
        testkit::writeDbf(dir + c.table, c.fields, rows);
        ASSERT_TRUE(a.Scrivi(c.code));
        auto before = uscite(dir);
        rows[1][c.column] = c.value;
        testkit::writeDbf(dir + c.table, c.fields, rows);
        try {
            a.Scrivi(c.code);
            ADD_FAILURE() << c.code;
        } catch (const upd::DatoNonValido& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(uscite(dir), before) << c.code;
    }
}

TEST_F(ArchiviTest, TheQimSetHoldsAsManyDrawsAsMerolan) {
    Rows rows = treRighe();
    while (rows.size() < 12000) rows.push_back(rows[rows.size() % 3]);
    lotto(rows);
    a.ScriviQim();
    EXPECT_EQ(file("TUTTE.QIM").size(), 12000u * 8);
    auto before = uscite(dir);
    // Row 12001 exceeds the limit. The error names that row and the count, and no output may
    // change.
    rows.push_back(rows[0]);
    lotto(rows);
    try {
        a.ScriviQim();
        FAIL();
    } catch (const upd::DatoNonValido& e) {
        EXPECT_STREQ(e.what(),
                     "Riga 12001 della tabella estratti.dbf: la tabella ha 12001 righe, ma "
                     "l'archivio QIM ne contiene al massimo 12000");
    }
    EXPECT_EQ(uscite(dir), before);
    // The other sets have no such limit.
    a.ScriviBoj();
    EXPECT_EQ(file("TUTTE.BOJ").size(), 12001u * 8);
}

// A number field declared with decimals reads the same in every writer: whole when its
// fraction is zero, refused with its row and field otherwise.
TEST_F(ArchiviTest, NumberFieldsWithDecimalsAreWholeNumbersOrRefused) {
    // For each set and field, the test first records the outputs of the plain table. It then
    // declares the field as N width 8 with 2 decimals and appends ".00" to every value, and the
    // outputs must match. A ".50" in row 2 must be refused with the field's name.
    struct Case {
        const char* code;
        const char* table;
        std::vector<testkit::DbfField> fields;
        Rows rows;
        const char* field;
    };
    Rows ena = fixture::leggiTsv("superenalotto-estrazioni.tsv", 3);
    Rows dieci = fixture::leggiTsv("10elotto-estrazioni.tsv", 3);
    std::vector<Case> cases;
    for (const char* code : {"VUD", "GOY", "JIF", "QIM", "BOJ", "DUV"})
        for (const char* field : {"CONCORSO", "BA1"})
            cases.push_back({code, "estratti.dbf", fixture::campiLotto(), treRighe(), field});
    // The WIB set has no draw number.
    for (const char* field : {"CA3", "NZ5"})
        cases.push_back({"WIB", "estratti.dbf", fixture::campiLotto(), treRighe(), field});
    for (const char* code : {"VUD1", "LUQ"})
        for (const char* field : {"CONC", "ES7"})
            cases.push_back({code, "enalotto.dbf", fixture::campiEnalotto(), ena, field});
    for (const char* field : {"CONC", "ES20"})
        cases.push_back({"VUD2", "T_10ELOTTO.dbf", fixture::campi10eLotto(), dieci, field});
    for (const auto& c : cases) {
        std::string name = std::string(c.code) + " " + c.field;
        // Clears the previous case's outputs, so the whole map holds only this set's files.
        for (const auto& f : uscite(dir)) fs::remove(dir + f.first);
        testkit::writeDbf(dir + c.table, c.fields, c.rows);
        ASSERT_TRUE(a.Scrivi(c.code));
        auto whole = uscite(dir);
        // Removes them again, so the decimal run must recreate every file.
        for (const auto& f : whole) fs::remove(dir + f.first);
        auto fields = c.fields;
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const testkit::DbfField& x) { return x.name == c.field; });
        std::size_t col = static_cast<std::size_t>(f - fields.begin());
        *f = {c.field, 'N', 8, 2};
        Rows rows = c.rows;
        // Cagliari's zeros become "0.00" too, which must still read as whole.
        for (auto& r : rows) r[col] += ".00";
        testkit::writeDbf(dir + c.table, fields, rows);
        ASSERT_TRUE(a.Scrivi(c.code)) << name;
        EXPECT_EQ(uscite(dir), whole) << name;
        // Built from the unmodified value so the message shows, for example, "1.50".
        std::string value = c.rows[1][col] + ".50";
        rows[1][col] = value;
        testkit::writeDbf(dir + c.table, fields, rows);
        try {
            a.Scrivi(c.code);
            ADD_FAILURE() << name;
        } catch (const upd::DatoNonValido& e) {
            EXPECT_EQ(std::string(e.what()), "Riga 2 della tabella " + std::string(c.table) +
                                                 ", campo " + c.field + ": il valore " + value +
                                                 " non è un numero intero")
                << name;
        }
        EXPECT_EQ(uscite(dir), whole) << name;
    }
}

// Row 4 gets an empty draw number. Both writers throw plat::RuntimeError, not DatoNonValido. QIM's
// earlier files survive, no name containing '~' remains, and VUD leaves no date file because it
// never completed.
TEST_F(ArchiviTest, ABadRowLeavesThePreviousSetIntact) {
    lotto(treRighe());
    a.ScriviQim();
    std::vector<std::string> before;
    for (const char* f : {"TUTTE.QIM", "RUOTA1.QIM", "RUOTA11.QIM"}) before.push_back(file(f));
    Rows bad = treRighe();
    bad.push_back(bad[0]);
    bad.back()[1] = "";  // a draw number that is not a number
    lotto(bad);
    EXPECT_THROW(a.ScriviQim(), plat::RuntimeError);
    EXPECT_THROW(a.ScriviVud(), plat::RuntimeError);
    EXPECT_EQ(file("TUTTE.QIM"), before[0]);
    EXPECT_EQ(file("RUOTA1.QIM"), before[1]);
    EXPECT_EQ(file("RUOTA11.QIM"), before[2]);
    auto names = listing();
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.find('~') != std::string::npos; }),
              0);
    EXPECT_FALSE(fs::exists(dir + "ggmeanno.vud"));
}

// No table gives "File not found". A table missing its last field, NZ5, fails even with no rows.
TEST_F(ArchiviTest, MissingTablesFieldsAndEmptyTables) {
    try {
        a.ScriviQim();
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    auto fields = fixture::campiLotto();
    fields.pop_back();
    testkit::writeDbf(dir + "estratti.dbf", fields, {});
    try {
        a.ScriviBoj();
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Field 'NZ5' not found");
    }
    // An empty Lotto table makes GOY fail on an empty date and write nothing. The same empty table
    // lets QIM write empty files, and an empty SuperEnalotto table gives empty files too.
    lotto({});
    try {
        a.ScriviGoy();
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid date");
    }
    EXPECT_FALSE(fs::exists(dir + "ggmeanno.est"));
    a.ScriviQim();
    EXPECT_TRUE(fs::exists(dir + "RUOTA11.QIM"));
    EXPECT_EQ(file("TUTTE.QIM"), "");
    testkit::writeDbf(dir + "enalotto.dbf", fixture::campiEnalotto(), {});
    a.ScriviVudSuperenalotto();
    EXPECT_EQ(file("superena.vud"), "");
    EXPECT_EQ(file("ggmeanno1.vud"), "");
}

// Writing over "tutte.qim" replaces that file with 3 rows of 8 bytes and creates no upper-case
// twin.
TEST_F(ArchiviTest, AnExistingFileInAnotherCaseIsTheOneReplaced) {
    testkit::writeFile(dir + "tutte.qim", "old");
    lotto(treRighe());
    a.ScriviQim();
    EXPECT_EQ(file("tutte.qim").size(), 24u);
    EXPECT_FALSE(fs::exists(dir + "TUTTE.QIM"));
}

TEST_F(ArchiviTest, DispatchOnTheExactCode) {
    lotto(treRighe());
    for (const char* code : {"qim", "VUD3", "VUD00", "", "Qim"})
        EXPECT_FALSE(a.Scrivi(code)) << code;
    EXPECT_EQ(listing(), std::vector<std::string>{"estratti.dbf"});
    // The database targets are dispatched too: MYX wants the installation's tables.
    try {
        a.Scrivi("MYX");
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "La tabella estnaz.db non esiste nella cartella del programma");
    }
    EXPECT_TRUE(a.Scrivi("ZOH"));
    EXPECT_EQ(listing(),
              (std::vector<std::string>{"Estratti.dat", "Estratti.idx", "estratti.dbf"}));
}

// PadSinistra fills on the left up to the width. A longer input keeps its rightmost characters, so
// "123" at width 2 gives "23", and an empty input becomes all fill characters.
TEST(PadSinistra, RightAlignsAndKeepsTheRightmostCharacters) {
    EXPECT_EQ(upd::PadSinistra("1", 2, '0'), "01");
    EXPECT_EQ(upd::PadSinistra("20", 2, '0'), "20");
    EXPECT_EQ(upd::PadSinistra("123", 2, '0'), "23");
    EXPECT_EQ(upd::PadSinistra("", 3, '*'), "***");
}

}  // namespace

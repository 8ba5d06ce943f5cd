/*
 * Tests the archive model. LeggeRuote loads the dates file tutte.qim and one ruota file per wheel
 * from dir into fixed tables, read through est, estn, estDati and estnRow, and RegistraNum writes
 * draws 1..TotEst back. Each test builds a folder with CartellaTemporanea and the writeSet
 * helpers, loads it, then compares the tables, their text forms and the rewritten bytes. A failed
 * load must throw a plat::RuntimeError with a fixed message, set loadFailed and keep the previous
 * tables, and the DamagedArchive suite checks this for each kind of damaged file. A load must also
 * clear what lies past its draws and at index 0.
 */
#include "archivio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "archivi_di_prova.h"
#include "errors.h"
#include "text.h"
#include "tsv_import.h"

using namespace arch;
using namespace testsupport;

namespace {

// One 8-byte record of the dates file; the first test checks what it loads as.
const std::string kTutte5Gen2005("\x05\x00\x05\x00\x01\x00\xD5\x07", 8);
// One 11-byte wheel record whose five numbers sit at odd offsets 1, 3, 5, 7 and 9, the layout that
// setNumberByte and the padding test rely on.
const std::string kRuota("\x00\x05\x00\x2D\x00\x5A\x00\x01\x00\x0C\x00", 11);

// Runs f and returns the message of the plat::RuntimeError it throws, or a fixed marker when it
// returns normally, so a missing error shows as a readable mismatch; exceptions of other types
// pass through.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::RuntimeError& e) {
        return e.what();
    }
    return "(nessun errore)";
}

}  // namespace

// Distance on the circle of 1..90 is the shorter way round: 10 to 56 is 46 forward and 44 back,
// giving 44; the cases with 0, 91 or 200 expect 0.
TEST(Distanza, CyclometricDistance) {
    struct {
        int a, b, d;
    } casi[] = {{1, 90, 1}, {10, 55, 45}, {10, 56, 44}, {56, 10, 44},
                {5, 5, 0},  {0, 30, 0},   {91, 1, 0},   {200, 3, 0}};
    for (auto c : casi) EXPECT_EQ(distanza(c.a, c.b), c.d) << c.a << "," << c.b;
}

TEST(Archivio, LoadsTheDocumentedRecordsAndWritesThemBack) {
    CartellaTemporanea d;
    plat::writeFileBytes(d.file("tutte.qim"), kTutte5Gen2005);
    // Every wheel file gets the same record, so each wheel must load the same five numbers.
    for (int w = 1; w <= kRuote; ++w) plat::writeFileBytes(d.file(nomeRuota(w)), kRuota);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, 1);
    EXPECT_EQ(a->EstAtt, 1);
    EXPECT_EQ(a->estDati(1, 1), "  5");
    EXPECT_EQ(a->estDati(2, 1), " 5/ 1/2005");
    EXPECT_EQ(a->LastConc, "  5");
    EXPECT_EQ(a->LastDate, " 5/ 1/2005");
    // Index p of both arrays is the position; est holds the number as two-wide right-aligned text,
    // estn as its value.
    const char* texts[] = {"", " 5", "45", "90", " 1", "12"};
    const int values[] = {0, 5, 45, 90, 1, 12};
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) {
            EXPECT_EQ(a->est(w, p, 1).str(), texts[p]);
            EXPECT_EQ(a->estn(w, p, 1), values[p]);
        }
    // Index 0 of every dimension stays empty.
    EXPECT_EQ(a->est(0, 0, 0).str(), "");
    EXPECT_EQ(a->est(1, 0, 1).str(), "");
    EXPECT_EQ(a->estDati(0, 1), "");

    // Loading and rewriting unchanged data must reproduce every file byte for byte.
    auto before = contents(d);
    a->RegistraNum();
    EXPECT_EQ(contents(d), before);
    // After the rewrite, NewNum holds the last draw's number and year.
    EXPECT_EQ(a->NewNum.se, 5);
    EXPECT_EQ(a->NewNum.aa, 2005);
}

TEST(Archivio, NonzeroPaddingLoadsLikeZeroPaddingAndIsRewrittenAsZero) {
    CartellaTemporanea d;
    plat::writeFileBytes(d.file("tutte.qim"), kTutte5Gen2005);
    std::string padded = kRuota;
    // Sets bytes 0, 2, .., 10 to 0xFF, 0xFD, .., 0xF5: only the bytes around the five number bytes
    // change.
    for (int k = 0; k <= 10; k += 2) padded[k] = static_cast<char>(0xFF - k);
    for (int w = 1; w <= kRuote; ++w) plat::writeFileBytes(d.file(nomeRuota(w)), padded);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    EXPECT_EQ(a->est(7, 2, 1).str(), "45");
    EXPECT_EQ(a->estn(7, 5, 1), 12);
    a->RegistraNum();
    // The rewrite writes zero bytes there, so each file comes back equal to the plain kRuota.
    for (int w = 1; w <= kRuote; ++w) EXPECT_EQ(plat::readFileBytes(d.file(nomeRuota(w))), kRuota);
}

TEST(Archivio, EmptyFilesAreAnEmptyArchiveAndAnEmptyArchiveRewritesEmptyFiles) {
    CartellaTemporanea d;
    writeSet(d, 3);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    ASSERT_EQ(a->TotEst, 3);
    // Every file is cut to zero bytes: a valid archive with no draws, which must also clear the
    // three draws just loaded.
    for (const auto& name : setNames()) plat::writeFileBytes(d.file(name), "");
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, 0);
    EXPECT_EQ(a->EstAtt, 0);
    EXPECT_EQ(a->LastConc, "");
    EXPECT_EQ(a->LastDate, "");
    EXPECT_EQ(a->estDati(2, 1), "");

    writeSet(d, 3);
    // The files hold 3 draws again but TotEst says 0, so RegistraNum must truncate every file
    // rather than leave the old bytes.
    a->TotEst = 0;
    a->RegistraNum();
    for (const auto& [name, bytes] : contents(d)) EXPECT_EQ(bytes, "") << name;
}

TEST(Archivio, ExactlyTwelveThousandRecordsLoad) {
    CartellaTemporanea d;
    writeSet(d, kMaxEst);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, kMaxEst);
    uint16_t gg, mm, aa;
    // dataDi gives the date the helper set writes for a draw number, so the last date can be
    // compared in its text form.
    dataDi(kMaxEst, gg, mm, aa);
    EXPECT_EQ(a->LastDate, testoData(gg, mm, aa));
    EXPECT_EQ(a->LastConc, std::to_string(kMaxEst));  // wider than three keeps every digit
    EXPECT_EQ(a->estn(11, 5, kMaxEst), numero(11, 5, kMaxEst, 0));
}

TEST(Archivio, WheelFilesShorterOrLongerThanTheDatesAreNoError) {
    CartellaTemporanea d;
    // numero takes the same last argument as writeSet, so the expectations follow whichever set
    // was written, and a stale value from set 1 would show.
    writeSet(d, 5, 1);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    ASSERT_EQ(a->estn(4, 1, 3), numero(4, 1, 3, 1));

    // A second set whose wheel 4 holds 2 of its 4 draws and wheel 9 holds 6.
    writeSet(d, 4, 2);
    plat::writeFileBytes(d.file("ruota4.qim"), ruotaBytes(4, 2, 2));
    plat::writeFileBytes(d.file("ruota9.qim"), ruotaBytes(9, 6, 2));
    a->LeggeRuote();
    // TotEst follows the dates file, not the shorter or longer wheel files.
    EXPECT_EQ(a->TotEst, 4);
    EXPECT_EQ(a->estn(4, 1, 2), numero(4, 1, 2, 2));
    for (int i = 3; i <= 4; ++i)
        for (int p = 1; p <= kPos; ++p) {
            // Never numbers left over from the earlier load: a wheel without a draw.
            EXPECT_EQ(a->estn(4, p, i), 0);
            // A draw inside TotEst that its wheel file lacks reads as number 0, shown as " 0",
            // unlike slots past TotEst, which are empty text.
            EXPECT_EQ(a->est(4, p, i).str(), " 0");
        }
    // The two extra records of wheel 9 do not disturb the four draws it shares with the dates.
    EXPECT_EQ(a->estn(9, 2, 4), numero(9, 2, 4, 2));
    // Draw 5 is beyond the archive now; its old date is gone.
    EXPECT_EQ(a->estDati(2, 5), "");
}

TEST(Archivio, TablesStayInPlaceAcrossLoads) {
    CartellaTemporanea d;
    writeSet(d, 3, 1);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    // Raw addresses into the tables, taken before a reload.
    const uint8_t* row = a->estnRow(5, 2);
    const Num2* cell = &a->est(5, 2, 3);
    const std::string* conc = &a->estDati(1, 3);
    writeSet(d, 3, 2);
    a->LeggeRuote();
    // The same row and cell addresses hold the new values, so pointers and references that callers
    // keep stay valid across LeggeRuote.
    EXPECT_EQ(a->estnRow(5, 2), row);
    EXPECT_EQ(row[3], numero(5, 2, 3, 2));
    EXPECT_EQ(&a->est(5, 2, 3), cell);
    EXPECT_EQ(cell->str(), plat::intRight(numero(5, 2, 3, 2), 2));
    EXPECT_EQ(*conc, "  5");
}

TEST(Archivio, ALoadLeavesNothingOfWhatEditsStoredPastItsDraws) {
    CartellaTemporanea d;
    writeSet(d, 3, 1);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    // A draw stored past the last one, and values where no load stores anything.
    a->est(2, 3, 40).set("17");
    a->estn(2, 3, 40) = 17;
    a->estDati(1, 40) = " 40";
    a->estDati(2, 40) = " 1/ 1/2030";
    // Index 0 of each dimension, which no load writes.
    a->estn(0, 0, 7) = 9;
    a->est(4, 0, 2).set("99");
    a->estDati(0, 1) = "x";
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, 3);
    // Draw 40 lies past TotEst 3; the reload must clear it in all three tables.
    EXPECT_EQ(a->estn(2, 3, 40), 0);
    EXPECT_EQ(a->est(2, 3, 40).str(), "");
    EXPECT_EQ(a->estDati(1, 40), "");
    EXPECT_EQ(a->estDati(2, 40), "");
    EXPECT_EQ(a->estn(0, 0, 7), 0);
    EXPECT_EQ(a->est(4, 0, 2).str(), "");
    EXPECT_EQ(a->estDati(0, 1), "");
    // The loaded draws themselves are still in place.
    EXPECT_EQ(a->estn(2, 3, 3), numero(2, 3, 3, 1));
}

// Each case damages one file of a valid archive; the load must stop with its error and leave
// everything as the previous load left it.
struct Damage {
    const char* name;
    std::function<void(const CartellaTemporanea&)> apply;
    const char* error;
};

// Makes gtest print a case by its name rather than by its contents.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedArchive : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, StopsTheLoadWithItsErrorAndChangesNothing) {
    // good holds 6 draws and bad 3 draws of a different set, so any table the failed load touched
    // would differ from the snapshot.
    CartellaTemporanea good, bad;
    writeSet(good, 6, 1);
    writeSet(bad, 3, 2);
    GetParam().apply(bad);

    auto a = std::make_unique<Archivio>();
    a->dir = good.str();
    a->LeggeRuote();
    a->EstAtt = 2;  // as the archive window leaves it after browsing
    // The snapshot is taken after EstAtt is set, so the failed load must also keep the browsing
    // position.
    Stato before = stato(*a);

    a->dir = bad.str();
    EXPECT_EQ(errorOf([&] { a->LeggeRuote(); }), GetParam().error);
    EXPECT_TRUE(stato(*a) == before);
    EXPECT_EQ(a->TotEst, 6);
    EXPECT_EQ(a->EstAtt, 2);
    EXPECT_TRUE(a->loadFailed);

    // The same tables load again once the archive is sound.
    a->dir = good.str();
    // A successful load clears loadFailed, and reloading the good set gives the same tables as the
    // snapshot once EstAtt is restored.
    a->LeggeRuote();
    EXPECT_FALSE(a->loadFailed);
    a->EstAtt = 2;
    EXPECT_TRUE(stato(*a) == before);
}

void setBytes(const CartellaTemporanea& d, const std::string& name, std::string bytes) {
    plat::writeFileBytes(d.file(name), bytes);
}
// Replaces the number at position pos of record record in file name, keeping every other byte.
void setNumberByte(const CartellaTemporanea& d, const std::string& name, int record, int pos,
                   uint8_t b) {
    std::string bytes = plat::readFileBytes(d.file(name));
    // Records are 11 bytes and position pos is byte 2*pos-1 within its record; record 3, position
    // 4 is byte 22 + 8 - 1 = 29.
    bytes[static_cast<std::size_t>((record - 1) * 11 + 2 * pos - 1)] = static_cast<char>(b);
    setBytes(d, name, bytes);
}

// Each case damages the bad folder in one way; besides missing files and wrong lengths, a number
// byte above 90 must be reported with its file name, value and draw number, and entries that are
// not regular files must be refused.
INSTANTIATE_TEST_SUITE_P(
    Archivio, DamagedArchive,
    ::testing::Values(
        Damage{"MissingWheel7",
               [](const CartellaTemporanea& d) { std::filesystem::remove(d.file("ruota7.qim")); },
               "File not found"},
        Damage{"MissingWheel1",
               [](const CartellaTemporanea& d) { std::filesystem::remove(d.file("ruota1.qim")); },
               "File not found"},
        Damage{"MissingDates",
               [](const CartellaTemporanea& d) { std::filesystem::remove(d.file("tutte.qim")); },
               "File not found"},
        Damage{"DatesTruncated",
               [](const CartellaTemporanea& d) {
                   // Three full 8-byte records and then 3 bytes of a fourth: the partial record is
                   // a read past the end.
                   setBytes(d, "tutte.qim", tutteBytes(3, 2) + "\x01\x00\x02");
               },
               "Read beyond end of file"},
        Damage{"WheelTruncated",
               [](const CartellaTemporanea& d) {
                   // 32 bytes are two full 11-byte records and 10 bytes of the third.
                   setBytes(d, "ruota5.qim", ruotaBytes(5, 3, 2).substr(0, 32));
               },
               "Read beyond end of file"},
        Damage{"Dates12004Bytes",
               [](const CartellaTemporanea& d) {
                   // Every wheel gets 1500 records, so only the dates file is at fault.
                   for (int w = 1; w <= kRuote; ++w) setBytes(d, nomeRuota(w), ruotaBytes(w, 1500));
                   // 1500 records of 8 bytes plus 4 more make 12004 bytes: half a record over, not
                   // too many records.
                   setBytes(d, "tutte.qim", tutteBytes(1500) + std::string(4, '\0'));
               },
               "Read beyond end of file"},
        Damage{
            "Dates12001Records",
            [](const CartellaTemporanea& d) { setBytes(d, "tutte.qim", tutteBytes(kMaxEst + 1)); },
            "Range check error"},
        Damage{"Dates12001RecordsAndAHalf",
               [](const CartellaTemporanea& d) {
                   // One record over capacity with a trailing byte: the expected error is the
                   // range check, not the partial record.
                   setBytes(d, "tutte.qim", tutteBytes(kMaxEst + 1) + "\x01");
               },
               "Range check error"},
        Damage{"Dates12000RecordsAndAHalf",
               [](const CartellaTemporanea& d) {
                   // At exactly kMaxEst records the trailing byte is reported as a read past the
                   // end.
                   setBytes(d, "tutte.qim", tutteBytes(kMaxEst) + "\x01");
               },
               "Read beyond end of file"},
        Damage{"Wheel12001Records",
               [](const CartellaTemporanea& d) {
                   setBytes(d, "ruota3.qim", ruotaBytes(3, kMaxEst + 1));
               },
               "Range check error"},
        Damage{"WheelFarBeyondTheCapacity",
               [](const CartellaTemporanea& d) {
                   // 200000 zero records and 5 more bytes, far over capacity: still the range
                   // check error.
                   setBytes(d, "ruota1.qim", std::string(200000 * 11 + 5, '\0'));
               },
               "Range check error"},
        Damage{"NumberAbove90",
               [](const CartellaTemporanea& d) { setNumberByte(d, "ruota2.qim", 3, 4, 91); },
               "Archivio danneggiato: il file \"ruota2.qim\" contiene il numero 91 "
               "nell'estrazione 3."},
        Damage{"Number123",
               [](const CartellaTemporanea& d) { setNumberByte(d, "ruota11.qim", 1, 1, 123); },
               "Archivio danneggiato: il file \"ruota11.qim\" contiene il numero 123 "
               "nell'estrazione 1."},
        Damage{"Number255InAWheelLongerThanTheDates",
               [](const CartellaTemporanea& d) {
                   // Numbers are checked even in wheel records past the last date; the fifth
                   // record of a 4-draw set is named as draw 5.
                   setBytes(d, "ruota6.qim", ruotaBytes(6, 4) + ruotaRecord({255, 1, 2, 3, 4}));
               },
               "Archivio danneggiato: il file \"ruota6.qim\" contiene il numero 255 "
               "nell'estrazione 5."},
        Damage{"WheelFileIsAFolder",
               [](const CartellaTemporanea& d) {
                   std::filesystem::remove(d.file("ruota8.qim"));
                   // A folder under the wheel's name must make the load fail with an I/O error.
                   std::filesystem::create_directory(d.file("ruota8.qim"));
               },
               "I/O error 5"},
        // Opened without waiting for a writer, and refused before any read.
        Damage{"WheelFileIsANamedPipe",
               [](const CartellaTemporanea& d) {
                   std::filesystem::remove(d.file("ruota3.qim"));
                   ::mkfifo(d.file("ruota3.qim").c_str(), 0644);
               },
               "\"ruota3.qim\" non è un file normale (dispositivo, pipe o collegamento)"},
        Damage{"WheelFileLinksToADevice",
               [](const CartellaTemporanea& d) {
                   std::filesystem::remove(d.file("ruota2.qim"));
                   // A link to a device counts as not a regular file, even though the device could
                   // be read.
                   std::filesystem::create_symlink("/dev/zero", d.file("ruota2.qim"));
               },
               "\"ruota2.qim\" non è un file normale (dispositivo, pipe o collegamento)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Archivio, FailedFirstLoadLeavesAnEmptyArchive) {
    CartellaTemporanea d;
    writeSet(d, 3);
    std::filesystem::remove(d.file("ruota7.qim"));
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    // With no earlier load to keep, a failed first load leaves the tables as a new Archivio has
    // them: no draws and empty text.
    EXPECT_EQ(errorOf([&] { a->LeggeRuote(); }), "File not found");
    EXPECT_EQ(a->TotEst, 0);
    EXPECT_EQ(a->LastDate, "");
    EXPECT_EQ(a->estn(1, 1, 1), 0);
    EXPECT_EQ(a->est(1, 1, 1).str(), "");
}

TEST(Archivio, FileNamesMatchWithoutRegardToCase) {
    CartellaTemporanea d;
    writeSet(d, 2);
    // Names that differ in case from tutte.qim and ruota10.qim must still be found.
    std::filesystem::rename(d.file("tutte.qim"), d.file("TUTTE.QIM"));
    std::filesystem::rename(d.file("ruota10.qim"), d.file("Ruota10.Qim"));
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, 2);
    a->est(10, 1, 2).set("7");
    a->RegistraNum();
    auto files = contents(d);
    // Still twelve entries: the rewrite goes to the file under its existing name and creates no
    // lower-case twin.
    EXPECT_EQ(files.size(), 12u);
    // Byte 12 is position 1 of record 2: 11 + 2*1 - 1.
    EXPECT_EQ(files["Ruota10.Qim"][12], 7);
    EXPECT_EQ(files.count("ruota10.qim"), 0u);
}

TEST(Archivio, RewriteReadsTheFormsTheArchiveWindowStores) {
    CartellaTemporanea d;
    writeSet(d, 2);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    // A draw being added: numbers as typed, the draw number unpadded, the dialog's date form.
    a->estDati(1, 3) = "3";
    a->estDati(2, 3) = "05/01/2006";
    // Index p is the position; forms with or without padding or a leading zero must all store the
    // same value.
    const char* typed[] = {"", "5", "05", " 7", "90", "0"};
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) a->est(w, p, 3).set(typed[p]);
    // Adding the draw takes raising TotEst to 3, since RegistraNum writes only draws 1..TotEst.
    a->TotEst = 3;
    a->RegistraNum();
    // The third dates record starts after two 8-byte records, and the third wheel record after two
    // 11-byte ones.
    EXPECT_EQ(plat::readFileBytes(d.file("tutte.qim")).substr(16), tutteRecord(3, 5, 1, 2006));
    EXPECT_EQ(plat::readFileBytes(d.file("ruota6.qim")).substr(22), ruotaRecord({5, 5, 7, 90, 0}));
    // Reloading shows the stored values in the load's own forms: the draw number three wide, the
    // date padded with spaces, the numbers two wide.
    a->LeggeRuote();
    EXPECT_EQ(a->estDati(1, 3), "  3");
    EXPECT_EQ(a->LastDate, " 5/ 1/2006");
    EXPECT_EQ(a->est(6, 2, 3).str(), " 5");
    EXPECT_EQ(a->est(6, 5, 3).str(), " 0");
}

TEST(Archivio, DrawNumberIsWrittenAsItsLowSixteenBits) {
    CartellaTemporanea d;
    writeSet(d, 1);
    auto a = std::make_unique<Archivio>();
    a->dir = d.str();
    a->LeggeRuote();
    // 65537 does not fit 16 bits; only its low 16 bits, which equal 1, are stored, low byte first.
    a->estDati(1, 1) = "65537";
    a->RegistraNum();
    EXPECT_EQ(plat::readFileBytes(d.file("tutte.qim")).substr(0, 2), std::string("\x01\x00", 2));
}

TEST(Archivio, AccessOutsideTheTablesIsARangeError) {
    auto a = std::make_unique<Archivio>();
    EXPECT_EQ(errorOf([&] { a->est(12, 1, 1); }), "Range check error");
    EXPECT_EQ(errorOf([&] { a->estn(1, 6, 1); }), "Range check error");
    EXPECT_EQ(errorOf([&] { a->estDati(1, kMaxEst + 1); }), "Range check error");
    EXPECT_EQ(errorOf([&] { a->estnRow(1, -1); }), "Range check error");
    // TotEst over capacity makes the rewrite fail rather than read past the tables.
    a->TotEst = kMaxEst + 1;
    EXPECT_EQ(errorOf([&] { a->RegistraNum(); }), "Range check error");
}

TEST(Archivio, ImportsTheRealTableAndExtendsIt) {
    auto a = std::make_unique<Archivio>();
    EXPECT_EQ(importTsv(*a, LOTTO_TSV), 7370);
    EXPECT_EQ(a->LastDate, "21/ 8/2026");
    EXPECT_EQ(a->LastConc, "134");
    EXPECT_EQ(a->estn(2, 1, 1), 0);  // Cagliari starts in July 1939
    // Fills draws 7371..kMaxEst with made-up draws.
    extendWithMadeUpDraws(*a, kMaxEst);
    EXPECT_EQ(a->TotEst, kMaxEst);
    // Samples every 997th made-up draw: its date must fall on weekday 3, 5 or 7 of
    // plat::dayOfWeek, and each wheel must hold five different numbers in 1..90.
    for (int i = 7371; i <= kMaxEst; i += 997) {
        plat::Date d = plat::strToDate(a->estDati(2, i));
        int wd = plat::dayOfWeek(d);
        EXPECT_TRUE(wd == 3 || wd == 5 || wd == 7) << a->estDati(2, i);
        for (int w = 1; w <= kRuote; ++w) {
            // Indexed by number 1..90; slot 0 is unused.
            bool seen[91] = {};
            for (int p = 1; p <= kPos; ++p) {
                int n = a->estn(w, p, i);
                ASSERT_TRUE(n >= 1 && n <= 90);
                EXPECT_FALSE(seen[n]);
                seen[n] = true;
            }
        }
    }
}

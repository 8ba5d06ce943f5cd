/*
 * Tests leggiLottoIni and scriviLottoIni on files in a temporary folder. They cover the defaults
 * for a missing file and a round trip that must keep the user's sections, keys, comments and
 * file-name case. They also cover the fallback for a bad page size, the reading of millimetre
 * values, and that a failed or interrupted save leaves one whole file.
 */
#include "lotto_ini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "errors.h"
#include "file_ini.h"
#include "file_set_testkit.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::scrivi;

TEST(LottoIni, MissingFileGivesTheDefaultsAndIsWrittenWhole) {
    CartellaTemporanea d;
    ImpostazioniLotto s = leggiLottoIni(d.str());
    EXPECT_EQ(s.calibrazione, (ValoriCalibrazione{"7,40", "23,4", "6,1", "4,35", "1,90"}));
    EXPECT_EQ(s.MaxRecPagina, 5000);
    EXPECT_TRUE(s.AutoCalibra);
    EXPECT_EQ(s.quantiNumeri[0], 0);

    scriviLottoIni(d.str(), s);
    // A missing file is written as new: sections in the order scriviLottoIni sets them, CRLF
    // endings and a blank line between sections.
    EXPECT_EQ(plat::readFileBytes(d.file("Lotto.ini")),
              "[Stampa]\r\nMargineSx=7,40\r\nMargineSup=23,4\r\nDistanzaCol=6,1\r\n"
              "DistanzaRighe=4,35\r\nDiamSegni=1,90\r\n\r\n"
              "[Quanti_Numeri]\r\nX=0\r\nY=0\r\n\r\n"
              "[Quanto_Giocare]\r\nX=0\r\nY=0\r\n\r\n"
              "[Quale_Estrazione]\r\nX=0\r\nY=0\r\n\r\n"
              "[Calibrazione]\r\nAutoCalibra=1\r\n");
    EXPECT_EQ(leggiLottoIni(d.str()), s);
}

TEST(LottoIni, RoundTripKeepsEverySectionAndKey) {
    CartellaTemporanea d;
    // The file has a comment line, a section and a key in other case, spaces around "=", an
    // unknown key, a section with LF endings, "$10", a missing Y and a section the program never
    // reads.
    const std::string original =
        "; impostazioni\r\n"
        "[stampa]\r\n"
        "MargineSx = 8.15\r\n"
        "margineSup=22,9\r\n"
        "Colore=rosso\r\n"
        "\r\n"
        "[Config]\n"
        "MaxRecPagina=250\n"
        "[Quanti_Numeri]\r\nX=12\r\nY=-3\r\n"
        "[Quanto_Giocare]\r\nX=$10\r\n"
        "[Calibrazione]\r\nAutoCalibra=0\r\n"
        "[Altro]\r\nchiave=valore\r\n";
    scrivi(d, "lotto.INI", original);

    ImpostazioniLotto s = leggiLottoIni(d.str());
    // Keys match without regard to case and the spaces around "=" are dropped. Keys that are
    // missing keep their defaults.
    EXPECT_EQ(s.calibrazione, (ValoriCalibrazione{"8.15", "22,9", "6,1", "4,35", "1,90"}));
    EXPECT_EQ(s.MaxRecPagina, 250);
    EXPECT_EQ(s.quantiNumeri[0], 12);
    EXPECT_EQ(s.quantiNumeri[1], -3);
    // "$10" reads as hexadecimal 16; the missing Y reads 0.
    EXPECT_EQ(s.quantoGiocare[0], 16);
    EXPECT_EQ(s.quantoGiocare[1], 0);
    EXPECT_FALSE(s.AutoCalibra);

    s.calibrazione.edt_MargineSx = "8,20";
    s.MaxRecPagina = 9;  // not written back
    scriviLottoIni(d.str(), s);
    // The save goes to the file that already exists, not to a new "Lotto.ini".
    EXPECT_FALSE(plat::fileExists(d.file("Lotto.ini")));  // the user's file, in its own case
    std::string written = plat::readFileBytes(d.file("lotto.INI"));
    // Keys are rewritten in place with the program's spelling, and the section keeps the user's
    // case. New keys go at the end of their section and the missing section goes last after a
    // blank line. All endings become CRLF, and MaxRecPagina keeps 250 though s held 9.
    EXPECT_EQ(written,
              "; impostazioni\r\n"
              "[stampa]\r\n"
              "MargineSx=8,20\r\n"
              "MargineSup=22,9\r\n"
              "Colore=rosso\r\n"
              "DistanzaCol=6,1\r\n"
              "DistanzaRighe=4,35\r\n"
              "DiamSegni=1,90\r\n"
              "\r\n"
              "[Config]\r\n"
              "MaxRecPagina=250\r\n"
              "[Quanti_Numeri]\r\nX=12\r\nY=-3\r\n"
              "[Quanto_Giocare]\r\nX=16\r\nY=0\r\n"
              "[Calibrazione]\r\nAutoCalibra=0\r\n"
              "[Altro]\r\nchiave=valore\r\n\r\n"
              "[Quale_Estrazione]\r\nX=0\r\nY=0\r\n");

    ImpostazioniLotto again = leggiLottoIni(d.str());
    // The file still holds 250, so that is what the reading returns.
    s.MaxRecPagina = 250;
    EXPECT_EQ(again, s);
    EXPECT_EQ(FileIni::carica(d.file("lotto.INI")).ReadString("Altro", "chiave", ""), "valore");
}

TEST(LottoIni, PageSizeBelowOneOrNotANumberIsTheDefault) {
    // "0" and "-3" are below 1, and "abc" and "" are not numbers; all four give 5000.
    for (const char* v : {"0", "-3", "abc", ""}) {
        CartellaTemporanea d;
        scrivi(d, "Lotto.ini", std::string("[Config]\r\nMaxRecPagina=") + v + "\r\n");
        EXPECT_EQ(leggiLottoIni(d.str()).MaxRecPagina, 5000) << v;
    }
}

TEST(LottoIni, CalibrationValuesReadWithEitherSeparator) {
    struct {
        const char* text;
        double mm;
    } cases[] = {{"7,40", 7.4}, {"7.40", 7.4}, {" 23,4 ", 23.4}, {"x", 0}, {"", 0}, {"-0,5", -0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(valoreMM(c.text), c.mm) << c.text;
}

TEST(LottoIni, FailedWriteLeavesTheOldFileWhole) {
    CartellaTemporanea d;
    const std::string old = "[Stampa]\r\nMargineSx=9,00\r\n";
    scrivi(d, "Lotto.ini", old);
    // The temporary file cannot be made: a folder holds its name.
    std::filesystem::create_directories(d.path() / "Lotto.ini.nuovo~");
    ImpostazioniLotto s;
    // The save throws, and the old contents must still be there byte for byte.
    EXPECT_THROW(scriviLottoIni(d.str(), s), plat::RuntimeError);
    EXPECT_EQ(plat::readFileBytes(d.file("Lotto.ini")), old);
}

// A save killed at any step leaves working files beside "Lotto.ini"; the next reading finds the
// old or the new file and nothing beside it.
TEST(LottoIni, TheReadingAfterAKilledSaveFindsOneWholeFile) {
    CartellaTemporanea d;
    auto vuota = [](const std::filesystem::path& p) {
        for (const auto& e : std::filesystem::directory_iterator(p)) std::filesystem::remove_all(e);
    };
    ImpostazioniLotto nuove;
    nuove.MaxRecPagina = 250;
    fstest::killEverySaveThenRead(
        d.cartella(),
        [&] {
            // Each run starts from the same old file and nothing else in the folder.
            vuota(d.path());
            scrivi(d, "Lotto.ini", "[Stampa]\r\nMargineSx=9,00\r\n");
        },
        [&] { scriviLottoIni(d.str(), nuove); }, [&] { leggiLottoIni(d.str()); });
}

/*
 * Tests the reader of ".rid" files and the folder listing built on it: the integer reading, a
 * whole file's header and columns, the warning chosen for each kind of damaged file, the listing
 * order and its limit of 100 systems, the reading again of a listed file, and the lookup of the
 * "sistemi" folder. Each test works in its own temporary folder, and files are written byte for
 * byte so that CR LF line ends and single-byte text reach the reader as given.
 */
#include "rid.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cartella_temporanea.h"
#include "errors.h"

namespace {

using sistemi::Colonna;
using testsupport::CartellaTemporanea;

// Binary mode keeps CR LF and other bytes as given; the stream is a temporary, so the file is
// flushed and closed before the next statement.
void scrivi(const CartellaTemporanea& d, const std::string& nome, const std::string& bytes) {
    std::ofstream(d.file(nome), std::ios::binary) << bytes;
}

TEST(LettoreRid, IntegersSkipBlanksAndLineEndsAndReadZeroAtTheEnd) {
    // Traced: 12, then -3 past the tab, then 7 after both line ends ("+" is accepted), then "x9"
    // fails as one run, and once the text is used up every call gives 0.
    sistemi::LettoreRid in("  12\t-3\r\n\r\n +7 x9 ");
    EXPECT_EQ(in.intero(), 12);
    EXPECT_EQ(in.intero(), -3);
    EXPECT_EQ(in.intero(), 7);
    EXPECT_EQ(in.intero(), std::nullopt);  // "x9" is no integer
    EXPECT_EQ(in.intero(), 0);
    EXPECT_EQ(in.intero(), 0);
    // The first run has eleven digits, above the 32-bit maximum; the second is 40 characters, of
    // which only 32 form the run.
    const std::string testo = "99999999999 " + std::string(40, '1');
    sistemi::LettoreRid lungo(testo);
    EXPECT_EQ(lungo.intero(), std::nullopt);
    EXPECT_EQ(lungo.intero(), std::nullopt);  // 32 characters of the run, still too great
}

TEST(LeggiSistema, HeaderAndColumnsAsTheFileHoldsThem) {
    // Extra positions on a line are ignored; a column may go on over the next line, and the rest
    // of the line of its last position is skipped.
    const std::string file =
        "Tre su quattro \xe8 bello\r\n4 3 2 3 commento\r\n1 2 3 4 4\r\n1\r\n 2 4 9 9\r\n2 3 4";
    // Header order in the file is Giocati 4, Numeri 3, Garanzia 2, Schede 3, with " commento"
    // after it ignored. Column 1 takes 1 2 3 and drops the extra 4 4; column 2 takes 1 from its
    // own line and 2 4 from the next, whose 9 9 are skipped; column 3 ends the file without a line
    // end.
    auto l = sistemi::leggiSistema(file, "a.rid");
    ASSERT_TRUE(l.sistema) << l.avviso;
    const sistemi::SisRec& r = l.sistema->rec;
    // The single byte 0xE8 of the description is expected back as the two UTF-8 bytes of "è", so
    // the name is converted on reading.
    EXPECT_EQ(r.Nome, "Tre su quattro \xc3\xa8 bello");
    EXPECT_EQ(r.NomeFile, "a.rid");
    EXPECT_EQ((std::array{r.Giocati, r.Numeri, r.Garanzia, r.Schede}), (std::array{4, 3, 2, 3}));
    EXPECT_EQ(l.sistema->aSisPos, (std::vector<Colonna>{{1, 2, 3}, {1, 2, 4}, {2, 3, 4}}));
}

TEST(LeggiSistema, DamagedFilesAreRefusedNamingFileOrColumn) {
    struct Caso {
        const char* bytes;
        const char* avviso;
    } casi[] = {
        {"S\r\n3 2 2 2\r\n1 2\r\n1 x\r\n", "Attenzione!\r\nErrore nel file del sistema n. S"},
        {"S\r\n3 2 2 3\r\n1 2\r\n2 3\r\n1 ",
         "Attenzione!\r\nIl sistema d.rid non puo' essere "
         "usato: la colonna 3 ha la posizione 0, fuori da 1 "
         "a 3."},
        {"S\r\n3 2 2 2\r\n1 2\r\n3 4\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere "
         "usato: la colonna 2 ha la posizione 4, fuori da 1 a "
         "3."},
        {"S\r\n70 3 2 2\r\n1 2 3\r\n5 66 66\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere "
         "usato: la colonna 2 ha due volte la posizione 66."},
        {"S\r\n4 3 2 1\r\n2\r\n3 2 1\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere "
         "usato: la colonna 1 ha due volte la posizione 2."},
        {"S\r\n95 2 2 1\r\n1 91\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: "
         "gioca 95 numeri, ne sono ammessi da 1 a 90."},
        {"S\r\n12 11 2 1\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: ha 11 "
         "numeri per colonna, ne sono ammessi da 1 a 10."},
        {"S\r\n12 0 2 1\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: ha 0 "
         "numeri per colonna, ne sono ammessi da 1 a 10."},
        {"S\r\n12 2 2 10001\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: ha "
         "10001 colonne, ne sono ammesse da 1 a 10000."},
        {"S\r\n12 2 due 1\r\n",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: la "
         "seconda riga non contiene quattro numeri interi."},
        {"",
         "Attenzione!\r\nIl sistema d.rid non puo' essere usato: gioca 0 numeri, ne sono "
         "ammessi da 1 a 90."},
    };
    for (const Caso& c : casi) {
        auto l = sistemi::leggiSistema(c.bytes, "d.rid");
        EXPECT_FALSE(l.sistema) << c.bytes;
        EXPECT_EQ(l.avviso, c.avviso) << c.bytes;
    }
}

// A.rid has a header and no columns yet is listed, so listing reads only headers; e.txt and the
// folder named f.rid are not listed, and c.rid fails on its "x".
TEST(CercaFile, ListsRidFilesByNameWithoutRegardToCaseAndRefusesBadOnes) {
    CartellaTemporanea d;
    scrivi(d, "b.RID", "Bi\r\n3 2 2 2\r\n1 2\r\n2 3\r\n");
    scrivi(d, "A.rid", "Alfa\r\n3 2 2 3\r\n");
    scrivi(d, "c.rid", "Rotto\r\n3 2 x 3\r\n");
    scrivi(d, "D.Rid", "Delta\r\n5 3 2 4\r\n");
    scrivi(d, "e.txt", "Altro\r\n3 2 2 3\r\n");
    std::filesystem::create_directory(d / "f.rid");
    auto e = sistemi::CercaFile(d.cartella());
    ASSERT_EQ(e.aSisRec.size(), 3u);
    // SisRec's fields run NomeFile, Nome, Giocati, Numeri, Schede, Garanzia, so {3, 2, 3, 2} is
    // Schede 3 and Garanzia 2, not the file's order.
    EXPECT_EQ(e.aSisRec[0], (sistemi::SisRec{"A.rid", "Alfa", 3, 2, 3, 2}));
    EXPECT_EQ(e.aSisRec[1].NomeFile, "b.RID");
    EXPECT_EQ(e.aSisRec[2], (sistemi::SisRec{"D.Rid", "Delta", 5, 3, 4, 2}));
    ASSERT_EQ(e.avvisi.size(), 1u);
    EXPECT_NE(e.avvisi[0].find("c.rid"), std::string::npos);

    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(sistemi::CercaFile(d + "manca/").aSisRec.empty());
    // A listed file that vanished before it is chosen.
    std::filesystem::remove(d / "A.rid");
    // The record still names A.rid, but its file is gone, so reading it again throws instead of
    // returning a warning.
    EXPECT_THROW(sistemi::SisPosizioni(d.cartella(), e.aSisRec[0]), plat::RuntimeError);
    auto b = sistemi::SisPosizioni(d.cartella(), e.aSisRec[1]);
    ASSERT_TRUE(b.sistema);
    EXPECT_EQ(b.sistema->aSisPos.size(), 2u);
}

// Names s000.rid to s101.rid sort as text, so the first 100 are s000 to s099 and the two left out
// are named together in a single warning.
TEST(CercaFile, NoMoreThanAHundredSystemsTheOthersNamed) {
    CartellaTemporanea d;
    for (int i = 0; i < 102; ++i) {
        char nome[16];
        std::snprintf(nome, sizeof nome, "s%03d.rid", i);
        scrivi(d, nome, "S\r\n3 2 2 1\r\n1 2\r\n");
    }
    auto e = sistemi::CercaFile(d.cartella());
    ASSERT_EQ(e.aSisRec.size(), 100u);
    EXPECT_EQ(e.aSisRec.back().NomeFile, "s099.rid");
    ASSERT_EQ(e.avvisi.size(), 1u);
    EXPECT_EQ(e.avvisi[0],
              "Attenzione!\r\nSi possono elencare al massimo 100 sistemi: non sono elencati "
              "s100.rid, s101.rid.");
}

// An existing folder is returned with its own case ("Sistemi"); with none, the lower-case name
// under dir is returned.
TEST(CartellaSistemi, FoundBesideTheArchiveWithoutRegardToCase) {
    CartellaTemporanea d;
    std::filesystem::create_directory(d / "Sistemi");
    EXPECT_EQ(sistemi::cartellaSistemi(d.cartella()), d + "Sistemi/");
    CartellaTemporanea vuota;
    EXPECT_EQ(sistemi::cartellaSistemi(vuota.cartella()), vuota + "sistemi/");
}

}  // namespace

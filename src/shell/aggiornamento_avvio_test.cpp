#include "aggiornamento_avvio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cartella_temporanea.h"
#include "errors.h"
#include "file_di_prova.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

class Aggiornamento : public ::testing::Test {
  protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaTemporanea>("aggiornamento_avvio");
        root = cartella->path();
        dir = root / "lavoro";
        fs::create_directory(dir);
        zip = dir / "Quarzana.zip";
    }
    void TearDown() override { cartella.reset(); }

    std::unique_ptr<CartellaTemporanea> cartella;
    fs::path root, dir, zip;
};

TEST_F(Aggiornamento, ExtractsByBareNameInsideTheFolderAndDeletesTheZip) {
    scrivi(dir / "tutte.qim", "vecchio");
    scriviZip(zip, {{"tutte.qim", "nuovo"},
                    {"archivio/ruota1.qim", "bari"},
                    {"../fuori.txt", "su"},
                    {"../../ancora.txt", "piu su"},
                    {"/tmp/assoluto.txt", "assoluto"},
                    {"c:\\lotto\\win.txt", "finestre"},
                    {"cartella/", ""}});
    auto written = shell::applicaAggiornamento(zip.string(), dir.string());

    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()),
              (std::set<std::string>{"tutte.qim", "ruota1.qim", "fuori.txt", "ancora.txt",
                                     "assoluto.txt", "win.txt"}));
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"tutte.qim", "ruota1.qim", "fuori.txt",
                                                  "ancora.txt", "assoluto.txt", "win.txt"}));
    EXPECT_EQ(leggi(dir / "tutte.qim"), "nuovo");
    EXPECT_EQ(leggi(dir / "ruota1.qim"), "bari");
    EXPECT_EQ(leggi(dir / "fuori.txt"), "su");
    EXPECT_EQ(leggi(dir / "win.txt"), "finestre");
    // Nothing lands beside or above the folder.
    EXPECT_EQ(elenco(root), (std::set<std::string>{"lavoro"}));
    EXPECT_FALSE(fs::exists("/tmp/assoluto.txt") && leggi("/tmp/assoluto.txt") == "assoluto");
}

TEST_F(Aggiornamento, OverwritesTheFileOfTheSameNameWhateverItsCase) {
    scrivi(dir / "TUTTE.QIM", "vecchio");
    scriviZip(zip, {{"tutte.qim", "nuovo"}});
    shell::applicaAggiornamento(zip.string(), dir.string());
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"TUTTE.QIM"}));
    EXPECT_EQ(leggi(dir / "TUTTE.QIM"), "nuovo");
}

TEST_F(Aggiornamento, OfTwoEntriesWithOneBareNameTheLaterWins) {
    scriviZip(zip, {{"a/dati.txt", "primo"}, {"b/DATI.txt", "secondo"}});
    shell::applicaAggiornamento(zip.string(), dir.string());
    EXPECT_EQ(elenco(dir).size(), 1u);
    EXPECT_EQ(leggi(dir / "DATI.txt"), "secondo");
}

TEST_F(Aggiornamento, AnEmptyZipChangesNothingAndIsDeleted) {
    scrivi(dir / "tutte.qim", "vecchio");
    // libzip writes no file for an archive without entries: the end record alone.
    scrivi(zip, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_TRUE(shell::applicaAggiornamento(zip.string(), dir.string()).empty());
    EXPECT_EQ(elenco(dir), (std::set<std::string>{"tutte.qim"}));
}

// Each failure leaves the old files byte-identical, adds nothing and keeps the zip.
TEST_F(Aggiornamento, AFailureLeavesEveryFileAndTheZipAsTheyWere) {
    struct Caso {
        const char* nome;
        void (*danneggia)(const fs::path& zip, const fs::path& dir);
        const char* motivo;
    };
    const Caso casi[] = {
        {"not a zip",
         [](const fs::path& z, const fs::path&) { scrivi(z, "PK questo non e' uno zip"); },
         "non è un archivio zip"},
        {"truncated",
         [](const fs::path& z, const fs::path&) {
             std::string b = leggi(z);
             scrivi(z, b.substr(0, b.size() / 2));
         },
         "non è un archivio zip"},
        {"damaged second entry",
         [](const fs::path& z, const fs::path&) { danneggia(z, "CONTENUTO-DELLA-RUOTA"); },
         "\"ruota1.qim\": i dati sono danneggiati (CRC errato)"},
        {"target is a folder",
         [](const fs::path&, const fs::path& d) { fs::create_directory(d / "zz.txt"); },
         "\"zz.txt\" è una cartella"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(dir);
        fs::create_directory(dir);
        scrivi(dir / "tutte.qim", "vecchio archivio");
        scrivi(dir / "ruota1.qim", "vecchia ruota");
        scriviZip(zip, {{"tutte.qim", "nuovo archivio"},
                        {"ruota1.qim", "CONTENUTO-DELLA-RUOTA nuova"},
                        {"zz.txt", "ultimo"}});
        c.danneggia(zip, dir);
        const std::string zipBytes = leggi(zip);
        const auto before = elenco(dir);

        try {
            shell::applicaAggiornamento(zip.string(), dir.string());
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Aggiornamento \"Quarzana.zip\" non applicato: ") + c.motivo);
        }
        EXPECT_EQ(elenco(dir), before);
        EXPECT_EQ(leggi(dir / "tutte.qim"), "vecchio archivio");
        EXPECT_EQ(leggi(dir / "ruota1.qim"), "vecchia ruota");
        EXPECT_EQ(leggi(zip), zipBytes);
    }
}

TEST_F(Aggiornamento, FindsThePendingZipWithoutRegardToCase) {
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), "");
    scrivi(dir / "QUARZANA.ZIP", "x");
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), (dir / "QUARZANA.ZIP").string());
    fs::remove(dir / "QUARZANA.ZIP");
    fs::create_directory(dir / "Quarzana.zip");
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), "");
}

}  // namespace

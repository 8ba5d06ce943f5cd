/*
 * Tests applicaAggiornamento and aggiornamentoPendente with self-contained helpers: scriviZip
 * builds zips through libzip, and leggi, scrivi and elenco read, write and list files. A fresh
 * folder made by mkdtemp holds each test's "lavoro" folder and its zip. Failure tests damage the
 * zip or block a target and then require the old files, the listing and the zip bytes to be
 * unchanged.
 */
#include "aggiornamento.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "errors.h"

namespace fs = std::filesystem;

namespace {

using Voci = std::vector<std::pair<std::string, std::string>>;

// Writes a zip with stored (uncompressed) entries, so a test can damage an entry's data.
void scriviZip(const fs::path& path, const Voci& voci) {
    int err = 0;
    // ZIP_TRUNCATE replaces any zip left at the path by an earlier write.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : voci) {
        // A trailing slash marks a directory entry, which is added without data.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // With freep 0, libzip does not take the buffer, so the caller's data must stay alive
        // until zip_close, which it does because voci outlives this function.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << name;
        // Storing the entries uncompressed keeps each entry's bytes literally in the file, where
        // the damage lambda can find them.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    // zip_close is the point where the archive is actually written to disk.
    ASSERT_EQ(zip_close(z), 0);
}

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void scrivi(const fs::path& p, const std::string& s) {
    // trunc makes the file hold exactly s, even when it replaces a longer file.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

std::set<std::string> elenco(const fs::path& dir) {
    std::set<std::string> names;
    // Lists only the direct children of dir, by file name.
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class Aggiornamento : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "aggiornamento_test.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dir = root / "lavoro";
        fs::create_directory(dir);
        zip = dir / "Quarzana.zip";
    }
    // Removing the root also removes anything that escaped the "lavoro" folder.
    void TearDown() override { fs::remove_all(root); }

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
    // The two entries differ only in folder and letter case.
    scriviZip(zip, {{"a/dati.txt", "primo"}, {"b/DATI.txt", "secondo"}});
    shell::applicaAggiornamento(zip.string(), dir.string());
    // The test expects one file, named and filled as the second entry.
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
    };
    const Caso casi[] = {
        {"not a zip", [](const fs::path& z, const fs::path&) { scrivi(z, "PK questo non e' uno zip"); }},
        {"truncated",
         [](const fs::path& z, const fs::path&) {
             std::string b = leggi(z);
             scrivi(z, b.substr(0, b.size() / 2));
         }},
        {"damaged second entry",
         [](const fs::path& z, const fs::path&) {
             std::string b = leggi(z);
             auto at = b.find("CONTENUTO-DELLA-RUOTA");
             // The marker must be present, which is possible because the entries are stored
             // uncompressed.
             ASSERT_NE(at, std::string::npos);
             // Flipping bit 0x20 of one byte changes the data without changing its length, so only
             // the CRC check can catch it.
             b[at + 3] ^= 0x20;
             scrivi(z, b);
         }},
        {"target is a folder", [](const fs::path&, const fs::path& d) { fs::create_directory(d / "zz.txt"); }},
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
        // The listing is taken after the damage, since the folder case adds an entry itself.
        const auto before = elenco(dir);

        try {
            shell::applicaAggiornamento(zip.string(), dir.string());
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            // Only the presence of the zip's name in the message is checked here.
            EXPECT_NE(std::string(e.what()).find("Quarzana.zip"), std::string::npos) << e.what();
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
    // A folder with the exact zip name is not taken as a pending update.
    EXPECT_EQ(shell::aggiornamentoPendente(dir.string()), "");
}

}  // namespace

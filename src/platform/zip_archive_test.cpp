#include "zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "errors.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() /
               ("zip_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() +
              "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(ZipArchiveTest, ExtractsEveryEntryWithThePasswordOverwritingOldFiles) {
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", "dbf bytes"}, {"leggimi.txt", "ciao"}},
                      "segreta");
    testkit::writeFile(dir + "estratti.dbf", "old");
    plat::ZipArchive z(dir + "a.zip");
    EXPECT_EQ(z.entries(), (std::vector<std::string>{"estratti.dbf", "leggimi.txt"}));
    std::vector<std::string> bad;
    EXPECT_EQ(z.extractAll(dir, "segreta", [&](const std::string& e) { bad.push_back(e); }), 2);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(testkit::readFile(dir + "estratti.dbf"), "dbf bytes");
    EXPECT_EQ(testkit::readFile(dir + "leggimi.txt"), "ciao");
}

TEST_F(ZipArchiveTest, WrongPasswordSkipsEachEntryAndReportsIt) {
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", std::string(5000, 'x')}, {"b.txt", "bb"}},
                      "segreta");
    testkit::writeFile(dir + "estratti.dbf", "old");
    plat::ZipArchive z(dir + "a.zip");
    std::vector<std::string> bad;
    EXPECT_EQ(z.extractAll(dir, "sbagliata", [&](const std::string& e) { bad.push_back(e); }), 0);
    EXPECT_EQ(bad, (std::vector<std::string>{"estratti.dbf", "b.txt"}));
    EXPECT_EQ(testkit::readFile(dir + "estratti.dbf"), "old");
    EXPECT_FALSE(fs::exists(dir + "b.txt"));
}

TEST_F(ZipArchiveTest, AWrongPasswordThatPassesTheCheckByteIsStillAWrongPassword) {
    // The classic cipher checks one byte of its header only, so about one wrong password in 256
    // gets past it and deciphers the deflated data into garbage.
    std::string payload;
    for (int i = 0; i < 20000; ++i) payload += static_cast<char>('a' + (i * 31 + i / 7) % 26);
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", payload}}, "segreta");
    zip_t* za = zip_open((dir + "a.zip").c_str(), ZIP_RDONLY, nullptr);
    ASSERT_NE(za, nullptr);
    std::string passing;
    for (int i = 0; i < 100000 && passing.empty(); ++i) {
        std::string pw = "w" + std::to_string(i);
        if (zip_file_t* f = zip_fopen_index_encrypted(za, 0, 0, pw.c_str())) {
            zip_fclose(f);
            passing = pw;
        }
    }
    zip_discard(za);
    ASSERT_FALSE(passing.empty());
    plat::ZipArchive z(dir + "a.zip");
    std::vector<std::string> bad;
    EXPECT_EQ(z.extractAll(dir, passing, [&](const std::string& e) { bad.push_back(e); }), 0);
    EXPECT_EQ(bad, std::vector<std::string>{"estratti.dbf"});
    EXPECT_FALSE(fs::exists(dir + "estratti.dbf"));
}

TEST_F(ZipArchiveTest, PlainEntriesNeedNoPassword) {
    testkit::writeZip(dir + "a.zip", {{"x.txt", "plain"}});
    plat::ZipArchive z(dir + "a.zip");
    EXPECT_EQ(z.extractAll(dir, "whatever", [](const std::string&) { FAIL(); }), 1);
    EXPECT_EQ(testkit::readFile(dir + "x.txt"), "plain");
}

TEST_F(ZipArchiveTest, EntryNamesAreReducedToBareNamesAndEscapesRefused) {
    struct Case {
        std::string name;
        std::string target;  // "!" = refused
    } cases[] = {{"estratti.dbf", "estratti.dbf"},
                 {"dati/estratti.dbf", "estratti.dbf"},
                 {"dati\\x.dbf", "x.dbf"},
                 {"cartella/", ""},
                 {"../x.dbf", "!"},
                 {"a/../../x.dbf", "!"},
                 {"/etc/passwd", "!"},
                 {"C:\\x.dbf", "!"},
                 {"..", "!"},
                 {"", "!"}};
    for (const auto& c : cases) {
        if (c.target == "!")
            EXPECT_THROW(plat::ZipArchive::targetName(c.name), plat::RuntimeError) << c.name;
        else
            EXPECT_EQ(plat::ZipArchive::targetName(c.name), c.target) << c.name;
    }
}

TEST_F(ZipArchiveTest, AnEscapingEntryRefusesTheWholeArchiveBeforeWriting) {
    testkit::writeZip(dir + "a.zip", {{"good.txt", "g"}, {"../evil.txt", "e"}});
    plat::ZipArchive z(dir + "a.zip");
    EXPECT_THROW(z.extractAll(dir, "", [](const std::string&) {}), plat::RuntimeError);
    EXPECT_FALSE(fs::exists(dir + "good.txt"));
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path().parent_path() / "evil.txt"));
}

TEST_F(ZipArchiveTest, GarbageAndMissingFilesGiveErrors) {
    EXPECT_THROW(plat::ZipArchive(dir + "none.zip"), plat::RuntimeError);
    testkit::writeFile(dir + "g.zip", "PK\x03\x04 this is not really a zip at all");
    EXPECT_THROW(plat::ZipArchive(dir + "g.zip"), plat::RuntimeError);
    testkit::writeFile(dir + "e.zip", "");
    EXPECT_THROW(
        {
            plat::ZipArchive z(dir + "e.zip");
            z.extractAll(dir, "", [](const std::string&) {});
        },
        plat::RuntimeError);
    // A real archive cut short.
    testkit::writeZip(dir + "t.zip", {{"x.txt", std::string(20000, 'q')}}, "pw");
    std::string bytes = testkit::readFile(dir + "t.zip");
    testkit::writeFile(dir + "t.zip", bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(plat::ZipArchive(dir + "t.zip"), plat::RuntimeError);
}

TEST_F(ZipArchiveTest, FlippedBytesInsideAnEntryNeverCrash) {
    std::string payload;
    for (int i = 0; i < 3000; ++i) payload += static_cast<char>(i * 7);
    testkit::writeZip(dir + "a.zip", {{"x.bin", payload}}, "pw");
    std::string bytes = testkit::readFile(dir + "a.zip");
    for (std::size_t pos = 0; pos < bytes.size(); pos += 97) {
        std::string b = bytes;
        b[pos] = static_cast<char>(b[pos] ^ 0x5A);
        testkit::writeFile(dir + "f.zip", b);
        try {
            plat::ZipArchive z(dir + "f.zip");
            z.extractAll(dir, "pw", [](const std::string&) {});
        } catch (const plat::RuntimeError&) {
        }
    }
}

}  // namespace

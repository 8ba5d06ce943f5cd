/*
 * Tests ZipArchive on archives written for each case, either by libzip directly or by testkit
 * helpers, each test in a fresh temporary folder from the fixture. Local helpers build stored
 * archives whose raw bytes a test can find and damage. Another helper builds a deflated archive of
 * zeros fed by a callback source, so gigabytes never sit in memory. The cases cover passwords,
 * name rules, Italian error texts, flipped bytes, the entry and size bounds, and folder snapshots
 * showing that a failed extraction changes no old file. The bomb test runs the extraction in a
 * forked child so that its peak memory is measured alone.
 */
#include "zip_archive.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "errors.h"
#include "file_set.h"
#include "file_set_testkit.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

// A zip whose entries are stored as they are, so that a test can damage their data.
void writeStoredZip(const std::string& path, const std::vector<testkit::ZipEntry>& entries) {
    // The buffer source does not own its bytes (last argument 0), and libzip reads sources during
    // zip_close, so the caller's entries must outlive the close.
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // Stored rather than deflated, so each entry's bytes appear verbatim in the file and a
        // test can find and change them.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A source of zero bytes that holds none of them.
struct Zeros {
    // size is the total the source claims and delivers; pos is how far reading has gone.
    std::uint64_t size, pos = 0;
};

// Callback source for libzip. OPEN rewinds, READ fills up to len zeros and returns 0 once size is
// reached, STAT reports the size as valid, and ERROR reports two zero codes. Any other command
// returns -1, matching the set that SUPPORTS lists.
zip_int64_t zerosSource(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* z = static_cast<Zeros*>(user);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            z->pos = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // The bytes remaining bound each read: size 10 with len 8 gives 8, then 2, then 0.
            std::uint64_t n = std::min<std::uint64_t>(len, z->size - z->pos);
            std::memset(data, 0, n);
            z->pos += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = z->size;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            std::memset(data, 0, 2 * sizeof(int));
            return 2 * sizeof(int);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, -1);
        default:
            return -1;
    }
}

// zeros lives on this stack frame, which suffices because libzip pulls the data during zip_close,
// before the function returns; deflate at level 9 shrinks the zeros to a few MB.
void writeZerosZip(const std::string& path, const std::string& name, std::uint64_t size) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    Zeros zeros{size};
    zip_source_t* src = zip_source_function(z, zerosSource, &zeros);
    ASSERT_NE(src, nullptr);
    zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    ASSERT_EQ(zip_close(z), 0);
}

// A figure of /proc/self/status, in KiB.
long residentKiB(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long v = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, std::strlen(key)) == 0) v = std::atol(line + std::strlen(key));
    std::fclose(f);
    return v;
}

class ZipArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test name so separate runs and tests do not
        // clash, and it ends with a slash as extractAll expects of dir.
        dir = (fs::temp_directory_path() /
               ("zip_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() +
              "/";
        // Leftovers of an earlier interrupted run are removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(ZipArchiveTest, ExtractsEveryEntryWithThePasswordOverwritingOldFiles) {
    // Two enciphered entries; the old estratti.dbf shows that extraction replaces existing files.
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", "dbf bytes"}, {"leggimi.txt", "ciao"}},
                      "segreta");
    testkit::writeFile(dir + "estratti.dbf", "old");
    plat::ZipArchive z(dir + "a.zip");
    EXPECT_EQ(z.entries(), (std::vector<std::string>{"estratti.dbf", "leggimi.txt"}));
    std::vector<std::string> bad;
    // Both entries are extracted, and the handler is never called when the password is right.
    EXPECT_EQ(z.extractAll(dir, "segreta", [&](const std::string& e) { bad.push_back(e); }), 2);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(testkit::readFile(dir + "estratti.dbf"), "dbf bytes");
    EXPECT_EQ(testkit::readFile(dir + "leggimi.txt"), "ciao");
}

TEST_F(ZipArchiveTest, WrongPasswordSkipsEachEntryAndReportsIt) {
    // Both entries are enciphered with a password other than the one given below.
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", std::string(5000, 'x')}, {"b.txt", "bb"}},
                      "segreta");
    testkit::writeFile(dir + "estratti.dbf", "old");
    plat::ZipArchive z(dir + "a.zip");
    std::vector<std::string> bad;
    // Each entry is reported in directory order and none is extracted. The empty set still
    // commits, yet the old file keeps its content and no new file appears.
    EXPECT_EQ(z.extractAll(dir, "sbagliata", [&](const std::string& e) { bad.push_back(e); }), 0);
    EXPECT_EQ(bad, (std::vector<std::string>{"estratti.dbf", "b.txt"}));
    EXPECT_EQ(testkit::readFile(dir + "estratti.dbf"), "old");
    EXPECT_FALSE(fs::exists(dir + "b.txt"));
}

TEST_F(ZipArchiveTest, AWrongPasswordThatPassesTheCheckByteIsStillAWrongPassword) {
    // The classic cipher checks one byte of its header only, so about one wrong password in 256
    // gets past it and deciphers the deflated data into garbage.
    std::string payload;
    // Varied letters give a deflated stream long enough that a wrongly deciphered one fails to
    // inflate or fails its CRC.
    for (int i = 0; i < 20000; ++i) payload += static_cast<char>('a' + (i * 31 + i / 7) % 26);
    testkit::writeZip(dir + "a.zip", {{"estratti.dbf", payload}}, "segreta");
    zip_t* za = zip_open((dir + "a.zip").c_str(), ZIP_RDONLY, nullptr);
    ASSERT_NE(za, nullptr);
    std::string passing;
    // Searches w0, w1 and so on for a wrong password that libzip's open accepts; 100000 tries
    // leave practically no chance of finding none, and the assertion below stops the test if it
    // happens.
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
    // The password opens the entry but its data fails while reading, so the entry reaches the
    // handler through the late bad-password path and nothing is written.
    EXPECT_EQ(z.extractAll(dir, passing, [&](const std::string& e) { bad.push_back(e); }), 0);
    EXPECT_EQ(bad, std::vector<std::string>{"estratti.dbf"});
    EXPECT_FALSE(fs::exists(dir + "estratti.dbf"));
}

TEST_F(ZipArchiveTest, PlainEntriesNeedNoPassword) {
    testkit::writeZip(dir + "a.zip", {{"x.txt", "plain"}});
    plat::ZipArchive z(dir + "a.zip");
    // The handler fails the test if it is called: a plain entry is opened without any password.
    EXPECT_EQ(z.extractAll(dir, "whatever", [](const std::string&) { FAIL(); }), 1);
    EXPECT_EQ(testkit::readFile(dir + "x.txt"), "plain");
}

TEST_F(ZipArchiveTest, EntryNamesAreReducedToBareNamesAndEscapesRefused) {
    struct Case {
        // Each case pairs a stored name with its expected target; an empty target means a folder
        // entry.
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
    // Refused names must throw RuntimeError, the base of ZipError; the name is added to any
    // failure message.
    for (const auto& c : cases) {
        if (c.target == "!")
            EXPECT_THROW(plat::ZipArchive::targetName(c.name), plat::RuntimeError) << c.name;
        else
            EXPECT_EQ(plat::ZipArchive::targetName(c.name), c.target) << c.name;
    }
}

TEST_F(ZipArchiveTest, AnEscapingEntryRefusesTheWholeArchiveBeforeWriting) {
    // The good entry comes first, yet nothing may be written even for it, because names are
    // checked before any data.
    testkit::writeZip(dir + "a.zip", {{"good.txt", "g"}, {"../evil.txt", "e"}});
    plat::ZipArchive z(dir + "a.zip");
    EXPECT_THROW(z.extractAll(dir, "", [](const std::string&) {}), plat::RuntimeError);
    EXPECT_FALSE(fs::exists(dir + "good.txt"));
    // dir ends with a slash, so two parent_path steps reach the temporary folder, where
    // "../evil.txt" would have landed.
    EXPECT_FALSE(fs::exists(fs::path(dir).parent_path().parent_path() / "evil.txt"));
}

TEST_F(ZipArchiveTest, GarbageAndMissingFilesGiveErrors) {
    // Each constructor call is a temporary that must throw: a missing file and a text with a
    // zip-like prefix both fail at open.
    EXPECT_THROW(plat::ZipArchive(dir + "none.zip"), plat::RuntimeError);
    testkit::writeFile(dir + "g.zip", "PK\x03\x04 this is not really a zip at all");
    EXPECT_THROW(plat::ZipArchive(dir + "g.zip"), plat::RuntimeError);
    testkit::writeFile(dir + "e.zip", "");
    // An empty file may fail at open or at extraction; either throw satisfies the block.
    EXPECT_THROW(
        {
            plat::ZipArchive z(dir + "e.zip");
            z.extractAll(dir, "", [](const std::string&) {});
        },
        plat::RuntimeError);
    // A real archive cut short.
    testkit::writeZip(dir + "t.zip", {{"x.txt", std::string(20000, 'q')}}, "pw");
    std::string bytes = testkit::readFile(dir + "t.zip");
    // Cutting the archive in half loses its central directory, so opening fails.
    testkit::writeFile(dir + "t.zip", bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(plat::ZipArchive(dir + "t.zip"), plat::RuntimeError);
}

// What the boxes say of an archive that is missing, not a zip or damaged, and of every error the
// library has: Italian, never the library's own English.
TEST_F(ZipArchiveTest, EveryFailureIsSaidInItalian) {
    // A real enciphered archive whose bytes the cases cut or change.
    testkit::writeZip(dir + "t.zip", {{"x.txt", std::string(20000, 'q')}}, "pw");
    const std::string whole = testkit::readFile(dir + "t.zip");
    struct Case {
        const char* name;
        std::string bytes;  // "-": no file
        std::string what, reason;
    } cases[] = {
        {"missing", "-", "Il file compresso d.zip non si può aprire", "impossibile aprire il file"},
        {"not a zip", std::string(5000, 'Z'),
         "Il file compresso d.zip è danneggiato o non valido (non è un archivio zip)",
         "non è un archivio zip"},
        {"cut short", whole.substr(0, whole.size() - 10),
         "Il file compresso d.zip è danneggiato o non valido (non è un archivio zip)",
         "non è un archivio zip"},
        // The entry's own header names another file than the directory does.
        {"headers disagree", "PK\x03\x04" + whole.substr(4, 26) + "y" + whole.substr(31),
         "Il file compresso d.zip è danneggiato o non valido (l'archivio è incompleto o "
         "danneggiato)",
         "l'archivio è incompleto o danneggiato"},
    };
    // Each case rewrites d.zip, or only removes it for "-", and expects the exact text and reason
    // of the constructor's ZipError; losing ten final bytes already yields the not-a-zip text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir + "d.zip");
        if (c.bytes != "-") testkit::writeFile(dir + "d.zip", c.bytes);
        try {
            plat::ZipArchive z(dir + "d.zip");
            ADD_FAILURE() << "no error";
        } catch (const plat::ZipError& e) {
            EXPECT_EQ(e.what(), c.what);
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
    // The loop goes one past ZIP_ER_CANCELLED to reach the default branch. No reason may be empty,
    // and libzip's English text up to its first colon must not appear in it.
    for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED + 1; ++code) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        // libzip's own English message for the code, used only for the comparison.
        const std::string english = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        const std::string reason = plat::zipErrorReason(code);
        EXPECT_FALSE(reason.empty()) << code;
        EXPECT_EQ(reason.find(english.substr(0, english.find(':'))), std::string::npos)
            << code << ": " << reason;
    }
}

// Each flipped byte either stops the extraction with an error (a wrong password being one for an
// enciphered entry) or leaves the extracted file equal to the original: damaged data never
// passes as good.
TEST_F(ZipArchiveTest, FlippedBytesEitherFailOrExtractTheOriginal) {
    std::string payload;
    // Bytes in steps of 7, which cycle through all 256 values, so the data has no long runs.
    for (int i = 0; i < 3000; ++i) payload += static_cast<char>(i * 7);
    for (bool enciphered : {true, false}) {
        SCOPED_TRACE(enciphered ? "enciphered" : "plain, stored");
        if (enciphered)
            testkit::writeZip(dir + "a.zip", {{"x.bin", payload}}, "pw");
        else
            writeStoredZip(dir + "a.zip", {{"x.bin", payload}});
        std::string bytes = testkit::readFile(dir + "a.zip");
        int failed = 0;
        // One byte is flipped every 97 positions in the enciphered archive and every 13 in the
        // stored one, so each run touches headers, data and directory.
        for (std::size_t pos = 0; pos < bytes.size(); pos += enciphered ? 97 : 13) {
            SCOPED_TRACE(pos);
            std::string b = bytes;
            b[pos] = static_cast<char>(b[pos] ^ 0x5A);
            testkit::writeFile(dir + "f.zip", b);
            fs::remove(dir + "x.bin");
            bool error = false;
            try {
                plat::ZipArchive z(dir + "f.zip");
                // A handler call counts as an error too, since a damaged enciphered entry may
                // surface as a wrong password.
                z.extractAll(dir, "pw", [&](const std::string&) { error = true; });
            } catch (const plat::RuntimeError&) {
                error = true;
            }
            if (error) {
                ++failed;
                // A failure must leave no extracted file, since extractAll commits only after
                // every entry has been read.
                EXPECT_FALSE(fs::exists(dir + "x.bin"));
            } else {
                ASSERT_TRUE(fs::exists(dir + "x.bin"));
                // A flip that libzip does not notice must still give the original payload byte for
                // byte.
                EXPECT_EQ(testkit::readFile(dir + "x.bin"), payload);
            }
        }
        // At least one flip must have been caught, or the loop would show nothing.
        EXPECT_GT(failed, 0);
    }
}

TEST_F(ZipArchiveTest, ABadCrcOnTheSecondEntryLeavesEveryOldFile) {
    writeStoredZip(
        dir + "a.zip",
        {{"uno.qim", "NUOVO-UNO"}, {"due.qim", "NUOVO-DUE-CONTENUTO"}, {"tre.qim", "NUOVO-TRE"}});
    std::string b = testkit::readFile(dir + "a.zip");
    auto at = b.find("NUOVO-DUE-CONTENUTO");
    ASSERT_NE(at, std::string::npos);
    // Changes one content byte of the second entry, so its CRC no longer matches while sizes and
    // headers stay intact.
    b[at + 8] ^= 0x20;
    testkit::writeFile(dir + "a.zip", b);
    for (const char* n : {"uno.qim", "due.qim", "tre.qim"}) testkit::writeFile(dir + n, "vecchio");
    // A snapshot of the whole folder, compared after the failure, shows that even uno.qim, read
    // before the bad entry, was never replaced.
    auto before = fstest::snapshot(dir);
    plat::ZipArchive z(dir + "a.zip");
    try {
        z.extractAll(dir, "", [](const std::string&) { FAIL(); });
        ADD_FAILURE() << "no error";
    } catch (const plat::ZipError& e) {
        EXPECT_EQ(e.entry(), "due.qim");
        EXPECT_EQ(e.reason(), "i dati sono danneggiati (CRC errato)");
    }
    EXPECT_EQ(fstest::snapshot(dir), before);
}

TEST_F(ZipArchiveTest, AnEntryOfAnUnknownCipherIsRefusedAndLeavesEveryOldFile) {
    writeStoredZip(dir + "a.zip", {{"uno.qim", "NUOVO-UNO"}, {"due.qim", "NUOVO-DUE"}});
    // The second entry marked as enciphered with the strong cipher, in its local and central
    // headers: a cipher the library does not read.
    std::string b = testkit::readFile(dir + "a.zip");
    std::size_t local = 0, central = 0;
    // The second occurrence of each signature: the second entry's local header and its central
    // directory record.
    for (int k = 0; k < 2; ++k) local = b.find("PK\x03\x04", k ? local + 4 : 0);
    for (int k = 0; k < 2; ++k) central = b.find("PK\x01\x02", k ? central + 4 : 0);
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    // The same value is written into the local and the central header, so the two agree.
    b[local + 6] = b[central + 8] = 0x41;
    testkit::writeFile(dir + "a.zip", b);
    for (const char* n : {"uno.qim", "due.qim"}) testkit::writeFile(dir + n, "vecchio");
    auto before = fstest::snapshot(dir);
    // Tried both without a handler and with one that must not run: an unknown cipher is an error
    // either way, never a bad password.
    for (bool withHandler : {false, true}) {
        plat::ZipArchive z(dir + "a.zip");
        try {
            z.extractAll(dir, "segreta",
                         withHandler ? std::function<void(const std::string&)>(
                                           [](const std::string&) { FAIL(); })
                                     : nullptr);
            ADD_FAILURE() << "no error";
        } catch (const plat::ZipError& e) {
            EXPECT_EQ(e.entry(), "due.qim");
            EXPECT_EQ(e.reason(), "cifratura non supportata");
        }
        EXPECT_EQ(fstest::snapshot(dir), before);
    }
}

TEST_F(ZipArchiveTest, TwentyThousandEntriesAreRefusedBeforeAnyIsRead) {
    std::vector<testkit::ZipEntry> many;
    for (int i = 0; i < 20000; ++i) many.push_back({"f" + std::to_string(i) + ".txt", "x"});
    writeStoredZip(dir + "a.zip", many);
    auto before = fstest::snapshot(dir);
    // Should the bound not hold, the first entry stops the extraction instead of all 20,000.
    fstest::FailingSteps firstEntry(plat::FileSetStep::WriteTemp, 0, "una voce è stata estratta");
    plat::FileSet set(dir, &firstEntry);
    plat::ZipArchive z(dir + "a.zip");
    try {
        // Default options; the bound is checked before any name is read.
        z.extractInto(set, {});
        ADD_FAILURE() << "no error";
    } catch (const plat::ZipError& e) {
        EXPECT_EQ(e.reason(), "contiene 20000 voci, più di quante ne siano ammesse (1000)");
    }
    EXPECT_FALSE(firstEntry.hit());
    EXPECT_EQ(fstest::snapshot(dir), before);
}

// The bound itself: as many entries as allowed are all extracted, one more refuses the archive.
TEST_F(ZipArchiveTest, TheEntryLimitAdmitsAThousandEntriesAndRefusesOneMore) {
    // 1000 equals kZipMaxEntries and passes; 1001 fails the greater-than test.
    for (int count : {1000, 1001}) {
        SCOPED_TRACE(count);
        std::vector<testkit::ZipEntry> many;
        for (int i = 0; i < count; ++i) many.push_back({"f" + std::to_string(i) + ".txt", "x"});
        writeStoredZip(dir + "a.zip", many);
        plat::ZipArchive z(dir + "a.zip");
        // Extracted into a set that is never committed: its temporaries go with it.
        plat::FileSet set(dir);
        if (count == 1000) {
            EXPECT_EQ(z.extractInto(set, {}), 1000);
            EXPECT_EQ(set.names().size(), 1000u);
            continue;
        }
        try {
            z.extractInto(set, {});
            ADD_FAILURE() << "no error";
        } catch (const plat::ZipError& e) {
            EXPECT_EQ(e.reason(), "contiene 1001 voci, più di quante ne siano ammesse (1000)");
        }
        // The refusal comes before any streaming, so the set holds nothing.
        EXPECT_TRUE(set.names().empty());
    }
}

TEST_F(ZipArchiveTest, TwoEntriesOfOneBareNameAreRefusedWhenAsked) {
    // a/dati.txt and b/DATI.TXT share one bare name apart from case.
    writeStoredZip(dir + "a.zip",
                   {{"a/dati.txt", "primo"}, {"altro.txt", "x"}, {"b/DATI.TXT", "secondo"}});
    plat::ZipArchive z(dir + "a.zip");
    {
        plat::FileSet set(dir);
        // With default options all three count as extracted, and the set keeps the later DATI.TXT
        // under its own spelling.
        EXPECT_EQ(z.extractInto(set, {}), 3);
        EXPECT_EQ(set.names(), (std::vector<std::string>{"DATI.TXT", "altro.txt"}));
    }
    plat::ZipOptions options;
    options.refuseDuplicates = true;
    plat::FileSet set(dir);
    try {
        z.extractInto(set, options);
        ADD_FAILURE() << "no error";
    } catch (const plat::ZipError& e) {
        // The entry reported is the first entry's target, and the reason quotes both stored names.
        EXPECT_EQ(e.entry(), "dati.txt");
        EXPECT_EQ(e.reason(),
                  "il file compresso contiene due voci con questo nome (\"a/dati.txt\" e "
                  "\"b/DATI.TXT\")");
    }
    EXPECT_TRUE(set.names().empty());
}

// An archive made with "zip -r" holds an entry for each folder ("dati/", "dati/sub/"): folders
// are not extracted, and they are no two entries of one name.
TEST_F(ZipArchiveTest, FolderEntriesAreSkippedAndNeverTakenForTwoOfOneName) {
    // An archive from the test data folder, holding folder entries as zip -r writes them.
    plat::ZipArchive z(TESTDATA_DIR "/cartelle.zip");
    ASSERT_EQ(z.entries(), (std::vector<std::string>{"dati/", "dati/estratti.dbf", "dati/sub/",
                                                     "dati/sub/leggimi.txt"}));
    for (bool refuseEscapes : {true, false}) {
        SCOPED_TRACE(refuseEscapes ? "escapes refused" : "bare names only");
        fs::remove_all(dir);
        fs::create_directories(dir);
        plat::ZipOptions options;
        options.refuseEscapes = refuseEscapes;
        options.refuseDuplicates = true;
        plat::FileSet set(dir);
        // Only the two files count; folder entries give empty targets in both modes and are
        // skipped before the duplicate check.
        EXPECT_EQ(z.extractInto(set, options), 2);
        set.commit();
        EXPECT_EQ(fstest::snapshot(dir),
                  (std::map<std::string, std::string>{{"estratti.dbf", "file:tabella"},
                                                      {"leggimi.txt", "file:leggimi"}}));
    }
}

// 2 GiB of zeros deflate into about 2 MB. Whether the entry says its size or lies about it,
// the extraction is refused with little memory and no file is left.
TEST_F(ZipArchiveTest, ABombIsRefusedWithBoundedMemory) {
    // 2 GiB, over both kZipMaxEntrySize and kZipMaxTotalSize.
    const std::uint64_t size = 2ull << 30;
    writeZerosZip(dir + "bomba.zip", "zeri.dat", size);
    std::string honest = testkit::readFile(dir + "bomba.zip");
    // The honest archive must stay under 4 MiB on disk.
    ASSERT_LT(honest.size(), 4u << 20);
    // The same archive claiming 1,000 bytes, in its local header and in its directory.
    std::string lying = honest;
    // Rewrites the claimed size in every local header and central directory record. The two bytes
    // after each "PK" are read as a little-endian signature and pick the field offset; other "PK"
    // hits are left alone, and a field that would run past the end is skipped.
    for (std::size_t at = 0; (at = lying.find("PK", at)) != std::string::npos; at += 2) {
        uint32_t sig = static_cast<unsigned char>(lying[at + 2]) |
                       static_cast<unsigned char>(lying[at + 3]) << 8;
        std::size_t field = sig == 0x0403 ? 22 : sig == 0x0201 ? 24 : 0;
        if (field == 0 || at + field + 4 > lying.size()) continue;
        lying.replace(at + field, 4, std::string("\xE8\x03\x00\x00", 4));
    }
    testkit::writeFile(dir + "bugiarda.zip", lying);
    for (const char* zipName : {"bomba.zip", "bugiarda.zip"}) {
        SCOPED_TRACE(zipName);
        // The old file that the failed extraction must leave as it was.
        testkit::writeFile(dir + "zeri.dat", "vecchio");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The child runs the extraction alone, so its peak resident memory is not mixed with the
        // test process's, and it reports through the pipe as "<KiB> <outcome>".
        pid_t pid = ::fork();
        if (pid == 0) {
            // The peak of the resident set is measured from here on.
            std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
            if (clear) {
                std::fputs("5", clear);
                std::fclose(clear);
            }
            long base = residentKiB("VmRSS:");
            std::string outcome = "no error";
            try {
                plat::ZipArchive z(dir + zipName);
                // A handler is given so that a password report does not fail the call; no entry is
                // enciphered anyway.
                z.extractAll(dir, "", [](const std::string&) {});
            } catch (const plat::ZipError& e) {
                outcome = e.reason();
            } catch (const std::exception& e) {
                outcome = std::string("other: ") + e.what();
            }
            // Peak growth over the resident size at the start, followed by the reason or other
            // outcome.
            std::string msg = std::to_string(residentKiB("VmHWM:") - base) + " " + outcome;
            (void)!::write(fds[1], msg.data(), msg.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string msg;
        char buf[512];
        ssize_t n;
        // Reads until the child exits and its end closes; the parent closed its own write end
        // first, so the read sees end of file.
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
            msg.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // stol stops at the space; the outcome is everything after it.
        long peakKiB = std::stol(msg);
        std::string outcome = msg.substr(msg.find(' ') + 1);
        std::cout << zipName << ": peak resident growth " << peakKiB << " KiB, " << outcome << "\n";
        RecordProperty(std::string(zipName) + "_peak_kib", std::to_string(peakKiB));
        // Traced through extractInto, the honest entry is refused by its declared size before it
        // is opened, while the lying one reads past its claimed 1000 bytes and is reported as
        // damage.
        EXPECT_TRUE(outcome == "la voce supera la dimensione ammessa (256 MB)" ||
                    outcome == "l'archivio è incompleto o danneggiato")
            << outcome;
        // The peak must stay under 32 MiB, although 2 GiB of data were offered.
        EXPECT_LT(peakKiB, 32 * 1024);
        EXPECT_EQ(testkit::readFile(dir + "zeri.dat"), "vecchio");
        // No temporary file of the set may be left either.
        EXPECT_FALSE(fs::exists(dir + std::string("zeri.dat") + plat::kFileSetTempSuffix));
    }
}

}  // namespace

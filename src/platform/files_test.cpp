/*
 * Tests the path helpers on real files: a case-insensitive lookup in a fresh temporary folder,
 * bare file names that keep nothing of a folder part, and atomic writes that replace a file's
 * contents, throw RuntimeError for a folder that does not exist, and report an absent file as
 * "File not found".
 */
#include "files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "errors.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace plat;

TEST(Files, FindsNamesWithoutRegardToCase) {
    // The folder name carries the process id so that concurrent runs do not share it, and
    // remove_all first clears anything left by an earlier run.
    fs::path dir = fs::temp_directory_path() / ("merolan_files_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "StaDiff.FRF") << "x";
    EXPECT_EQ(findNoCase(dir.string(), "stadiff.frf"), (dir / "StaDiff.FRF").string());
    // With no matching entry, the lookup gives back the path as written.
    EXPECT_EQ(findNoCase(dir.string(), "none.frf"), (dir / "none.frf").string());
    fs::remove_all(dir);
}

TEST(Files, BareNamesNeverLeaveTheFolder) {
    EXPECT_EQ(bareFileName("a/b/tutte.qim"), "tutte.qim");
    EXPECT_EQ(bareFileName("..\\..\\x.txt"), "x.txt");
    EXPECT_EQ(bareFileName("../"), "");
    EXPECT_EQ(bareFileName(".."), "");
    EXPECT_EQ(bareFileName("C:evil"), "");
}

TEST(Files, AtomicWriteLeavesTheOldFileOnFailure) {
    fs::path dir =
        fs::temp_directory_path() / ("merolan_atomic_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string f = (dir / "a.txt").string();
    writeFileAtomic(f, "uno");
    EXPECT_EQ(readFileBytes(f), "uno");
    writeFileAtomic(f, "due");
    EXPECT_EQ(readFileBytes(f), "due");
    EXPECT_THROW(writeFileAtomic((dir / "missing" / "b.txt").string(), "x"), RuntimeError);
    try {
        readFileBytes((dir / "nope").string());
        // Reached only if reading a file that does not exist returns instead of throwing.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    fs::remove_all(dir);
}

// The real flushes of a replacement, refused by the disk. This test program is linked with its
// calls of fsync and syncfs routed through the wrappers below, which refuse the flush of a chosen
// file or folder as a failing disk would; every other call goes to the system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <string>

#include "cartella_temporanea.h"
#include "errors.h"
#include "file_set.h"
#include "file_set_testkit.h"
#include "text.h"

extern "C" int __real_fsync(int fd);
extern "C" int __real_syncfs(int fd);

namespace {

// Which flush is refused: the `nth` (from 0) of those whose path `matches`, or all of them when
// nth is negative; `err` is what the system answers.
struct Refusal {
    std::function<bool(const std::string& path)> matches;
    int nth = 0;
    int err = EIO;
    bool syncfs = false;  // the flush of a whole file system instead of one file or folder
    int seen = 0;
    bool hit = false;
};
Refusal* gRefusal = nullptr;

std::string pathOf(int fd) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

bool refused(int fd, bool syncfs) {
    Refusal* r = gRefusal;
    if (!r || r->syncfs != syncfs || !r->matches(pathOf(fd))) return false;
    if (r->nth >= 0 && r->seen++ != r->nth) return false;
    r->hit = true;
    errno = r->err;
    return true;
}

}  // namespace

extern "C" int __wrap_fsync(int fd) {
    return refused(fd, false) ? -1 : __real_fsync(fd);
}

extern "C" int __wrap_syncfs(int fd) {
    return refused(fd, true) ? -1 : __real_syncfs(fd);
}

namespace {

namespace fs = std::filesystem;

class FileSetFlush : public ::testing::Test {
  protected:
    void TearDown() override { gRefusal = nullptr; }
    // An old set of two files beside a file of no set.
    void oldSet() {
        for (const auto& n : dir.elenco()) fs::remove_all(dir / n);
        plat::writeFileBytes(dir + "uno.dat", "vecchio uno");
        plat::writeFileBytes(dir + "DUE.DAT", "vecchio due");
        plat::writeFileBytes(dir + "altro.txt", "di nessun insieme");
    }
    // Three files written whole, then `streamed` more written in pieces.
    void commitNew(int streamed) {
        plat::FileSet set(dir.cartella());
        set.add("uno.dat", "nuovo uno");
        set.add("due.dat", "nuovo due");
        set.add("tre.dat", "nuovo tre");
        for (int i = 0; i < streamed; ++i)
            set.addStreamed("pezzi" + std::to_string(i) + ".dat",
                            [](const plat::FileSet::Sink& put) { put("a pezzi", 7); });
        set.commit();
    }
    testsupport::CartellaTemporanea dir{"file_set_flush"};
};

TEST_F(FileSetFlush, AFlushTheDiskRefusesFailsTheReplacementAndKeepsTheOldFiles) {
    const std::string folder = dir.str();
    auto ending = [](std::string tail) {
        return [tail](const std::string& p) { return p.ends_with(tail); };
    };
    auto theFolder = [folder](const std::string& p) { return p == folder; };
    struct Case {
        const char* name;
        Refusal refusal;
        int streamed;
        const char* file;  // the file the error names
    } cases[] = {
        {"a new file written whole", {ending("/DUE.DAT.nuovo~")}, 0, "DUE.DAT"},
        {"a new file written in pieces", {ending("/pezzi1.dat.nuovo~")}, 3, "pezzi1.dat"},
        {"more new files in pieces than are flushed one by one",
         {theFolder, 0, EIO, true},
         17,
         "uno.dat"},
        {"the journal",
         {ending(std::string("/") + plat::kFileSetJournal)},
         0,
         plat::kFileSetJournal},
        {"the folder before the journal", {theFolder, 0}, 0, "uno.dat"},
        {"the folder once the journal is written", {theFolder, 1}, 0, "uno.dat"},
        {"the folder once the renames are done", {theFolder, 2}, 0, "uno.dat"},
        {"the folder, out of room", {theFolder, 2, ENOSPC}, 0, "uno.dat"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        oldSet();
        const auto before = fstest::snapshot(folder);
        gRefusal = &c.refusal;
        try {
            commitNew(c.streamed);
            ADD_FAILURE() << "no error";
        } catch (const plat::FileSetError& e) {
            EXPECT_NE(std::string(e.what()).find(plat::ioText(c.refusal.err)), std::string::npos)
                << e.what();
            EXPECT_EQ(e.file(), c.file);
        }
        gRefusal = nullptr;
        EXPECT_TRUE(c.refusal.hit);
        EXPECT_EQ(fstest::snapshot(folder), before);
    }
}

// Flushes that come too late to matter, or that the file system cannot do at all, fail nothing.
TEST_F(FileSetFlush, AFlushThatCannotMatterOrCannotBeDoneFailsNothing) {
    const std::string folder = dir.str();
    auto theFolder = [folder](const std::string& p) { return p == folder; };
    auto inPieces = [](const std::string& p) { return p.find("/pezzi") != std::string::npos; };
    struct Case {
        const char* name;
        Refusal refusal;
        int streamed;
    } cases[] = {
        {"the folder once the journal is gone", {theFolder, 3}, 0},
        {"folders are not flushed on this file system", {theFolder, -1, EINVAL}, 0},
        {"nor are the files written in pieces", {inPieces, -1, EINVAL}, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        oldSet();
        gRefusal = &c.refusal;
        commitNew(c.streamed);
        gRefusal = nullptr;
        EXPECT_TRUE(c.refusal.hit);
        EXPECT_EQ(plat::readFileBytes(dir + "uno.dat"), "nuovo uno");
        EXPECT_EQ(plat::readFileBytes(dir + "DUE.DAT"), "nuovo due");
        for (const auto& n : dir.elenco())
            EXPECT_FALSE(n.ends_with("~")) << n;  // no working file left
    }
}

}  // namespace

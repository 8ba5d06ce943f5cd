#include "file_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "errors.h"
#include "file_set_testkit.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace fstest;

namespace {

class FileSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() /
               ("file_set_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() +
              "/";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        plat::setDefaultFileSetOps(nullptr);
        fs::remove_all(dir);
    }
    void put(const std::string& name, const std::string& bytes) {
        plat::writeFileBytes(dir + name, bytes);
    }
    // An old set of three files, one of them in another letter case, beside a file of no set.
    void oldSet() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        put("uno.dat", "vecchio uno");
        put("DUE.DAT", "vecchio due");
        put("altro.txt", "di nessun insieme");
    }
    const std::vector<std::string> names{"uno.dat", "due.dat", "tre.dat"};
    void commitNew(plat::FileSetOps* ops = nullptr) {
        plat::FileSet set(dir, ops);
        set.add("uno.dat", "nuovo uno");
        set.add("due.dat", std::string(100000, 'd'));
        set.add("tre.dat", "nuovo tre");
        set.commit();
    }
    std::map<std::string, std::string> newSnapshot() {
        oldSet();
        commitNew();
        return snapshot(dir);
    }
    std::string dir;
};

TEST_F(FileSetTest, ReplacesEveryFileTogetherAndLeavesNothingElse) {
    oldSet();
    commitNew();
    EXPECT_EQ(snapshot(dir),
              (std::map<std::string, std::string>{{"uno.dat", "file:nuovo uno"},
                                                  {"DUE.DAT", "file:" + std::string(100000, 'd')},
                                                  {"tre.dat", "file:nuovo tre"},
                                                  {"altro.txt", "file:di nessun insieme"}}));
    // A name added twice keeps the later file; an empty set changes nothing.
    plat::FileSet set(dir);
    set.add("uno.dat", "primo");
    set.add("UNO.DAT", "secondo");
    set.commit();
    EXPECT_EQ(plat::readFileBytes(dir + "uno.dat"), "secondo");
    auto before = snapshot(dir);
    plat::FileSet(dir).commit();
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(FileSetTest, AKillAtAnyStepLeavesTheSetWhollyOldOrWhollyNewAfterTheNextOpening) {
    const auto fresh = newSnapshot();
    oldSet();
    const auto old = snapshot(dir);
    int sawNew = 0;
    int steps = killAtEveryStep([&] { oldSet(); }, [&](plat::FileSetOps& ops) { commitNew(&ops); },
                                [&] {
                                    // A kill in the middle of the completion itself changes nothing
                                    // either.
                                    killedAtStep(0, [&](plat::FileSetOps& ops) {
                                        plat::FileSet::recover(dir, names, &ops);
                                    });
                                    plat::FileSet::recover(dir, names);
                                    auto now = snapshot(dir);
                                    EXPECT_TRUE(now == old || now == fresh)
                                        << ::testing::PrintToString(now);
                                    sawNew += now == fresh;
                                });
    // Three temporaries, two backups, the journal, three renames, journal gone, clean-up.
    EXPECT_GE(steps, 3 + 2 + 1 + 3);
    EXPECT_GE(sawNew, 2);
}

TEST_F(FileSetTest, AKillAtRandomMomentsLeavesTheSetWhollyOldOrWhollyNew) {
    const auto fresh = newSnapshot();
    oldSet();
    const auto old = snapshot(dir);
    killAtRandomMoments(
        25, [&] { oldSet(); }, [&] { commitNew(); },
        [&] {
            plat::FileSet::recover(dir, names);
            auto now = snapshot(dir);
            EXPECT_TRUE(now == old || now == fresh) << ::testing::PrintToString(now);
        });
}

TEST_F(FileSetTest, AKillDuringARollbackStillLeavesOneWholeSet) {
    // The third rename fails; the process is killed at a step of the rollback that follows.
    class FailThenKill : public plat::FileSetOps {
      public:
        explicit FailThenKill(int killAt) : killAt_(killAt) {}
        void step(plat::FileSetStep s, const std::string&) override {
            if (failed_ && after_++ == killAt_) ::kill(::getpid(), SIGKILL);
            if (s == plat::FileSetStep::Rename && ++renames_ == 3) {
                failed_ = true;
                throw plat::RuntimeError(plat::msg::AccessDenied);
            }
        }
        void rename(const std::string& from, const std::string& to) override {
            if (failed_ && after_ > killAt_) ::kill(::getpid(), SIGKILL);
            FileSetOps::rename(from, to);
            if (failed_) ++after_;
        }

      private:
        int killAt_, renames_ = 0, after_ = 0;
        bool failed_ = false;
    };
    const auto fresh = newSnapshot();
    oldSet();
    const auto old = snapshot(dir);
    NoFlush quick;
    for (int at = 0; at < 8; ++at) {
        SCOPED_TRACE(at);
        oldSet();
        pid_t pid = ::fork();
        if (pid == 0) {
            FailThenKill ops(at);
            try {
                commitNew(&ops);
            } catch (const plat::RuntimeError&) {
            }
            ::_exit(0);
        }
        waitChild(pid);
        plat::FileSet::recover(dir, names);
        auto now = snapshot(dir);
        EXPECT_TRUE(now == old || now == fresh) << ::testing::PrintToString(now);
    }
}

TEST_F(FileSetTest, AFaultLeavesTheOldFilesAndRemovesNothingElse) {
    for (const auto& c : faultCases()) {
        SCOPED_TRACE(c.name);
        oldSet();
        Injected in = inject(c.fault, dir + "DUE.DAT");
        const auto before = snapshot(dir);
        try {
            commitNew(in.ops.get());
            ADD_FAILURE() << "no error";
        } catch (const plat::FileSetError& e) {
            EXPECT_NE(std::string(e.what()).find(in.message), std::string::npos) << e.what();
            EXPECT_FALSE(e.file().empty());
        }
        if (in.ops) {
            EXPECT_TRUE(in.ops->hit());
        }
        EXPECT_EQ(snapshot(dir), before);
        // The next replacement goes through where the fault was in the steps.
        if (in.ops) {
            commitNew();
            EXPECT_EQ(plat::readFileBytes(dir + "tre.dat"), "nuovo tre");
        }
    }
}

TEST_F(FileSetTest, OneFileSavedWholeKeepsTheOldOneOnAFault) {
    for (const auto& c : faultCases()) {
        SCOPED_TRACE(c.name);
        oldSet();
        Injected in = inject(c.fault, dir + "uno.dat");
        // One file: no second write or rename to fail.
        if (c.fault == Fault::WriteFails || c.fault == Fault::RenameFails ||
            c.fault == Fault::RestoreFails)
            continue;
        plat::setDefaultFileSetOps(in.ops.get());
        const auto before = snapshot(dir);
        EXPECT_THROW(plat::writeFileAtomic(dir + "uno.dat", "nuovo"), plat::RuntimeError);
        EXPECT_EQ(snapshot(dir), before);
        plat::setDefaultFileSetOps(nullptr);
    }
    oldSet();
    plat::writeFileAtomic(dir + "uno.dat", "nuovo");
    EXPECT_EQ(plat::readFileBytes(dir + "uno.dat"), "nuovo");
}

TEST_F(FileSetTest, AFailedRollbackSaysWhichFileItCouldNotPutBack) {
    // Renames fail from the third on, and the in-place rewrite of an old file fails too.
    class Stuck : public plat::FileSetOps {
      public:
        void rename(const std::string& from, const std::string& to) override {
            // Only the move of a backup that cannot go back to a name of its own succeeds.
            if (++renames_ >= 3 && !to.ends_with(plat::kFileSetKeptSuffix))
                throw plat::RuntimeError(plat::msg::AccessDenied);
            FileSetOps::rename(from, to);
        }
        void write(const std::string& path, std::string_view bytes) override {
            if (path.find(plat::kFileSetTempSuffix) == std::string::npos)
                throw plat::RuntimeError(plat::msg::AccessDenied);
            FileSetOps::write(path, bytes);
        }

      private:
        int renames_ = 0;
    } stuck;
    oldSet();
    try {
        commitNew(&stuck);
        ADD_FAILURE() << "no error";
    } catch (const plat::FileSetError& e) {
        EXPECT_NE(std::string(e.what()).find("Impossibile rimettere al suo posto il vecchio "
                                             "contenuto di \"DUE.DAT\" (resta in "
                                             "\"DUE.DAT.vecchio\")"),
                  std::string::npos)
            << e.what();
    }
    // The next opening sweeps working files away, never the old file that the box names.
    plat::FileSet::settleFolder(dir);
    plat::FileSet::settle(dir + "DUE.DAT");
    EXPECT_EQ(plat::readFileBytes(dir + "DUE.DAT.vecchio"), "vecchio due");
}

// Pages are never read back: writing one clears what a kill left of the folder's pages, and
// only of its pages.
TEST_F(FileSetTest, APageWriteClearsWhatEarlierPageWritesOfItsFolderLeft) {
    for (const char* n : {"a.htm.nuovo~", "B.HTM.vecchio~", "c.csv.nuovo~", "d.htm.vecchio~"})
        plat::writeFileBytes(dir + n, "resto");
    plat::writeFileBytes(dir + "d.htm", "vecchia");
    plat::replacePage(dir + "d.htm", "nuova");
    EXPECT_EQ(plat::readFileBytes(dir + "d.htm"), "nuova");
    for (const char* n : {"a.htm.nuovo~", "B.HTM.vecchio~", "d.htm.vecchio~"})
        EXPECT_FALSE(fs::exists(dir + n)) << n;
    EXPECT_TRUE(fs::exists(dir + "c.csv.nuovo~"));
}

// Names of the replacement's own files are not files of a set: a zip entry "x.nuovo~" would be
// taken for the temporary file of "x" during the renames.
TEST_F(FileSetTest, NamesOfTheWorkingFilesAreRefused) {
    for (const char* name :
         {"tutte.qim.nuovo~", "TUTTE.QIM.NUOVO~", "tutte.qim.vecchio~", ".sostituzione~"}) {
        plat::FileSet set(dir);
        try {
            set.add(name, "x");
            ADD_FAILURE() << name;
        } catch (const plat::FileSetError& e) {
            EXPECT_EQ(e.file(), name);
            EXPECT_NE(std::string(e.what()).find("file di lavoro"), std::string::npos);
        }
    }
}

// A journal that cannot be read may still be needed: nothing of what it names is swept, and
// the journal stays for an opening that can read it. (The read fails in the file steps, since
// root reads a file whatever its permissions.)
TEST_F(FileSetTest, AnUnreadableJournalKeepsTheWorkingFiles) {
    class JournalUnreadable : public plat::FileSetOps {
      public:
        std::optional<std::string> read(const std::string& path) override {
            if (path.ends_with(plat::kFileSetJournal)) {
                ++reads;
                throw plat::RuntimeError(plat::msg::AccessDenied);
            }
            return FileSetOps::read(path);
        }
        int reads = 0;
    } ops;
    // A whole journal of a kill before the first rename: readable, it would be followed.
    oldSet();
    {
        NoFlush quick;
        ASSERT_TRUE(killedAtStep(6, [&](plat::FileSetOps& o) { commitNew(&o); }));
    }
    const auto left = snapshot(dir);
    ASSERT_EQ(left.count(plat::kFileSetJournal), 1u);
    ASSERT_EQ(left.count("uno.dat.nuovo~"), 1u);
    ASSERT_EQ(left.count("DUE.DAT.vecchio~"), 1u);
    plat::FileSet::settle(dir + "uno.dat", &ops);
    plat::FileSet::settleFolder(dir, {}, &ops);
    plat::FileSet::recover(dir, names, &ops);
    EXPECT_EQ(ops.reads, 3);
    EXPECT_EQ(snapshot(dir), left);
    // Once it reads, the next opening settles the set.
    plat::FileSet::recover(dir, names);
    EXPECT_EQ(snapshot(dir).count(plat::kFileSetJournal), 0u);
    EXPECT_EQ(plat::readFileBytes(dir + "uno.dat"), "nuovo uno");
}

TEST_F(FileSetTest, AJournalCutShortOrNotOursIsNotFollowed) {
    struct Case {
        const char* name;
        std::string journal;
    } cases[] = {
        {"empty", ""},
        {"garbage", "qualcosa d'altro\n"},
        {"cut short", "sostituzione 1\n1\n11:uno.dat.nuovo~7:uno.dat"},
        {"outside the folder",
         "sostituzione 1\n1\n13:../x.dat.nuovo~8:../x.dat0:\nfine "
         "0000000000000000\n"},
        {"too large to be ours", "sostituzione 1\n" + std::string(17u << 20, '\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        oldSet();
        put("uno.dat.nuovo~", "a metà");
        put("estraneo.nuovo~", "non è nostro");
        put(plat::kFileSetJournal, c.journal);
        plat::FileSet::recover(dir, names);
        auto now = snapshot(dir);
        EXPECT_EQ(now.count(plat::kFileSetJournal), 0u);
        EXPECT_EQ(now.count("uno.dat.nuovo~"), 0u);  // a temporary of the set goes
        EXPECT_EQ(now["uno.dat"], "file:vecchio uno");
        EXPECT_EQ(now["estraneo.nuovo~"], "file:non è nostro");  // nothing outside the set
    }
}

TEST_F(FileSetTest, AJournalWhoseBodyIsDamagedIsNotFollowed) {
    // Killed once the journal is written, before the first rename (three temporaries, two
    // backups, the journal): the old files are whole.
    oldSet();
    const auto old = snapshot(dir);
    {
        NoFlush quick;
        ASSERT_TRUE(killedAtStep(6, [&](plat::FileSetOps& ops) { commitNew(&ops); }));
    }
    std::string journal = plat::readFileBytes(dir + plat::kFileSetJournal);
    // One target renamed in the body: head, entry count, lengths and trailer all still read.
    auto at = journal.find("7:uno.dat");
    ASSERT_NE(at, std::string::npos);
    journal.replace(at, 9, "7:uno.xyz");
    put(plat::kFileSetJournal, journal);
    plat::FileSet::recover(dir, names);
    EXPECT_EQ(snapshot(dir), old);
}

// A file saved whole and killed at any step is found old or new by its next reader, with nothing
// left beside it, whether the reader reads the file or its folder.
TEST_F(FileSetTest, TheNextReadingOfAFileSavedWholeSettlesIt) {
    struct Reading {
        const char* name;
        std::function<void(const std::string& dir, const std::string& file)> read;
    } readings[] = {
        {"the file",
         [](const std::string& d, const std::string& f) { plat::FileSet::settle(d + f); }},
        {"its folder by extension",
         [](const std::string& d, const std::string&) { plat::FileSet::settleFolder(d, ".DAT"); }},
        {"its whole folder",
         [](const std::string& d, const std::string&) { plat::FileSet::settleFolder(d); }},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.name);
        // The file on disk is "uno.dat": the reader names it in another case. A file saved for
        // the first time, too.
        for (auto [saved, read] :
             {std::pair{"uno.dat", "UNO.DAT"}, std::pair{"nuovo.dat", "nuovo.dat"}})
            killEverySaveThenRead(
                dir, [&] { oldSet(); }, [&] { plat::writeFileAtomic(dir + saved, "nuovo"); },
                [&] { r.read(dir, read); });
    }
}

TEST_F(FileSetTest, AFolderReadByExtensionKeepsTheWorkingFilesOfOtherFiles) {
    oldSet();
    put("uno.dat.nuovo~", "a metà");
    put("DUE.DAT.vecchio~", "vecchio due");
    put("nota.txt.nuovo~", "di un altro");
    plat::FileSet::settleFolder(dir, ".dat");
    auto now = snapshot(dir);
    EXPECT_EQ(now.count("uno.dat.nuovo~"), 0u);
    EXPECT_EQ(now.count("DUE.DAT.vecchio~"), 0u);
    EXPECT_EQ(now["nota.txt.nuovo~"], "file:di un altro");
    EXPECT_EQ(now["uno.dat"], "file:vecchio uno");
    EXPECT_EQ(now["altro.txt"], "file:di nessun insieme");
}

TEST_F(FileSetTest, WhatStandsWhereAWorkingFileWouldBeIsNeverRemoved) {
    oldSet();
    fs::create_directory(dir + "uno.dat.nuovo~");
    ::mkfifo((dir + "DUE.DAT.vecchio~").c_str(), 0644);
    plat::FileSet::recover(dir, names);
    EXPECT_TRUE(fs::is_directory(dir + "uno.dat.nuovo~"));
    EXPECT_TRUE(fs::is_fifo(dir + "DUE.DAT.vecchio~"));
    EXPECT_THROW(commitNew(), plat::RuntimeError);
    EXPECT_EQ(plat::readFileBytes(dir + "uno.dat"), "vecchio uno");
}

}  // namespace

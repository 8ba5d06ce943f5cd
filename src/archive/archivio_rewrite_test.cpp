// A rewrite that cannot be completed leaves the old archive set byte-identical, whichever of
// the twelve files the failure reaches.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archivi_di_prova.h"
#include "archivio.h"
#include "errors.h"
#include "file_set_testkit.h"

using namespace arch;
using namespace testsupport;

namespace {

// Runs RegistraNum and returns the message of the plat::RuntimeError it throws, or "(nessun
// errore)" when the rewrite ends normally; any other exception type passes through to the test.
std::string errorOf(Archivio& a) {
    try {
        a.RegistraNum();
    } catch (const plat::RuntimeError& e) {
        return e.what();
    }
    return "(nessun errore)";
}

// A loaded archive of four draws with a changed number in every file, so that a completed
// rewrite would change all twelve files.
struct Edited {
    CartellaTemporanea d;
    std::unique_ptr<Archivio> a = std::make_unique<Archivio>();
    std::map<std::string, std::string> before;
    // The edits are made in memory only, so `before` still holds the set exactly as writeSet left
    // it on disk, and every test compares against that.
    Edited() {
        writeSet(d, 4);
        a->dir = d.str();
        a->LeggeRuote();
        a->estDati(1, 4) = "99";
        for (int w = 1; w <= kRuote; ++w) a->est(w, 1, 4).set("77");
        before = contents(d);
    }
};

// The number of the file in the rewrite's order: 0 "tutte.qim", w the file of wheel w.
int fileIndex(const std::string& path) {
    // rfind with position 0 is a prefix test, so any name starting with "tutte.qim" maps to 0,
    // temporaries included; for a wheel, stoi reads the digits after "ruota" and stops at the
    // first non-digit, so "ruota11.qim" gives 11.
    std::string name = std::filesystem::path(path).filename().string();
    if (name.rfind("tutte.qim", 0) == 0) return 0;
    return std::stoi(name.substr(5));
}

// True when ".qim" is not the end of the path, as for a name that carries something after ".qim".
bool isTemp(const std::string& path) {
    return path.rfind(".qim") + 4 != path.size();
}

// Real file steps with a failure from a chosen step on. `createFails`: the new file k cannot be
// created. `readOnlyAt`: the folder turns read-only when the rewrite reaches file k, either
// while it writes the new files or while it puts them in place; from then on nothing can be
// created, renamed or removed, while files that exist can still be overwritten. Where the
// tests run without the rights that bypass permissions the folder is really made read-only.
class FailingFiles : public ArchiveFiles {
  public:
    enum class When { Create, Replace };
    FailingFiles(const CartellaTemporanea& d, When when, int file, bool readOnly)
        : dir_(d.str()), when_(when), file_(file), readOnly_(readOnly) {}

    // In Create mode only the write of file k's temporary triggers the failure. Writes to the
    // set's own files do not.
    void write(const std::string& path, std::string_view bytes) override {
        if (isTemp(path) && when_ == When::Create && fileIndex(path) == file_) trigger();
        // Under the root emulation a write is refused only when it would create a file, matching a
        // read-only folder where existing files stay writable.
        if (ro_ && !std::filesystem::exists(path))
            throw plat::RuntimeError(plat::msg::AccessDenied);
        // The disk-full failure is one-shot, so writes the rewrite makes after it, such as those
        // that undo its work, go through.
        if (failNow_) {
            failNow_ = false;
            throw plat::RuntimeError(plat::msg::DiskFull);
        }
        ArchiveFiles::write(path, bytes);
    }
    void rename(const std::string& from, const std::string& to) override {
        // In Replace mode the first rename whose target is file k triggers the failure, whichever
        // file it comes from.
        if (when_ == When::Replace && fileIndex(to) == file_ && !triggered_) trigger();
        // Resetting failNow_ makes a plain failure hit a single rename, while ro_ keeps refusing
        // every rename from then on.
        if (ro_ || failNow_) {
            failNow_ = false;
            throw plat::RuntimeError(plat::msg::AccessDenied);
        }
        ArchiveFiles::rename(from, to);
    }
    bool remove(const std::string& path) override {
        // Removal reports failure by returning false, not by throwing, as the real remove would
        // under a read-only folder.
        if (ro_) return false;
        return ArchiveFiles::remove(path);
    }
    bool triggered() const { return triggered_; }

  private:
    // Fires once. Without read-only it arms the one-shot failure. With read-only it chmods the
    // folder 0555 for an ordinary user, so the pending call already meets the real refusal. Under
    // root, where permissions do not bind, it sets ro_ to emulate the refusal.
    void trigger() {
        if (triggered_) return;
        triggered_ = true;
        if (!readOnly_) {
            failNow_ = true;
        } else if (::geteuid() != 0) {
            ::chmod(dir_.c_str(), 0555);
        } else {
            ro_ = true;
        }
    }
    std::string dir_;
    When when_;
    int file_;
    bool readOnly_;
    bool triggered_ = false, failNow_ = false, ro_ = false;
};

}  // namespace

TEST(ArchivioRewrite, WithoutAnEditReproducesTheFilesAndLeavesNoTemporaries) {
    Edited e;
    // Reloading discards the edits Edited made, so this rewrite must give back the files byte for
    // byte.
    e.a->LeggeRuote();
    e.a->RegistraNum();
    EXPECT_EQ(contents(e.d), e.before);
    e.a->est(3, 2, 1).set("1");
    e.a->RegistraNum();
    auto after = contents(e.d);
    EXPECT_EQ(after.size(), 12u);
    // Numbers in a wheel file take two bytes, high byte first, as the test below shows. Wheel 3,
    // position 2, draw 1 is bytes 2 and 3, so byte 3 holds the 1.
    EXPECT_EQ(after["ruota3.qim"][3], 1);
}

TEST(ArchivioRewrite, ATextThatDoesNotConvertInAnyFileWritesNothing) {
    struct Case {
        std::function<void(Archivio&)> edit;
        std::string error;
    };
    std::vector<Case> cases{
        {[](Archivio& a) { a.estDati(1, 2) = "x"; }, "'x' is not a valid integer value"},
        {[](Archivio& a) { a.estDati(2, 3) = "31/ 2/1990"; }, "'31/ 2/1990' is not a valid date"},
        {[](Archivio& a) { a.estDati(2, 4) = ""; }, "'' is not a valid date"},
    };
    // w % 5 + 1 spreads the bad number over positions 1 to 5, for example position 5 for wheel 4
    // and position 1 for wheel 5.
    for (int w = 1; w <= kRuote; ++w)
        cases.push_back({[w](Archivio& a) { a.est(w, w % 5 + 1, 4).set("a"); },
                         "'a' is not a valid integer value"});
    cases.push_back(
        {[](Archivio& a) { a.est(8, 3, 2).set("  "); }, "'  ' is not a valid integer value"});
    // Each case gets a fresh Edited, so one case's edit or partial work cannot leak into the next.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        Edited e;
        cases[k].edit(*e.a);
        EXPECT_EQ(errorOf(*e.a), cases[k].error);
        EXPECT_EQ(contents(e.d), e.before);
    }
}

TEST(ArchivioRewrite, NumbersOutsideOneToNinetyAreRefusedBeforeAnyFile) {
    for (const char* typed : {"91", "99", "-1", "-9"}) {
        SCOPED_TRACE(typed);
        Edited e;
        e.a->est(5, 3, 2).set(typed);
        // Wheel 5 is named Milano in the message, and draw 2 is dated 02/01/1990 in the set
        // writeSet builds.
        EXPECT_EQ(errorOf(*e.a), std::string("Il numero ") + typed +
                                     " della ruota di Milano nell'estrazione 2 del 02/01/1990 "
                                     "non è valido: i numeri vanno da 1 a 90.");
        EXPECT_EQ(contents(e.d), e.before);
    }
}

TEST(ArchivioRewrite, TheErrorShownIsTheFirstInTheFilesOrder) {
    {
        // A date error in draw 2 wins over a wheel-9 error in draw 3.
        Edited e;
        e.a->est(9, 4, 3).set("x");
        e.a->estDati(2, 2) = "1/13/1990";
        EXPECT_EQ(errorOf(*e.a), "'1/13/1990' is not a valid date");
    }
    {
        // Both draw-2 errors come before the draw-3 date error, and wheel 2 wins over wheel 9.
        // Together with the block above, this shows errors are ordered by draw first, then by file
        // within a draw.
        Edited e;
        e.a->est(9, 4, 2).set("x");
        e.a->est(2, 1, 2).set("y");
        e.a->estDati(2, 3) = "1/13/1990";
        EXPECT_EQ(errorOf(*e.a), "'y' is not a valid integer value");
    }
}

TEST(ArchivioRewrite, EveryTextTheRuntimeReadsAsANumberIsWritten) {
    Edited e;
    // "$A" is read as hex 10, "+7" as 7 and "-0" as 0, giving the six bytes 00 0A 00 07 00 00
    // checked below.
    e.a->est(1, 1, 1).set("$A");
    e.a->est(1, 2, 1).set("+7");
    e.a->est(1, 3, 1).set("-0");
    e.a->estDati(1, 1) = " 0x1F";
    // A two-digit year 90 is stored as 1990, and " 0x1F" as 31.
    e.a->estDati(2, 1) = " 1/ 1/90";
    e.a->RegistraNum();
    auto after = contents(e.d);
    EXPECT_EQ(after["ruota1.qim"].substr(0, 6), std::string("\0\x0A\0\x07\0\0", 6));
    EXPECT_EQ(after["tutte.qim"].substr(0, 8), tutteRecord(31, 1, 1, 1990));
}

TEST(ArchivioRewrite, AnImpossibleLoadedDateStopsTheRewrite) {
    Edited e;
    std::string tutte = e.before["tutte.qim"];
    tutte[8 * 2 + 2] = 30;  // draw 3: 30 February
    tutte[8 * 2 + 4] = 2;
    // The edited bytes go to disk and `before` is taken again, so the comparison below checks that
    // the refused rewrite leaves this edited set alone.
    plat::writeFileBytes(e.d.file("tutte.qim"), tutte);
    e.before = contents(e.d);
    e.a->LeggeRuote();
    EXPECT_EQ(e.a->estDati(2, 3), "30/ 2/1990");
    EXPECT_EQ(errorOf(*e.a), "'30/ 2/1990' is not a valid date");
    EXPECT_EQ(contents(e.d), e.before);
}

TEST(ArchivioRewrite, AYearBelowAThousandIsKeptOrRefusedNeverMovedToThisCentury) {
    struct Case {
        uint16_t aa;
        std::string shown;
        std::string error;  // empty: the rewrite gives the files back as they were
    };
    const Case cases[] = {
        {1, " 5/ 1/   1", ""},
        {5, " 5/ 1/   5", ""},
        {99, " 5/ 1/  99", ""},
        {999, " 5/ 1/ 999", ""},
        {0, " 5/ 1/   0", "' 5/ 1/   0' is not a valid date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aa);
        Edited e;
        std::string tutte = e.before["tutte.qim"];
        // Draw 3's record, at offset 16 in tutte.qim, is replaced by one dated 5 January of year
        // c.aa.
        tutte.replace(8 * 2, 8, tutteRecord(3, 5, 1, c.aa));
        plat::writeFileBytes(e.d.file("tutte.qim"), tutte);
        e.before = contents(e.d);
        // Reloading drops Edited's changes, so a rewrite without error must reproduce the files
        // unchanged.
        e.a->LeggeRuote();
        EXPECT_EQ(e.a->estDati(2, 3), c.shown);
        EXPECT_EQ(errorOf(*e.a), c.error.empty() ? "(nessun errore)" : c.error);
        EXPECT_EQ(contents(e.d), e.before);
    }
}

TEST(ArchivioRewrite, AFailureAtAnyOfTheTwelveFilesLeavesTheOldSet) {
    using When = FailingFiles::When;
    struct Mode {
        When when;
        bool readOnly;
        const char* name;
    };
    for (Mode m : {Mode{When::Create, false, "file cannot be created"},
                   Mode{When::Create, true, "folder read-only while writing"},
                   Mode{When::Replace, false, "replacement fails"},
                   Mode{When::Replace, true, "folder read-only while replacing"}}) {
        // k runs over tutte.qim (0) and every wheel file, so the failure is placed at each of the
        // twelve files in turn.
        for (int k = 0; k <= kRuote; ++k) {
            SCOPED_TRACE(std::string(m.name) + ", file " + std::to_string(k));
            Edited e;
            FailingFiles files(e.d, m.when, k, m.readOnly);
            e.a->setFiles(&files);
            std::string err = errorOf(*e.a);
            EXPECT_TRUE(files.triggered());
            EXPECT_TRUE(err == plat::msg::AccessDenied || err == plat::msg::DiskFull) << err;
            ::chmod(e.d.str().c_str(), 0755);
            auto after = contents(e.d);
            for (const auto& name : setNames()) EXPECT_EQ(after[name], e.before[name]) << name;
            // Temporaries stay behind only where the folder no longer allowed removing them.
            if (!m.readOnly) {
                // Without a read-only folder the rewrite could remove its temporaries, so only the
                // twelve set files may remain.
                EXPECT_EQ(after.size(), 12u);
            }

            // Once the folder is sound again the same edit goes through.
            e.a->setFiles(nullptr);
            e.a->RegistraNum();
            after = contents(e.d);
            EXPECT_EQ(after.size(), 12u);
            // 99 is 0x63, stored low byte first in draw 4's record at offset 24 of tutte.qim.
            EXPECT_EQ(after["tutte.qim"].substr(24, 2), std::string("\x63\x00", 2));
            EXPECT_EQ(static_cast<uint8_t>(after["ruota11.qim"][34]), 77);
        }
    }
}

TEST(ArchivioRewrite, AFileThatWasMissingIsRemovedAgainWhenTheReplacementFails) {
    Edited e;
    // The rewrite will create ruota4.qim, and the failing rename at file 9 must leave it absent
    // again.
    std::filesystem::remove(e.d.file("ruota4.qim"));
    e.before.erase("ruota4.qim");
    FailingFiles files(e.d, FailingFiles::When::Replace, 9, false);
    e.a->setFiles(&files);
    EXPECT_EQ(errorOf(*e.a), plat::msg::AccessDenied);
    EXPECT_EQ(contents(e.d), e.before);
}

// Nothing can be created, renamed or removed, as in a read-only folder for a user whom the
// permissions bind; files that exist can still be overwritten.
class ReadOnlyFolder : public ArchiveFiles {
  public:
    void write(const std::string& path, std::string_view bytes) override {
        if (!std::filesystem::exists(path)) throw plat::RuntimeError(plat::msg::AccessDenied);
        ArchiveFiles::write(path, bytes);
    }
    void rename(const std::string&, const std::string&) override {
        throw plat::RuntimeError(plat::msg::AccessDenied);
    }
    bool remove(const std::string&) override { return false; }
};

TEST(ArchivioRewrite, AReadOnlyFolderRefusesTheRewriteAndKeepsTheSet) {
    Edited e;
    // Permissions do not bind root: there the file steps play the read-only folder.
    ReadOnlyFolder readOnly;
    // The real chmod is used where permissions bind. Under root the ReadOnlyFolder steps stand in
    // for it.
    if (::geteuid() == 0)
        e.a->setFiles(&readOnly);
    else
        ::chmod(e.d.str().c_str(), 0555);
    EXPECT_EQ(errorOf(*e.a), plat::msg::AccessDenied);
    ::chmod(e.d.str().c_str(), 0755);
    EXPECT_EQ(contents(e.d), e.before);
}

TEST(ArchivioRewrite, AKillAtAnyStepOrMomentLeavesTheOldSetOrTheNewOneWholeAtTheNextLoad) {
    std::map<std::string, std::string> fresh;
    {
        // An uninterrupted run gives the complete new set that every interrupted run is compared
        // with.
        Edited e;
        e.a->RegistraNum();
        fresh = contents(e.d);
    }
    std::unique_ptr<Edited> e;
    int sawNew = 0;
    auto check = [&] {
        Archivio next;
        next.dir = e->d.str();
        // The folder is read only after the load, so whatever the load does to a half-done set is
        // part of what is compared.
        next.LeggeRuote();
        auto now = contents(e->d);
        EXPECT_TRUE(now == e->before || now == fresh);
        sawNew += now == fresh;
        EXPECT_EQ(next.TotEst, 4);
        // The shown number is padded to width three, as " 99" or "  4".
        EXPECT_EQ(next.estDati(1, 4), now == fresh ? " 99" : "  4");
    };
    int steps = fstest::killAtEveryStep([&] { e = std::make_unique<Edited>(); },
                                        [&](plat::FileSetOps& ops) {
                                            e->a->setFiles(&ops);
                                            e->a->RegistraNum();
                                        },
                                        check);
    // Twelve temporaries, twelve backups, the journal and twelve renames at least.
    EXPECT_GE(steps, 37);
    // At least twelve of the interrupted runs must already have left the whole new set.
    EXPECT_GE(sawNew, 12);
    fstest::killAtRandomMoments(
        20, [&] { e = std::make_unique<Edited>(); }, [&] { e->a->RegistraNum(); }, check);
}

TEST(ArchivioRewrite, AFaultLeavesTheOldSetAndRemovesNothing) {
    for (const auto& c : fstest::faultCases()) {
        SCOPED_TRACE(c.name);
        Edited e;
        // The fault is aimed at ruota5.qim. in.ops can be null, and then setFiles(nullptr) leaves
        // the rewrite on its plain file steps.
        fstest::Injected in = fstest::inject(c.fault, e.d.file("ruota5.qim"));
        const auto before = fstest::snapshot(e.d.str());
        e.a->setFiles(in.ops.get());
        std::string err = errorOf(*e.a);
        EXPECT_NE(err, "(nessun errore)");
        EXPECT_NE(err.find(in.message), std::string::npos) << err;
        if (in.ops) {
            EXPECT_TRUE(in.ops->hit());
        }
        // snapshot covers the whole folder, so any file the rewrite removed or left behind would
        // show up here.
        EXPECT_EQ(fstest::snapshot(e.d.str()), before);
    }
}

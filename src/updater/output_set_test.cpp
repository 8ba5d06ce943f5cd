// The updater's sets are replaced all or nothing: a kill at any moment of a writer leaves the
// old files or the new ones whole, and a fault leaves the old files as they were.
#include "output_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archivi.h"
#include "archivio.h"
#include "cartella_temporanea.h"
#include "file_set_testkit.h"
#include "fixtures.h"
#include "lotto_fixture.h"

namespace fs = std::filesystem;
using namespace fstest;

namespace {

// A program folder with the downloaded tables (fewer draws for an older download).
struct Folder {
    testsupport::CartellaTemporanea dir;
    upd::Archivi a;
    explicit Folder(std::size_t rows = 60) {
        a.CartellaProgramma = dir.cartella();
        tables(rows);
    }
    void tables(std::size_t rows) {
        testkit::writeDbf(dir + "estratti.dbf", fixture::campiLotto(),
                          fixture::leggiTsv("lotto-estrazioni.tsv", rows));
        testkit::writeDbf(dir + "enalotto.dbf", fixture::campiEnalotto(),
                          fixture::leggiTsv("superenalotto-estrazioni.tsv", rows / 4));
    }
};

// The folder with the set an older download gave, and the new download in place.
std::unique_ptr<Folder> withOlderDownload(const std::string& code) {
    auto f = std::make_unique<Folder>(30);
    f->a.Scrivi(code);
    f->tables(60);
    return f;
}

// The files a format writes, found by writing it once.
std::vector<std::string> filesOf(const std::string& code) {
    Folder f;
    auto before = f.dir.elenco();
    EXPECT_TRUE(f.a.Scrivi(code));
    std::vector<std::string> out;
    for (const auto& n : f.dir.elenco())
        if (std::find(before.begin(), before.end(), n) == before.end()) out.push_back(n);
    return out;
}

// The folder with an old version of every file of the format.
std::unique_ptr<Folder> withOldSet(const std::vector<std::string>& names) {
    auto f = std::make_unique<Folder>();
    for (const auto& n : names) testkit::writeFile(f->dir + n, "vecchio " + n);
    return f;
}

const char* const kLottoFormats[] = {"QIM", "BOJ", "DUV", "VUD", "GOY", "JIF", "WIB", "LUQ"};

TEST(OutputSet, AKillAtAnyStepOfAWriterLeavesTheOldSetOrTheNewOneWhole) {
    for (const char* code : {"QIM", "VUD"}) {
        SCOPED_TRACE(code);
        const auto names = filesOf(code);
        ASSERT_GE(names.size(), 12u);
        std::map<std::string, std::string> fresh, old;
        {
            auto f = withOlderDownload(code);
            old = snapshot(f->dir.cartella());
            f->a.Scrivi(code);
            fresh = snapshot(f->dir.cartella());
        }
        std::unique_ptr<Folder> f;
        auto check = [&] {
            // The archive's own load completes the set; for the other formats the next writer
            // of the folder does, as recover does here.
            if (std::string(code) == "QIM") {
                arch::Archivio archive;
                archive.dir = f->dir.cartella();
                archive.LeggeRuote();
            } else {
                plat::FileSet::recover(f->dir.cartella(), names);
            }
            auto now = snapshot(f->dir.cartella());
            EXPECT_TRUE(now == old || now == fresh);
        };
        int steps = killAtEveryStep([&] { f = withOlderDownload(code); },
                                    [&](plat::FileSetOps&) { f->a.Scrivi(code); }, check);
        EXPECT_GE(steps, static_cast<int>(2 * names.size()));
        killAtRandomMoments(
            10, [&] { f = withOlderDownload(code); }, [&] { f->a.Scrivi(code); }, check);
    }
}

TEST(OutputSet, AFaultInAnyWriterLeavesTheOldFilesAndRemovesNothing) {
    for (const char* code : kLottoFormats) {
        const auto names = filesOf(code);
        ASSERT_FALSE(names.empty()) << code;
        for (const auto& c : faultCases()) {
            SCOPED_TRACE(std::string(code) + ", " + c.name);
            auto f = withOldSet(names);
            Injected in = inject(c.fault, f->dir + names[names.size() > 1 ? 1 : 0]);
            if (in.ops && names.size() < 2 && c.fault != Fault::DiskFull) continue;
            plat::setDefaultFileSetOps(in.ops.get());
            const auto before = snapshot(f->dir.cartella());
            try {
                f->a.Scrivi(code);
                ADD_FAILURE() << "no error";
            } catch (const plat::RuntimeError& e) {
                EXPECT_NE(std::string(e.what()).find(in.message), std::string::npos) << e.what();
            }
            plat::setDefaultFileSetOps(nullptr);
            if (in.ops) {
                EXPECT_TRUE(in.ops->hit());
            }
            EXPECT_EQ(snapshot(f->dir.cartella()), before);
        }
    }
}

}  // namespace

#include "archivio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "errors.h"
#include "tsv_import.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace arch;

namespace {
fs::path freshDir(const char* name) {
    fs::path d = fs::temp_directory_path() / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
}  // namespace

TEST(Archivio, LoadsTheDocumentedRecords) {
    fs::path d = freshDir("merolan_arch_basic");
    plat::writeFileBytes((d / "tutte.qim").string(), std::string("\x05\x00\x05\x00\x01\x00\xD5\x07", 8));
    for (int w = 1; w <= kRuote; ++w)
        plat::writeFileBytes((d / nomeRuota(w)).string(),
                             std::string("\x00\x05\x00\x2D\x00\x5A\x00\x01\x00\x0C\x00", 11));
    auto a = std::make_unique<Archivio>();
    a->dir = d.string();
    a->LeggeRuote();
    EXPECT_EQ(a->TotEst, 1);
    EXPECT_EQ(a->estDati(1, 1), "  5");
    EXPECT_EQ(a->estDati(2, 1), " 5/ 1/2005");
    EXPECT_EQ(a->est(3, 1, 1).str(), " 5");
    EXPECT_EQ(a->estn(3, 3, 1), 90);
    a->RegistraNum();
    EXPECT_EQ(plat::readFileBytes((d / "tutte.qim").string()),
              std::string("\x05\x00\x05\x00\x01\x00\xD5\x07", 8));
    fs::remove_all(d);
}

TEST(Archivio, ImportsTheRealTableAndExtendsIt) {
    auto a = std::make_unique<Archivio>();
    EXPECT_EQ(importTsv(*a, LOTTO_TSV), 7370);
    EXPECT_EQ(a->LastDate, "21/ 8/2026");
    EXPECT_EQ(a->LastConc, "134");
    EXPECT_EQ(a->estn(2, 1, 1), 0);  // Cagliari starts in July 1939
    extendWithMadeUpDraws(*a, kMaxEst);
    EXPECT_EQ(a->TotEst, kMaxEst);
}

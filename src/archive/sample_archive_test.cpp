// The sample archive shipped in install/ is the table of real draws, and loads and rewrites to
// the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "archivi_di_prova.h"
#include "archivio.h"
#include "giorni.h"
#include "text.h"
#include "tsv_import.h"

using namespace arch;
using namespace testsupport;

namespace {

// The fields of the table's line for draw i (line 1 is the heading).
std::vector<std::string> tsvDraw(int i) {
    std::istringstream in(plat::readFileBytes(LOTTO_TSV));
    std::string line;
    for (int k = 0; k <= i; ++k) std::getline(in, line);
    std::vector<std::string> f;
    std::stringstream ls(line);
    for (std::string tok; std::getline(ls, tok, '\t');) f.push_back(tok);
    return f;
}

struct Sample : ::testing::Test {
    CartellaTemporanea d;
    std::unique_ptr<Archivio> a = std::make_unique<Archivio>();
    void SetUp() override {
        for (const auto& name : setNames())
            std::filesystem::copy_file(std::string(INSTALL_SRC_DIR) + "/" + name, d.file(name));
        a->dir = d.str();
        a->LeggeRuote();
    }
};

}  // namespace

TEST_F(Sample, HoldsTheRealDraws) {
    EXPECT_EQ(a->TotEst, 7370);
    EXPECT_EQ(a->EstAtt, 7370);
    EXPECT_EQ(a->LastConc, "134");
    EXPECT_EQ(a->LastDate, "21/ 8/2026");
    // The first and the last draw, a draw with only Torino, the last one before Nazionale and
    // the first with it.
    for (int i : {1, 1621, 3896, 3897, 7370}) {
        SCOPED_TRACE(i);
        auto f = tsvDraw(i);
        ASSERT_EQ(f.size(), 57u);
        plat::Date date = plat::strToDate(f[0]);
        EXPECT_EQ(plat::dateToStr(plat::strToDate(a->estDati(2, i))), plat::dateToStr(date));
        EXPECT_EQ(a->estDati(1, i), plat::padLeft(f[1], 3));
        for (int w = 1; w <= kRuote; ++w)
            for (int p = 1; p <= kPos; ++p) {
                const std::string& n = f[static_cast<std::size_t>(2 + (w - 1) * kPos + p - 1)];
                EXPECT_EQ(a->estn(w, p, i), std::stoi(n)) << RuotaC[w] << " " << p;
                EXPECT_EQ(a->est(w, p, i).str(), plat::padLeft(n, 2));
            }
    }
    EXPECT_EQ(a->estDati(2, 1), " 7/ 1/1939");
    EXPECT_EQ(a->est(1, 1, 1).str(), "58");
    EXPECT_EQ(a->est(2, 1, 1).str(), " 0");
    EXPECT_EQ(a->estn(9, 1, 1621), 42);
    EXPECT_EQ(a->estn(11, 5, 3896), 0);
    EXPECT_EQ(a->estn(11, 1, 3897), 72);
}

TEST_F(Sample, IsWhatTheToolMakesFromTheTable) {
    auto imported = std::make_unique<Archivio>();
    importTsv(*imported, LOTTO_TSV);
    EXPECT_TRUE(stato(*a) == stato(*imported));
}

TEST_F(Sample, RewritesToTheSameBytes) {
    auto before = contents(d);
    a->RegistraNum();
    EXPECT_EQ(contents(d), before);
}

TEST(SampleGiorni, MarksTuesdayThursdayFridayAndSaturday) {
    EXPECT_EQ(plat::readFileBytes(std::string(INSTALL_SRC_DIR) + "/Giorni.imt"),
              "4\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n");
    GiorniEstrazione g;
    g.dir = INSTALL_SRC_DIR;
    g.GetRegVal2();
    EXPECT_EQ(g.TotGiorni, 4);
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(g.aEsGiorni[d], d == 3 || d == 5 || d == 6 || d == 7) << d;
}

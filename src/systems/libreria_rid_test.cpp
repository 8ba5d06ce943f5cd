// Every reduced system the installation ships parses with the reader and gives the guarantee
// that its second line states.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "copertura.h"
#include "rid.h"
#include "text.h"

namespace {

TEST(Libreria, EveryShippedSystemGivesItsGuarantee) {
    const std::string dir = std::string(INSTALL_SRC_DIR) + "/sistemi/";
    const sistemi::Elenco e = sistemi::CercaFile(dir);
    EXPECT_TRUE(e.avvisi.empty());
    EXPECT_GE(e.aSisRec.size(), 10u);
    std::set<int> giocati;
    for (const sistemi::SisRec& r : e.aSisRec) {
        SCOPED_TRACE(r.NomeFile);
        const auto l = sistemi::SisPosizioni(dir, r);
        ASSERT_TRUE(l.sistema) << l.avviso;
        EXPECT_TRUE(r.Garanzia == 2 || r.Garanzia == 3);
        EXPECT_EQ(sistemi::nonCoperti(r.Giocati, r.Garanzia, l.sistema->aSisPos, r.Numeri),
                  std::vector<uint32_t>{});
        giocati.insert(r.Giocati);
    }
    EXPECT_EQ(*giocati.begin(), 7);
    EXPECT_EQ(*giocati.rbegin(), 20);
}

TEST(Copertura, FindsAMissingSubset) {
    // 4 numbers in two columns of 3: the pair 1 4 is in neither.
    const std::vector<sistemi::Colonna> col{{1, 2, 3}, {2, 3, 4}};
    EXPECT_EQ(sistemi::nonCoperti(4, 2, col, 3), (std::vector<uint32_t>{0b1001}));
    EXPECT_EQ(sistemi::nonCoperti(4, 2, sistemi::coperturaGreedy(4, 3, 2), 3),
              std::vector<uint32_t>{});
}

}  // namespace

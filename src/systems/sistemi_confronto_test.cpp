// The engine against the plain loops on the real archive.
#include <gtest/gtest.h>

#include <random>

#include "sistemi.h"
#include "sistemi_letterale.h"
#include "tsv_import.h"

namespace {

// Imported once, on the first call, and kept for the rest of the process; every test shares the
// same archive.
const arch::Archivio& reale() {
    static std::unique_ptr<arch::Archivio> a = [] {
        auto x = std::make_unique<arch::Archivio>();
        arch::importTsv(*x, LOTTO_TSV);
        return x;
    }();
    return *a;
}

// Columns of n numbers drawn at random from 1..90, without repeats inside a column.
std::vector<sistemi::Colonna> colonne(int quante, int n, unsigned seme) {
    // A fixed seed gives the same columns each run. Shuffling 1..90 and taking the first n numbers
    // rules out repeats, and col{} leaves the places beyond n at 0.
    std::mt19937 g(seme);
    std::vector<sistemi::Colonna> out;
    for (int c = 0; c < quante; ++c) {
        std::array<uint8_t, 90> tutti;
        for (int i = 0; i < 90; ++i)
            tutti[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i + 1);
        std::shuffle(tutti.begin(), tutti.end(), g);
        sistemi::Colonna col{};
        std::copy(tutti.begin(), tutti.begin() + n, col.begin());
        out.push_back(col);
    }
    return out;
}

struct Punto {
    int ruota;
    int est;  // 0: the last draw; negative: counted back from it
};

// Each point is a wheel and a draw coded as estrazione reads it.
const Punto kPunti[] = {{1, 0}, {11, 0}, {11, 10}, {11, 700}, {5, -1000}, {8, 89}, {3, 1}, {2, 0}};

int estrazione(const Punto& p) {
    const int tot = reale().TotEst;
    // Example: with TotEst 9000, est -1000 gives draw 8000, 0 gives 9000, and 89 stays 89.
    return p.est == 0 ? tot : p.est < 0 ? tot + p.est : p.est;
}

TEST(SistemiConfronto, RankingsAgreeOnTheRealArchive) {
    const arch::Archivio& a = reale();
    ASSERT_GT(a.TotEst, 5000);
    for (const Punto& p : kPunti) {
        const int est = estrazione(p);
        const auto e = sistemi::SisRitFre(a, p.ruota, est);
        const auto l = letterale::SisRitFre(a, p.ruota, est);
        EXPECT_EQ(e.aSisRit, l.aSisRit) << p.ruota << " " << est;
        EXPECT_EQ(e.aSisFre, l.aSisFre) << p.ruota << " " << est;
        EXPECT_EQ(e.GriRit, l.GriRit) << p.ruota << " " << est;
        EXPECT_EQ(e.GriFre, l.GriFre) << p.ruota << " " << est;
    }
    // The Nazionale wheel before its first draws: delays above 999, ranked by value.
    const auto n = sistemi::SisRitFre(a, 11, estrazione({11, 0}));
    bool oltre999 = false;
    for (int i = 1; i < 90; ++i) {
        // The ranking must never put a greater delay after a smaller one.
        EXPECT_GE(n.aSisRit[n.GriRit[i - 1]], n.aSisRit[n.GriRit[i]]);
        oltre999 = oltre999 || n.aSisRit[n.GriRit[i]] > 999;
    }
    const auto inizio = sistemi::SisRitFre(a, 11, 2000);
    EXPECT_GT(inizio.aSisRit[inizio.GriRit[0]], 999);
}

TEST(SistemiConfronto, VerificationOfTenThousandColumnsAgrees) {
    const arch::Archivio& a = reale();
    const struct {
        int numeri;
        Punto punto;
    } casi[] = {{1, kPunti[0]}, {1, kPunti[3]}, {2, kPunti[4]}, {5, kPunti[1]}, {10, kPunti[5]}};
    unsigned seme = 1;
    for (const auto& [n, p] : casi) {
        // seme grows per case, so each case checks different columns.
        const auto col = colonne(sistemi::MaxColonne, n, seme++);
        {
            const int est = estrazione(p);
            EXPECT_EQ(sistemi::Verifica0(a, p.ruota, est, col),
                      letterale::Verifica0(a, p.ruota, est, col, n))
                << n << " numeri, ruota " << p.ruota << ", estrazione " << est;
        }
    }
}

}  // namespace

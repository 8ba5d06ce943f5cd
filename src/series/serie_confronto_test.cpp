// The engine against the plain loops on the real archive: every statistics entry, and the
// forecast, work and detail grids of the seven searches, for one wheel, "11 ruote" and "tutte",
// with and without a month filter, at draws from the 1940s (wheels missing) to the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "serie.h"
#include "serie_letterale.h"
#include "tsv_import.h"

namespace {

using serie::Ricerca;

// Tuesday, Thursday and Saturday, as the made-up draws continue.
arch::GiorniEstrazione giorni() {
    arch::GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;
    g.TotGiorni = 3;
    return g;
}

std::array<bool, 13> mesi(std::initializer_list<int> scelti) {
    std::array<bool, 13> m{};
    for (int x : scelti) m[static_cast<std::size_t>(x)] = true;
    return m;
}

void confrontaTabella(const plat::CellTable& a, const plat::CellTable& b, const std::string& dove) {
    ASSERT_EQ(a.rowCount(), b.rowCount()) << dove;
    for (int r = 0; r < a.rowCount(); ++r) {
        ASSERT_EQ(a.rows[static_cast<std::size_t>(r)].size(),
                  b.rows[static_cast<std::size_t>(r)].size())
            << dove << " row " << r;
        for (int c = 0; c < static_cast<int>(a.rows[static_cast<std::size_t>(r)].size()); ++c) {
            ASSERT_EQ(a.at(c, r).text, b.at(c, r).text) << dove << " row " << r << " col " << c;
            ASSERT_EQ(a.at(c, r).colour, b.at(c, r).colour) << dove << " row " << r << " col " << c;
        }
    }
}

struct Caso {
    int estrazione;  // 0: the last
    std::array<bool, 13> mesi;
    std::vector<int> cicli;
    std::vector<int> ruote;  // the one-wheel choices tried
    // The cycles for which the slowest plain scans run too: two numbers under "11 ruote" by
    // delay and by streak of ambate, and the delay of an ambo on all wheels.
    std::vector<int> cicliLenti;
};

// Shown in the test's name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << "estrazione " << c.estrazione << " mesi";
    for (int m = 1; m <= 12; ++m)
        if (c.mesi[static_cast<std::size_t>(m)]) *os << " " << m;
}

class SerieConfronto : public ::testing::TestWithParam<Caso> {};

TEST_P(SerieConfronto, StatisticheERicercheComeICicli) {
    const Caso& caso = GetParam();
    const arch::Archivio& a = arch::archivioReale();
    const arch::GiorniEstrazione g = giorni();
    const int c = caso.estrazione ? caso.estrazione : a.TotEst;
    serie::Serie motore(a, g);
    letterale::Serie lett(a, g);
    motore.SelezioneEstrazioni(caso.mesi);
    lett.SelezioneEstrazioni(caso.mesi);

    motore.RitFreAmbate(c);
    motore.RitFreAmbi(c);
    lett.RitFreAmbate(c);
    lett.RitFreAmbi(c);
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int n = 1; n <= 90; ++n)
            for (int m = 0; m <= 90; ++m) {
                if (m == n) continue;
                ASSERT_EQ(motore.aSrRit(n, m, w), lett.aSrRit(n, m, w))
                    << n << " " << m << " " << w;
                ASSERT_EQ(motore.aSrMax(n, m, w), lett.aSrMax(n, m, w))
                    << n << " " << m << " " << w;
                ASSERT_EQ(motore.aSrFre(n, m, w), lett.aSrFre(n, m, w))
                    << n << " " << m << " " << w;
            }

    for (int N : caso.cicli)
        for (int i = 0; i < serie::kRicerche; ++i) {
            const auto r = static_cast<Ricerca>(i);
            const bool lenta = std::find(caso.cicliLenti.begin(), caso.cicliLenti.end(), N) !=
                               caso.cicliLenti.end();
            std::vector<int> ruote;
            if (serie::soloTutte(r)) {
                if (r == Ricerca::CalcolaAmbi2 && !lenta) continue;
                ruote = {serie::kTutte};
            } else {
                ruote = caso.ruote;
                if ((r != Ricerca::CalcolaAmbi1 && r != Ricerca::CalcolaFreq4) || lenta)
                    ruote.push_back(serie::kUndiciRuote);
            }
            for (int ruota : ruote) {
                const std::string dove = std::string(serie::nomeRicerca(r)) + " draw " +
                                         std::to_string(c) + " N " + std::to_string(N) + " wheel " +
                                         std::to_string(ruota);
                const serie::Esito e = motore.Calcola(r, c, N, ruota);
                const serie::Esito l = lett.Calcola(r, c, N, ruota);
                confrontaTabella(e.Grid1, l.Grid1, dove + " Grid1");
                confrontaTabella(e.GridPass, l.GridPass, dove + " GridPass");
                confrontaTabella(e.Grid2, l.Grid2, dove + " Grid2");
                EXPECT_EQ(e.UnaSola, l.UnaSola) << dove;
                EXPECT_EQ(e.dettagli, l.dettagli) << dove;
                EXPECT_EQ(e.senzaSerie, l.senzaSerie) << dove;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(ArchivioReale, SerieConfronto,
                         ::testing::Values(
                             // December 1943: Nazionale not drawn yet, Cagliari and Genova without
                             // numbers in some wartime draws.
                             Caso{260, mesi({}), {1, 3}, {2, 8}, {3}},
                             Caso{260, mesi({1, 2}), {1, 3}, {1}, {1}},
                             Caso{3100, mesi({5, 6, 7, 11}), {2, 30}, {6}, {}},
                             Caso{0, mesi({}), {1, 30}, {4}, {1}},
                             Caso{7000, mesi({1, 2}), {3}, {11, 9}, {}}));

}  // namespace

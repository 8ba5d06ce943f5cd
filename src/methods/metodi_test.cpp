// The methods engine on small hand-made archives: distances, builders, search, backtest,
// ranking and grids.
#include "metodi.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace {

using metodi::Metodi;
using metodi::Record;
using metodi::Tecnica;

// An archive built draw by draw; wheels not named are not drawn (numbers 0).
struct Fixture {
    std::unique_ptr<arch::Archivio> a = std::make_unique<arch::Archivio>();
    int n = 0;
    int estrazione(const std::map<int, std::array<int, 5>>& ruote) {
        ++n;
        uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
        for (const auto& [w, five] : ruote)
            for (int p = 1; p <= 5; ++p)
                nums[w][p] = static_cast<uint8_t>(five[static_cast<std::size_t>(p - 1)]);
        arch::completa rec{static_cast<uint16_t>(n), static_cast<uint16_t>(1 + n % 28), 3, 2001};
        a->setDraw(n, rec, nums);
        a->TotEst = n;
        return n;
    }
};

std::vector<int> campi(const Metodi& m, int d, int t, int k, int from, int to) {
    std::vector<int> v;
    for (int f = from; f <= to; ++f) v.push_back(m.Posizioni(d, t, k, f));
    return v;
}

// ---- distances and reductions

TEST(Distanze, Reduction) {
    struct {
        int n, r;
    } rid[] = {{91, 1}, {0, 90}, {180, 90}, {90, 90}, {-89, 1}, {135, 45}};
    for (auto c : rid) EXPECT_EQ(metodi::riduci90(c.n), c.r) << c.n;
}

// ---- builders

struct Costruzione {
    Tecnica t;
    std::array<int, 4> cifre;
    bool accettata;
    std::vector<int> previsione;  // fields 8.. as far as given
};

class Costruttori : public ::testing::TestWithParam<Costruzione> {};

TEST_P(Costruttori, AcceptanceAndFields) {
    const Costruzione& c = GetParam();
    Fixture f;
    f.estrazione({});
    Metodi m(*f.a);
    for (int i = 0; i < 4; ++i) m.Cifre[i + 1] = c.cifre[static_cast<std::size_t>(i)];
    ASSERT_EQ(m.TrovaNumeri(c.t, 1, 2, 7, 10, 1, 1), c.accettata);
    if (!c.accettata) return;
    EXPECT_EQ(campi(m, 10, 1, 1, 1, 7),
              (std::vector<int>{1, 2, 7, c.cifre[0], c.cifre[1], c.cifre[2], c.cifre[3]}));
    EXPECT_EQ(campi(m, 10, 1, 1, 8, 7 + static_cast<int>(c.previsione.size())), c.previsione);
}

const Costruzione kCostruzioni[] = {
    // Sums 30 45 55 55 65 80: one coincidence, ambata 55.
    {Tecnica::Ciclo1, {10, 20, 35, 45}, true, {30, 45, 55, 65, 80, 55}},
    {Tecnica::CicloA, {10, 20, 35, 45}, true, {10, 20, 30, 35, 45, 55, 65, 75, 80, 90}},
    {Tecnica::CicloB,
     {10, 20, 35, 45},
     true,
     {30, 45, 55, 65, 80, 31, 46, 56, 66, 81, 29, 44, 54, 64, 79}},
    {Tecnica::CicloC, {10, 20, 35, 45}, true, {55, 30, 55, 45, 55, 65, 55, 80}},
    {Tecnica::CicloD,
     {10, 20, 35, 45},
     true,
     {55, 30, 45, 85, 60, 75, 25, 90, 15, 55, 65, 80, 85, 5, 20, 25, 35, 50}},
    // Distance 45: both cross sums coincide (47 48 48 and 3 3); only D plays it, head 3.
    {Tecnica::Ciclo1, {1, 46, 2, 47}, false, {}},
    {Tecnica::CicloA, {1, 46, 2, 47}, false, {}},
    {Tecnica::CicloB, {1, 46, 2, 47}, false, {}},
    {Tecnica::CicloC, {1, 46, 2, 47}, false, {}},
    {Tecnica::CicloD,
     {1, 46, 2, 47},
     true,
     {3, 47, 48, 33, 77, 78, 63, 17, 18, 3, 48, 49, 33, 78, 79, 63, 18, 19}},
    // A chance coincidence besides the structural one: 1 + 2 = 46 + 47 - 90.
    {Tecnica::Ciclo1, {1, 2, 46, 47}, false, {}},
    {Tecnica::CicloA, {1, 2, 46, 47}, false, {}},
    {Tecnica::CicloB, {1, 2, 46, 47}, false, {}},
    {Tecnica::CicloC, {1, 2, 46, 47}, false, {}},
    // Sums 3 46 47 47 48 1: 46 is the diametral of 1, so A has fewer than ten numbers.
    {Tecnica::CicloA, {1, 2, 45, 46}, false, {}},
    {Tecnica::Ciclo1, {1, 2, 45, 46}, true, {1, 3, 46, 47, 48, 47}},
    // Sums 3 89 90 90 1 87: 90 stays 90, 90 + 1 is 1 and 1 - 1 is 90.
    {Tecnica::CicloB, {1, 2, 88, 89}, true, {1, 3, 87, 89, 90, 1, 2, 4, 88, 90, 2, 86, 88, 89, 90}},
    // Sums 3 69 70 70 71 47: head 70, whose copies are 10 and 40; C lists the pairs by their
    // second number whatever the order of the sums.
    {Tecnica::CicloD,
     {1, 2, 68, 69},
     true,
     {70, 3, 69, 10, 33, 9, 40, 63, 39, 70, 71, 47, 10, 11, 77, 40, 41, 17}},
    {Tecnica::CicloC, {1, 2, 68, 69}, true, {70, 3, 70, 47, 70, 69, 70, 71}},
};

INSTANTIATE_TEST_SUITE_P(Casi, Costruttori, ::testing::ValuesIn(kCostruzioni));

// ---- search

TEST(Ricerca, AtMostTwentyConfigurationsPerDistanceInDiscoveryOrder) {
    // Every wheel holds one pair at distance 1 (7w, 7w + 1): 55 wheel pairs, of which the first
    // twenty in discovery order are kept.
    Fixture f;
    std::map<int, std::array<int, 5>> ruote;
    for (int w = 1; w <= 11; ++w) ruote[w] = {7 * w, 7 * w + 1, 0, 0, 0};
    f.estrazione(ruote);
    Metodi m(*f.a);
    m.Cerca(Tecnica::CicloB, 1, 35, 7);
    ASSERT_EQ(m.Uguali(1), metodi::MaxUguali);
    std::vector<std::pair<int, int>> atteso;
    for (int w1 = 1; w1 <= 10 && atteso.size() < 20; ++w1)
        for (int w2 = w1 + 1; w2 <= 11 && atteso.size() < 20; ++w2) atteso.emplace_back(w1, w2);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(m.Posizioni(1, 1, k, 2), atteso[static_cast<std::size_t>(k - 1)].first) << k;
        EXPECT_EQ(m.Posizioni(1, 1, k, 3), atteso[static_cast<std::size_t>(k - 1)].second) << k;
        EXPECT_EQ(m.Trovati(1, k), 1);  // draw 1 has no older draw
    }
}

TEST(Ricerca, ConfigurationsNumberedByWheelsThenPositionPairs) {
    // Distance 5 on Bari twice, (1,6) and (6,11), on Cagliari (20,25) and on Firenze (70,75):
    // every wheel pair of the first wheel comes before the first wheel's next position pair.
    Fixture f;
    const int e = f.estrazione(
        {{1, {1, 6, 11, 40, 52}}, {2, {20, 25, 88, 60, 73}}, {3, {70, 75, 1, 30, 45}}});
    Metodi m(*f.a);
    m.Cerca(Tecnica::CicloD, e, 35, 7);
    const std::vector<std::vector<int>> attese = {{1, 2, 1, 6, 20, 25},
                                                  {1, 2, 6, 11, 20, 25},
                                                  {1, 3, 1, 6, 70, 75},
                                                  {1, 3, 6, 11, 70, 75},
                                                  {2, 3, 20, 25, 70, 75}};
    ASSERT_EQ(m.Uguali(5), 5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(campi(m, 5, 1, k, 2, 7), attese[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(Ricerca, OccurrencesMatchDistanceAndWheelsOnlySeveralPerDraw) {
    Fixture f;
    // Older draw: Bari shows distance 5 on two position pairs, Cagliari on two as well.
    const int vecchia = f.estrazione({{1, {60, 65, 70, 2, 80}}, {2, {11, 16, 21, 40, 85}}});
    f.estrazione({{1, {1, 2, 3, 4, 5}}});  // Cagliari not drawn: no occurrence
    // Analysed draw: distance 5 on Bari (1,6) and on Cagliari twice, (20,25) and (60,65): two
    // configurations of the same distance and wheel pair.
    const int analizzata = f.estrazione({{1, {1, 6, 40, 52, 83}}, {2, {20, 25, 60, 65, 88}}});
    Metodi m(*f.a);
    m.Cerca(Tecnica::CicloB, analizzata, 35, 7);
    ASSERT_EQ(m.Uguali(5), 2);
    for (int k = 1; k <= 2; ++k) {
        // (60,65) and (65,70) on Bari times (11,16) and (16,21) on Cagliari, in loop order.
        ASSERT_EQ(m.Trovati(5, k), 5) << k;
        const std::vector<std::vector<int>> attese = {
            {60, 65, 11, 16}, {60, 65, 16, 21}, {65, 70, 11, 16}, {65, 70, 16, 21}};
        for (int t = 2; t <= 5; ++t) {
            EXPECT_EQ(m.Posizioni(5, t, k, 1), vecchia);
            EXPECT_EQ(campi(m, 5, t, k, 4, 7), attese[static_cast<std::size_t>(t - 2)])
                << "k " << k << " t " << t;
        }
    }
    // The cap on occurrences: Quanti 3 keeps the analysed draw and two older ones.
    m.Cerca(Tecnica::CicloB, analizzata, 3, 7);
    EXPECT_EQ(m.Trovati(5, 1), 3);
    m.Cerca(Tecnica::CicloB, analizzata, 1, 7);
    EXPECT_EQ(m.Trovati(5, 1), 1);
}

TEST(Ricerca, WheelWithoutDrawTakesNoPartAndBadArgumentsAreRefused) {
    Fixture f;
    const int e = f.estrazione({{1, {1, 6, 40, 52, 83}}});
    Metodi m(*f.a);
    m.Cerca(Tecnica::Ciclo1, e, 35, 7);
    for (int d = 1; d <= metodi::MaxDiffe; ++d) EXPECT_EQ(m.Uguali(d), 0);
    m.VerCiclo();
    EXPECT_FALSE(m.Grid1().migliore());
    EXPECT_THROW(m.Cerca(Tecnica::Ciclo1, e + 1, 35, 7), std::exception);
    EXPECT_THROW(m.Cerca(Tecnica::Ciclo1, e, 61, 7), std::exception);
    EXPECT_THROW(m.Cerca(Tecnica::Ciclo1, e, 0, 7), std::exception);
}

// ---- backtest

// Draw 1 and the analysed draw hold the same configuration of distance 10 on Bari (10,20) and
// Cagliari (35,45): forecast 30 45 55 65 80, ambata 55. The draw between them shows `bari`.
struct Storia {
    Fixture f;
    int analizzata;
    explicit Storia(std::array<int, 5> bari, bool seguito = false) {
        const std::map<int, std::array<int, 5>> conf = {{1, {10, 20, 1, 4, 50}},
                                                        {2, {35, 45, 88, 60, 73}}};
        f.estrazione(conf);
        f.estrazione({{1, bari}});
        analizzata = f.estrazione(conf);
        if (seguito) {
            f.estrazione({{1, bari}});
            f.estrazione({});
        }
    }
};

// Bari (1,6) and Cagliari (20,25) in draw 1 and in the analysed draw 3: sums 7 21 26 31 45,
// ambata 26; draw 2 shows `bari` after the older occurrence.
int storiaSpia(Fixture& f, std::array<int, 5> bari) {
    const std::map<int, std::array<int, 5>> conf = {{1, {1, 6, 40, 52, 83}},
                                                    {2, {20, 25, 88, 89, 90}}};
    f.estrazione(conf);
    f.estrazione({{1, bari}});
    return f.estrazione(conf);
}

const Record& record(const Metodi& m, int aggiunta) {
    return m.Grid1().records().at(static_cast<std::size_t>(aggiunta));
}

TEST(Verifica, CountTableAndShift89) {
    Storia s({30, 45, 65, 80, 2});  // four of the five
    Metodi m(*s.f.a);
    m.Cerca(Tecnica::Ciclo1, s.analizzata, 35, 1);
    m.VerCiclo();
    ASSERT_EQ(m.Grid1().records().size(), 90u);
    EXPECT_EQ(record(m, 0), (Record{10, 1, 2, 0, 1, 0, 1, 0, 6, 4, 1, 1}));
    EXPECT_EQ(m.Grid1().Cells(1, 3), "BA");
    EXPECT_EQ(m.Grid1().Cells(2, 3), "CA");
    // Shifted by 89 every number is one less: 29 44 64 79 and 89 are none of them.
    Storia t({29, 44, 64, 79, 3});
    Metodi m2(*t.f.a);
    m2.Cerca(Tecnica::Ciclo1, t.analizzata, 35, 1);
    m2.VerCiclo();
    EXPECT_EQ(record(m2, 89).ambi, 6);
    EXPECT_EQ(record(m2, 89).terni, 4);
    EXPECT_EQ(record(m2, 0).ambi, 0);
}

TEST(Verifica, TechniqueDCountsOneAmboPerTernoAndCOneAmboPerPair) {
    // D's forecast for (10,20,35,45) holds the terno 55 30 45: all three drawn are one ambo.
    Storia s({55, 30, 45, 1, 2});
    Metodi m(*s.f.a);
    m.Cerca(Tecnica::CicloD, s.analizzata, 35, 1);
    m.VerCiclo();
    EXPECT_EQ(record(m, 0).ambi, 1);
    EXPECT_EQ(record(m, 0).terni, 0);
    EXPECT_EQ(record(m, 0).positive, 1);
    // C plays 55-30 and 55-45: both drawn, two ambi.
    m.Cerca(Tecnica::CicloC, s.analizzata, 35, 1);
    m.VerCiclo();
    EXPECT_EQ(record(m, 0).ambi, 2);
}

TEST(Verifica, OnlyDrawsUpToTheAnalysedOneArePlayed) {
    Storia s({30, 45, 65, 80, 2}, true);
    Metodi m(*s.f.a);
    m.Cerca(Tecnica::Ciclo1, s.analizzata, 35, 7);
    m.VerCiclo();
    // Draws 2 and 3 (the analysed one) follow the occurrence; 4 and 5 are not examined.
    EXPECT_EQ(record(m, 0).estrazioni, 2);
    EXPECT_EQ(record(m, 0).ambi, 6);
}

// ---- ranking

Record rec(int positive, int totale) {
    Record r;
    r.positive = positive;
    r.totale = totale;
    r.negative = totale - positive;
    return r;
}

TEST(Classifica, RankingRule) {
    struct {
        Tecnica t;
        std::vector<Record> records;
        std::optional<std::size_t> atteso;
    } casi[] = {
        // The first with the most positives, even when a later one has more occurrences.
        {Tecnica::Ciclo1, {rec(0, 3), rec(2, 3), rec(2, 9), rec(1, 9)}, 1},
        {Tecnica::CicloB, {rec(0, 3), rec(2, 3), rec(2, 9), rec(1, 9)}, 1},
        // No positives: technique 1 the first with the most occurrences, the others the last.
        {Tecnica::Ciclo1, {rec(0, 0), rec(0, 3), rec(0, 5), rec(0, 5)}, 2},
        {Tecnica::CicloA, {rec(0, 0), rec(0, 3), rec(0, 5), rec(0, 1)}, 3},
        {Tecnica::CicloD, {rec(0, 0), rec(0, 0)}, 1},
        // Technique 1 with no older occurrence anywhere, and no record at all.
        {Tecnica::Ciclo1, {rec(0, 0), rec(0, 0)}, std::nullopt},
        {Tecnica::CicloC, {}, std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(metodi::sceltaMigliore(c.records, c.t), c.atteso);
}

TEST(Classifica, NoOlderOccurrenceGivesNoBestForTechniqueOne) {
    Storia s({30, 45, 65, 80, 2});
    Metodi m(*s.f.a);
    EXPECT_FALSE(m.CercaCiclo(Tecnica::Ciclo1, s.analizzata, 1, 7));
    EXPECT_FALSE(m.Grid1().migliore());
    EXPECT_EQ(m.Grid1().Cells(0, 1), "");
    EXPECT_TRUE(m.CercaCiclo(Tecnica::CicloA, s.analizzata, 1, 7));
    EXPECT_EQ(m.Grid1().migliore()->aggiunta, 89);
}

// ---- grids

TEST(Griglie, HistoryRowsAndHitTexts) {
    // The draw after the older occurrence holds the ambata and three of the five.
    Fixture f;
    const int analizzata = storiaSpia(f, {7, 21, 26, 50, 60});
    Metodi m(*f.a);
    auto g = m.CercaCiclo(Tecnica::Ciclo1, analizzata, 35, 7);
    ASSERT_TRUE(g);
    const auto& best = *m.Grid1().migliore();
    EXPECT_EQ(best.diffe, 5);
    EXPECT_EQ(best.aggiunta, 0);
    const auto& rows = g->Grid2.rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][2].text, "Numeri in gioco");
    EXPECT_EQ(rows[1][0].text, f.a->estDati(2, analizzata));
    EXPECT_EQ(rows[1][1].text, "BA-CA");
    EXPECT_EQ(rows[1][2].text, "Ambata:     26\rAmbo-Terno: 7.21.26.31.45");
    EXPECT_EQ(rows[1][3].text,
              "Previsioni positive: 1 - negative: 0\rAmbate: 1 - Ambi: 3 - Terni: 1");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(rows[1][static_cast<std::size_t>(c)].colour, plat::clLime);
    // Ambata and terno of one draw: two rows, date and forecast on the first only.
    EXPECT_EQ(rows[2][0].text, f.a->estDati(2, 1));
    EXPECT_EQ(rows[2][2].text, "Ambata:     26\rAmbo-Terno: 7.21.26.31.45");
    EXPECT_EQ(rows[2][3].text, "Bari = Ambata: 26, 1° colpo.");
    EXPECT_EQ(rows[3][0].text, "");
    EXPECT_EQ(rows[3][1].text, "");
    EXPECT_EQ(rows[3][3].text, "Bari Terno:  7.21.26., 1° colpo.");
    EXPECT_EQ(rows[3][3].colour, plat::clWhite);
    EXPECT_EQ(g->riepilogo.rows[0][2].text, "Ambate");
    EXPECT_EQ(g->riepilogo.rows[1][0].text, "1");
    EXPECT_EQ(g->riepilogo.rows[1][2].text, "1");

    // Techniques A to D summarise positives, negatives, ambi and terni.
    auto gb = m.CercaCiclo(Tecnica::CicloB, analizzata, 35, 7);
    ASSERT_TRUE(gb);
    EXPECT_EQ(gb->riepilogo.cols, 4);
    EXPECT_EQ(gb->riepilogo.rows[0][2].text, "Ambi");
    EXPECT_EQ(gb->riepilogo.rows[0][3].text, "Terni");
}

TEST(Griglie, FollowUpOnlyWhenTwoDrawsFollow) {
    Fixture f;
    const int analizzata = storiaSpia(f, {7, 21, 26, 50, 60});
    f.estrazione({{2, {31, 45, 1, 2, 3}}});  // ambo on Cagliari at the first colpo
    Metodi m(*f.a);
    auto uno = m.CercaCiclo(Tecnica::Ciclo1, analizzata, 35, 7);
    ASSERT_TRUE(uno);
    EXPECT_EQ(uno->Grid2.rows.size(), 4u);  // one later draw: no follow-up

    f.estrazione({});
    auto due = m.CercaCiclo(Tecnica::Ciclo1, analizzata, 35, 7);
    ASSERT_TRUE(due);
    ASSERT_EQ(due->Grid2.rows.size(), 5u);
    const auto& seguito = due->Grid2.rows[2];
    EXPECT_EQ(seguito[3].text, "Cagliari = Ambo: 31.45., 1° colpo.");
    EXPECT_EQ(seguito[0].text, "");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(seguito[static_cast<std::size_t>(c)].colour, plat::clYellow);
    // The rows after the follow-up are the history, unchanged.
    EXPECT_EQ(due->Grid2.rows[3][3].text, uno->Grid2.rows[2][3].text);
}

TEST(Griglie, ForecastAndHitTextsOfTheOtherTechniques) {
    // B's quintets are the sums, +1 and -1: 8 and 22 are in the second one, 6 20 25 in the third.
    Fixture f;
    const int analizzata = storiaSpia(f, {8, 22, 6, 20, 25});
    Metodi m(*f.a);
    auto b = m.CercaCiclo(Tecnica::CicloB, analizzata, 35, 1);
    ASSERT_TRUE(b);
    ASSERT_EQ(m.Grid1().migliore()->aggiunta, 0);
    EXPECT_EQ(b->Grid2.rows[1][2].text,
              "Ambo-Terno: 7.21.26.31.45--\r8.22.27.32.46--6.20.25.30.44");
    EXPECT_EQ(b->Grid2.rows[2][3].text, "Bari Ambo  8.22.,  Terno  6.20.25., 1° colpo.");

    auto a = m.CercaCiclo(Tecnica::CicloA, analizzata, 35, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Grid2.rows[1][2].text.substr(0, 13), "Ambo-Terno: \r");
    auto c = m.CercaCiclo(Tecnica::CicloC, analizzata, 35, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Grid2.rows[1][2].text.substr(0, 7), "Ambo: \r");
    auto d = m.CercaCiclo(Tecnica::CicloD, analizzata, 35, 1);
    ASSERT_TRUE(d);
    EXPECT_NE(d->Grid2.rows[1][2].text.find(" - \r"), std::string::npos);
}

// ---- working table

TEST(TabellaLavoro, RowsAndCells) {
    Storia s({30, 45, 65, 80, 2});
    Metodi m(*s.f.a);
    EXPECT_EQ(m.Grid1().RowCount(), 2);
    m.CercaCiclo(Tecnica::Ciclo1, s.analizzata, 35, 1);
    const auto& g = m.Grid1();
    EXPECT_EQ(g.RowCount(), 93);  // heading, best, empty, 90 records
    EXPECT_EQ(g.Cells(0, 1), "10");
    EXPECT_EQ(g.Cells(11, 1), "1");
    EXPECT_EQ(g.Cells(0, 2), "");
    EXPECT_EQ(g.Cells(3, 92), "89");
    EXPECT_EQ(g.Cells(12, 3), "");
    m.svuotaGrid1();
    EXPECT_EQ(m.Grid1().RowCount(), 2);
    EXPECT_EQ(m.Grid1().Cells(0, 1), "");
}

// ---- parameters

TEST(Parametri, RangeChecks) {
    struct {
        int quanti, quante;
        bool valido;
    } casi[] = {{1, 1, true},   {60, 60, true}, {35, 500, true}, {0, 7, false},
                {61, 7, false}, {35, 0, false}, {-3, 7, false}};
    for (auto c : casi)
        EXPECT_EQ(metodi::controllaParametri(c.quanti, c.quante).empty(), c.valido) << c.quanti;
}

}  // namespace

// The four rules, the verification and the choice of "La Migliore!" on archives made for each
// case.
#include "schemi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schemi_test_util.h"

namespace {

using schemi::Errore;
using schemi::Opzioni;
using schemi::Regola;
using schemi::Risultato;
using schemi::Schemi;
using schemitest::PiccoloArchivio;

Opzioni opzioni(int parametro, int prima, int ultima) {
    Opzioni o;
    o.parametro = parametro;
    o.prima = prima;
    o.ultima = ultima;
    return o;
}

// Search and verification as "Calcola previsione" runs them.
Risultato calcola(Schemi& s, Regola r, const Opzioni& o, int n = 7) {
    Risultato out;
    EXPECT_EQ(s.Cerca1(r, o, out), Schemi::Stato::Fatto);
    s.Verifica(r, o, n, out);
    return out;
}

std::vector<std::string> riga(const Risultato& r, int row) {
    std::vector<std::string> v;
    for (int c = 0; c < Risultato::kColonne; ++c) v.push_back(r.Cells(c, row));
    return v;
}

struct CasoDifferenze {
    const char* nome;
    int a, b, D;
    const char* inGioco;  // empty: no occurrence
};

TEST(Differenze, RuleOnOnePair) {
    const CasoDifferenze casi[] = {
        {"digits of the sums equal", 10, 12, 2, ""},
        {"sums reduced mod 9 equal", 47, 85, 38, ""},
        {"worked example", 34, 79, 45, "41.71.46.49"},
        {"same pair the other way", 79, 34, 45, "41.71.46.49"},
        {"both one-digit", 3, 8, 5, ""},
        {"product below 100", 9, 10, 1, ""},
        {"product a multiple of 100", 20, 50, 30, ""},
        {"other distance", 34, 79, 44, ""},
        {"x1 = 95 becomes 5, so two numbers coincide", 35, 17, 18, "50.50.49.48"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        PiccoloArchivio a(1);
        a.numero(1, 3, 2, c.a).numero(1, 7, 2, c.b);
        Schemi s(*a);
        Risultato r = calcola(s, Regola::Differenze, opzioni(c.D, 1, 1));
        if (*c.inGioco == 0) {
            EXPECT_EQ(s.tavola().NumTecTro, 0);
            EXPECT_EQ(riga(r, 1), std::vector<std::string>(5));
            continue;
        }
        ASSERT_EQ(s.tavola().NumTecTro, 1);
        EXPECT_EQ(s.tavola().TecTro[1][0], 2);
        EXPECT_EQ(s.tavola().TecTro[1][1], 1);
        EXPECT_EQ(riga(r, 1),
                  (std::vector<std::string>{" 1/ 1/2000", "FI: " + std::to_string(c.a) + " (2)",
                                            "PA: " + std::to_string(c.b) + " (2)", c.inGioco, ""}));
    }
}

TEST(Differenze, LoopsPositionsAndConsecutiveWheels) {
    // 34/79 at distance 45 on Bari, Cagliari and Firenze, at positions 1 and 3, in draws 1 and 2.
    PiccoloArchivio a(2);
    for (int e = 1; e <= 2; ++e) {
        a.ruota(e, 1, {34, 1, 34, 2, 3}).ruota(e, 2, {79, 4, 79, 5, 6});
        a.ruota(e, 3, {79, 7, 79, 8, 11});
    }
    Schemi s(*a);
    Opzioni o = opzioni(45, 1, 2);
    Risultato r = calcola(s, Regola::Differenze, o);
    // Draw 2 first; then BA-CA, BA-FI (CA-FI is 79/79); positions ascending.
    std::vector<std::vector<int>> attese = {{1, 2, 1, 2}, {3, 2, 1, 2}, {1, 2, 1, 3}, {3, 2, 1, 3},
                                            {1, 1, 1, 2}, {3, 1, 1, 2}, {1, 1, 1, 3}, {3, 1, 1, 3}};
    ASSERT_EQ(s.tavola().NumTecTro, 8);
    for (int i = 1; i <= 8; ++i) {
        const auto& t = s.tavola().TecTro[i];
        EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[4]}), attese[i - 1]) << i;
    }
    o.ruoteConsecutive = true;
    o.posizione[1] = false;
    calcola(s, Regola::Differenze, o);
    ASSERT_EQ(s.tavola().NumTecTro, 2);
    EXPECT_EQ(s.tavola().TecTro[1][4], 2);
    EXPECT_EQ(s.tavola().TecTro[2][1], 1);
}

TEST(Differenze, OutcomesAndTotals) {
    // 34/79 in draw 1 on Bari/Cagliari gives 41.71.46.49; the follow-up draws show every case.
    PiccoloArchivio a(6);
    a.ruota(1, 1, {34, 1, 2, 3, 4}).ruota(1, 2, {79, 5, 6, 8, 10});
    a.ruota(2, 2, {11, 41, 12, 13, 14});  // Cagliari ambata
    a.ruota(3, 1, {46, 1, 2, 71, 3});     // Bari ambo
    a.ruota(3, 2, {46, 71, 41, 5, 6});    // Cagliari terno
    a.ruota(4, 1, {41, 71, 46, 49, 7});   // all four: nothing
    a.ruota(5, 1, {9, 8, 49, 2, 1});      // Bari ambata
    Schemi s(*a);
    Opzioni o = opzioni(45, 1, 1);
    Risultato r = calcola(s, Regola::Differenze, o, 4);
    ASSERT_EQ(r.RowCount, 5);
    EXPECT_EQ(riga(r, 1),
              (std::vector<std::string>{" 1/ 1/2000", "BA: 34 (1)", "CA: 79 (1)", "41.71.46.49",
                                        "Cagliari Ambata: 41 (1° colpo)"}));
    EXPECT_EQ(r.Cells(4, 2), "Bari Ambo: 46.71 (2° colpo)");
    EXPECT_EQ(r.Cells(4, 3), "Cagliari Terno: 46.71.41 (2° colpo)");
    EXPECT_EQ(r.Cells(4, 4), "Bari Ambata: 49 (4° colpo)");
    EXPECT_EQ(riga(r, 2)[0], "");
    EXPECT_EQ(r.totali, (schemi::Totali{1, 0, 2, 1, 1, 0, 0}));
    EXPECT_EQ(r.Grid0().rows[1][0].text, "1");
    EXPECT_EQ(r.Grid0().cols, 5);
    EXPECT_EQ(r.Colour(1, 1), plat::clLime);
    EXPECT_EQ(r.Colour(3, 2), plat::clAqua);
    EXPECT_EQ(r.Colour(2, 1), plat::clWhite);

    // Only "Terno" ticked: the terno alone, and the occurrence still positive.
    o.ambata = o.ambo = false;
    r = calcola(s, Regola::Differenze, o, 4);
    EXPECT_EQ(r.RowCount, 2);
    EXPECT_EQ(r.Cells(4, 1), "Cagliari Terno: 46.71.41 (2° colpo)");
    EXPECT_EQ(r.totali, (schemi::Totali{1, 0, 0, 0, 1, 0, 0}));

    // A follow-up of 0 or less: negative.
    o.ambata = true;
    for (int n : {0, -3}) {
        r = calcola(s, Regola::Differenze, o, n);
        EXPECT_EQ(r.totali, (schemi::Totali{0, 1, 0, 0, 0, 0, 0})) << n;
    }
    // The follow-up stops at the last draw, also for a very long one.
    o.ambo = true;
    r = calcola(s, Regola::Differenze, o, 2147483647);
    EXPECT_EQ(r.Cells(4, 4), "Bari Ambata: 49 (4° colpo)");
    EXPECT_EQ(r.RowCount, 5);
}

TEST(Differenze, OccurrenceInLastDrawAndNoOccurrence) {
    PiccoloArchivio a(3);
    a.ruota(3, 1, {34, 1, 2, 3, 4}).ruota(3, 2, {79, 5, 6, 8, 10});
    Schemi s(*a);
    Risultato r = calcola(s, Regola::Differenze, opzioni(45, 1, 3));
    EXPECT_EQ(r.RowCount, 2);
    EXPECT_EQ(r.Cells(4, 1), "");
    EXPECT_EQ(r.totali, (schemi::Totali{0, 1, 0, 0, 0, 0, 0}));

    r = calcola(s, Regola::Differenze, opzioni(44, 1, 3));
    EXPECT_EQ(r.RowCount, 2);
    EXPECT_EQ(riga(r, 1), std::vector<std::string>(5));
    EXPECT_EQ(r.Grid0().rows[1], std::vector<plat::Cell>(5, plat::Cell{"0", plat::clWhite}));

    // A first draw later than the last one visits nothing.
    r = calcola(s, Regola::Differenze, opzioni(45, 3, 2));
    EXPECT_EQ(s.tavola().NumTecTro, 0);
}

TEST(AmbataTerno, RuleAndOutcomes) {
    PiccoloArchivio a(4);
    // 20/30 at distance 10: s = 50; diametrals 65, 75, 5. 80/90 at distance 10 has s = 80.
    a.ruota(1, 4, {20, 80, 1, 2, 3}).ruota(1, 5, {30, 90, 4, 6, 7});
    a.ruota(2, 5, {5, 65, 8, 9, 11});  // ambata and ambo at once
    a.ruota(3, 4, {75, 65, 5, 1, 2});  // ambata and terno
    Schemi s(*a);
    Risultato r = calcola(s, Regola::AmbataTerno, opzioni(10, 1, 1));
    ASSERT_EQ(s.tavola().NumTecTro, 1);
    EXPECT_EQ(riga(r, 1), (std::vector<std::string>{" 1/ 1/2000", "GE: 65 (1)", "MI: 75 (1)",
                                                    "5 / 65.75.5", "Milano Ambata: 5 (1° colpo)"}));
    EXPECT_EQ(r.Cells(4, 2), "Milano Ambo:  5.65 (1° colpo)");
    EXPECT_EQ(r.Cells(4, 3), "Genova Ambata: 5 (2° colpo)");
    EXPECT_EQ(r.Cells(4, 4), "Genova Terno: 75.65. 5 (2° colpo)");
    EXPECT_EQ(r.totali, (schemi::Totali{1, 0, 2, 1, 1, 0, 0}));
    EXPECT_EQ(r.Colour(1, 1), plat::clWhite);
    EXPECT_EQ(r.Colour(3, 1), plat::clWhite);
}

TEST(DifferenzeConsecutive, RuleAndOutcomes) {
    PiccoloArchivio a(3);
    // Torino holds 10 and 14 (distance 4) at positions 1 and 5 only, Firenze the same pair the
    // other way round; Bari shares the 10 at position 1, Cagliari the 14 at position 5.
    a.ruota(1, 9, {10, 50, 60, 70, 14});
    a.ruota(1, 3, {14, 6, 7, 8, 10});
    a.ruota(1, 1, {10, 1, 2, 3, 4});
    a.ruota(1, 2, {5, 6, 7, 8, 14});
    a.ruota(2, 9, {59, 55, 1, 2, 3});  // the ambata and the ambo of Torino's occurrences
    Schemi s(*a);
    Risultato r = calcola(s, Regola::DifferenzeConsecutive, opzioni(4, 1, 1));
    // Firenze with Bari and Cagliari, then Torino with them; never Firenze with Torino.
    const std::vector<std::vector<int>> attese = {{0, 1, 3, 59, 1, 55, 59, 1, 5, 5},
                                                  {0, 1, 3, 59, 2, 55, 55, 1, 5, 1},
                                                  {0, 1, 9, 55, 1, 59, 59, 1, 5, 1},
                                                  {0, 1, 9, 55, 2, 59, 55, 1, 5, 5}};
    ASSERT_EQ(s.tavola().NumTecTro, 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ((std::vector<int>(s.tavola().TecTro[i], s.tavola().TecTro[i] + 10)),
                  attese[i - 1])
            << i;
    ASSERT_EQ(r.RowCount, 7);
    EXPECT_EQ(riga(r, 1), (std::vector<std::string>{" 1/ 1/2000", "FI: 59.55 (1°-5°)",
                                                    "BA: 55 (5°)", "59 / 59.55", ""}));
    EXPECT_EQ(riga(r, 3),
              (std::vector<std::string>{" 1/ 1/2000", "TO: 55.59 (1°-5°)", "BA: 59 (1°)",
                                        "59 / 55.59", "Torino Ambata: 59 (1° colpo)"}));
    EXPECT_EQ(riga(r, 4),
              (std::vector<std::string>{"", "", "", "", "Torino Ambo: 59.55 (1° colpo)"}));
    EXPECT_EQ(riga(r, 5),
              (std::vector<std::string>{" 1/ 1/2000", "TO: 55.59 (1°-5°)", "CA: 59 (5°)",
                                        "55 / 55.59", "Torino Ambata: 55 (1° colpo)"}));
    EXPECT_EQ(r.Cells(4, 6), "Torino Ambo: 59.55 (1° colpo)");
    EXPECT_EQ(r.totali, (schemi::Totali{2, 2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(r.Colour(1, 1), plat::clAqua);
    EXPECT_EQ(r.Colour(3, 1), plat::clLime);
}

TEST(Cinquine18, AcceptedShapesAndOptions) {
    // Quintuplet 2: 2, 20, 38, 56, 74.
    PiccoloArchivio a(2);
    a.ruota(1, 1, {2, 1, 3, 4, 5});      // h 1
    a.ruota(1, 2, {20, 38, 6, 7, 8});    // h 2
    a.ruota(1, 3, {56, 9, 74, 10, 20});  // h 3, 20 also on Cagliari
    a.ruota(2, 2, {38, 20, 56, 74, 2});  // a cinquina
    Schemi s(*a);
    Opzioni o = opzioni(2, 1, 2);
    Risultato r = calcola(s, Regola::Cinquine18, o);
    // BA-CA (1,2), BA-FI (1,3) refused, CA-FI (2,3).
    ASSERT_EQ(s.tavola().NumTecTro, 2);
    EXPECT_EQ(s.tavola().nTecCer, 2);
    EXPECT_EQ(s.tavola().TecPos[3][2], 38);
    EXPECT_EQ(s.tavola().TecPos[5][18], 90);
    EXPECT_EQ(riga(r, 1),
              (std::vector<std::string>{" 1/ 1/2000", "BA: 2", "CA: 20.38", "2.20.38.56.74",
                                        "Cagliari Cinquina: 38.20.56.74. 2 (1° colpo)"}));
    EXPECT_EQ(r.Cells(2, 2), "FI: 56.74.20");
    EXPECT_EQ(r.totali, (schemi::Totali{2, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(r.Grid0().cols, 7);

    struct {
        bool d3, d4, d5, d6, ripetuti;
        int attese;
    } casi[] = {{true, false, false, false, true, 1},
                {false, true, false, false, true, 0},
                {false, false, true, false, true, 1},
                {true, true, true, true, false, 1},
                {false, false, false, true, true, 0}};
    for (const auto& c : casi) {
        o.dimensione[3] = c.d3, o.dimensione[4] = c.d4, o.dimensione[5] = c.d5,
        o.dimensione[6] = c.d6, o.ripetuti = c.ripetuti;
        calcola(s, Regola::Cinquine18, o);
        EXPECT_EQ(s.tavola().NumTecTro, c.attese) << c.d3 << c.d4 << c.d5 << c.d6 << c.ripetuti;
    }
}

TEST(Validazione, MessagesInOrder) {
    struct Caso {
        Regola r;
        int parametro;
        bool posizioni, esiti, dimensioni;
        std::optional<Errore> atteso;
    };
    const Errore dif{"NumGri", schemi::msg::Differenza}, cin{"NumGri", schemi::msg::Cinquina},
        pos{"GroupPosizioni", schemi::msg::Posizione}, esi{"GroupEsito", schemi::msg::Esito},
        com{"GroupRice", schemi::msg::Combinazione};
    const Caso casi[] = {
        {Regola::Differenze, 0, false, false, true, dif},
        {Regola::Differenze, 3, false, false, true, pos},
        {Regola::Differenze, 3, true, false, true, esi},
        {Regola::Differenze, 3, true, true, true, std::nullopt},
        {Regola::AmbataTerno, 0, true, true, true, dif},
        {Regola::AmbataTerno, 3, false, false, true, pos},
        {Regola::AmbataTerno, 3, true, false, true, std::nullopt},
        {Regola::DifferenzeConsecutive, 0, true, true, true, dif},
        {Regola::DifferenzeConsecutive, 3, false, false, false, std::nullopt},
        {Regola::Cinquine18, 0, true, true, false, cin},
        {Regola::Cinquine18, 3, false, false, false, com},
        {Regola::Cinquine18, 18, false, false, true, std::nullopt},
    };
    PiccoloArchivio a(2);
    a.ruota(1, 1, {34, 1, 2, 3, 4}).ruota(1, 2, {79, 5, 6, 8, 10});
    Schemi s(*a);
    for (const Caso& c : casi) {
        Opzioni o = opzioni(c.parametro, 1, 2);
        for (int p = 1; p <= 5; ++p) o.posizione[p] = c.posizioni;
        o.ambata = o.ambo = o.terno = c.esiti;
        for (int k = 3; k <= 6; ++k) o.dimensione[k] = c.dimensioni;
        EXPECT_EQ(schemi::valida(c.r, o), c.atteso) << schemi::nome(c.r) << c.parametro;
        // A failed validation leaves the table and the result empty.
        Risultato r;
        calcola(s, Regola::Differenze, opzioni(45, 1, 2));
        ASSERT_EQ(s.tavola().NumTecTro, 1);
        Errore e;
        const auto stato = s.Cerca1(c.r, o, r, &e);
        if (c.atteso) {
            EXPECT_EQ(stato, Schemi::Stato::NonValido);
            EXPECT_EQ(e, *c.atteso);
            EXPECT_EQ(s.tavola().NumTecTro, 0);
            EXPECT_EQ(s.tavola().TecTro[1][1], 0);
            EXPECT_EQ(r.RowCount, 2);
            EXPECT_FALSE(r.verificato);
        }
    }
}

TEST(Capacita, SearchStopsBeforeTheTableOverflows) {
    // Odd wheels hold 11..51, even ones 12..52: 30 wheel pairs at distance 1 on every position,
    // 150 occurrences of "Ambata e Terno" per draw.
    const int draws = 700;
    PiccoloArchivio a(draws);
    for (int e = 1; e <= draws; ++e)
        for (int w = 1; w <= 11; ++w) {
            const int u = w % 2 ? 1 : 2;
            a.ruota(e, w, {10 + u, 20 + u, 30 + u, 40 + u, 50 + u});
        }
    Schemi s(*a);
    Risultato r;
    Opzioni o = opzioni(1, 1, 666);
    ASSERT_EQ(s.Cerca1(Regola::AmbataTerno, o, r), Schemi::Stato::Fatto);
    EXPECT_EQ(s.tavola().NumTecTro, 99900);
    o.prima = 1;
    o.ultima = 667;
    EXPECT_EQ(s.Cerca1(Regola::AmbataTerno, o, r), Schemi::Stato::Pieno);
    EXPECT_EQ(s.tavola().NumTecTro, 0);
    EXPECT_EQ(s.tavola().TecTro[99900][1], 0);
    const auto prove = s.Punteggi(Regola::AmbataTerno, o, 7);
    EXPECT_TRUE(prove[0].pieno);
    EXPECT_EQ(prove[0].T, 0);
    EXPECT_FALSE(prove[1].pieno);
}

TEST(Capacita, ExactlyAsManyOccurrencesAsTheTableHoldsFitAndOneMoreStops) {
    // 666 draws of 150 occurrences (as above), one of 100 (five odd-type wheels against four
    // even-type ones), one of a single occurrence (one wheel pair at position 1 only).
    const int draws = 668;
    PiccoloArchivio a(draws);
    for (int e = 1; e <= 666; ++e)
        for (int w = 1; w <= 11; ++w) {
            const int u = w % 2 ? 1 : 2;
            a.ruota(e, w, {10 + u, 20 + u, 30 + u, 40 + u, 50 + u});
        }
    for (int w = 1; w <= 9; ++w) {
        const int u = w % 2 ? 1 : 2;
        a.ruota(667, w, {10 + u, 20 + u, 30 + u, 40 + u, 50 + u});
    }
    a.ruota(668, 1, {11, 21, 31, 41, 51}).ruota(668, 2, {12, 0, 0, 0, 0});
    Schemi s(*a);
    Risultato r;
    Opzioni o = opzioni(1, 1, 667);
    ASSERT_EQ(s.Cerca1(Regola::AmbataTerno, o, r), Schemi::Stato::Fatto);
    ASSERT_EQ(s.tavola().NumTecTro, schemi::kMaxTecTro);
    // The trial of "La Migliore!" counts a full table and gives up one occurrence later.
    {
        const auto prova = s.Punteggi(Regola::AmbataTerno, o, 7)[0];
        EXPECT_EQ(prova.T, schemi::kMaxTecTro);
        EXPECT_FALSE(prova.pieno);
        Opzioni oltre = o;
        oltre.ultima = 668;
        EXPECT_TRUE(s.Punteggi(Regola::AmbataTerno, oltre, 7)[0].pieno);
    }
    // The last row is the last occurrence of the oldest draw, searched last (wheels 10 and 11 at
    // position 5); the fields after the table are untouched.
    const auto& last = s.tavola().TecTro[schemi::kMaxTecTro];
    EXPECT_EQ(last[0], 5);
    EXPECT_EQ(last[1], 1);
    EXPECT_EQ(last[2], 10);
    EXPECT_EQ(last[4], 11);
    EXPECT_EQ(s.tavola().nTecCer, 0);
    for (int p = 1; p <= 5; ++p)
        for (int k = 1; k <= schemi::kCinquine; ++k) EXPECT_EQ(s.tavola().TecPos[p][k], 0);
    o.ultima = 668;
    EXPECT_EQ(s.Cerca1(Regola::AmbataTerno, o, r), Schemi::Stato::Pieno);
    EXPECT_EQ(s.tavola().NumTecTro, 0);
    EXPECT_EQ(s.tavola().TecTro[schemi::kMaxTecTro][1], 0);
    EXPECT_EQ(s.tavola().nTecCer, 0);
    for (int p = 1; p <= 5; ++p)
        for (int k = 1; k <= schemi::kCinquine; ++k) EXPECT_EQ(s.tavola().TecPos[p][k], 0);
}

// The rules that add their occurrences one at a time: a range of draws with exactly as many
// occurrences as the table holds fills it, one more stops the search with nothing written past it.
TEST(Capacita, RulesAddingOneOccurrenceAtATimeStopAtTheTable) {
    struct Caso {
        const char* nome;
        Regola regola;
        int parametro;
        // Every wheel of a "full" draw, and the two wheels of a draw of one occurrence.
        std::vector<int> dispari, pari;
    } casi[] = {
        // Quintuplet 1 is 1, 19, 37, 55, 73: two of it on every wheel.
        {"18 cinquine", Regola::Cinquine18, 1, {1, 19, 60, 61, 62}, {1, 19, 63, 64, 65}},
        // Odd wheels 1 and 5 (distance 4) at positions 1 and 2, even wheels share the 1 only.
        {"differenze consecutive",
         Regola::DifferenzeConsecutive,
         4,
         {1, 5, 30, 40, 50},
         {1, 6, 31, 41, 51}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        auto piena = [&](PiccoloArchivio& a, int e) {
            for (int w = 1; w <= 11; ++w) {
                const auto& v = w % 2 ? c.dispari : c.pari;
                a.ruota(e, w, {v[0], v[1], v[2], v[3], v[4]});
            }
        };
        auto una = [&](PiccoloArchivio& a, int e) {
            a.ruota(e, 1, {c.dispari[0], c.dispari[1], c.dispari[2], c.dispari[3], c.dispari[4]});
            a.ruota(e, 2, {c.pari[0], c.pari[1], c.pari[2], c.pari[3], c.pari[4]});
        };
        // How many occurrences each kind of draw gives.
        int perPiena = 0, perUna = 0;
        {
            PiccoloArchivio a(2);
            piena(a, 1);
            una(a, 2);
            Schemi s(*a);
            Risultato r;
            ASSERT_EQ(s.Cerca1(c.regola, opzioni(c.parametro, 1, 1), r), Schemi::Stato::Fatto);
            perPiena = s.tavola().NumTecTro;
            ASSERT_EQ(s.Cerca1(c.regola, opzioni(c.parametro, 2, 2), r), Schemi::Stato::Fatto);
            perUna = s.tavola().NumTecTro;
        }
        ASSERT_GT(perPiena, 1);
        ASSERT_EQ(perUna, 1);
        const int piene = schemi::kMaxTecTro / perPiena;
        const int resto = schemi::kMaxTecTro - piene * perPiena;
        // The draws that fill the table exactly, then one more of a single occurrence.
        const int draws = piene + resto + 1;
        ASSERT_LE(draws, arch::kMaxEst);
        PiccoloArchivio a(draws);
        for (int e = 1; e <= piene; ++e) piena(a, e);
        for (int e = piene + 1; e <= draws; ++e) una(a, e);
        Schemi s(*a);
        Risultato r;
        ASSERT_EQ(s.Cerca1(c.regola, opzioni(c.parametro, 1, draws - 1), r), Schemi::Stato::Fatto);
        ASSERT_EQ(s.tavola().NumTecTro, schemi::kMaxTecTro);
        EXPECT_NE(s.tavola().TecTro[schemi::kMaxTecTro][1], 0);
        const auto k = static_cast<std::size_t>(c.parametro - 1);
        const auto prova = s.Punteggi(c.regola, opzioni(c.parametro, 1, draws - 1), 7)[k];
        EXPECT_EQ(prova.T, schemi::kMaxTecTro);
        EXPECT_FALSE(prova.pieno);
        EXPECT_TRUE(s.Punteggi(c.regola, opzioni(c.parametro, 1, draws), 7)[k].pieno);
        // The trials leave the table as the search left it.
        ASSERT_EQ(s.tavola().NumTecTro, schemi::kMaxTecTro);
        const int cercata = s.tavola().nTecCer;
        EXPECT_EQ(s.Cerca1(c.regola, opzioni(c.parametro, 1, draws), r), Schemi::Stato::Pieno);
        EXPECT_EQ(s.tavola().NumTecTro, 0);
        EXPECT_EQ(s.tavola().TecTro[schemi::kMaxTecTro][1], 0);
        // What follows the table is as the search left it.
        EXPECT_EQ(s.tavola().nTecCer, cercata);
        for (int p = 1; p <= 5; ++p)
            for (int k = 1; k <= schemi::kCinquine; ++k)
                EXPECT_EQ(s.tavola().TecPos[p][k],
                          c.regola == Regola::Cinquine18 ? k + 18 * (p - 1) : 0);
    }
}

TEST(Migliore, ChoiceAmongTrials) {
    using P = schemi::Punteggio;
    struct {
        const char* nome;
        std::vector<P> prove;
        int scelta;
    } casi[] = {
        {"all zero", {{0, 0}, {0, 0}, {0, 0}}, 1},
        {"only none found", {{}, {}, {}}, 1},
        {"best later", {{4, 1}, {0, 0}, {4, 3}}, 3},
        {"tie keeps the lower", {{10, 0}, {4, 2}, {2, 1}, {8, 4}}, 2},
        {"positives of 0 score nothing", {{5, 0}, {3, 0}}, 1},
        {"whole ratio", {{3, 1}, {7, 3}, {9, 3}}, 2},
    };
    for (const auto& c : casi) EXPECT_EQ(schemi::sceltaMigliore(c.prove), c.scelta) << c.nome;
}

// The windows read the archive again at every show: a search after a change of the draws sees
// them as a new engine does, outcomes of the follow-ups included.
TEST(Archivio, SearchAfterReadingAgainSeesTheChangedDraws) {
    PiccoloArchivio pa(12);
    pa.ruota(3, 1, {34, 1, 2, 3, 4}).ruota(3, 2, {79, 5, 6, 7, 8});
    pa.ruota(5, 1, {41, 11, 12, 13, 14}).ruota(6, 2, {20, 21, 22, 23, 24});
    const Opzioni o = opzioni(45, 1, 12);
    Schemi s(*pa);
    const Risultato prima = calcola(s, Regola::Differenze, o);
    ASSERT_EQ(prima.totali.ambate, 1);
    pa.ruota(5, 1, {40, 11, 12, 13, 14}).ruota(6, 2, {71, 46, 22, 23, 24});
    pa.ruota(11, 1, {41, 11, 12, 13, 14});
    s.ricarica();
    const Risultato dopo = calcola(s, Regola::Differenze, o);
    Schemi nuovo(*pa);
    const Risultato atteso = calcola(nuovo, Regola::Differenze, o);
    EXPECT_EQ(dopo.totali, atteso.totali);
    ASSERT_EQ(dopo.RowCount, atteso.RowCount);
    for (int row = 1; row < dopo.RowCount; ++row) EXPECT_EQ(riga(dopo, row), riga(atteso, row));
    EXPECT_EQ(dopo.totali.ambi, 1);    // 71 and 46 on the second wheel
    EXPECT_EQ(dopo.totali.ambate, 0);  // 41 comes back too late
}

}  // namespace

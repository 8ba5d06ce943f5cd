// The series engine on small archives worked out by hand: the three statistics and the month
// filter, the next draw, the reduction into 1..90, the dispatch table, and the forecast and
// detail rows of the searches.
#include "serie.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "serie_test_util.h"

namespace {

using serie::Ricerca;
using serietest::colori;
using serietest::mesi;
using serietest::Piccolo;
using serietest::testi;
using Righe = std::vector<std::string>;
using Colori = std::vector<uint32_t>;
constexpr uint32_t B = plat::clWhite, Y = plat::clYellow, L = plat::clLime;

const arch::GiorniEstrazione kGiorni = serietest::martediGiovediSabato();

TEST(Range190, RiduceIn1_90) {
    const struct {
        int in, out;
    } casi[] = {{0, 90}, {91, 1}, {181, 1}, {-89, 1}, {-90, 90}, {45, 45}, {90, 90}, {1, 1}};
    for (const auto& c : casi) {
        int n = c.in;
        serie::Serie::range190(n);
        EXPECT_EQ(n, c.out) << c.in;
    }
}

TEST(NuovaEstra, ProssimaEstrazioneEConcorso) {
    const struct {
        plat::Date da;
        int conc;
        plat::Date attesa;
        int concAtteso;
    } casi[] = {
        // Saturday to Tuesday in the same year, and across a year end.
        {plat::strToDate("27/12/2008"), 150, plat::strToDate("30/12/2008"), 151},
        {plat::strToDate("30/12/2006"), 153, plat::strToDate("02/01/2007"), 1},
        {plat::strToDate("30/12/2008"), 151, plat::strToDate("01/01/2009"), 1},
        {plat::strToDate("01/01/2009"), 1, plat::strToDate("03/01/2009"), 2},
    };
    Piccolo p;
    serie::Serie s(p.archivio(), kGiorni);
    for (const auto& c : casi) {
        plat::Date d = c.da;
        int conc = c.conc;
        s.NuovaEstra(d, conc);
        EXPECT_EQ(plat::dateToStr(d), plat::dateToStr(c.attesa));
        EXPECT_EQ(conc, c.concAtteso) << plat::dateToStr(c.da);
    }
    // With no draw weekday the next day is taken.
    arch::GiorniEstrazione nessuno;
    serie::Serie s2(p.archivio(), nessuno);
    plat::Date d = plat::strToDate("31/12/2008");
    int conc = 5;
    s2.NuovaEstra(d, conc);
    EXPECT_EQ(plat::dateToStr(d), "01/01/2009");
    EXPECT_EQ(conc, 1);
}

TEST(SceltaRicerca, TabellaDelleCombinazioni) {
    using A = serie::Analisi;
    using D = serie::Disposizione;
    using C = serie::Combinazioni;
    const struct {
        A a;
        D d;
        C c;
        bool tutte;
        std::optional<Ricerca> r;
        serie::Passo passo;
    } casi[] = {
        {A::ritardo, D::unNumero, C::Ambate, false, Ricerca::CalcolaAmbate, serie::Passo::ambate},
        {A::ritardo, D::dueNumeri, C::Ambate, false, Ricerca::CalcolaAmbi1, serie::Passo::ambi},
        {A::ritardo, D::dueNumeri, C::Ambi, true, Ricerca::CalcolaAmbi2, serie::Passo::nessuno},
        {A::frequenza, D::unNumero, C::Ambate, false, Ricerca::CalcolaFreq1, serie::Passo::ambate},
        {A::frequenza, D::dueNumeri, C::Ambate, false, Ricerca::CalcolaFreq4, serie::Passo::ambi},
        {A::frequenza, D::dueNumeri, C::Ambi, false, Ricerca::CalcolaFreq2, serie::Passo::ambi},
        {A::frequenza, D::dueNumeri, C::Ambi, true, Ricerca::CalcolaFreq3, serie::Passo::nessuno},
        {A::ritardo, D::unNumero, C::Ambi, false, std::nullopt, {}},
        {A::frequenza, D::unNumero, C::Ambi, true, std::nullopt, {}},
        {A::ritardo, D::unNumero, C::Ambate, true, std::nullopt, {}},
        {A::frequenza, D::unNumero, C::Ambate, true, std::nullopt, {}},
        {A::ritardo, D::dueNumeri, C::Ambate, true, std::nullopt, {}},
        {A::frequenza, D::dueNumeri, C::Ambate, true, std::nullopt, {}},
        {A::ritardo, D::dueNumeri, C::Ambi, false, std::nullopt, {}},
    };
    for (const auto& c : casi) {
        const auto r = serie::sceltaRicerca(c.a, c.d, c.c, c.tutte);
        ASSERT_EQ(r, c.r);
        if (r) {
            EXPECT_EQ(serie::passoStatistiche(*r), c.passo) << serie::nomeRicerca(*r);
            EXPECT_EQ(serie::ricercaDaNome(serie::nomeRicerca(*r)), r);
        }
    }
    EXPECT_FALSE(serie::ricercaDaNome("CalcolaAmbi3"));
}

// Bari over five draws, oldest first: January, February, March, March, April.
Piccolo cinqueEstrazioni() {
    Piccolo p;
    p.aggiungi(7, 1, 2020, {{1, {1, 2, 3, 4, 5}}, {2, {57, 12, 30, 31, 32}}})
        .aggiungi(4, 2, 2020, {{1, {1, 6, 7, 8, 9}}})
        .aggiungi(3, 3, 2020, {{1, {10, 11, 12, 13, 14}}})
        .aggiungi(17, 3, 2020, {{1, {2, 6, 15, 16, 57}}})
        .aggiungi(7, 4, 2020, {{1, {1, 20, 21, 22, 12}}});
    return p;
}

struct Attese {
    int n, m, w, rit, max, fre;
};

void controlla(const serie::Serie& s, const std::vector<Attese>& attese, const std::string& dove) {
    for (const Attese& a : attese) {
        EXPECT_EQ(s.aSrRit(a.n, a.m, a.w), a.rit) << dove << " " << a.n << "," << a.m << "," << a.w;
        EXPECT_EQ(s.aSrMax(a.n, a.m, a.w), a.max) << dove << " " << a.n << "," << a.m << "," << a.w;
        EXPECT_EQ(s.aSrFre(a.n, a.m, a.w), a.fre) << dove << " " << a.n << "," << a.m << "," << a.w;
    }
}

TEST(Statistiche, NumeriECoppieSenzaFiltro) {
    Piccolo p = cinqueEstrazioni();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbate(5);
    s.RitFreAmbi(5);
    controlla(s,
              {
                  {1, 0, 1, 0, 2, 3},   // out in the chosen draw, and three and four draws back
                  {2, 0, 1, 1, 2, 2},   // delay 1; the longest run is between its two outings
                  {10, 0, 1, 2, 2, 1},  // once: the run before it does not count
                  {90, 0, 1, 5, 0, 0},  // never out: every draw, no maximum
                  {1, 2, 1, 4, 4, 1},   // the pair {1, 2} in the oldest draw only
                  {2, 1, 1, 4, 4, 1},
                  {1, 12, 1, 0, 0, 1},
                  {6, 57, 1, 1, 1, 1},
                  // Cagliari only in the oldest draw: the four draws without numbers count.
                  {57, 0, 2, 4, 4, 1},
                  {12, 57, 2, 4, 4, 1},  // drawn as 57 then 12
                  {57, 12, 2, 4, 4, 1},
                  {5, 0, 3, 5, 0, 0},
              },
              "senza filtro");
}

TEST(Statistiche, FiltroDeiMesi) {
    Piccolo p = cinqueEstrazioni();
    serie::Serie s(p.archivio(), kGiorni);
    // Only January and February count: both March draws and the chosen April one are skipped.
    s.SelezioneEstrazioni(mesi({1, 2}));
    EXPECT_TRUE(s.bMesi);
    EXPECT_FALSE(s.ControlloEstrazioni(3));
    EXPECT_TRUE(s.ControlloEstrazioni(2));
    s.RitFreAmbate(5);
    s.RitFreAmbi(5);
    controlla(s,
              {
                  {1, 0, 1, 0, 0, 2},
                  {2, 0, 1, 1, 1, 1},   // the March 2 does not end its delay
                  {6, 0, 1, 0, 0, 1},   // nor does the March 6 count in the frequency
                  {10, 0, 1, 2, 0, 0},  // never out in a considered draw
                  {12, 0, 1, 2, 0, 0},
                  {1, 6, 1, 0, 0, 1},
                  {57, 0, 2, 1, 1, 1},
              },
              "gen feb");
}

TEST(Statistiche, NessunMeseComeTuttiIMesi) {
    Piccolo p = cinqueEstrazioni();
    serie::Serie tutti(p.archivio(), kGiorni), nessuno(p.archivio(), kGiorni);
    tutti.SelezioneEstrazioni(mesi({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    nessuno.SelezioneEstrazioni(mesi({}));
    EXPECT_FALSE(nessuno.bMesi);
    for (int c : {5, 3}) {
        tutti.RitFreAmbate(c);
        tutti.RitFreAmbi(c);
        nessuno.RitFreAmbate(c);
        nessuno.RitFreAmbi(c);
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int n = 1; n <= 90; ++n)
                for (int m = 0; m <= 90; ++m) {
                    ASSERT_EQ(tutti.aSrRit(n, m, w), nessuno.aSrRit(n, m, w));
                    ASSERT_EQ(tutti.aSrMax(n, m, w), nessuno.aSrMax(n, m, w));
                    ASSERT_EQ(tutti.aSrFre(n, m, w), nessuno.aSrFre(n, m, w));
                }
    }
}

TEST(Statistiche, FrequenzaSulleUltimeNovantaEstrazioni) {
    // 100 draws, the odd ones in January; 50 comes out on Bari in draws 5, 11 and 61 (1 in all
    // the others); only draws 11..100 are the last 90.
    Piccolo p;
    for (int i = 1; i <= 100; ++i) {
        const bool esce = i == 5 || i == 11 || i == 61;
        p.aggiungi(1 + i % 28, i % 2 ? 1 : 3, 1990 + i, {{1, {esce ? 50 : 1, 2, 3, 4, 5}}});
    }
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbate(100);
    controlla(s, {{50, 0, 1, 39, 49, 2}, {1, 0, 1, 0, 1, 88}}, "90");
    // Under a January filter the window of 90 archive draws holds only the odd draws.
    s.SelezioneEstrazioni(mesi({1}));
    s.RitFreAmbate(100);
    controlla(s, {{50, 0, 1, 19, 24, 2}, {1, 0, 1, 0, 1, 43}}, "gennaio");
}

TEST(Statistiche, EstrazioneFuoriArchivioEZero) {
    Piccolo p = cinqueEstrazioni();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbate(5);
    s.RitFreAmbate(0);  // no listed draw: every entry back to 0
    EXPECT_EQ(s.aSrRit(90, 0, 1), 0);
    EXPECT_THROW(s.RitFreAmbi(6), plat::RuntimeError);
    EXPECT_THROW(s.aSrRit(91, 0, 1), plat::RuntimeError);
    EXPECT_THROW(s.aSrRit(1, 0, 12), plat::RuntimeError);
}

// One draw, Saturday 27 December 2008, number 150 of its year.
Piccolo unaEstrazione() {
    Piccolo p;
    p.aggiungi(27, 12, 2008, {{1, {30, 10, 50, 20, 40}}, {3, {60, 2, 70, 1, 80}}}, 150);
    return p;
}

TEST(Ricerca, RitardoUnNumeroUscitoNellEstrazioneScelta) {
    // Every series playing a number of the chosen draw has delay 1; the first in scan order
    // (smallest start, then smallest step) is shown.
    Piccolo p = unaEstrazione();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbate(1);
    const serie::Esito e = s.Calcola(Ricerca::CalcolaAmbate, 1, 1, 1);
    EXPECT_TRUE(e.UnaSola);
    EXPECT_TRUE(e.dettagli);
    EXPECT_TRUE(e.senzaSerie.empty());
    ASSERT_EQ(e.Grid1.rowCount(), 6);
    EXPECT_EQ(testi(e.Grid1, 0),
              (Righe{"Previsione", "Rit. Att.", "Rit. Max", "Freq.", "Inizio gioco", "Fine goco",
                     "Distanza", "Ciclo", "Ritardo"}));
    // Start 10, step 1: 9, 8, ... going forward; column 8 is N·k.
    EXPECT_EQ(testi(e.Grid1, 1), (Righe{"Bari:  9", "1", "0", "0", "151 - 30/12/2008",
                                        "151 - 30/12/2008", "-1", "1", "1"}));
    EXPECT_EQ(testi(e.Grid1, 2), (Righe{"Bari:  8", "1", "0", "0", "1 - 01/01/2009",
                                        "1 - 01/01/2009", "-1", "1", "2"}));
    EXPECT_EQ(testi(e.Grid1, 5), (Righe{"Bari:  5", "1", "0", "0", "4 - 08/01/2009",
                                        "4 - 08/01/2009", "-1", "1", "5"}));
    ASSERT_EQ(e.Grid2.rowCount(), 2);
    EXPECT_EQ(testi(e.Grid2, 0), (Righe{"Estrazione del", "", "", "", "", "", "N.", "Rit."}));
    EXPECT_EQ(testi(e.Grid2, 1), (Righe{"27/12/2008", "30", "10", "50", "20", "40", "10", "0"}));
    EXPECT_EQ(colori(e.Grid2, 1), (Colori{B, L, B, B, B}));

    // Cycles of three: the five rows cover fifteen draw days; column 8 is 3·k.
    const serie::Esito e3 = s.Calcola(Ricerca::CalcolaAmbate, 1, 3, 1);
    EXPECT_EQ(testi(e3.Grid1, 1), (Righe{"Bari:  9", "1", "0", "0", "151 - 30/12/2008",
                                         "2 - 03/01/2009", "-1", "3", "3"}));
    EXPECT_EQ(testi(e3.Grid1, 2), (Righe{"Bari:  8", "1", "0", "0", "3 - 06/01/2009",
                                         "5 - 10/01/2009", "-1", "3", "6"}));

    // Two numbers, either one out: the pair (1, 10) with step 1; the pair statistics.
    s.RitFreAmbi(1);
    const serie::Esito e2 = s.Calcola(Ricerca::CalcolaAmbi1, 1, 1, 1);
    EXPECT_EQ(testi(e2.Grid1, 1), (Righe{"Bari:  90.9", "1", "0", "0", "151 - 30/12/2008",
                                         "151 - 30/12/2008", "-1", "1", "1"}));
    EXPECT_EQ(testi(e2.Grid2, 1), (Righe{"27/12/2008", "30", "10", "50", "20", "40", "1.10", "0"}));
    EXPECT_EQ(colori(e2.Grid2, 1), (Colori{B, L, B, B, B}));
}

TEST(Ricerca, AmboSuTutteLeRuote) {
    // The smallest pair out together is (1, 2), on Firenze: the hit row names the wheel.
    Piccolo p = unaEstrazione();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    const serie::Esito e = s.Calcola(Ricerca::CalcolaAmbi2, 1, 1, serie::kTutte);
    EXPECT_FALSE(e.UnaSola);
    EXPECT_TRUE(e.dettagli);
    EXPECT_EQ(testi(e.Grid1, 1), (Righe{"Tutte :  90.1", "", "", "", "151 - 30/12/2008",
                                        "151 - 30/12/2008", "-1", "1", "1"}));
    ASSERT_EQ(e.Grid2.rowCount(), 2);
    EXPECT_EQ(testi(e.Grid2, 1),
              (Righe{"Firenze:27/12/2008", "60", " 2", "70", " 1", "80", "1.2", "0"}));
    EXPECT_EQ(colori(e.Grid2, 1), (Colori{B, L, B, L, B}));
    // Without "tutte" the all-wheels searches do nothing; the wheel-by-wheel ones refuse it.
    const serie::Esito niente = s.Calcola(Ricerca::CalcolaFreq3, 1, 1, 1);
    EXPECT_EQ(niente.Grid1, serie::grid1Vuota(true));
    EXPECT_THROW(s.Calcola(Ricerca::CalcolaAmbate, 1, 1, serie::kTutte), plat::RuntimeError);
}

TEST(Ricerca, NessunaSerie) {
    Piccolo p = unaEstrazione();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    // Cagliari has no numbers: no series; nor has any a streak over two cycles in one draw.
    for (const auto& [r, w] : {std::pair{Ricerca::CalcolaAmbate, 2},
                               {Ricerca::CalcolaFreq1, 1},
                               {Ricerca::CalcolaFreq3, serie::kTutte}}) {
        const serie::Esito e = s.Calcola(r, 1, 1, w);
        EXPECT_EQ(e.senzaSerie, std::vector<int>{w}) << serie::nomeRicerca(r);
        EXPECT_EQ(e.Grid1, serie::grid1Vuota(serie::perFrequenza(r)));
        EXPECT_EQ(e.Grid2, serie::grid2Vuota(serie::perFrequenza(r)));
    }
    EXPECT_EQ(serie::messaggioNessunaSerie({2}), "Nessuna serie trovata sulla ruota Cagliari.");
    EXPECT_EQ(serie::messaggioNessunaSerie({2, 11}),
              "Nessuna serie trovata sulle ruote Cagliari, Nazionale.");
    EXPECT_EQ(serie::messaggioNessunaSerie({serie::kTutte}), "Nessuna serie trovata.");
    // Under "11 ruote" the wheels with a series keep their rows.
    const serie::Esito e = s.Calcola(Ricerca::CalcolaAmbate, 1, 1, serie::kUndiciRuote);
    EXPECT_EQ(e.senzaSerie, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11}));
    ASSERT_EQ(e.Grid1.rowCount(), 11);
    EXPECT_EQ(e.Grid1.at(0, 6).text, "Firenze:  90");
    EXPECT_FALSE(e.dettagli);
    EXPECT_FALSE(e.UnaSola);
}

TEST(Ricerca, ErroriDiConversioneECiclo) {
    Piccolo p = unaEstrazione();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    // Draw 0 (no listed draw): its missing date cannot be read.
    try {
        s.Calcola(Ricerca::CalcolaAmbate, 0, 1, 1);
        FAIL();
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid date");
    }
    EXPECT_THROW(s.Calcola(Ricerca::CalcolaAmbate, 1, 0, 1), plat::RuntimeError);
    EXPECT_THROW(s.Calcola(Ricerca::CalcolaAmbate, 2, 1, 1), plat::RuntimeError);
}

// Two draws on Bari: the chosen one plays the start, the older one start + step.
Piccolo dueEstrazioni(std::array<int, 5> vecchia, std::array<int, 5> scelta) {
    Piccolo p;
    p.aggiungi(23, 12, 2008, {{1, vecchia}}, 149).aggiungi(27, 12, 2008, {{1, scelta}}, 150);
    return p;
}

TEST(Ricerca, FrequenzaUnNumero) {
    const struct {
        std::array<int, 5> vecchia, scelta;
        std::vector<std::string> previsti;
        std::string distanza;
    } casi[] = {
        // Start 10 (the smallest out in cycle 0); 30 in cycle 1 gives the smallest step, 20.
        {{30, 85, 86, 87, 88}, {10, 50, 60, 70, 80}, {"80", "60", "40", "20", "90"}, "-20"},
        // Only 45 out in cycle 1: the step is 90 and every cycle plays 45.
        {{45, 0, 0, 0, 0}, {45, 50, 60, 70, 80}, {"45", "45", "45", "45", "45"}, "-90"},
    };
    for (const auto& c : casi) {
        Piccolo p = dueEstrazioni(c.vecchia, c.scelta);
        serie::Serie s(p.archivio(), kGiorni);
        s.SelezioneEstrazioni(mesi({}));
        s.RitFreAmbate(2);
        const serie::Esito e = s.Calcola(Ricerca::CalcolaFreq1, 2, 1, 1);
        ASSERT_EQ(e.Grid1.rowCount(), 6);
        EXPECT_EQ(e.Grid1.at(8, 0).text, "Freq.");
        EXPECT_EQ(e.Grid2.at(7, 0).text, "Fr.");
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(e.Grid1.at(0, k).text, "Bari:  " + c.previsti[k - 1]);
            EXPECT_EQ(e.Grid1.at(6, k).text, c.distanza);
            // Streak of two cycles: F + 1 + k.
            EXPECT_EQ(e.Grid1.at(8, k).text, std::to_string(2 + k));
        }
    }
    // The detail lists both cycles, oldest first; the cycle's ordinal in column 7.
    Piccolo p = dueEstrazioni({30, 85, 86, 87, 88}, {10, 50, 60, 70, 80});
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    const serie::Esito e = s.Calcola(Ricerca::CalcolaFreq1, 2, 1, 1);
    ASSERT_EQ(e.Grid2.rowCount(), 3);
    EXPECT_EQ(testi(e.Grid2, 1), (Righe{"23/12/2008", "30", "85", "86", "87", "88", "30", "2"}));
    EXPECT_EQ(colori(e.Grid2, 1), (Colori{L, Y, Y, Y, Y}));
    EXPECT_EQ(testi(e.Grid2, 2), (Righe{"27/12/2008", "10", "50", "60", "70", "80", "10", "1"}));
    EXPECT_EQ(colori(e.Grid2, 2), (Colori{L, B, B, B, B}));
    // The work grid holds the same rows as walked, newest first.
    ASSERT_EQ(e.GridPass.rowCount(), 3);
    EXPECT_EQ(e.GridPass.rows[1], e.Grid2.rows[2]);
    EXPECT_EQ(e.GridPass.rows[2], e.Grid2.rows[1]);
}

// Cycles of three on Bari. Cycle 0: the pair (1, 2) out in its second draw; cycle 1: 41 and 42
// in its second draw, the only two numbers one apart.
Piccolo seiEstrazioni() {
    Piccolo p;
    p.aggiungi(4, 1, 2020, {{1, {20, 22, 24, 26, 28}}})
        .aggiungi(7, 1, 2020, {{1, {41, 70, 42, 75, 80}}})
        .aggiungi(9, 1, 2020, {{1, {3, 5, 7, 9, 11}}})
        .aggiungi(11, 1, 2020, {{1, {33, 35, 37, 39, 44}}})
        .aggiungi(14, 1, 2020, {{1, {50, 1, 60, 2, 70}}})
        .aggiungi(16, 1, 2020, {{1, {10, 20, 30, 40, 50}}}, 5);
    return p;
}

TEST(Ricerca, FrequenzaAmboConRigheNonEsaminate) {
    // The ambo (1, 2) then (41, 42): step 40.
    Piccolo p = seiEstrazioni();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbi(6);
    const serie::Esito e = s.Calcola(Ricerca::CalcolaFreq2, 6, 3, 1);
    EXPECT_EQ(testi(e.Grid1, 1), (Righe{"Bari:  51.52", "6", "0", "0", "6 - 18/01/2020",
                                        "8 - 23/01/2020", "-40", "3", "3"}));
    // All wheels together: the same series, named "Tutte", without statistics.
    const serie::Esito t = s.Calcola(Ricerca::CalcolaFreq3, 6, 3, serie::kTutte);
    EXPECT_EQ(testi(t.Grid1, 1), (Righe{"Tutte :  51.52", "", "", "", "6 - 18/01/2020",
                                        "8 - 23/01/2020", "-40", "3", "3"}));
    EXPECT_EQ(t.Grid2, e.Grid2);
    // The list ends with the hit of the last cycle of the streak; the draw after a hit in its
    // cycle is listed without numbers.
    ASSERT_EQ(e.Grid2.rowCount(), 6);
    const struct {
        Righe testi;
        Colori colori;
    } attese[] = {
        {{"Bari: 7/ 1/2020", "41", "70", "42", "75", "80", "41.42", "2"}, {L, Y, L, Y, Y}},
        {{" 9/ 1/2020", "", "", "", "", "", "41.42", "2"}, {Y, Y, Y, Y, Y}},
        {{"11/ 1/2020", "", "", "", "", "", "1.2", "1"}, {B, B, B, B, B}},
        {{"Bari:14/ 1/2020", "50", " 1", "60", " 2", "70", "1.2", "1"}, {B, L, B, L, B}},
        {{"16/ 1/2020", "", "", "", "", "", "1.2", "1"}, {B, B, B, B, B}},
    };
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(testi(e.Grid2, r), attese[r - 1].testi) << r;
        EXPECT_EQ(colori(e.Grid2, r), attese[r - 1].colori) << r;
    }
}

TEST(Ricerca, FrequenzaDueNumeriAmbata) {
    // Either number is enough: (1, 2) hits in cycle 0 and, with step 1, 3 in cycle 1.
    Piccolo p = seiEstrazioni();
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    s.RitFreAmbi(6);
    const serie::Esito e = s.Calcola(Ricerca::CalcolaFreq4, 6, 3, 1);
    EXPECT_EQ(testi(e.Grid1, 1), (Righe{"Bari:  90.1", "6", "0", "0", "6 - 18/01/2020",
                                        "8 - 23/01/2020", "-1", "3", "3"}));
    ASSERT_EQ(e.Grid2.rowCount(), 5);
    const struct {
        Righe testi;
        Colori colori;
    } attese[] = {
        {{"Bari: 9/ 1/2020", " 3", " 5", " 7", " 9", "11", "2.3", "2"}, {L, Y, Y, Y, Y}},
        {{"11/ 1/2020", "", "", "", "", "", "1.2", "1"}, {B, B, B, B, B}},
        {{"Bari:14/ 1/2020", "50", " 1", "60", " 2", "70", "1.2", "1"}, {B, L, B, L, B}},
        {{"16/ 1/2020", "", "", "", "", "", "1.2", "1"}, {B, B, B, B, B}},
    };
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(testi(e.Grid2, r), attese[r - 1].testi) << r;
        EXPECT_EQ(colori(e.Grid2, r), attese[r - 1].colori) << r;
    }
}

TEST(Ricerca, FiltroCheSaltaLEstrazioneScelta) {
    // Only January counts: cycle 0 is the January draw, the dates start from the chosen one.
    Piccolo p;
    p.aggiungi(29, 1, 2009, {{1, {10, 11, 12, 13, 14}}}, 12)
        .aggiungi(3, 2, 2009, {{1, {1, 2, 3, 4, 5}}}, 14);
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({1}));
    s.RitFreAmbate(2);
    const serie::Esito e = s.Calcola(Ricerca::CalcolaAmbate, 2, 1, 1);
    EXPECT_EQ(testi(e.Grid1, 1), (Righe{"Bari:  9", "1", "0", "0", "15 - 05/02/2009",
                                        "15 - 05/02/2009", "-1", "1", "1"}));
    ASSERT_EQ(e.Grid2.rowCount(), 2);
    EXPECT_EQ(e.Grid2.at(0, 1).text, "29/ 1/2009");
}

TEST(Ricerca, UndiciRuoteCinquantacinqueRighe) {
    Piccolo p;
    std::map<int, std::array<int, 5>> ruote;
    for (int w = 1; w <= arch::kRuote; ++w) ruote[w] = {w, w + 20, w + 40, w + 60, w + 70};
    p.aggiungi(27, 12, 2008, ruote, 150);
    serie::Serie s(p.archivio(), kGiorni);
    s.SelezioneEstrazioni(mesi({}));
    for (Ricerca r : {Ricerca::CalcolaAmbate, Ricerca::CalcolaAmbi1}) {
        const serie::Esito e = s.Calcola(r, 1, 1, serie::kUndiciRuote);
        ASSERT_EQ(e.Grid1.rowCount(), 56);
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(e.Grid1.at(0, (w - 1) * 5 + k)
                              .text.rfind(std::string(arch::RuotaC[w]) + ":", 0),
                          0u);
        // Every wheel's forecast restarts from the chosen draw.
        EXPECT_EQ(e.Grid1.at(4, 51).text, "151 - 30/12/2008");
        EXPECT_FALSE(e.dettagli);
        EXPECT_EQ(e.Grid2, serie::grid2Vuota(false));
    }
}

}  // namespace

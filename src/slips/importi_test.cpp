/*
 * Checks the amount helpers against tables of field texts and expected results. The tables cover
 * reading with either separator, formatting under both separator settings, the greedy
 * decomposition into boxes, correction and the arrows, the single-bet and 10eLotto stake rules,
 * the pre-print checks and panel correction. One test compares correggiImporto with the plain
 * step-by-step loop on every 0.05 amount up to 450 euro, which checks the jump that skips amounts
 * above the box total.
 */
#include "importi.h"

#include <gtest/gtest.h>

using namespace schede;

namespace {

// Rounds to the nearest ten-thousandth, half away from zero, so a product such as 0.35 * 10000
// that falls just short of a whole number does not truncate one unit low.
Importo eur(double v) {
    return static_cast<Importo>(v * 10000 + (v < 0 ? -0.5 : 0.5));
}

// The euro values of the boxes that express an amount.
std::vector<double> caselle(Importo a) {
    std::vector<double> out;
    for (int k : divisioneImporto(a).caselle) out.push_back(arr_imp[k] / 100.0);
    return out;
}

}  // namespace

TEST(Importi, FieldsReadWithEitherSeparatorAndShownAsTheLocaleDoes) {
    struct {
        const char* text;
        Importo value;
    } reads[] = {
        {"0,4", 4000},
        {"0.4", 4000},
        {" 1,5 ", 15000},
        {"12", 120000},
        {"abc", 0},
        {"", 0},
        {"1,2,3", 0},
        {"-0,05", -500},
        {",5", 5000},
        {"1,23456", 12346},
        {"99999999999999999999", 0},
    };
    // Covers both separators, blanks, a leading comma, rounding at the fifth decimal, and texts
    // that give 0 because they are not numbers or have a whole part longer than 14 digits.
    for (const auto& r : reads) EXPECT_EQ(leggiImporto(r.text), r.value) << r.text;

    EXPECT_EQ(formatImporto(0), "0,00");
    EXPECT_EQ(formatImporto(3500), "0,35");
    EXPECT_EQ(formatImporto(12345000), "1.234,50");
    EXPECT_EQ(formatDecimale(7.45), "7,45");
    EXPECT_EQ(formatDecimale(-0.05), "-0,05");
    Separatori saved = separatori();
    // Swaps the separators so that formatting follows them. Reading "2,5" still gives 25000,
    // because either separator is accepted.
    separatori() = {'.', ','};
    EXPECT_EQ(formatImporto(12345000), "1,234.50");
    EXPECT_EQ(leggiImporto("2,5"), 25000);
    // Restores the shared separators so the later tests see the defaults.
    separatori() = saved;

    EXPECT_EQ(numeroIntero("9"), 9);
    EXPECT_EQ(numeroIntero("9,7"), 9);
    EXPECT_EQ(numeroIntero("x"), 0);
}

TEST(Importi, DecompositionIntoAmountBoxes) {
    struct {
        double amount;
        std::vector<double> boxes;
        int64_t rest;
    } cases[] = {
        {0.35, {0.20, 0.10, 0.05}, 0},
        {0.40, {0.20, 0.10, 0.05}, 5},
        {4.00, {3, 1}, 0},
        {1.50, {1, 0.50}, 0},
        {45.00, {20, 10, 5, 3, 2, 1, 0.50, 0.20, 0.10, 0.05}, 315},
        {391.85, {200, 100, 50, 20, 10, 5, 3, 2, 1, 0.50, 0.20, 0.10, 0.05}, 0},
        {0, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caselle(eur(c.amount)), c.boxes) << c.amount;
        EXPECT_EQ(ChkDivisioneImporto(eur(c.amount)), c.rest) << c.amount;
    }
    // Cents are whole: a fraction of a cent is dropped before the boxes are taken.
    EXPECT_EQ(ChkDivisioneImporto(3549), 0);
    // A negative amount takes no box and returns its cents, -5, as the rest.
    EXPECT_EQ(ChkDivisioneImporto(-500), -5);
}

TEST(Importi, CorrectionAndArrows) {
    struct {
        const char* field;
        std::string corrected, up, down;
    } cases[] = {
        {"0,4", "0,35", "0,50", "0,35"},
        {"0,43", "0,00", "200,00", "0,00"},  // no expressible amount on the 0.03 steps
        {"0,35", "0,35", "0,50", "0,30"},
        {"0,50", "0,50", "0,55", "0,35"},
        {"200", "200", "200", "191,85"},  // unchanged: the text stays,
        {"199,95", "191,85", "200,00", "191,85"},
        {"250", "250", "200,00", "241,85"},
        {"45", "41,85", "50,00", "41,85"},
        {"999999", "391,85", "200,00", "391,85"},
        {"0", "0", "0,05", "0"},
        {"abc", "abc", "0,05", "abc"},
        {"-1", "0,00", "0,00", "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string f = c.field;
        // Each field text runs through the three modes from a fresh copy, because each call may
        // rewrite the text.
        GetDivisioneImporto(f, Freccia::Nessuna, true);
        EXPECT_EQ(f, c.corrected);
        f = c.field;
        GetDivisioneImporto(f, Freccia::Su, false);
        EXPECT_EQ(f, c.up);
        f = c.field;
        GetDivisioneImporto(f, Freccia::Giu, false);
        EXPECT_EQ(f, c.down);
    }
}

TEST(Importi, CorrectionMatchesTheStepByStepLoopOnEveryAmount) {
    // The literal loop: 0.05 off while not expressible, 0 below 0.
    auto literal = [](Importo a) {
        while (ChkDivisioneImporto(a) != 0) {
            a -= kPasso;
            if (a < 0) return Importo{0};
        }
        return a;
    };
    // Steps through every multiple of 0.05 up to 450 euro, which crosses the 391.85 box total
    // where correggiImporto jumps instead of stepping.
    for (Importo a = 0; a <= 450 * kEuro; a += kPasso)
        ASSERT_EQ(correggiImporto(a), literal(a)) << a;
    // These amounts are not multiples of 0.05, including one with a fraction of a cent and one far
    // above 200 euro.
    for (Importo a : {Importo{4300}, Importo{4399}, Importo{3549}, Importo{2000199}})
        EXPECT_EQ(correggiImporto(a), literal(a)) << a;
}

TEST(Importi, SingleBetAndTenELottoStake) {
    struct {
        double amount;
        bool ok;
    } bets[] = {{0, true},       {0.05, true},  {0.5, true},    {200, true},
                {200.05, false}, {0.07, false}, {-0.05, false}, {45, true}};
    for (const auto& b : bets) EXPECT_EQ(ChkImporto(eur(b.amount)), b.ok) << b.amount;

    struct {
        const char* stake;
        std::optional<std::string> up, down;
    } stakes[] = {
        {"0", "1,00", std::nullopt},
        {"1", "2,00", "0,00"},
        {"2,00", "3,00", "1,00"},
        {"3", "5,00", "2,00"},
        {"5", "10,00", "3,00"},
        {"10", "100,00", "5,00"},
        {"100", std::nullopt, "10,00"},
        {"4", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
    };
    // Every stake in the table is stepped both up and down. "4" and "1,5" are not on the scale, so
    // neither direction moves them.
    for (const auto& s : stakes) {
        EXPECT_EQ(passoPuntata10(s.stake, true), s.up) << s.stake;
        EXPECT_EQ(passoPuntata10(s.stake, false), s.down) << s.stake;
    }
}

TEST(Importi, ChecksBeforePrintingInOrder) {
    const std::string singola =
        "\r\n\r\nOgni singola sorte, da ambata a cinquina, deve essere minimo 0,05 o multiplo "
        "max 200.";
    const std::string totale =
        "Il Totale non è valido\r\n\r\nIl Totale deve essere pari o superiore a 1 e un "
        "multilpo di 0,50 fino a max 200 euro.";
    using C = CampoImporto;
    struct {
        std::vector<std::string> amounts;  // Estratto, Ambo, Terno, Quaterna, Cinquina
        std::optional<C> campo;            // nothing: printing goes on
        std::string testo;
    } cases[] = {
        {{"0", "0", "0", "0", "0"}, C::Nessuno, totale},
        {{"0,50", "0", "0", "0", "0"}, C::Nessuno, totale},
        {{"0,75", "0,50", "0", "0", "0"}, C::Nessuno, totale},
        {{"1", "0,50", "0", "0", "0"}, std::nullopt, ""},
        {{"200", "0", "0", "0", "0"}, std::nullopt, ""},
        {{"150", "100", "0", "0", "0"}, C::Nessuno, totale},
        {{"0,07", "0,07", "0", "0", "0"},
         C::edt_Estratto,
         "L'importo dell'Estratto non è valido" + singola},
        {{"1", "300", "0,01", "0", "0"}, C::edt_Ambo, "L'importo dell'Ambo non è valido" + singola},
        {{"1", "0", "-1", "0", "0"}, C::edt_Terno, "L'importo del Terno non è valido" + singola},
        {{"1", "0", "0", "0,33", "0"},
         C::edt_Quaterna,
         "L'importo della Quaterna non è valido" + singola},
        {{"1", "0", "0", "0", "1,01"},
         C::edt_Cinquina,
         "L'importo della Cinquina non è valido" + singola},
        {{"1", "0", "x", "0", "0"}, std::nullopt, ""},  // not a number: 0
    };
    for (const auto& c : cases) {
        PannelloImporti p;
        p.edt_Estratto = c.amounts[0];
        p.edt_Ambo = c.amounts[1];
        p.edt_Terno = c.amounts[2];
        p.edt_Quaterna = c.amounts[3];
        p.edt_Cinquina = c.amounts[4];
        // Nothing else is checked.
        p.edt_ImpAmbetto = "0,03";
        // The Ambetto of 0.03 and the subscription fields would fail any check, so these cases
        // pass or fail on the five bets and the total alone.
        p.cbxAbbonamento = true;
        p.edt_Nabbona = "7";
        auto e = controllaImporti(p);
        SCOPED_TRACE(c.amounts[0] + " " + c.amounts[1]);
        ASSERT_EQ(e.has_value(), c.campo.has_value());
        if (e) {
            EXPECT_EQ(e->campo, *c.campo);
            EXPECT_EQ(e->testo, c.testo);
        }
    }
}

TEST(Importi, PanelCorrectedAndTotalled) {
    PannelloImporti p;
    p.edt_Estratto = "0,4";
    p.edt_Ambo = "0,43";
    p.edt_Terno = "1,50";
    p.edt_ImpAmbetto = "45";
    correggiPannello(p);
    EXPECT_EQ(p.edt_Estratto, "0,35");
    EXPECT_EQ(p.edt_Ambo, "0,00");
    // Because 1.50 is expressible, correction leaves the text unchanged rather than rewriting it
    // as "1,50".
    EXPECT_EQ(p.edt_Terno, "1,50");  // expressible: left as typed
    EXPECT_EQ(p.edt_ImpAmbetto, "41,85");
    EXPECT_EQ(p.edt_Importo, "1,85");  // the Ambetto is not in the total
}

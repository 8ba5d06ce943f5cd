// The engine against the plain loops on the real archive: every occurrence, every grid row and
// the totals for every parameter value of each rule, over several ranges and option sets, and
// the trials and the choice of "La Migliore!".
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "schemi.h"
#include "schemi_letterale.h"
#include "tsv_import.h"

namespace {

using schemi::Opzioni;
using schemi::Regola;

const arch::Archivio& reale() {
    static std::unique_ptr<arch::Archivio> a = [] {
        auto x = std::make_unique<arch::Archivio>();
        arch::importTsv(*x, LOTTO_TSV);
        return x;
    }();
    return *a;
}

void confronta(const schemi::Schemi& s, const schemi::Risultato& r,
               const letterale::Risultato& atteso, const std::string& dove) {
    const schemi::TavolaTec& t = s.tavola();
    ASSERT_EQ(t.NumTecTro, static_cast<int>(atteso.TecTro.size())) << dove;
    for (int i = 1; i <= t.NumTecTro; ++i)
        for (int c = 0; c < schemi::kColTecTro; ++c)
            ASSERT_EQ(t.TecTro[i][c], atteso.TecTro[static_cast<std::size_t>(i - 1)][c])
                << dove << " occurrence " << i << " column " << c;
    ASSERT_EQ(r.RowCount, static_cast<int>(atteso.Grid1.size()) + 1) << dove;
    for (int row = 1; row < r.RowCount; ++row)
        for (int c = 0; c < schemi::Risultato::kColonne; ++c)
            ASSERT_EQ(r.Cells(c, row),
                      atteso.Grid1[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c)])
                << dove << " row " << row << " col " << c;
    std::vector<std::string> totali;
    for (int c = 0; c < r.colonneTotali(); ++c) totali.push_back(r.totale(c));
    ASSERT_EQ(totali, atteso.Grid0) << dove;
}

struct Caso {
    const char* nome;
    int prima, ultima;  // 0: the last draw; negative: that many draws before the last
    int N;
    void (*opzioni)(Opzioni&);
    bool migliore;          // also the plain "La Migliore!" (the slow one)
    bool soloRare = false;  // only for the rules with few occurrences per draw (the plain
                            // loops of the others take minutes on the whole archive)
};

void base(Opzioni&) {}
void posizioni(Opzioni& o) {
    o.posizione[1] = o.posizione[4] = false;
    o.ruoteConsecutive = true;
    o.ambata = false;
    o.ripetuti = false;
    o.dimensione[5] = false;
}
void soloTerno(Opzioni& o) {
    o.posizione[2] = false;
    o.ambata = o.ambo = false;
    o.dimensione[3] = o.dimensione[6] = false;
}

int draw(int n, const arch::Archivio& a) {
    return n > 0 ? n : a.TotEst + n;
}

// Draws 1..400 run from 1939 to 1946, when wheels were not drawn; the last ranges put the
// follow-up past the end of the archive.
const Caso kCasi[] = {
    {"anni40", 1, 400, 7, base, true},
    {"anni40_opzioni", 20, 380, 12, posizioni, false},
    {"centro", 3000, 3400, 7, base, false},
    {"centro_terno", 3000, 3300, 30, soloTerno, false},
    {"fine", -300, 0, 7, base, true},
    {"fine_uno", -200, 0, 1, posizioni, false},
    {"fine_nessuno", -150, 0, 0, base, false},
    // Follow-ups longer than 64 draws.
    {"centro_lungo", 3000, 3030, 100, base, false},
};
// The whole archive, for the rules with few occurrences per draw (the plain loops of the others
// take minutes there under the sanitizers).
const Caso kTutto[] = {{"tutto", 1, 0, 7, base, false}};
const Regola kRare[] = {Regola::DifferenzeConsecutive, Regola::Cinquine18};

class Confronto : public ::testing::TestWithParam<std::tuple<Regola, Caso>> {};

TEST_P(Confronto, EngineEqualsPlainLoops) {
    const auto [regola, caso] = GetParam();
    const arch::Archivio& a = reale();
    Opzioni o;
    o.prima = draw(caso.prima, a);
    o.ultima = draw(caso.ultima, a);
    caso.opzioni(o);
    schemi::Schemi s(a);
    letterale::Schemi l(a);
    std::vector<schemi::Punteggio> prove;
    for (int k = 1; k <= schemi::candidati(regola); ++k) {
        o.parametro = k;
        schemi::Risultato r;
        ASSERT_EQ(s.Cerca1(regola, o, r), schemi::Schemi::Stato::Fatto);
        s.Verifica(regola, o, caso.N, r);
        const letterale::Risultato atteso = l.Cerca1(regola, o, caso.N);
        ASSERT_EQ(atteso.messaggio, "");
        confronta(s, r, atteso, "parameter " + std::to_string(k));
        prove.push_back({l.To, l.Po, false});
    }
    o.parametro = 0;
    EXPECT_EQ(s.Punteggi(regola, o, caso.N), prove);
    if (caso.migliore) {
        letterale::Risultato ultimo;
        std::vector<std::string> messaggi;
        const int scelta = l.Migliore(regola, o, caso.N, ultimo, messaggi);
        EXPECT_EQ(schemi::sceltaMigliore(prove), scelta);
        EXPECT_TRUE(messaggi.empty());
    }
}

std::string nomeCaso(const ::testing::TestParamInfo<std::tuple<Regola, Caso>>& info) {
    return std::string(schemi::nome(std::get<0>(info.param))) + "_" + std::get<1>(info.param).nome;
}

INSTANTIATE_TEST_SUITE_P(Regole, Confronto,
                         ::testing::Combine(::testing::ValuesIn(schemi::kRegole),
                                            ::testing::ValuesIn(kCasi)),
                         nomeCaso);
INSTANTIATE_TEST_SUITE_P(Archivio, Confronto,
                         ::testing::Combine(::testing::ValuesIn(kRare),
                                            ::testing::ValuesIn(kTutto)),
                         nomeCaso);

// The table handed to the grid holds the texts and colours of the cells, row for row, however
// many rows (the literal comparison above reads the cells one at a time).
TEST(Griglia, TableHoldsTheCellsOfEveryRow) {
    const arch::Archivio& a = reale();
    schemi::Schemi s(a);
    for (Regola regola : schemi::kRegole) {
        Opzioni o;
        o.parametro = regola == Regola::Cinquine18 ? 5 : 12;
        o.prima = a.TotEst - 2000;
        o.ultima = a.TotEst;
        schemi::Risultato r;
        ASSERT_EQ(s.Cerca1(regola, o, r), schemi::Schemi::Stato::Fatto);
        s.Verifica(regola, o, 9, r);
        ASSERT_GT(r.RowCount, 100) << schemi::nome(regola);
        const plat::CellTable t = r.Grid1();
        ASSERT_EQ(t.rowCount(), r.RowCount);
        ASSERT_EQ(t.cols, schemi::Risultato::kColonne);
        for (int row = 0; row < r.RowCount; ++row)
            for (int c = 0; c < t.cols; ++c)
                ASSERT_EQ(t.at(c, row), (plat::Cell{r.Cells(c, row), r.Colour(c, row)}))
                    << schemi::nome(regola) << " row " << row << " col " << c;
    }
}

// Small made-up archives with wheels not drawn, numbers repeated within a wheel and numbers
// above 90, as a damaged archive file could hold them, and random options; short follow-ups,
// and follow-ups longer than 64 draws.
struct Misure {
    const char* nome;
    int draws, piuDraws;  // draws..draws + piuDraws − 1
    int N, piuN;          // N..N + piuN − 1
    int giri;
};
const Misure kMisure[] = {{"brevi", 5, 40, -1, 10, 25}, {"lunghe", 70, 30, 66, 30, 6}};

class ConfrontoCasuale : public ::testing::TestWithParam<std::tuple<Regola, Misure>> {};

TEST_P(ConfrontoCasuale, EngineEqualsPlainLoopsOnSmallDamagedArchives) {
    const auto [regola, misure] = GetParam();
    std::mt19937 caso(20261216u);
    auto numero = [&](unsigned n) { return static_cast<int>(caso() % n); };
    for (int giro = 0; giro < misure.giri; ++giro) {
        arch::Archivio a;
        const int totale = misure.draws + numero(static_cast<unsigned>(misure.piuDraws));
        for (int e = 1; e <= totale; ++e) {
            uint8_t nums[arch::kRuote + 1][arch::kPos + 1] = {};
            for (int w = 1; w <= arch::kRuote; ++w) {
                if (numero(5) == 0) continue;
                for (int p = 1; p <= arch::kPos; ++p) {
                    // Few numbers, so that pairs and outcomes are frequent.
                    int n = 1 + numero(30) * 3;
                    if (numero(40) == 0) n = 91 + numero(5);
                    if (p > 1 && numero(25) == 0) n = nums[w][p - 1];
                    nums[w][p] = static_cast<uint8_t>(n);
                }
            }
            arch::completa rec{static_cast<uint16_t>(e), static_cast<uint16_t>(1 + e % 28), 3,
                               1950};
            a.setDraw(e, rec, nums);
        }
        a.TotEst = totale;
        Opzioni o;
        o.prima = numero(3);
        o.ultima = totale - numero(3);
        for (int p = 1; p <= 5; ++p) o.posizione[p] = numero(4) != 0;
        o.posizione[1 + numero(5)] = true;
        o.ruoteConsecutive = numero(3) == 0;
        o.ambata = numero(3) != 0;
        o.ambo = numero(3) != 0;
        o.terno = !o.ambata && !o.ambo ? true : numero(2) == 0;
        o.ripetuti = numero(2) == 0;
        for (int k = 3; k <= 6; ++k) o.dimensione[k] = numero(3) != 0;
        o.dimensione[3 + numero(4)] = true;
        const int N = misure.N + numero(static_cast<unsigned>(misure.piuN));
        schemi::Schemi s(a);
        letterale::Schemi l(a);
        std::vector<schemi::Punteggio> prove;
        for (int k = 1; k <= schemi::candidati(regola); ++k) {
            o.parametro = k;
            schemi::Risultato r;
            ASSERT_EQ(s.Cerca1(regola, o, r), schemi::Schemi::Stato::Fatto);
            s.Verifica(regola, o, N, r);
            confronta(s, r, l.Cerca1(regola, o, N),
                      "round " + std::to_string(giro) + " parameter " + std::to_string(k));
            if (HasFatalFailure()) return;
            prove.push_back({l.To, l.Po, false});
        }
        EXPECT_EQ(s.Punteggi(regola, o, N), prove) << "round " << giro;
    }
}

INSTANTIATE_TEST_SUITE_P(Regole, ConfrontoCasuale,
                         ::testing::Combine(::testing::ValuesIn(schemi::kRegole),
                                            ::testing::ValuesIn(kMisure)),
                         [](const ::testing::TestParamInfo<std::tuple<Regola, Misure>>& info) {
                             return std::string(schemi::nome(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).nome;
                         });

}  // namespace

/*
 * Exercises Tabella through its public calls only. A save and reopen keeps values, numbering and
 * index orders. Wrong passwords and altered, mismatched or foreign files are refused with their
 * exact messages. The saved bytes show neither values nor names, and out-of-range values, wrong
 * value counts and unsound structures are refused without changing the table.
 */
#include "tabella.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors.h"

namespace {

tab::Struttura struttura() {
    tab::Struttura s;
    s.nome = "prova";
    s.campi = {
        {"DATA", tab::Tipo::Data}, {"N", tab::Tipo::Intero16}, {"ID", tab::Tipo::Autoincremento}};
    // The primary index includes ID, so appends to this structure skip the unique check; "numeri"
    // carries senzaMaiuscole so the flag's round trip can be seen.
    s.indici = {{"", {"DATA", "N", "ID"}, true, true, false},
                {"numeri", {"N"}, false, false, true}};
    return s;
}

// Returns the message of a plat::RuntimeError, or "" when nothing is thrown, so a missing throw
// fails the comparison.
std::string errore(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::RuntimeError& e) {
        return e.what();
    }
    return "";
}

TEST(Tabella, RowsGetTheirNumbersAndComeBackWithThePassword) {
    tab::Tabella t(struttura());
    t.cifra("segreta");
    EXPECT_EQ(t.aggiungi({19000, 7}), 1);
    EXPECT_EQ(t.aggiungi({18000, -32768}), 2);
    EXPECT_EQ(t.aggiungi({19000, 32767}), 3);
    auto f = t.salva();
    tab::Tabella u = tab::Tabella::apri(f.dat, f.idx, "segreta");
    ASSERT_EQ(u.righe(), 3);
    EXPECT_EQ(u.valore(1, 0), 18000);
    EXPECT_EQ(u.valore(1, 1), -32768);
    EXPECT_EQ(u.valore(2, 2), 3);
    // The primary order sorts by DATA, then N: 18000 comes first, then the two 19000 rows by N, 7
    // before 32767.
    EXPECT_EQ(u.ordine(""), (std::vector<int>{1, 0, 2}));
    // Index names match without case; sorting by N alone gives -32768, 7, 32767, which is the same
    // rows.
    EXPECT_EQ(u.ordine("NUMERI"), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(u.struttura().indici[1].senzaMaiuscole, true);
    EXPECT_EQ(u.struttura().campi[2].nome, "ID");
    // Appending after opening goes on with the numbering.
    EXPECT_EQ(u.aggiungi({1, 1}), 4);
    // An empty table too.
    tab::Tabella vuota(struttura());
    vuota.cifra("x");
    auto g = vuota.salva();
    EXPECT_EQ(tab::Tabella::apri(g.dat, g.idx, "x").righe(), 0);
}

TEST(Tabella, WrongPasswordsDamagedAndForeignFilesAreRefused) {
    tab::Tabella t(struttura());
    t.cifra("segreta");
    for (int i = 0; i < 50; ++i) t.aggiungi({19000 + i, static_cast<int32_t>(1000 + i)});
    auto f = t.salva();
    auto g = t.salva();  // the same rows saved again: another salt and nonce
    EXPECT_NE(f.dat, g.dat);
    auto flip = [](std::string s, std::size_t at) {
        s[at] = static_cast<char>(s[at] ^ 1);
        return s;
    };
    struct Case {
        const char* name;
        std::string dat, idx, password, message;
    } cases[] = {
        {"password", f.dat, f.idx, "Segreta", "La password della tabella è errata"},
        {"empty password", f.dat, f.idx, "", "La password della tabella è errata"},
        {"a byte of the rows", flip(f.dat, f.dat.size() - 40), f.idx, "segreta",
         "La password della tabella è errata"},
        {"a byte of the index", f.dat, flip(f.idx, f.idx.size() - 1), "segreta",
         "Il file Estratti.idx della tabella è danneggiato"},
        {"the index of another save", f.dat, g.idx, "segreta",
         "L'indice Estratti.idx non appartiene alla tabella"},
        {"short", f.dat.substr(0, 20), f.idx, "segreta",
         "Il file Estratti.dat della tabella è danneggiato"},
        {"not a table", std::string(100, 'x'), f.idx, "segreta",
         "Il file Estratti.dat non è un file di tabella"},
        {"swapped", f.idx, f.dat, "segreta", "Il file Estratti.dat non è un file di tabella"},
        {"cost", flip(f.dat, 15), flip(f.idx, 15), "segreta",
         "I parametri della chiave della tabella non sono validi"},
    };
    // Byte 15 is the high byte of the pass count (header offsets 12 to 15); flipping its low bit
    // adds 2^24 passes, over the limit of 16. Both files are flipped so their headers still agree.
    // The 20-byte file is shorter than the 36-byte header. apri does not refuse an empty password;
    // it derives a key that fails the seal.
    for (const auto& c : cases)
        EXPECT_EQ(errore([&] { tab::Tabella::apri(c.dat, c.idx, c.password); }), c.message)
            << c.name;
}

TEST(Tabella, TheFilesHoldNothingInTheClear) {
    tab::Tabella t(struttura());
    t.cifra("segreta");
    // A run of one value, as a column of draws would give.
    for (int i = 0; i < 200; ++i) t.aggiungi({0x41414141, 0x4141});
    auto f = t.salva();
    for (const std::string* s : {&f.dat, &f.idx}) {
        // Everything after the 36-byte header is sealed, so neither the row bytes nor the field
        // and index names may appear.
        EXPECT_EQ(s->find("AAAA"), std::string::npos);
        EXPECT_EQ(s->find("DATA"), std::string::npos);
        EXPECT_EQ(s->find("numeri"), std::string::npos);
    }
}

TEST(Tabella, ValuesAndStructuresThatDoNotFitAreRefused) {
    tab::Tabella t(struttura());
    EXPECT_EQ(errore([&] {
                  t.aggiungi({1, 32768});
              }),
              "Il valore 32768 non entra nel campo N (da -32768 a 32767) della tabella prova");
    EXPECT_EQ(errore([&] {
                  t.aggiungi({1, -32769});
              }),
              "Il valore -32769 non entra nel campo N (da -32768 a 32767) della tabella prova");
    EXPECT_EQ(errore([&] { t.aggiungi({1}); }),
              "La riga per la tabella prova ha 1 valori invece di 2");
    // The refused rows left the row count at zero.
    EXPECT_EQ(t.righe(), 0);
    EXPECT_EQ(t.aggiungi({1, 1}), 1);  // nothing was numbered by the refused rows
    // With no password set, salva throws before any key work.
    EXPECT_EQ(errore([&] { t.salva(); }), "La tabella prova non ha una password");
    EXPECT_EQ(errore([&] { t.cifra(""); }), "La password della tabella prova è vuota");

    // A unique index without the auto-increment field refuses a repeated key.
    tab::Struttura u = struttura();
    u.indici.push_back({"unico", {"N"}, false, true, false});
    tab::Tabella tu(u);
    tu.aggiungi({1, 5});
    EXPECT_EQ(errore([&] {
                  tu.aggiungi({2, 5});
              }),
              "Chiave ripetuta nell'indice unico della tabella prova");
    // The refused row is rolled back, and the next number is still 2.
    EXPECT_EQ(tu.righe(), 1);
    EXPECT_EQ(tu.aggiungi({2, 6}), 2);

    tab::Struttura cattive[3] = {struttura(), struttura(), struttura()};
    cattive[0].campi.clear();
    // "n" clashes with "N" because field names compare without case.
    cattive[1].campi.push_back({"n", tab::Tipo::Intero16});
    cattive[2].indici.push_back({"x", {"MANCA"}, false, false, false});
    for (auto& s : cattive) EXPECT_THROW(tab::Tabella{s}, plat::RuntimeError);
}

}  // namespace

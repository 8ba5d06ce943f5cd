/*
 * Tests the MYX and ZOH writers in a temporary program folder. Each test writes a source
 * estratti.dbf through the fixture, runs a writer on the one Archivi of DbTest, and reads the
 * output back with the Paradox reader or with tab::Tabella. MYX tests first copy the
 * installation's empty Paradox tables into the folder. Files are captured as raw bytes, so a
 * failed run can be compared with the folder as it was before. errore turns a writer's
 * RuntimeError into its message and gives an empty string when the writer succeeds.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>

#include "archivi.h"
#include "cartella_temporanea.h"
#include "fixtures.h"
#include "lotto_fixture.h"
#include "paradox_di_prova.h"
#include "paradox_table.h"
#include "paradox_writer.h"
#include "riga_lotto.h"
#include "tabella.h"

namespace fs = std::filesystem;
using fixture::Rows;

namespace {

// These are the four installation files MYX rewrites. They are copied from the repository's
// install folder and compared byte for byte.
const char* const kTabelle[] = {"estratti.db", "estratti.PX", "estnaz.db", "estnaz.PX"};

class DbTest : public ::testing::Test {
  protected:
    void SetUp() override { a.CartellaProgramma = dir.cartella(); }
    // Each call overwrites the source. The default field list is the standard Lotto layout.
    void lotto(const Rows& rows,
               const std::vector<testkit::DbfField>& fields = fixture::campiLotto()) {
        testkit::writeDbf(dir + "estratti.dbf", fields, rows);
    }
    // The installation's empty tables.
    void tabelleMyx() {
        for (const char* f : kTabelle)
            fs::copy_file(std::string(REPO_DIR) + "/install/" + f, dir + f,
                          fs::copy_options::overwrite_existing);
    }
    // A missing file reads as "(missing)", so two snapshots still compare when a file has gone.
    std::map<std::string, std::string> files(std::initializer_list<const char*> names) {
        std::map<std::string, std::string> out;
        for (const char* n : names)
            out[n] = fs::exists(dir + n) ? testkit::readFile(dir + n) : "(missing)";
        return out;
    }
    std::map<std::string, std::string> myx() {
        return files({"estratti.db", "estratti.PX", "estnaz.db", "estnaz.PX"});
    }
    std::map<std::string, std::string> zoh() { return files({"Estratti.dat", "Estratti.idx"}); }
    std::string errore(void (upd::Archivi::*writer)()) {
        try {
            (a.*writer)();
        } catch (const plat::RuntimeError& e) {
            return e.what();
        }
        return "";
    }
    testsupport::CartellaTemporanea dir;
    upd::Archivi a;
};

// This computes the same day count the writer stores, so ZOH date values can be compared with the
// source text.
int giorni(const std::string& ddmmyyyy) {
    return static_cast<int>(
        std::chrono::sys_days(plat::strToDate(ddmmyyyy)).time_since_epoch().count());
}

// Every row of a Paradox table against the source rows, field by field.
void comeLaSorgente(const std::string& path, const std::string& password, const Rows& rows) {
    // Table row i is compared with source row i, so this holds only where the key order matches
    // the order of the source rows.
    plat::ParadoxTable t(testkit::readFile(path), path, password);
    EXPECT_TRUE(t.structure().encrypted);
    EXPECT_EQ(t.structure().primaryKeyFields, 2);
    ASSERT_EQ(t.rowCount(), static_cast<int>(rows.size())) << path;
    for (int i = 0; i < t.rowCount(); ++i) {
        auto r = t.row(i);
        const auto& s = rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(r.size(), 57u);
        ASSERT_EQ(r[0], plat::ParadoxValue::ofDate(plat::strToDate(s[0]))) << path << " " << i;
        for (std::size_t f = 1; f < 57; ++f)
            ASSERT_EQ(r[f], plat::ParadoxValue::ofInteger(std::stoi(s[f]))) << path << " " << i;
    }
}

TEST_F(DbTest, MyxRunTwiceHoldsEveryRowOnceInBothTables) {
    tabelleMyx();
    Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv");
    lotto(rows);
    a.ScriviMyx();
    // The second run must replace the tables, not append to them, and the folder listing shows
    // that no temporary file is left.
    a.ScriviMyx();
    comeLaSorgente(dir + "estratti.db", "tulipmorandosi", rows);
    comeLaSorgente(dir + "estnaz.db", "fenduvas", rows);
    EXPECT_EQ(dir.elenco(), (std::vector<std::string>{"estnaz.PX", "estnaz.db", "estratti.PX",
                                                      "estratti.db", "estratti.dbf"}));
    // An empty source empties both.
    lotto({});
    a.ScriviMyx();
    // t[3] tells the tables apart: 'r' in "estratti.db", 'n' in "estnaz.db". It picks each table's
    // password.
    for (const char* t : {"estratti.db", "estnaz.db"})
        EXPECT_EQ(plat::ParadoxTable(testkit::readFile(dir + t), t,
                                     t[3] == 'r' ? "tulipmorandosi" : "fenduvas")
                      .rowCount(),
                  0);
}

// "estratti.db" takes the fields by name, "estnaz.db" by position: a source whose fields come
// in another order shows the difference.
TEST_F(DbTest, MyxCopiesByNameAndByPosition) {
    tabelleMyx();
    Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv", 3);
    auto fields = fixture::campiLotto();
    // The source columns keep their values while their names swap, so the by-name and by-position
    // tables must disagree on columns 2 and 3.
    std::swap(fields[2], fields[3]);  // BA2 before BA1
    lotto(rows, fields);
    a.ScriviMyx();
    plat::ParadoxTable byName(testkit::readFile(dir + "estratti.db"), "estratti.db",
                              "tulipmorandosi");
    plat::ParadoxTable byPos(testkit::readFile(dir + "estnaz.db"), "estnaz.db", "fenduvas");
    for (int i = 0; i < 3; ++i) {
        // The file's third column is written as BA2 and its fourth as BA1.
        int third = std::stoi(rows[static_cast<std::size_t>(i)][2]);
        int fourth = std::stoi(rows[static_cast<std::size_t>(i)][3]);
        EXPECT_EQ(byName.row(i)[2], plat::ParadoxValue::ofInteger(fourth));
        EXPECT_EQ(byName.row(i)[3], plat::ParadoxValue::ofInteger(third));
        EXPECT_EQ(byPos.row(i)[2], plat::ParadoxValue::ofInteger(third));
        EXPECT_EQ(byPos.row(i)[3], plat::ParadoxValue::ofInteger(fourth));
    }
}

TEST_F(DbTest, MyxFailuresLeaveTheOldTablesAsTheyWere) {
    Rows real = fixture::leggiTsv("lotto-estrazioni.tsv", 40);
    auto wide = fixture::campiLotto();
    // CONCORSO is widened to six characters, so values such as 32768 and -1 fit the dBase field
    // and reach the range checks.
    wide[1].width = 6;
    struct Case {
        const char* name;
        std::string passwordEstratti = "tulipmorandosi", passwordEstnaz = "fenduvas";
        const char* missing = nullptr;
        std::size_t row = 0, column = 0;
        const char* value = nullptr;
        const char* message;
    } cases[] = {
        {"estratti password", "tulipmorandosa", "fenduvas", nullptr, 0, 0, nullptr,
         "La password della tabella estratti.db è errata"},
        {"estnaz password", "tulipmorandosi", "Fenduvas", nullptr, 0, 0, nullptr,
         "La password della tabella estnaz.db è errata"},
        {"estratti missing", "tulipmorandosi", "fenduvas", "estratti.db", 0, 0, nullptr,
         "La tabella estratti.db non esiste nella cartella del programma"},
        {"estnaz missing", "tulipmorandosi", "fenduvas", "estnaz.db", 0, 0, nullptr,
         "La tabella estnaz.db non esiste nella cartella del programma"},
        {"number", "tulipmorandosi", "fenduvas", nullptr, 30, 40, "91",
         "Riga 31 della tabella estratti.dbf, campo RM4: il numero 91 non è compreso tra 0 e 90"},
        // Just past what the tables' 16-bit draw number fields hold, on either side.
        {"draw", "tulipmorandosi", "fenduvas", nullptr, 35, 1, "32768",
         "Riga 36 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 32768 non "
         "entra nel campo CONCORSO della tabella estnaz.db (da 0 a 32767)"},
        {"negative draw", "tulipmorandosi", "fenduvas", nullptr, 35, 1, "-1",
         "Riga 36 della tabella estratti.dbf, campo CONCORSO: il numero di concorso -1 non entra "
         "nel campo CONCORSO della tabella estnaz.db (da 0 a 32767)"},
        {"key", "tulipmorandosi", "fenduvas", nullptr, 38, 0, "07/01/1939",
         "Riga 39 della tabella estratti.dbf: la chiave ESTRAZ;CONCORSO (07/01/1939;1) della "
         "tabella estnaz.db è già nella riga 1"},
    };
    for (const auto& c : cases) {
        tabelleMyx();
        lotto(real, wide);
        // Each case first makes a good run, so "before" holds complete tables, and then spoils one
        // thing.
        a.ScriviMyx();
        const auto before = myx();
        Rows rows = real;
        if (c.value) rows[c.row][c.column] = c.value;
        // The key case also sets the draw number to 1, so row 39 gets exactly row 1's date and
        // draw number.
        if (c.value && std::string(c.name) == "key") rows[c.row][1] = "1";
        lotto(rows, wide);
        if (c.missing) fs::remove(dir + c.missing);
        a.passwordEstratti = c.passwordEstratti;
        a.passwordEstnaz = c.passwordEstnaz;
        EXPECT_EQ(errore(&upd::Archivi::ScriviMyx), c.message) << c.name;
        auto after = myx();
        // The removed table is still missing afterwards; its old bytes are put in so the rest of
        // the map can still be compared.
        if (c.missing) after[c.missing] = before.at(c.missing);
        EXPECT_TRUE(after == before) << c.name;                         // the bytes are not printed
        // The folder holds four tables plus the source, or one fewer when a table was removed.
        EXPECT_EQ(dir.elenco().size(), c.missing ? 4u : 5u) << c.name;  // no file left over
        // The passwords are restored so the next case's good run can open the tables.
        a.passwordEstratti = upd::kPasswordEstratti;
        a.passwordEstnaz = upd::kPasswordEstnaz;
    }
}

// The draw number's range is that of the narrower of the two fields that take it.
TEST_F(DbTest, MyxDrawNumbersFitTheNarrowerOfTheTwoDrawNumberFields) {
    // Builds an empty encrypted table with a two-field key, where CONCORSO is 4 bytes wide when
    // Long and 2 bytes when Short.
    auto tabella = [&](const std::string& name, const std::string& password, char concorso) {
        plat::ParadoxStructure s;
        s.tableName = name;
        s.encrypted = true;
        s.primaryKeyFields = 2;
        s.fields.push_back({"ESTRAZ", plat::pxtype::Date, 4});
        s.fields.push_back({"CONCORSO", concorso, concorso == plat::pxtype::Long ? 4 : 2});
        for (const char* w : upd::kSigle)
            for (int p = 1; p <= 5; ++p)
                s.fields.push_back({w + std::to_string(p), plat::pxtype::Short, 2});
        auto f = plat::ParadoxWriter(s, password, 0).finish();
        testkit::writeFile(dir + name + ".db", f.db);
        testkit::writeFile(dir + name + ".PX", f.px);
    };
    auto wide = fixture::campiLotto();
    wide[1].width = 6;
    Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv", 3);
    // 32768 is one more than a 16-bit field can hold.
    rows[2][1] = "32768";
    lotto(rows, wide);
    tabella("estnaz", upd::kPasswordEstnaz, plat::pxtype::Long);
    tabella("estratti", upd::kPasswordEstratti, plat::pxtype::Short);
    EXPECT_EQ(errore(&upd::Archivi::ScriviMyx),
              "Riga 3 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 32768 non "
              "entra nel campo CONCORSO della tabella estratti.db (da 0 a 32767)");
    // Both 32-bit: the draw number fits.
    tabella("estratti", upd::kPasswordEstratti, plat::pxtype::Long);
    a.ScriviMyx();
    plat::ParadoxTable t(testkit::readFile(dir + "estratti.db"), "estratti.db",
                         upd::kPasswordEstratti);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.row(2)[1], plat::ParadoxValue::ofInteger(32768));
}

TEST_F(DbTest, MyxReplacesATableNamedInAnotherCase) {
    tabelleMyx();
    fs::rename(dir + "estratti.db", dir + "ESTRATTI.DB");
    lotto(fixture::leggiTsv("lotto-estrazioni.tsv", 5));
    // findNoCase finds "ESTRATTI.DB", and the rewrite keeps that spelling instead of adding a
    // lowercase file.
    a.ScriviMyx();
    EXPECT_FALSE(fs::exists(dir + "estratti.db"));
    EXPECT_EQ(plat::ParadoxTable(testkit::readFile(dir + "ESTRATTI.DB"), "x", "tulipmorandosi")
                  .rowCount(),
              5);
}

// The tables of 53 real draws as pxlib writes them record by record: two full blocks and a
// third of one row, and their primary indexes; pxlib's clock and addresses aside, and with the
// header's referential integrity flag, which pxlib leaves unset, zero.
TEST_F(DbTest, MyxTablesHoldTheExpectedBytes) {
    // 53 rows are written. senzaOrologio removes the writer's clock bytes before the comparison.
    tabelleMyx();
    lotto(fixture::leggiTsv("lotto-estrazioni.tsv", 53));
    a.ScriviMyx();
    for (const char* t : kTabelle) {
        EXPECT_TRUE(
            testsupport::senzaOrologio(testkit::readFile(dir + t)) ==
            testsupport::senzaOrologio(testkit::readFile(std::string(TESTDATA_DIR) + "/myx/" + t)))
            << t;
    }
}

// The table of the rows, read back with the password.
tab::Tabella leggiZoh(const testsupport::CartellaTemporanea& dir, const std::string& password) {
    return tab::Tabella::apri(testkit::readFile(dir + "Estratti.dat"),
                              testkit::readFile(dir + "Estratti.idx"), password);
}

TEST_F(DbTest, ZohHoldsOnlyTheNewRowsNumberedFromOne) {
    Rows old = fixture::leggiTsv("lotto-estrazioni.tsv", 50);
    lotto(old);
    a.ScriviZoh();
    ASSERT_EQ(leggiZoh(dir, "tulipmorandosi").righe(), 50);
    Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv");
    lotto(rows);
    // The second run with the full source gives only its rows, with IDs counting again from 1.
    a.ScriviZoh();
    tab::Tabella t = leggiZoh(dir, "tulipmorandosi");
    ASSERT_EQ(t.righe(), static_cast<int>(rows.size()));
    const auto& s = t.struttura();
    ASSERT_EQ(s.campi.size(), 58u);
    EXPECT_EQ(s.nome, "estratti");
    EXPECT_EQ(s.campi[0].nome, "ESTRAZ");
    EXPECT_EQ(s.campi[0].tipo, tab::Tipo::Data);
    EXPECT_EQ(s.campi[56].nome, "NZ5");
    EXPECT_EQ(s.campi[57].tipo, tab::Tipo::Autoincremento);
    ASSERT_EQ(s.indici.size(), 3u);
    EXPECT_EQ(s.indici[0].campi, (std::vector<std::string>{"ESTRAZ", "CONCORSO", "ID"}));
    EXPECT_TRUE(s.indici[0].primario && s.indici[0].unico);
    EXPECT_EQ(s.indici[1].nome, "concorsi");
    EXPECT_EQ(s.indici[2].nome, "estrazi");
    EXPECT_TRUE(s.indici[2].senzaMaiuscole);
    for (int i = 0; i < t.righe(); ++i) {
        const auto& r = rows[static_cast<std::size_t>(i)];
        ASSERT_EQ(t.valore(i, 0), giorni(r[0])) << i;
        for (int f = 1; f < 57; ++f)
            ASSERT_EQ(t.valore(i, f), std::stoi(r[static_cast<std::size_t>(f)]));
        ASSERT_EQ(t.valore(i, 57), i + 1);
    }
    EXPECT_THROW(leggiZoh(dir, "fenduvas"), plat::RuntimeError);
    // The draws are not in the clear: the first draw's Bari numbers as the table's 16-bit
    // values would show.
    std::string bari;
    // Each of the first row's five Bari numbers becomes a byte followed by a zero byte, the
    // pattern their 16-bit values would leave unencrypted.
    for (int p = 2; p < 7; ++p)
        bari +=
            std::string{static_cast<char>(std::stoi(rows[0][static_cast<std::size_t>(p)])), '\0'};
    EXPECT_EQ(testkit::readFile(dir + "Estratti.dat").find(bari), std::string::npos);
    EXPECT_EQ(testkit::readFile(dir + "Estratti.dat").find("ESTRAZ"), std::string::npos);
}

TEST_F(DbTest, ZohCopiesMoreThan65535RowsWhole) {
    Rows real = fixture::leggiTsv("lotto-estrazioni.tsv");
    Rows rows;
    // 70000 rows are made by cycling the real rows; the last ID, 70000, is past what a 16-bit
    // count holds.
    for (std::size_t i = 0; rows.size() < 70000; ++i) rows.push_back(real[i % real.size()]);
    lotto(rows);
    a.ScriviZoh();
    tab::Tabella t = leggiZoh(dir, "tulipmorandosi");
    ASSERT_EQ(t.righe(), 70000);
    EXPECT_EQ(t.valore(69999, 57), 70000);
    EXPECT_EQ(t.valore(69999, 1), std::stoi(rows[69999][1]));
}

TEST_F(DbTest, ZohFailuresLeaveTheOldTableAndEmptySourcesGiveEmptyTables) {
    auto wide = fixture::campiLotto();
    wide[1].width = 6;
    Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv", 10);
    lotto(rows, wide);
    a.ScriviZoh();
    const auto before = zoh();
    // 40000 is outside 0..32767, so reading fails before anything is written.
    rows[6][1] = "40000";
    lotto(rows, wide);
    EXPECT_EQ(errore(&upd::Archivi::ScriviZoh),
              "Riga 7 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 40000 non "
              "entra nell'archivio ZOH (da 0 a 32767)");
    EXPECT_TRUE(zoh() == before);
    // A write that fails half-way, as on a full disk.
    rows[6][1] = "7";
    lotto(rows, wide);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so that an oversized write fails with an error instead of ending the
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Output files are capped at 600 bytes, so the new table cannot be written in full.
    small.rlim_cur = 600;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string e = errore(&upd::Archivi::ScriviZoh);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(e.empty());
    EXPECT_TRUE(zoh() == before);
    // The folder holds the source plus the old .dat and .idx; no partial file is left.
    EXPECT_EQ(dir.elenco().size(), 3u);

    // An empty source gives an empty table.
    lotto({});
    a.ScriviZoh();
    EXPECT_EQ(leggiZoh(dir, "tulipmorandosi").righe(), 0);
}

TEST_F(DbTest, CreaTabellaZohMakesAnEmptyEncryptedTableOnlyWhenThereIsNone) {
    a.CreaTabellaZoh(dir.cartella());
    tab::Tabella t = leggiZoh(dir, "tulipmorandosi");
    EXPECT_EQ(t.righe(), 0);
    EXPECT_EQ(t.struttura().campi.size(), 58u);
    lotto(fixture::leggiTsv("lotto-estrazioni.tsv", 4));
    a.ScriviZoh();
    const auto full = zoh();
    // With the table present, a second call leaves its bytes as they are.
    a.CreaTabellaZoh(dir.cartella());
    EXPECT_TRUE(zoh() == full);
}

TEST_F(DbTest, ZohAndMyxUseThePasswordsTheyAreGiven) {
    tabelleMyx();
    lotto(fixture::leggiTsv("lotto-estrazioni.tsv", 4));
    a.passwordEstratti = "altrapassword";
    // ZOH writes with the password it is given and cannot be opened with the default one.
    a.ScriviZoh();
    EXPECT_EQ(leggiZoh(dir, "altrapassword").righe(), 4);
    EXPECT_THROW(leggiZoh(dir, "tulipmorandosi"), plat::RuntimeError);
    // The installation's table still has its own password.
    EXPECT_EQ(errore(&upd::Archivi::ScriviMyx), "La password della tabella estratti.db è errata");
}

}  // namespace

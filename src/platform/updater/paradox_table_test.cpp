#include "paradox_table.h"

#include <gtest/gtest.h>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include "errors.h"
#include "paradox_writer.h"

namespace {

using plat::ParadoxValue;

plat::ParadoxStructure struttura(int keys, bool encrypted) {
    plat::ParadoxStructure s;
    s.fields = {{"ESTRAZ", pxfDate, 4},
                {"CONCORSO", pxfShort, 2},
                {"NUM", pxfLong, 4},
                {"VAL", pxfNumber, 8},
                {"NOME", pxfAlpha, 10}};
    s.primaryKeyFields = keys;
    s.tableName = "prova";
    s.encrypted = encrypted;
    return s;
}

std::vector<ParadoxValue> riga(int day, int conc) {
    ParadoxValue val, nome;
    val.kind = ParadoxValue::Kind::Number;
    val.number = conc / 4.0;
    nome.kind = ParadoxValue::Kind::Text;
    nome.text = "città " + std::to_string(conc);
    return {ParadoxValue::ofDate(plat::Date{std::chrono::year(2000), std::chrono::January,
                                            std::chrono::day(static_cast<unsigned>(day))}),
            ParadoxValue::ofInteger(conc), ParadoxValue::ofInteger(-100000 * conc), val, nome};
}

TEST(Paradox, WrittenTablesReadBackWithTheirPassword) {
    for (int keys : {0, 2})
        for (bool encrypted : {false, true}) {
            plat::ParadoxWriter w(struttura(keys, encrypted), "tulipano", 400);
            // Enough rows for several blocks and a primary index of more than one entry.
            for (int i = 0; i < 400; ++i) w.append(riga(1 + i / 20, i));
            w.append({});  // an empty row
            auto f = w.finish();
            EXPECT_EQ(f.px.empty(), keys == 0);
            plat::ParadoxTable t(f.db, "prova.db", "tulipano");
            EXPECT_EQ(t.structure().encrypted, encrypted);
            EXPECT_EQ(t.structure().primaryKeyFields, keys);
            EXPECT_EQ(t.structure().tableName, "prova");
            ASSERT_EQ(t.structure().fields.size(), 5u);
            EXPECT_EQ(t.structure().fields[4].name, "NOME");
            ASSERT_EQ(t.rowCount(), 401);
            for (int i = 0; i < 400; ++i) ASSERT_EQ(t.row(i), riga(1 + i / 20, i)) << i;
            EXPECT_EQ(t.row(400), std::vector<ParadoxValue>(5));
            if (encrypted) {
                EXPECT_EQ(f.db.find("città"), std::string::npos);
                EXPECT_THROW(plat::ParadoxTable(f.db, "prova.db", "tulipani"), plat::RuntimeError);
            }
        }
}

TEST(Paradox, BadTablesPasswordsAndValuesGiveClearErrors) {
    plat::ParadoxWriter w(struttura(0, true), "tulipano", 1);
    w.append(riga(1, 1));
    std::string db = w.finish().db;
    struct Case {
        std::string bytes, password, message;
    } cases[] = {
        {db, "fenduvas", "La password della tabella prova.db è errata"},
        {db, "", "La password della tabella prova.db è errata"},
        {"", "x", "La tabella prova.db non è una tabella Paradox valida"},
        {std::string(4096, '\x7f'), "x", "La tabella prova.db non è una tabella Paradox valida"},
        {db.substr(0, 3000), "tulipano", "La tabella prova.db non è una tabella Paradox valida"},
    };
    for (const auto& c : cases) {
        try {
            plat::ParadoxTable t(c.bytes, "prova.db", c.password);
            ADD_FAILURE() << c.message;
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    plat::ParadoxWriter v(struttura(0, false), "", 1);
    for (long long n : {32768LL, -32768LL}) {
        auto r = riga(1, 1);
        r[1] = ParadoxValue::ofInteger(n);
        EXPECT_THROW(v.append(r), plat::RuntimeError) << n;
    }
    auto r = riga(1, 1);
    r[4].text = "troppo lungo";
    EXPECT_THROW(v.append(r), plat::RuntimeError);
}

}  // namespace

/*
 * Checks the Paradox reader and writer together. Tables written by ParadoxWriter must read back
 * equal through ParadoxTable, with and without key and password, and must match byte for byte the
 * tables pxlib builds one record at a time. Bad bytes, wrong passwords and values out of range
 * must throw clear Italian messages, and pxlib failures must map to an Italian cause. struttura
 * and riga give a five-field table and a row derived from a counter, and recordByRecord builds the
 * reference tables.
 */
#include "paradox_table.h"

#include <gtest/gtest.h>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <cstdio>
#include <cstdlib>

#include "errors.h"
#include "paradox_di_prova.h"
#include "paradox_stream.h"
#include "paradox_writer.h"

namespace {

using plat::ParadoxValue;

// Five fields, one of each writable type, make records of 4+2+4+8+10 = 28 bytes.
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

// Every value follows from conc, so a row read back can be rebuilt. conc/4.0 is a quarter and so
// exact as a double, and -100000*conc stays within a Long for conc up to 399. "città 399" is 9
// bytes in CP1252, within the Alpha field's 10.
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
            // keys 0 and 2 give a table without and with a primary index; 400 is the expected row
            // count.
            plat::ParadoxWriter w(struttura(keys, encrypted), "tulipano", 400);
            // Enough rows for several blocks and a primary index of more than one entry.
            for (int i = 0; i < 400; ++i) w.append(riga(1 + i / 20, i));
            // Missing values are Null, so this row reads back as five default values.
            w.append({});  // an empty row
            auto f = w.finish();
            // Only a keyed table has a primary index file.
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
                // A password differing by one letter must fail.
                EXPECT_THROW(plat::ParadoxTable(f.db, "prova.db", "tulipani"), plat::RuntimeError);
            }
        }
}

// pxlib's memory zeroed, as the writer has it: pxlib writes a field it leaves unset as it finds
// it.
void* zeroed(pxdoc_t*, size_t size, const char*) {
    return std::calloc(1, size);
}
void* grown(pxdoc_t*, void* p, size_t size, const char*) {
    return std::realloc(p, size);
}
void release(pxdoc_t*, void* p) {
    std::free(p);
}
// With no error handler and no user data, the reference tables are made without a Doc.
pxdoc_t* newDoc() {
    return PX_new3(nullptr, zeroed, grown, release, nullptr);
}

// A table of whole numbers written the plain way, by pxlib alone, one record at a time.
plat::ParadoxWriter::Files recordByRecord(const plat::ParadoxStructure& s,
                                          const std::string& password,
                                          const std::vector<std::vector<int>>& rows) {
    // Each call allocates a fresh field array from the given document for the first n fields, with
    // names copied by PX_strdup.
    auto fields = [](pxdoc_t* d, const plat::ParadoxStructure& s, int n) {
        auto* f = static_cast<pxfield_t*>(d->malloc(d, sizeof(pxfield_t) * n, "fields"));
        for (int i = 0; i < n; ++i)
            f[i] = {PX_strdup(d, s.fields[i].name.c_str()), s.fields[i].type, s.fields[i].length,
                    0};
        return f;
    };
    // Reads the whole temporary file from its start, then closes it.
    auto bytes = [](std::FILE* f) {
        std::string out;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
        std::fclose(f);
        return out;
    };
    const int n = static_cast<int>(s.fields.size());
    pxdoc_t* d = newDoc();
    std::FILE* db = std::tmpfile();
    PX_create_fp(d, fields(d, s, n), n, db,
                 s.primaryKeyFields ? pxfFileTypIndexDB : pxfFileTypNonIndexDB);
    if (s.primaryKeyFields) PX_set_value(d, "numprimkeys", static_cast<float>(s.primaryKeyFields));
    PX_set_parameter(d, "tablename", s.tableName.c_str());
    if (s.encrypted) PX_set_parameter(d, "password", password.c_str());
    std::string record(static_cast<std::size_t>(PX_get_recordsize(d)), '\0');
    for (const auto& r : rows) {
        // Every field is taken to be a two-byte Short stored at offset 2*i, so the structure must
        // hold only Short fields.
        for (int i = 0; i < n; ++i)
            PX_put_data_short(d, &record[2 * i], 2, static_cast<short>(r[i]));
        EXPECT_GE(PX_put_record(d, record.data()), 0);
    }
    plat::ParadoxWriter::Files out;
    // The primary index is written from the data table before that table is closed, into a
    // separate document of the key fields only.
    if (s.primaryKeyFields) {
        pxdoc_t* x = newDoc();
        std::FILE* px = std::tmpfile();
        PX_create_fp(x, fields(x, s, s.primaryKeyFields), s.primaryKeyFields, px,
                     pxfFileTypPrimIndex);
        EXPECT_GE(PX_write_primary_index(d, x), 0);
        PX_close(x);
        PX_delete(x);
        out.px = bytes(px);
    }
    PX_close(d);
    PX_delete(d);
    out.db = bytes(db);
    return out;
}

// The writer lays out the data blocks itself: its tables are pxlib's own, byte for byte, for
// each block size (set by the record's size), with and without key and password, for no row,
// one, a full block, one row into a second block, and several blocks.
TEST(Paradox, WriterMakesTheTablesPxlibMakesRecordByRecord) {
    struct Shape {
        int fields, perBlock;
    } shapes[] = {{5, 204}, {40, 38}, {70, 116}};  // blocks of 2, 3 and 16 KiB
    for (const auto& shape : shapes)
        for (int keys : {0, 2})
            for (bool encrypted : {false, true})
                for (int count :
                     {0, 1, shape.perBlock, shape.perBlock + 1, 3 * shape.perBlock + 5}) {
                    plat::ParadoxStructure s;
                    for (int i = 0; i < shape.fields; ++i)
                        s.fields.push_back({"F" + std::to_string(i), pxfShort, 2});
                    s.primaryKeyFields = keys;
                    s.tableName = "prova";
                    s.encrypted = encrypted;
                    std::vector<std::vector<int>> rows;
                    plat::ParadoxWriter w(s, "tulipano", count);
                    for (int r = 0; r < count; ++r) {
                        rows.emplace_back();
                        std::vector<ParadoxValue> values;
                        for (int i = 0; i < shape.fields; ++i) {
                            // The first field is r+1, a distinct ascending key. The others stay in
                            // 1..30000, within a Short and never 0, since an all-zero field would
                            // read as empty.
                            rows.back().push_back(i == 0 ? r + 1 : (r * 7 + i * 13) % 30000 + 1);
                            values.push_back(ParadoxValue::ofInteger(rows.back().back()));
                        }
                        w.append(values);
                    }
                    auto got = w.finish();
                    auto want = recordByRecord(s, "tulipano", rows);
                    std::string what = std::to_string(shape.fields) + " fields, " +
                                       std::to_string(keys) + " keys, " +
                                       (encrypted ? "encrypted, " : "") + std::to_string(count) +
                                       " rows";
                    // The sizes are checked on the bytes as written, before the contents are
                    // compared through testsupport::senzaOrologio.
                    EXPECT_EQ(got.db.size(), want.db.size()) << what;
                    EXPECT_TRUE(testsupport::senzaOrologio(got.db) ==
                                testsupport::senzaOrologio(want.db))
                        << what;
                    EXPECT_TRUE(testsupport::senzaOrologio(got.px) ==
                                testsupport::senzaOrologio(want.px))
                        << what;
                }
}

TEST(Paradox, BadTablesPasswordsAndValuesGiveClearErrors) {
    plat::ParadoxWriter w(struttura(0, true), "tulipano", 1);
    w.append(riga(1, 1));
    std::string db = w.finish().db;
    // Each case gives bytes, a password and the exact message expected: a wrong and an empty
    // password on an encrypted table, no bytes, 4096 bytes that are no table, and a table cut to
    // 3000 bytes.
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
            // Reached only if opening did not throw.
            ADD_FAILURE() << c.message;
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    plat::ParadoxWriter v(struttura(0, false), "", 1);
    // 32768 is above a Short's maximum, and -32768 is its lowest value, which the writer refuses.
    for (long long n : {32768LL, -32768LL}) {
        auto r = riga(1, 1);
        r[1] = ParadoxValue::ofInteger(n);
        EXPECT_THROW(v.append(r), plat::RuntimeError) << n;
    }
    auto r = riga(1, 1);
    // Its 12 bytes do not fit the 10-byte NOME field.
    r[4].text = "troppo lungo";
    EXPECT_THROW(v.append(r), plat::RuntimeError);
}

// pxlib explains a failure in English only: what the boxes say is the Italian cause by its kind.
TEST(Paradox, PxlibFailuresHaveAnItalianCause) {
    // pxlib rejects the garbage while opening it, and its English text is caught in doc.error.
    std::string garbage(4096, '\x7f');
    plat::px::Doc doc;
    doc.file = fmemopen(garbage.data(), garbage.size(), "rb");
    ASSERT_NE(doc.file, nullptr);
    EXPECT_LT(PX_open_fp(doc.d, doc.file), 0);
    EXPECT_FALSE(doc.error.empty());
    EXPECT_EQ(doc.reason(), "la libreria delle tabelle Paradox ha rifiutato l'operazione");
    // The Italian cause never carries pxlib's English text.
    EXPECT_EQ(doc.reason().find(doc.error), std::string::npos);
    plat::px::Doc fine;
    // A Doc with no error recorded reports a write failure of the memory stream, the case pxlib
    // does not report.
    EXPECT_EQ(fine.reason(), "errore di scrittura della tabella");
}

}  // namespace

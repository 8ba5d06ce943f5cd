#include "dbf_table.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>
#include <optional>

#include "cartella_temporanea.h"
#include "errors.h"
#include "fixtures.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// The files of these tests, in one folder removed when the tests end.
std::string tempFile(const std::string& name) {
    static testsupport::CartellaTemporanea cartella("dbf_table");
    return cartella.file(name);
}

TEST(DbfTable, ReadsFieldsByNameAsTextNumbersAndDates) {
    std::string path = tempFile("t.dbf");
    testkit::writeDbf(path, {{"ESTRAZ", 'D', 8}, {"CONCORSO", 'N', 4}, {"NOTA", 'C', 10}},
                      {{"01/01/2000", "1", "àè"}, {"31/12/2038", "", ""}});
    plat::DbfTable t;
    t.open(path);
    ASSERT_EQ(t.rowCount(), 2);
    ASSERT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.fieldIndex("concorso"), 1);
    EXPECT_THROW(t.fieldIndex("BA1"), plat::RuntimeError);
    EXPECT_EQ(t.text(0, 0), "01/01/2000");
    EXPECT_EQ(t.text(0, 1), "1");
    EXPECT_EQ(t.asInteger(0, 1), 1);
    EXPECT_EQ(t.asInteger(1, 1), 0);
    EXPECT_EQ(t.text(1, 1), "");
    EXPECT_EQ(t.asDate(1, 0), plat::Date(year(2038), month(12), day(31)));
    EXPECT_THROW(t.asInteger(0, 2), plat::RuntimeError);
    EXPECT_THROW(t.text(2, 0), plat::RuntimeError);
    fs::remove(path);
}

TEST(DbfTable, NumbersWithDecimalsReadWholeWhenTheirFractionIsZero) {
    std::string path = tempFile("d.dbf");
    struct Case {
        const char* stored;
        const char* text;
        bool whole;
    } cases[] = {{"5.0", "5", true},    {"90.00", "90", true},   {"-3.0", "-3", true},
                 {"7.", "7", true},     {".0", "0", true},       {"0.000", "0", true},
                 {"5.5", "5.5", false}, {"0.01", "0.01", false}, {"", "", true}};
    testkit::Rows rows;
    for (const auto& c : cases) rows.push_back({c.stored, "4"});
    testkit::writeDbf(path, {{"BA1", 'N', 6, 3}, {"BA2", 'N', 2}}, rows);
    plat::DbfTable t;
    t.open(path);
    EXPECT_EQ(t.decimals(0), 3);
    EXPECT_EQ(t.decimals(1), 0);
    for (int r = 0; r < t.rowCount(); ++r) {
        const Case& c = cases[r];
        EXPECT_EQ(t.text(r, 0), c.text) << c.stored;
        if (c.whole) {
            EXPECT_EQ(t.asInteger(r, 0), *c.text ? std::stoi(c.text) : 0) << c.stored;
        } else {
            EXPECT_THROW(t.asInteger(r, 0), plat::RuntimeError) << c.stored;
        }
        EXPECT_EQ(t.text(r, 1), "4");
    }
    fs::remove(path);
}

// The quick reading straight from the row's bytes gives what the general one gives, and gives
// up (nullopt) on everything but plain digits and valid dates.
TEST(DbfTable, PlainNumbersAndDatesReadAsTheGeneralReadingReadsThem) {
    std::string path = tempFile("p.dbf");
    struct Case {
        int field;
        std::string stored;  // the field's bytes, its whole width
        std::optional<int> plain;
    } cases[] = {
        {0, "   12", 12},         {0, "12   ", 12},
        {0, "00007", 7},          {0, "    0", 0},
        {0, "99999", 99999},      {0, std::string("12\0 9", 5), 12},
        {0, "     ", {}},         {0, "*****", {}},
        {0, "  -3 ", {}},         {0, "1 2  ", {}},
        {0, "  +4 ", {}},         {1, "  5.00", {}},
        {1, "    12", 12},        {2, "123456789 ", 123456789},
        {2, "1234567890", {}},    {2, " 0x1F     ", {}},
        {2, "\xe0         ", {}},
    };
    const std::pair<std::string, std::optional<plat::Date>> dates[] = {
        {"20240229", plat::Date(year(2024), month(2), day(29))},
        {"19390107", plat::Date(year(1939), month(1), day(7))},
        {"20230229", {}},
        {"00000000", {}},
        {"        ", {}},
        {"1939017 ", {}},
    };
    testkit::Rows rows(std::size(cases) + std::size(dates));
    testkit::writeDbf(path, {{"N", 'N', 5}, {"D", 'N', 6, 2}, {"C", 'C', 10}, {"E", 'D', 8}}, rows);
    {
        DBFHandle h = DBFOpen(path.c_str(), "rb+");
        ASSERT_NE(h, nullptr);
        for (std::size_t r = 0; r < std::size(cases); ++r)
            DBFWriteAttributeDirectly(h, static_cast<int>(r), cases[r].field,
                                      cases[r].stored.data());
        for (std::size_t r = 0; r < std::size(dates); ++r)
            DBFWriteAttributeDirectly(h, static_cast<int>(std::size(cases) + r), 3,
                                      const_cast<char*>(dates[r].first.data()));
        DBFClose(h);
    }
    plat::DbfTable t;
    t.open(path);
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        const Case& c = cases[r];
        const int row = static_cast<int>(r);
        EXPECT_EQ(t.plainInteger(row, c.field), c.plain) << c.stored;
        EXPECT_EQ(t.plainDate(row, c.field), std::nullopt) << c.stored;
        if (c.plain) {
            EXPECT_EQ(t.asInteger(row, c.field), *c.plain) << c.stored;
            EXPECT_EQ(plat::strToInt(t.text(row, c.field)), *c.plain) << c.stored;
        }
    }
    for (std::size_t r = 0; r < std::size(dates); ++r) {
        const int row = static_cast<int>(std::size(cases) + r);
        EXPECT_EQ(t.plainDate(row, 3), dates[r].second) << dates[r].first;
        EXPECT_EQ(t.plainInteger(row, 3), std::nullopt) << dates[r].first;
        if (dates[r].second)
            EXPECT_EQ(t.asDate(row, 3), *dates[r].second) << dates[r].first;
        else
            EXPECT_THROW(t.asDate(row, 3), plat::RuntimeError) << dates[r].first;
    }
    fs::remove(path);
}

TEST(DbfTable, GarbageTablesGiveErrorsNeverCrashes) {
    std::string path = tempFile("g.dbf");
    plat::DbfTable t;
    EXPECT_THROW(t.open(tempFile("missing.dbf")), plat::RuntimeError);
    for (std::string bytes : {std::string(), std::string("not a table"), std::string(40, '\xff'),
                              std::string(200, '\0')}) {
        testkit::writeFile(path, bytes);
        EXPECT_THROW(t.open(path), plat::RuntimeError);
    }
    // A sound table, then the same with its rows cut short or with every header byte changed.
    testkit::writeDbf(path, {{"ESTRAZ", 'D', 8}, {"BA1", 'N', 2}},
                      {{"07/01/1939", "58"}, {"14/01/1939", "18"}});
    std::string good = testkit::readFile(path);
    testkit::writeFile(path, good.substr(0, good.size() - 8));
    EXPECT_THROW(t.open(path), plat::RuntimeError);
    for (std::size_t pos = 0; pos < 110 && pos < good.size(); ++pos) {
        for (unsigned char v : {0x00, 0x0D, 0x7F, 0xFF}) {
            std::string b = good;
            b[pos] = static_cast<char>(v);
            testkit::writeFile(path, b);
            try {
                t.open(path);
                for (int r = 0; r < t.rowCount(); ++r)
                    for (int f = 0; f < t.fieldCount(); ++f) {
                        (void)t.plainInteger(r, f);
                        (void)t.plainDate(r, f);
                        (void)t.text(r, f);
                    }
            } catch (const plat::RuntimeError&) {
            }
        }
    }
    fs::remove(path);
}

}  // namespace

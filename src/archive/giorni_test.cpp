#include "giorni.h"

#include <gtest/gtest.h>

#include "archivi_di_prova.h"
#include "errors.h"
#include "file_set_testkit.h"
#include "text.h"

using namespace arch;
using testsupport::CartellaTemporanea;

namespace {

plat::Date date(int d, int m, int y) {
    return plat::Date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                      std::chrono::day(static_cast<unsigned>(d))};
}

// Marks as text, Sunday first: "0101010".
std::string marks(const GiorniEstrazione& g) {
    std::string s;
    for (int d = 1; d <= 7; ++d) s += g.aEsGiorni[d] ? '1' : '0';
    return s;
}

}  // namespace

TEST(Giorni, AMissingFileGetsTheDefaultMondayWednesdayFriday) {
    CartellaTemporanea d;
    GiorniEstrazione g;
    g.dir = d.str();
    g.GetRegVal2();
    EXPECT_EQ(plat::readFileBytes(d.file("Giorni.imt")),
              "3\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
    EXPECT_EQ(g.TotGiorni, 3);
    EXPECT_EQ(marks(g), "0101010");
}

TEST(Giorni, ReadsEachLineAsTheRuntimeDoes) {
    struct Case {
        const char* file;
        int tot;
        const char* marks;
    };
    const Case cases[] = {
        {"4\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n", 4, "0010111"},
        {"7\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", 7, "1111111"},
        // Only exactly 1 marks a day; line 1 is not checked against the marks.
        {"9\r\n2\r\n1\r\n-1\r\n01\r\n1\r\n0\r\n3\r\n", 9, "0101100"},
        // Missing lines read as 0.
        {"2\r\n0\r\n1\r\n", 2, "0100000"},
        {"2\r\n0\r\n1", 2, "0100000"},
        {"", 0, "0000000"},
        // The first number of a line counts; blanks before it and the rest after it are skipped.
        {"  3 giorni\r\n0\r\n 1 lunedi\r\n0\r\n1\t\r\n0\r\n1\r\n0\r\n", 3, "0101010"},
        // A blank line is a missing number: its weekday stays unmarked and the lines after it
        // keep their weekdays (Tuesday here, not Monday).
        {"3\r\n0\r\n\r\n1\r\n0\r\n1\r\n0\r\n1\r\n", 3, "0010101"},
        {"3\r\n0\r\n \t \r\n1\r\n", 3, "0010000"},
        {"2\r\n0\r\n1\r\n\r\n\r\n\r\n", 2, "0100000"},
        // Lines ended by a line feed alone read the same.
        {"1\n0\n0\n0\n0\n0\n0\n1\n", 1, "0000001"},
        // A ninth line and more are not read.
        {"1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\nx\r\n", 1, "1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CartellaTemporanea d;
        plat::writeFileBytes(d.file("Giorni.imt"), c.file);
        GiorniEstrazione g;
        g.dir = d.str();
        g.GetRegVal2();
        EXPECT_EQ(g.TotGiorni, c.tot);
        EXPECT_EQ(marks(g), c.marks);
        EXPECT_EQ(plat::readFileBytes(d.file("Giorni.imt")), c.file);  // never rewritten on reading
    }
}

TEST(Giorni, ALineThatIsNotANumberIsInvalidNumericInputAndChangesNothing) {
    for (const char* file : {"x\r\n", "3\r\n0\r\nuno\r\n", "3\r\n0\r\n  -\r\n1\r\n",
                             "3\r\n0\r\n1x\r\n", "3\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n+\r\n"}) {
        SCOPED_TRACE(file);
        CartellaTemporanea d;
        plat::writeFileBytes(d.file("Giorni.imt"), file);
        GiorniEstrazione g;
        g.dir = d.str();
        g.aEsGiorni[3] = true;
        g.TotGiorni = 1;
        try {
            g.GetRegVal2();
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Invalid numeric input");
        }
        EXPECT_EQ(g.TotGiorni, 1);
        EXPECT_EQ(marks(g), "0010000");
    }
}

TEST(Giorni, WritesTheMarksWithTheirCountAndAnUnmarkedTwoBecomesZero) {
    CartellaTemporanea d;
    plat::writeFileBytes(d.file("GIORNI.IMT"), "5\r\n2\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n");
    GiorniEstrazione g;
    g.dir = d.str();
    g.GetRegVal2();
    EXPECT_EQ(marks(g), "0010101");
    g.TotGiorni = 3;
    g.PutRegVal2();
    EXPECT_EQ(plat::readFileBytes(d.file("GIORNI.IMT")),
              "3\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n");
    EXPECT_FALSE(std::filesystem::exists(d.file("Giorni.imt")));
}

TEST(Giorni, AFileThatCannotBeWrittenIsAnError) {
    GiorniEstrazione g;
    g.dir = "/nonexistent-folder/merolan";
    EXPECT_THROW(g.PutRegVal2(), plat::RuntimeError);
    EXPECT_THROW(g.GetRegVal2(), plat::RuntimeError);
}

TEST(Giorni, NextDrawDateIsTheFirstMarkedDayAfter) {
    GiorniEstrazione g;
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;  // Tuesday, Thursday, Saturday
    struct Case {
        plat::Date from, next;
    };
    const Case cases[] = {
        {date(30, 12, 2005), date(31, 12, 2005)},
        {date(31, 12, 2005), date(3, 1, 2006)},
        {date(3, 1, 2006), date(5, 1, 2006)},
        {date(28, 2, 2004), date(2, 3, 2004)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::dateToStr(c.from));
        auto next = prossimaEstrazione(g, c.from);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(plat::dateToStr(*next), plat::dateToStr(c.next));
    }
    // Only the day's own weekday marked: a week later.
    GiorniEstrazione sabato;
    sabato.aEsGiorni[7] = true;
    EXPECT_EQ(plat::dateToStr(*prossimaEstrazione(sabato, date(31, 12, 2005))), "07/01/2006");
}

TEST(Giorni, NoWeekdayMarkedHasNoNextDrawDate) {
    GiorniEstrazione g;
    EXPECT_FALSE(prossimaEstrazione(g, date(30, 12, 2005)).has_value());
    g.aEsGiorni[0] = true;  // index 0 is no weekday
    EXPECT_FALSE(prossimaEstrazione(g, date(30, 12, 2005)).has_value());
}

// A save killed at any step: the next reading finds the old or the new file, nothing beside it.
TEST(Giorni, TheReadingAfterAKilledSaveFindsOneWholeFile) {
    CartellaTemporanea d;
    auto vuota = [](const std::filesystem::path& p) {
        for (const auto& e : std::filesystem::directory_iterator(p)) std::filesystem::remove_all(e);
    };
    GiorniEstrazione g;
    g.dir = d.str();
    fstest::killEverySaveThenRead(
        d.cartella(),
        [&] {
            vuota(d.path());
            plat::writeFileBytes(d.file("Giorni.imt"), "2\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n");
        },
        [&] {
            GiorniEstrazione s;
            s.dir = d.str();
            s.TotGiorni = 3;
            s.aEsGiorni[2] = s.aEsGiorni[4] = s.aEsGiorni[6] = true;
            s.PutRegVal2();
        },
        [&] { g.GetRegVal2(); });
}

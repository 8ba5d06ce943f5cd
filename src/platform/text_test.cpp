/*
 * Google Test cases for the code-page conversions, the integer and date readings, line splitting
 * and IntLineReader, and for how the errors.h functions italianReason, errorBoxText and
 * exceptionText turn runtime and standard-library errors into the texts shown. The date tests fix
 * today with fixToday and restore the clock afterwards.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "errors.h"

using namespace plat;

TEST(Cp1252, RoundTripsTheCodePage) {
    std::string all;
    // Every byte from 1 to 255 goes to UTF-8 and back unchanged, including the five C1 bytes that
    // kHigh maps to themselves.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    // "ì" (U+00EC) keeps its number as byte 0xEC, while "€" (U+20AC) comes from the table as 0x80.
    EXPECT_EQ(toCp1252("Lunedì €"), "Luned\xEC \x80");
    // The three-byte sequence for a character outside the code page collapses to a single '?'.
    EXPECT_EQ(toCp1252("日"), "?");
    EXPECT_EQ(fromCp1252("\xB0"), "°");
}

TEST(StrToInt, ReadsAsTheRuntimeDoes) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {{"  5", 5},          {"12", 12},
                 {"-3", -3},          {"$1F", 31},
                 {"", std::nullopt},  {"5 ", std::nullopt},
                 {"a", std::nullopt}, {"2147483648", std::nullopt},
                 {" ", std::nullopt}, {"+7", 7}};
    for (const auto& c : cases) EXPECT_EQ(tryStrToInt(c.text), c.value) << c.text;
    try {
        strToInt("x1");
        FAIL();
    } catch (const RuntimeError& e) {
        // The message quotes the text exactly as it was given.
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

TEST(StrToDate, ReadsBlankPaddedAndZeroPaddedForms) {
    using namespace std::chrono;
    // Blanks before each part and zero padding read as the same date.
    EXPECT_EQ(strToDate(" 5/ 1/2005"), (Date{year(2005), month(1), day(5)}));
    EXPECT_EQ(strToDate("05/01/2005"), (Date{year(2005), month(1), day(5)}));
    EXPECT_FALSE(tryStrToDate("31/02/2005"));
    EXPECT_FALSE(tryStrToDate("1/1"));
    EXPECT_THROW(strToDate("abc"), RuntimeError);
    // A two-digit year: from 50 years back to 49 years ahead of the current year.
    for (int cur : {2026, 2049, 2050, 2099, 2100}) {
        // December 31 keeps the fixed current year the same for the whole inner loop.
        fixToday(Date{year(cur), month(12), day(31)});
        for (int y : {cur - 50, cur - 1, cur, cur + 49}) {
            // Builds the two digits from the last two of y; for example, 2076 gives "76".
            std::string text = "1/1/" + std::to_string(y % 100 / 10) + std::to_string(y % 10);
            EXPECT_EQ(strToDate(text), (Date{year(y), month(1), day(1)})) << text;
        }
    }
    // Restores the clock so that later tests see the real day.
    fixToday(std::nullopt);
    EXPECT_EQ(dateToStr(Date{year(2005), month(1), day(5)}), "05/01/2005");
    // 7 is Saturday in the 1 = Sunday scheme.
    EXPECT_EQ(dayOfWeek(Date{year(2005), month(12), day(31)}), 7);  // a Saturday
    EXPECT_EQ(addDays(Date{year(2005), month(12), day(31)}, 3),
              (Date{year(2006), month(1), day(3)}));
}

TEST(StrToDate, RefusesADayOrMonthBeyondTheCalendarsWhateverItsDigits) {
    // The list mixes numbers that are 1, 13 or 0 modulo 256 (257, 269, 256) with plain
    // out-of-range days and months, so a byte wrap cannot slip through.
    for (const char* text : {"10/257/2023", "257/1/2023", "1/269/2023", "256/256/2023", "0/1/2023",
                             "1/0/2023", "32/1/2023", "1/13/2023"})
        EXPECT_FALSE(tryStrToDate(text)) << text;
}

TEST(IntLineReader, TakesTheFirstNumberOfEachLine) {
    IntLineReader r("3 tre\r\n  1\r\n0\r\n");
    // The text after the number on the first line is ignored.
    EXPECT_EQ(r.next(), 3);
    EXPECT_EQ(r.next(), 1);
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.next(), 0);  // missing line
    // Blank lines, in the middle or at the end, read as 0 and take their own line only.
    IntLineReader blanks("1\r\n\r\n  \r\n2\r\n\r\n\r\n");
    // The six lines are "1", "", "  ", "2", "" and "", and a seventh call goes past the end, so
    // each of them gives its own value.
    for (int expected : {1, 0, 0, 2, 0, 0, 0}) EXPECT_EQ(blanks.next(), expected);
    IntLineReader bad("x\r\n");
    try {
        bad.next();
        FAIL();
    } catch (const RuntimeError& e) {
        // The message is the runtime's exact text.
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
}

TEST(RigheTesto, LinesSplitAtAnyLineEnd) {
    struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"1;2\r\n3;4\r\n", {"1;2", "3;4"}},
        {"1;2\r3;4", {"1;2", "3;4"}},
        {"1;2\n3;4\n", {"1;2", "3;4"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
    };
    // The cases cover CR LF, a lone CR and a lone LF, a blank last line kept, a single break
    // giving one empty line, and no bytes giving no lines.
    for (const auto& c : cases) EXPECT_EQ(righeTesto(c.bytes), c.lines) << c.bytes;
}

// The causes that our Italian messages give for the runtime's texts: every text of the runtime
// that the programs throw, also when sentences of ours follow it; texts of ours stay.
TEST(ItalianReason, TranslatesEveryRuntimeTextOfOurMessages) {
    // Each pair holds a thrown text and the Italian cause expected for it. The last three rows
    // check that texts only resembling runtime ones stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {msg::DiskFull, "disco pieno"},
        {msg::AccessDenied, "accesso negato"},
        {msg::PathNotFound, "percorso non trovato"},
        {msg::FileNotFound, "file non trovato"},
        {msg::ReadBeyondEnd, "lettura oltre la fine del file"},
        {msg::RangeCheck, "valore fuori dai limiti ammessi"},
        {msg::InvalidNumericInput, "numero non valido"},
        {msg::IntOverflow, "numero intero oltre la capacità"},
        {msg::OutOfMemory, "memoria insufficiente"},
        {ioErrorText(5), "errore di ingresso/uscita 5"},
        {ioText(EIO), "errore di ingresso/uscita 5"},
        {"'x1' is not a valid integer value", "'x1' non è un numero intero valido"},
        {"'' is not a valid date", "'' non è una data valida"},
        {"'31/ 2/1990' is not a valid date", "'31/ 2/1990' non è una data valida"},
        {"Field 'NZ5' not found", "il campo NZ5 non esiste"},
        {"File access denied. Impossibile rimettere al suo posto il vecchio contenuto di \"a\"",
         "accesso negato. Impossibile rimettere al suo posto il vecchio contenuto di \"a\""},
        {"il server non risponde", "il server non risponde"},
        {"I/O error", "I/O error"},
        {"Disk full or not", "Disk full or not"},
    };
    for (const auto& [text, reason] : cases) EXPECT_EQ(italianReason(text), reason) << text;
    // The texts the conversions throw are among them.
    for (auto convert : {+[] { strToInt("x1"); }, +[] { strToDate("31/ 2/1990"); }}) {
        try {
            convert();
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            // Checks only that some translation happens for the texts these conversions really
            // throw.
            EXPECT_NE(italianReason(e.what()), e.what());
        }
    }
}

TEST(ErrorBox, AddsTheFullStopLikeTheRuntime) {
    // A full stop is added only when the text does not already end in '.' or '!'.
    EXPECT_EQ(errorBoxText("File not found"), "File not found.");
    EXPECT_EQ(errorBoxText("Fatto."), "Fatto.");
    EXPECT_EQ(errorBoxText("Errore!"), "Errore!");
}

// The standard box keeps the runtime's texts that the system gives as its own and says the
// others in Italian.
TEST(ErrorBox, SaysInItalianTheRuntimeTextsThatAreNotTheSystemsOwn) {
    // Some runtime texts stay in English and get a full stop; others come out in Italian. A
    // sentence of ours after a runtime text keeps the runtime part in the same treatment.
    const std::pair<std::string, std::string> cases[] = {
        {msg::FileNotFound, "File not found."},
        {msg::ReadBeyondEnd, "Read beyond end of file."},
        {msg::RangeCheck, "Range check error."},
        {msg::InvalidNumericInput, "Invalid numeric input."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"'' is not a valid date", "'' is not a valid date."},
        {msg::DiskFull, "Disco pieno."},
        {msg::AccessDenied, "Accesso negato."},
        {msg::PathNotFound, "Percorso non trovato."},
        {msg::IntOverflow, "Numero intero oltre la capacità."},
        {ioErrorText(5), "Errore di ingresso/uscita 5."},
        {"Printer index out of range", "La stampante scelta non esiste."},
        {"File access denied. Impossibile rimettere al suo posto il vecchio contenuto di \"a\"",
         "Accesso negato. Impossibile rimettere al suo posto il vecchio contenuto di \"a\""},
        {"Range check error. Altro", "Range check error. Altro."},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(errorBoxText(text), shown) << text;
}

// The standard library's exceptions carry English texts of their own: the boxes say their causes
// as the runtime's texts do; ours stay as they are.
TEST(ErrorBox, SaysTheStandardLibrarysExceptionsByTheirCause) {
    // Builds a filesystem_error that carries a generic-category errno.
    const auto fsError = [](int err) {
        return std::filesystem::filesystem_error("x", "/a/b",
                                                 std::error_code(err, std::generic_category()));
    };
    // The cases cover out of memory, a system error carrying ENOSPC, an unmapped system errno
    // shown by number, filesystem errors mapped like the runtime's texts, and RuntimeError texts
    // kept as they are.
    const std::pair<std::exception_ptr, std::string> cases[] = {
        {std::make_exception_ptr(std::bad_alloc()), "Memoria insufficiente."},
        {std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category())),
         "Disco pieno."},
        {std::make_exception_ptr(std::system_error(EAGAIN, std::system_category())),
         "Errore di ingresso/uscita " + std::to_string(EAGAIN) + "."},
        {std::make_exception_ptr(fsError(ENOENT)), "File not found."},
        {std::make_exception_ptr(fsError(EACCES)), "Accesso negato."},
        {std::make_exception_ptr(RuntimeError(msg::RangeCheck)), "Range check error."},
        {std::make_exception_ptr(RuntimeError("Il file \"a\" è danneggiato.")),
         "Il file \"a\" è danneggiato."},
    };
    for (const auto& [thrown, shown] : cases) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& e) {
            // exceptionText first turns the exception into a text; errorBoxText then produces what
            // the box shows.
            EXPECT_EQ(errorBoxText(exceptionText(e)), shown) << e.what();
        }
    }
}

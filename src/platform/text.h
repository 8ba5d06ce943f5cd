#pragma once
// Single-byte Windows-1252 text with CR LF line ends, and the runtime's number and date
// conversions that the programs rely on. Strings inside the programs are UTF-8; they become
// Windows-1252 only in files.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// UTF-8 to Windows-1252; a character the code page lacks becomes '?'.
std::string toCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned bytes map to the C1 controls.
std::string fromCp1252(std::string_view cp1252);

// Decimal text of n right-aligned in width characters (a wider number keeps all its digits).
std::string padLeft(std::string_view text, std::size_t width);
std::string intToStr(long long n);
inline std::string intRight(long long n, std::size_t width) {
    return padLeft(intToStr(n), width);
}

// The runtime's whole-number reading: blanks allowed before it, an optional sign, decimal
// digits or "$" and hex digits, nothing after; a value outside 32 bits is refused.
std::optional<int32_t> tryStrToInt(std::string_view text);
// As tryStrToInt; throws RuntimeError "'text' is not a valid integer value".
int32_t strToInt(std::string_view text);

using Date = std::chrono::year_month_day;

// The short-date reading under day/month/year with "/": blanks allowed before each part,
// a two-digit year taken in the current century window, the date must exist.
std::optional<Date> tryStrToDate(std::string_view text);
// As tryStrToDate; throws RuntimeError "'text' is not a valid date".
Date strToDate(std::string_view text);
// The short-date text dd/mm/yyyy.
std::string dateToStr(const Date& d);
Date today();
// Tests fix the date taken as today, so that a test never sees two different days; nullopt
// goes back to the clock.
void fixToday(std::optional<Date> d);
// 1 = Sunday .. 7 = Saturday, as the runtime's DayOfWeek.
int dayOfWeek(const Date& d);
Date addDays(const Date& d, int days);

// A text file written line by line: every line Windows-1252 and ended by CR LF.
std::string joinCrLf(const std::vector<std::string>& utf8Lines);

// The lines of a text as the readers split them: at CR LF, a lone CR or a lone LF; a final line
// break makes no extra empty line.
std::vector<std::string> righeTesto(std::string_view bytes);
// The lines of a text file, Windows-1252 turned into UTF-8; throws RuntimeError when the file
// cannot be read.
std::vector<std::string> leggiRighe(const std::string& path);

// The runtime's text of a failed file operation, from errno.
std::string ioText(int err);

// Reads a whole file into memory; throws RuntimeError "File not found" when it does not exist
// or cannot be opened.
std::string readFileBytes(const std::string& path);

// Writes a file whole, created anew; throws RuntimeError with the runtime's text on failure.
void writeFileBytes(const std::string& path, std::string_view bytes);

// Writes a file whole through the file-set replacement (a set of one file), so a failure or a
// kill leaves the old file as it was or the new one whole.
void writeFileAtomic(const std::string& path, std::string_view bytes);

// Text file reading as the runtime's Read of integers: each call takes the first number of the
// next line and skips the rest of the line; a missing or blank line reads as 0; a line that
// holds something else than a whole number first (after blanks) throws "Invalid numeric input".
class IntLineReader {
  public:
    explicit IntLineReader(std::string contents) : data_(std::move(contents)) {}
    int32_t next();

  private:
    std::string data_;
    std::size_t pos_ = 0;
};

}  // namespace plat

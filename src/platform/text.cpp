/*
 * Converts text between the programs' UTF-8 and single-byte Windows-1252, reads and writes whole
 * numbers and day/month/year dates in the runtime's forms, and reads and writes whole files. kHigh
 * is the one table behind both code-page directions: fromCp1252 indexes it by byte, and encodeOne
 * searches it. today() and every two-digit year read by tryStrToDate depend on fixedToday, which
 * fixToday sets or clears. leggiRighe chains readFileBytes, righeTesto and fromCp1252, and
 * IntLineReader walks a whole file's bytes one line per call.
 */
#include "text.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "errors.h"
#include "file_set.h"

namespace plat {

namespace {

// Windows-1252 bytes 0x80..0x9F; the unassigned ones keep their C1 code point.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes the code point as 1 to 4 UTF-8 bytes, chosen by magnitude; for example, U+20AC gives E2
// 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// ASCII and 0xA0..0xFF have the same numbers in Unicode and Windows-1252, so they pass unchanged.
// The rest are looked up in kHigh, where the index is the byte minus 0x80; for example, U+2019
// sits at index 18 and gives 0x92. The five C1 controls kept in kHigh map back to their own bytes.
char encodeOne(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

// Errno values with a runtime text of their own get that text; every other value falls back to
// ioErrorText with the number.
std::string ioText(int err) {
    switch (err) {
        case ENOENT:
            return msg::FileNotFound;
        case ENOTDIR:
            return msg::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return msg::AccessDenied;
        case ENOSPC:
            return msg::DiskFull;
        default:
            return ioErrorText(err);
    }
}

// Decodes UTF-8 one sequence at a time and writes one output byte for each character.
std::string toCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int len;
        // The lead byte fixes the sequence length and supplies the top bits of the code point; a
        // byte that cannot start a sequence becomes '?' and is skipped alone.
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut short at the end of the input gives a single '?', and the loop ends
        // there.
        if (i + len > s.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds its low 6 bits below those already gathered.
            c = (c << 6) | (cb & 0x3F);
        }
        out += ok ? encodeOne(c) : '?';
        // After a bad continuation byte, only the lead is consumed, so the following byte is
        // examined again as a possible start of a sequence.
        i += ok ? len : 1;
    }
    return out;
}

std::string fromCp1252(std::string_view s) {
    std::string out;
    // Reserves an extra eighth because each byte from 0x80 upward becomes 2 or 3 UTF-8 bytes.
    out.reserve(s.size() + s.size() / 8);
    for (unsigned char b : s) {
        if (b < 0x80)
            out += static_cast<char>(b);
        else if (b < 0xA0)
            appendUtf8(out, kHigh[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
    // A text already as wide as width, or wider, is returned whole and is never cut.
    if (text.size() >= width) return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string intToStr(long long n) {
    return std::to_string(n);
}

std::optional<int32_t> tryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    int base = 10;
    // Both "$" and "0x"/"0X" switch to hex, and either one comes after the sign, as in "-$1F".
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text with no digits after the blanks, the sign and the prefix is refused: "", " ", "-" and
    // "$" all give nullopt.
    if (i >= text.size()) return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        // Stops the accumulation once it passes 2^32, so long long cannot overflow on a long run
        // of digits; any such value would be refused below anyway.
        if (v > 0x100000000LL) return std::nullopt;
    }
    if (neg) v = -v;
    // Decimal text must fit int32 after the sign is applied, so "2147483648" is refused while
    // "-2147483648" is accepted.
    if (base == 10 && (v > INT32_MAX || v < INT32_MIN)) return std::nullopt;
    // Hex may use all 32 bits and wraps through uint32: "$FFFFFFFF" gives -1, and "-$1" also gives
    // -1.
    if (base == 16) {
        if (v > 0xFFFFFFFFLL || v < -0xFFFFFFFFLL) return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    return static_cast<int32_t>(v);
}

int32_t strToInt(std::string_view text) {
    if (auto v = tryStrToInt(text)) return *v;
    throw RuntimeError("'" + std::string(text) + "' is not a valid integer value");
}

// Reads three runs of digits, each up to 5 long and preceded by blanks, separated by '/', and in
// the order day, month, year. Blanks may follow the year, but nothing else may.
std::optional<Date> tryStrToDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        while (i < text.size() && text[i] == ' ') ++i;
        int n = 0, nd = 0;
        // The 5-digit cap leaves a sixth digit unread, so it then fails the '/' check or the end
        // check.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && nd < 5) {
            n = n * 10 + (text[i] - '0');
            ++nd;
            ++i;
        }
        if (nd == 0) return std::nullopt;
        parts[p] = n;
        digits[p] = nd;
        if (p < 2) {
            if (i >= text.size() || text[i] != '/') return std::nullopt;
            ++i;
        }
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return std::nullopt;
    int year = parts[2];
    // One- or two-digit years are windowed, and three or more digits are taken literally ("205" is
    // the year 205). With the current year 2026, "76" first becomes 2076, which is not below 2076,
    // so it becomes 1976; "75" stays 2075.
    if (digits[2] <= 2) {
        // Two-digit years fall in the hundred years that begin 50 years before the current one.
        int cur = static_cast<int>(today().year());
        year += cur / 100 * 100;
        if (year >= cur + 50) year -= 100;
        // This case arises late in a century: with the current year 2099, "10" gives 2010, which
        // is below 2049, so it becomes 2110.
        if (year < cur - 50) year += 100;
    }
    if (year < 1 || year > 9999) return std::nullopt;
    // The calendar types keep a day or month in one byte: 257 would wrap round to 1.
    if (parts[0] < 1 || parts[0] > 31 || parts[1] < 1 || parts[1] > 12) return std::nullopt;
    Date d{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(parts[1])),
           std::chrono::day(static_cast<unsigned>(parts[0]))};
    // ok() rejects a day the month lacks, such as 31/02.
    if (!d.ok()) return std::nullopt;
    return d;
}

Date strToDate(std::string_view text) {
    if (auto d = tryStrToDate(text)) return *d;
    throw RuntimeError("'" + std::string(text) + "' is not a valid date");
}

std::string dateToStr(const Date& d) {
    // The largest output, "31/12/9999", takes 10 characters plus the terminator, well inside 16.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return buf;
}

namespace {
// The date override shared by fixToday and today(); while it is set, the clock is not read.
std::optional<Date> fixedToday;
}

void fixToday(std::optional<Date> d) {
    fixedToday = d;
}

Date today() {
    if (fixedToday) return *fixedToday;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // Uses local time, so today() gives the local calendar day, not the UTC day.
    localtime_r(&t, &tm);
    return Date{std::chrono::year(tm.tm_year + 1900), std::chrono::month(tm.tm_mon + 1),
                std::chrono::day(tm.tm_mday)};
}

int dayOfWeek(const Date& d) {
    // c_encoding counts Sunday as 0, so adding 1 gives the runtime's 1..7.
    return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(d)).c_encoding()) + 1;
}

Date addDays(const Date& d, int days) {
    // Works through sys_days, so month and year boundaries carry over; a negative count goes
    // backwards.
    return Date(std::chrono::sys_days(d) + std::chrono::days(days));
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += toCp1252(l);
        // Every line gets CR LF, the last one included; an empty vector gives an empty string.
        out += "\r\n";
    }
    return out;
}

std::string readFileBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw RuntimeError(ioText(errno));
    std::string data;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool bad = std::ferror(f);
    std::fclose(f);
    // A read error is reported with the EIO text, whatever errno says.
    if (bad) throw RuntimeError(ioErrorText(EIO));
    return data;
}

std::vector<std::string> righeTesto(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        out.emplace_back(text.substr(start, i - start));
        // CR followed by LF is one break, so "a\r\nb" gives two lines and no empty line between
        // them.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break becomes the final line; a break at the very end adds nothing.
    if (start < text.size()) out.emplace_back(text.substr(start));
    return out;
}

std::vector<std::string> leggiRighe(const std::string& path) {
    std::vector<std::string> lines = righeTesto(readFileBytes(path));
    for (auto& l : lines) {
        bool ascii = true;
        for (char c : l)
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        // Lines made only of ASCII are the same in both encodings, so only lines with a high byte
        // are converted.
        if (!ascii) l = fromCp1252(l);
    }
    return lines;
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw RuntimeError(ioText(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Errno is saved straight after fwrite, before fclose can change it.
    int err = errno;
    // A failing fclose is reported only if the write itself succeeded, so the first error's errno
    // is the one thrown.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) throw RuntimeError(ioText(err));
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
    replaceFile(path, bytes);
}

// Once past the end, every call returns 0.
int32_t IntLineReader::next() {
    if (pos_ >= data_.size()) return 0;
    std::size_t end = data_.find('\n', pos_);
    std::string_view line(data_.data() + pos_,
                          (end == std::string::npos ? data_.size() : end) - pos_);
    pos_ = end == std::string::npos ? data_.size() : end + 1;
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) ++j;
    std::size_t k = j;
    while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
    if (k == j) {
        // A blank line is a line whose number is missing: it reads as 0 like a missing line,
        // so every later line keeps its own meaning instead of sliding up by one.
        if (i == line.size()) return 0;
        throw RuntimeError(msg::InvalidNumericInput);
    }
    // The digits must end at a blank or at the end of the line: "3 tre" gives 3, while "3x",
    // "0x1F" and "$1F" throw.
    if (k < line.size() && line[k] != ' ' && line[k] != '\t' && line[k] != '\r')
        throw RuntimeError(msg::InvalidNumericInput);
    // Only the sign and the decimal digits reach tryStrToInt, so the line form has no hex, and a
    // number beyond int32 throws.
    auto v = tryStrToInt(line.substr(i, k - i));
    if (!v) throw RuntimeError(msg::InvalidNumericInput);
    return *v;
}

}  // namespace plat

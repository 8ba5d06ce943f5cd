/*
 * Reads, lists and writes the print manager's systems files. It holds small text helpers, a parser
 * that splits one combination line into items, a folder walk that filters names with a case-blind
 * mask, and a one-pass summary of a file for the list. A writer turns columns of a result grid
 * into lines. The grid hand-over runs righeSistema to build the lines, scriviRighe to store them,
 * and then the caller's callback. The other functions stand alone and share no state.
 */
#include "sistemi_csv.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "dialogs.h"
#include "errors.h"
#include "file_set.h"
#include "text.h"

namespace schede {

// Stops at the first ASCII letter. Every byte of a UTF-8 accented letter lies outside both ranges,
// so such letters never count.
bool IsAlpha(std::string_view text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

std::string ReplaceChar(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

void scriviRighe(const std::string& path, const std::vector<std::string>& lines) {
    plat::replaceFile(path, plat::joinCrLf(lines));
}

namespace {

// Control characters and space count as blank. The c > 0 test keeps out NUL, which `at` uses as
// the end of the line. Where char is signed, it also keeps out every byte from 0x80 up, so a
// multibyte letter never splits an item.
bool blank(char c) {
    return c > 0 && c <= ' ';
}

}  // namespace

std::vector<std::string> vociRiga(std::string_view line) {
    std::vector<std::string> items;
    std::size_t i = 0, n = line.size();
    // Past the end, this yields '\0', so each loop below stops at the end of the view without a
    // bound check of its own. A NUL inside the text also ends the line.
    auto at = [&](std::size_t k) { return k < n ? line[k] : '\0'; };
    // Empty items are dropped here. In "3,,17" the second comma starts an unquoted item of zero
    // characters, which never reaches the list.
    auto add = [&](std::string s) {
        if (!s.empty()) items.push_back(std::move(s));
    };
    while (blank(at(i))) ++i;
    while (at(i) != '\0') {
        if (at(i) == '"') {
            std::string s;
            ++i;
            while (at(i) != '\0') {
                // Inside quotes, a quote followed by another quote is one literal quote, so "a""b"
                // gives a"b. Any other quote closes the item. An unclosed quote runs to the end of
                // the line.
                if (at(i) == '"') {
                    if (at(i + 1) != '"') {
                        ++i;
                        break;
                    }
                    ++i;  // a doubled quote stands for one
                }
                s += at(i);
                ++i;
            }
            add(std::move(s));
        } else {
            std::size_t b = i;
            while (at(i) != '\0' && !blank(at(i)) && at(i) != ',') ++i;
            add(std::string(line.substr(b, i - b)));
        }
        while (blank(at(i))) ++i;
        // Only one comma and the blanks after it are skipped here. A further comma is read on the
        // next round as an empty item, which add drops.
        if (at(i) == ',') {
            do ++i;
            while (blank(at(i)));
        }
    }
    return items;
}

int valoreCella(std::string_view cell) {
    // Any text that tryStrToInt rejects counts as 0.
    return plat::tryStrToInt(cell).value_or(0);
}

namespace {

// Greedy matching with one backtrack point. On a mismatch after a "*", the star takes one more
// character of s and matching resumes from the pattern after it. Trailing stars then match an
// empty rest.
bool matchNoCase(const char* pat, const char* s) {
    // Backtracking over the last "*" is enough for masks of this kind.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*pat == '*') {
            star = pat++;
            resume = s;
        } else if (*pat == '?' || std::tolower(static_cast<unsigned char>(*pat)) ==
                                      std::tolower(static_cast<unsigned char>(*s))) {
            ++pat;
            ++s;
        } else if (star) {
            pat = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*pat == '*') ++pat;
    return *pat == '\0';
}

void elenca(const std::string& dir, const std::string& pattern, std::vector<std::string>& out,
            bool sub) {
    // `dir` is either empty or ends with "/", because every path below is built as dir + name.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    std::vector<std::string> subdirs;
    while (dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        bool isDir = e->d_type == DT_DIR;
        bool isReg = e->d_type == DT_REG;
        // Symbolic links and unknown types are resolved through stat. A link to a folder is walked
        // as a folder, and an entry that stat cannot resolve is skipped.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            if (::stat((dir + name).c_str(), &st) != 0) continue;
            isDir = S_ISDIR(st.st_mode);
            isReg = S_ISREG(st.st_mode);
        }
        if (isDir) {
            // The leading-dot test applies to folders only, and it also drops "." and "..". Hidden
            // files are still matched.
            if (sub && name[0] != '.') subdirs.push_back(dir + name + '/');
        } else if (isReg && matchNoCase(pattern.c_str(), name)) {
            out.push_back(dir + name);
        }
    }
    ::closedir(d);
    // Subfolders are walked only after closedir, so at most one directory handle is open at a
    // time.
    for (const auto& s : subdirs) elenca(s, pattern, out, sub);
}

}  // namespace

bool FilesInDirectory(const std::string& Mask, std::vector<std::string>& FileInDir, bool FSubDir,
                      bool bClear) {
    if (bClear) FileInDir.clear();
    auto slash = Mask.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : Mask.substr(0, slash + 1);
    std::string pattern = slash == std::string::npos ? Mask : Mask.substr(slash + 1);
    elenca(dir, pattern, FileInDir, FSubDir);
    return !FileInDir.empty();
}

Riassunto riassumiSistema(const std::string& path) {
    // One open, stat, read and close per file: the list reads thousands of them.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw plat::RuntimeError(plat::ioText(errno));
    Riassunto r;
    struct stat st;
    std::string data;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        r.mtime = st.st_mtime;
        // The extra byte keeps the buffer non-empty for a file whose stat size is 0. The reading
        // then runs to the end of the file, and the buffer doubles each time it fills.
        data.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t got = 0;
        // The size known from the stat ends the reading, which saves a call that finds the end.
        std::size_t want = static_cast<std::size_t>(st.st_size);
        while (got < want || want == 0) {
            ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += static_cast<std::size_t>(n);
            if (got == data.size()) data.resize(data.size() * 2);
        }
        data.resize(got);
    }
    // errno is taken before close, so close cannot overwrite it. It is used only when the stat or
    // a read failed.
    int err = errno;
    ::close(fd);
    if (!ok) throw plat::RuntimeError(plat::ioText(err));

    std::size_t first = data.find_first_of("\r\n");
    r.primaRiga = data.substr(0, first);
    // "\r\n" counts as one line end, and a lone "\r" or "\n" counts as one each. For example,
    // "a\r\nb\n" gives 2.
    for (std::size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        if (c != '\r' && c != '\n') continue;
        ++r.righe;
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    }
    // A last line with no line end still counts, so "a\r\nb" gives 2 and an empty file gives 0.
    if (!data.empty() && data.back() != '\r' && data.back() != '\n') ++r.righe;
    // The first line is converted from Windows-1252 only when it holds a byte of 0x80 or above. A
    // pure ASCII line is kept as it is.
    for (char c : r.primaRiga) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            r.primaRiga = plat::fromCp1252(r.primaRiga);
            break;
        }
    }
    return r;
}

std::string chiaveData(std::time_t mtime) {
    std::tm t{};
    ::localtime_r(&mtime, &t);
    char buf[32];
    // The twelve fixed-width digits sort as text in the same order as the local times they come
    // from.
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M", &t);
    return buf;
}

namespace {

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::vector<std::string> righeSistema(const plat::CellTable& AGrid, int colStart, int colEnd) {
    std::vector<std::string> lines;
    auto cell = [&](int c, int r) -> std::string {
        // Columns outside the grid read as empty, so colEnd + 1 may lie past the last column.
        if (c < 0 || c >= AGrid.cols) return {};
        return AGrid.at(c, r).text;
    };
    for (int r = 1; r < AGrid.rowCount(); ++r) {
        std::string line;
        for (int c = colStart; c <= colEnd; ++c) {
            line += cell(c, r);
            // Cells go into the line untrimmed, and the ";" depends only on the next cell. In the
            // row {"3", "", "17"}, the empty middle cell adds nothing and is followed by ";",
            // which gives "3;17".
            if (c < colEnd && !trim(cell(c + 1, r)).empty()) line += ';';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace schede

namespace schede {

bool DoSalvaSistema(const plat::CellTable& AGrid, int colStart, int colEnd,
                    const std::function<void()>& mostraGestore) {
    auto path = plat::dialogs().saveFile({"", "CSV (*.csv)", "", "csv"});
    // A cancelled dialog writes nothing and skips the callback.
    if (!path) return false;
    scriviRighe(*path, righeSistema(AGrid, colStart, colEnd));
    // Reached only after the file is written. If scriviRighe throws, the manager is not shown.
    if (mostraGestore) mostraGestore();
    return true;
}

}  // namespace schede

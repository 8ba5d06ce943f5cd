/*
 * Keeps the file as its raw lines. carica settles any interrupted save and reads the lines; each
 * read or write finds the section's heading with sezione and then the key's line inside it with
 * chiave; salva writes the lines joined with CR LF. Lookups scan from the top every time, so the
 * first matching heading wins, and the first matching key below it wins. A later duplicate section
 * or key is never read or changed.
 */
#include "file_ini.h"

#include "file_set.h"
#include "files.h"
#include "text.h"

namespace schede {

namespace {

// Only spaces and tabs are stripped; a line of nothing but blanks gives "", and "  a b \t" gives
// "a b".
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// Folds only ASCII A–Z, so bytes outside that range, Windows-1252 accented letters among them,
// must match exactly.
bool ugualeNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The name of a section heading line "[name]", or nothing.
bool intestazione(const std::string& line, std::string* name) {
    // A heading needs "[" first after trimming and a "]" somewhere after it; text after "]" is
    // ignored and "[]" gives an empty name, so " [Main] ;x" names "Main".
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    auto close = t.find(']');
    if (close == std::string::npos) return false;
    if (name) *name = trim(t.substr(1, close - 1));
    return true;
}

}  // namespace

FileIni FileIni::carica(const std::string& path) {
    FileIni f;
    // A save that a kill cut short leaves the old or the new file, and nothing beside it.
    plat::FileSet::settle(path);
    // A missing file leaves no lines, so every read returns its default and the first write starts
    // the file with its section.
    if (plat::fileExists(path)) f.righe_ = plat::leggiRighe(path);
    return f;
}

int FileIni::sezione(const std::string& section) const {
    std::string name;
    for (std::size_t i = 0; i < righe_.size(); ++i)
        if (intestazione(righe_[i], &name) && ugualeNoCase(name, section))
            return static_cast<int>(i);
    return -1;
}

int FileIni::chiave(int head, const std::string& key) const {
    // Scans from the line after the heading up to the next heading; lines without "=" and lines
    // starting with ";" are skipped, and the key is compared trimmed.
    for (std::size_t i = static_cast<std::size_t>(head) + 1; i < righe_.size(); ++i) {
        const std::string& l = righe_[i];
        if (intestazione(l, nullptr)) break;
        auto eq = l.find('=');
        if (eq == std::string::npos || trim(l).starts_with(';')) continue;
        if (ugualeNoCase(trim(l.substr(0, eq)), key)) return static_cast<int>(i);
    }
    return -1;
}

bool FileIni::contiene(const std::string& section, const std::string& key) const {
    int head = sezione(section);
    return head >= 0 && chiave(head, key) >= 0;
}

std::string FileIni::ReadString(const std::string& section, const std::string& key,
                                const std::string& def) const {
    int head = sezione(section);
    int line = head < 0 ? -1 : chiave(head, key);
    if (line < 0) return def;
    const std::string& l = righe_[static_cast<std::size_t>(line)];
    // The value is everything after the first "=", trimmed, so "Nome = a=b " reads as "a=b".
    return trim(l.substr(l.find('=') + 1));
}

int FileIni::ReadInteger(const std::string& section, const std::string& key, int def) const {
    // The default reaches the conversion as "" only to be replaced: a missing key and a value
    // tryStrToInt rejects both give def.
    return plat::tryStrToInt(ReadString(section, key, "")).value_or(def);
}

bool FileIni::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // Any nonzero integer reads as true; a value that is not a number falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void FileIni::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // Written with no spaces around "=" and the key in the case the caller gave, so replacing a
    // key's line drops its old spacing and casing.
    std::string line = key + "=" + value;
    int head = sezione(section);
    if (head < 0) {
        // A new section goes at the end, after one blank line unless the lines are empty or
        // already end blank.
        if (!righe_.empty() && !trim(righe_.back()).empty()) righe_.emplace_back();
        righe_.push_back("[" + section + "]");
        righe_.push_back(line);
        return;
    }
    int at = chiave(head, key);
    if (at >= 0) {
        righe_[static_cast<std::size_t>(at)] = line;
        return;
    }
    // After the section's last key, before the blank lines that part it from the next one.
    std::size_t end = static_cast<std::size_t>(head) + 1;
    std::size_t last = end;
    // Example: lines "[A]", "x=1", "", "[B]" with head 0: the walk stops at index 3 and last is 2,
    // so the new key goes between "x=1" and the blank line; a section with nothing under it gets
    // the key right below its heading.
    for (; end < righe_.size() && !intestazione(righe_[end], nullptr); ++end)
        if (!trim(righe_[end]).empty()) last = end + 1;
    righe_.insert(righe_.begin() + static_cast<std::ptrdiff_t>(last), line);
}

void FileIni::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, plat::intToStr(value));
}

void FileIni::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string FileIni::testo() const {
    return plat::joinCrLf(righe_);
}

void FileIni::salva(const std::string& path) const {
    plat::replaceFile(path, testo());
}

}  // namespace schede

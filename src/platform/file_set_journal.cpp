// The journal of a replacement and the completion of what a kill left: whoever next opens a
// folder follows a complete journal's renames, drops one cut short, and sweeps working files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "errors.h"
#include "file_set.h"
#include "file_set_internal.h"
#include "files.h"

namespace plat {

namespace fileset {

namespace {

// A journal larger than this was not written by us.
constexpr std::size_t kMaxJournal = 16u << 20;

// The journal: a header, one line per rename (temporary, target and backup, bare names with
// their lengths before them), and a trailer with a checksum of all that precedes it, so that a
// journal cut short by a kill is told from a complete one.
constexpr const char* kJournalHeader = "sostituzione 1\n";

uint64_t checksum(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void putField(std::string& out, const std::string& s) {
    out += std::to_string(s.size());
    out += ':';
    out += s;
}

bool safeBare(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
           s.find('\0') == std::string::npos;
}

// The entries of a complete journal; nothing for one cut short, damaged or not ours.
std::optional<std::vector<JournalEntry>> parseJournal(const std::string& text) {
    std::size_t hdr = std::strlen(kJournalHeader);
    if (text.size() < hdr + 23 || text.compare(0, hdr, kJournalHeader) != 0) return std::nullopt;
    std::size_t bodyEnd = text.size() - 22;  // "fine " + 16 hex digits + "\n"
    if (text.compare(bodyEnd, 5, "fine ") != 0 || text.back() != '\n') return std::nullopt;
    char expected[32];
    std::snprintf(
        expected, sizeof expected, "%016llx",
        static_cast<unsigned long long>(checksum(std::string_view(text).substr(0, bodyEnd))));
    if (text.compare(bodyEnd + 5, 16, expected) != 0) return std::nullopt;
    std::size_t pos = hdr;
    auto number = [&](char end, std::size_t& v) {
        std::size_t start = pos;
        v = 0;
        while (pos < bodyEnd && text[pos] >= '0' && text[pos] <= '9' && pos - start < 9)
            v = v * 10 + static_cast<std::size_t>(text[pos++] - '0');
        if (pos == start || pos >= bodyEnd || text[pos] != end) return false;
        ++pos;
        return true;
    };
    auto field = [&](std::string& out) {
        std::size_t len;
        if (!number(':', len) || len > bodyEnd - pos) return false;
        out = text.substr(pos, len);
        pos += len;
        return true;
    };
    std::size_t count;
    if (!number('\n', count)) return std::nullopt;
    std::vector<JournalEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        JournalEntry e;
        if (!field(e.temp) || !field(e.target) || !field(e.backup) || pos >= bodyEnd ||
            text[pos++] != '\n')
            return std::nullopt;
        if (!safeBare(e.temp) || !safeBare(e.target) || !endsWith(e.temp, kFileSetTempSuffix) ||
            (!e.backup.empty() &&
             (!safeBare(e.backup) || !endsWith(e.backup, kFileSetBackupSuffix))))
            return std::nullopt;
        entries.push_back(std::move(e));
    }
    if (pos != bodyEnd) return std::nullopt;
    return entries;
}

}  // namespace

std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string out = kJournalHeader;
    out += std::to_string(entries.size()) + "\n";
    for (const auto& e : entries) {
        putField(out, e.temp);
        putField(out, e.target);
        putField(out, e.backup);
        out += '\n';
    }
    char trailer[32];
    std::snprintf(trailer, sizeof trailer, "fine %016llx\n",
                  static_cast<unsigned long long>(checksum(out)));
    return out + trailer;
}

void writeJournal(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno(errno);
    try {
        writeAll(fd, text.data(), text.size());
        if (flushing() && ::fsync(fd) != 0) throwErrno(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(path.c_str());
        throwErrno(err);
    }
}

// An empty journal is one cut short, which the next opening drops.
void annulJournal(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (flushing()) ::fsync(fd);
        ::close(fd);
    }
}

bool completeJournal(const std::string& folder, FileSetOps& ops) {
    const std::string base = baseOf(folder);
    const std::string journal = base + kFileSetJournal;
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    std::optional<std::string> text;
    try {
        // One too large to be ours is read as one cut short.
        text = static_cast<std::uintmax_t>(st.st_size) > kMaxJournal ? std::string()
                                                                     : ops.read(journal);
    } catch (const RuntimeError&) {
        return false;  // unreadable: it cannot be followed, and it is left alone
    }
    if (!text) return true;  // gone meanwhile
    auto entries = parseJournal(*text);
    if (!entries) {
        // Cut short before the first rename: the old set is whole.
        annulJournal(journal);
        trySyncFolder(ops, folder);
        return true;
    }
    for (const auto& e : *entries) {
        std::string temp = base + e.temp, target = base + e.target;
        if (kindOf(temp) != Kind::Regular) continue;  // renamed before the kill
        Kind k = kindOf(target);
        if (k != Kind::Missing && k != Kind::Regular)
            throw RuntimeError(
                "Impossibile completare la sostituzione di \"" + e.target +
                "\" rimasta interrotta: " + notRegularText(e.target, k == Kind::Folder));
        try {
            ops.step(FileSetStep::Rename, target);
            ops.rename(temp, target);
        } catch (const RuntimeError& err) {
            throw RuntimeError("Impossibile completare la sostituzione di \"" + e.target +
                               "\" rimasta interrotta: " + italianReason(err.what()));
        }
    }
    // The journal goes only once the renames are on disk: until then the next opening must
    // be able to follow it again.
    try {
        syncFolder(ops, folder);
    } catch (const RuntimeError& err) {
        throw RuntimeError("Impossibile completare la sostituzione rimasta interrotta: " +
                           italianReason(err.what()));
    }
    ops.step(FileSetStep::RemoveJournal, journal);
    annulJournal(journal);
    trySyncFolder(ops, folder);
    for (const auto& e : *entries)
        if (!e.backup.empty()) removeIfRegular(ops, base + e.backup);
    return true;
}

void cleanLeftovers(const std::string& folder, const std::string& name, FileSetOps& ops,
                    std::string actual) {
    const std::string base = baseOf(folder);
    if (actual.empty()) actual = bareOf(findNoCase(folder, name));
    for (const std::string& n : {actual, name}) {
        removeIfRegular(ops, base + n + kFileSetTempSuffix);
        removeIfRegular(ops, base + n + kFileSetBackupSuffix);
        if (n == actual && actual == name) break;
    }
}

}  // namespace fileset

using namespace fileset;

void FileSet::recover(const std::string& folder, const std::vector<std::string>& names,
                      FileSetOps* ops) {
    FileSetOps& o = opsOr(ops);
    if (!completeJournal(folder, o)) return;
    for (const auto& n : names) cleanLeftovers(folder, n, o);
}

void FileSet::settle(const std::string& path, FileSetOps* ops) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    recover(folder, {slash == std::string::npos ? path : path.substr(slash + 1)}, ops);
}

void FileSet::settleFolder(const std::string& folder, const std::string& extension,
                           FileSetOps* ops) {
    FileSetOps& o = opsOr(ops);
    if (!completeJournal(folder, o)) return;
    const std::string base = baseOf(folder);
    const std::string ext = lowerName(extension);
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    std::vector<std::string> work;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        std::size_t cut = 0;
        if (endsWith(name, kFileSetTempSuffix))
            cut = std::strlen(kFileSetTempSuffix);
        else if (endsWith(name, kFileSetBackupSuffix))
            cut = std::strlen(kFileSetBackupSuffix);
        else
            continue;
        std::string of = lowerName(name.substr(0, name.size() - cut));
        if (ext.empty() ||
            (of.size() > ext.size() && of.compare(of.size() - ext.size(), ext.size(), ext) == 0))
            work.push_back(std::move(name));
    }
    ::closedir(d);
    for (const auto& n : work) removeIfRegular(o, base + n);
}

}  // namespace plat

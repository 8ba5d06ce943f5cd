#include "file_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace plat {

namespace {

FileSetOps gRealOps;
FileSetOps* gDefaultOps = nullptr;
bool gFlush = true;

// A journal larger than this was not written by us.
constexpr std::size_t kMaxJournal = 16u << 20;
// Past this many streamed files one flush of the whole file system beats one per file.
constexpr std::size_t kFlushEachUpTo = 16;

std::string baseOf(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

std::string bareOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class Kind { Missing, Regular, Folder, Other };

Kind kindOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

[[noreturn]] void throwErrno(int err) {
    throw RuntimeError(ioText(err));
}

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t w = ::write(fd, data, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        data += w;
        size -= static_cast<std::size_t>(w);
    }
}

// Flushes a file or a folder's entries; a file system that cannot flush the kind of file at all
// (EINVAL, or no support for it) has nothing to lose by it.
void flushPath(const std::string& path, bool folder) {
    int fd = ::open(path.empty() ? "." : path.c_str(),
                    O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW | O_NONBLOCK));
    if (fd < 0) throwErrno(errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != EOPNOTSUPP && err != ENOSYS) throwErrno(err);
}

// The folder's entries flushed; a failure throws, so that the step it guards fails.
void syncFolder(FileSetOps& ops, const std::string& folder) {
    if (gFlush) ops.flushFolder(folder);
}

// For the steps after which nothing can be undone any more, only tidying up.
void trySyncFolder(FileSetOps& ops, const std::string& folder) {
    try {
        syncFolder(ops, folder);
    } catch (const RuntimeError&) {
    }
}

// The bytes of a regular file, opened without blocking and checked before it is read.
std::optional<std::string> readRegular(const std::string& path, std::size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throwErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        throw RuntimeError(notRegularText(bareOf(path), folder));
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int err = errno;
            ::close(fd);
            throwErrno(err);
        }
        if (got == 0) break;
        data.append(buf, static_cast<std::size_t>(got));
        if (data.size() > limit) break;
    }
    ::close(fd);
    return data;
}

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

struct JournalEntry {
    std::string temp, target, backup;
};

void putField(std::string& out, const std::string& s) {
    out += std::to_string(s.size());
    out += ':';
    out += s;
}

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

bool safeBare(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
           s.find('\0') == std::string::npos;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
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

void writeJournal(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno(errno);
    try {
        writeAll(fd, text.data(), text.size());
        if (gFlush && ::fsync(fd) != 0) throwErrno(errno);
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

// A journal that must no longer be followed: removed, or emptied where the folder no longer
// allows removing (an empty journal is one cut short, which the next opening drops).
void annulJournal(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (gFlush) ::fsync(fd);
        ::close(fd);
    }
}

void removeIfRegular(FileSetOps& ops, const std::string& path) {
    if (kindOf(path) == Kind::Regular) ops.remove(path);
}

// The renames of a journal that a kill left, completed; then its backups and the journal go.
// False when a journal is there but cannot be read: the working files it may still need stay.
bool completeJournal(const std::string& folder, FileSetOps& ops) {
    const std::string base = baseOf(folder);
    const std::string journal = base + kFileSetJournal;
    if (kindOf(journal) != Kind::Regular) return true;
    std::optional<std::string> text;
    try {
        text = readRegular(journal, kMaxJournal);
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
                               "\" rimasta interrotta: " + err.what());
        }
    }
    // The journal goes only once the renames are on disk: until then the next opening must
    // be able to follow it again.
    try {
        syncFolder(ops, folder);
    } catch (const RuntimeError& err) {
        throw RuntimeError("Impossibile completare la sostituzione rimasta interrotta: " +
                           std::string(err.what()));
    }
    ops.step(FileSetStep::RemoveJournal, journal);
    annulJournal(journal);
    trySyncFolder(ops, folder);
    for (const auto& e : *entries)
        if (!e.backup.empty()) removeIfRegular(ops, base + e.backup);
    return true;
}

// The working files of one name that a kill left behind; `actual` is the name of its file in
// the folder, when it has one in another letter case.
void cleanLeftovers(const std::string& folder, const std::string& name, FileSetOps& ops,
                    std::string actual = {}) {
    const std::string base = baseOf(folder);
    if (actual.empty()) actual = bareOf(findNoCase(folder, name));
    for (const std::string& n : {actual, name}) {
        removeIfRegular(ops, base + n + kFileSetTempSuffix);
        removeIfRegular(ops, base + n + kFileSetBackupSuffix);
        if (n == actual && actual == name) break;
    }
}

std::string lowerName(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> FileSetOps::read(const std::string& path) {
    return readRegular(path, static_cast<std::size_t>(-1));
}

void FileSetOps::write(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno(errno);
    try {
        writeAll(fd, bytes.data(), bytes.size());
        if (gFlush && ::fsync(fd) != 0) throwErrno(errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throwErrno(errno);
}

void FileSetOps::rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) throwErrno(errno);
}

bool FileSetOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

void FileSetOps::flushFile(const std::string& path) {
    flushPath(path, false);
}

void FileSetOps::flushFolder(const std::string& folder) {
    flushPath(folder, true);
}

void setDefaultFileSetOps(FileSetOps* ops) {
    gDefaultOps = ops;
}

void setFileSetFlush(bool on) {
    gFlush = on;
}

std::string notRegularText(const std::string& name, bool isFolder) {
    if (isFolder) return "\"" + name + "\" è una cartella";
    return "\"" + name + "\" non è un file normale (dispositivo, pipe o collegamento)";
}

FileSet::FileSet(std::string folder, FileSetOps* ops)
    : folder_(std::move(folder)),
      ops_(ops           ? ops
           : gDefaultOps ? gDefaultOps
                         : &gRealOps) {}

FileSet::~FileSet() {
    if (!committed_) dropWorkFiles();
}

FileSet::File& FileSet::entry(const std::string& name) {
    // A file named like one of the replacement's own (from a zip, say) would be taken for it
    // during the renames.
    const std::string low = lowerName(name);
    if (low == kFileSetJournal || low.ends_with(kFileSetTempSuffix) ||
        low.ends_with(kFileSetBackupSuffix))
        throw FileSetError("\"" + name + "\" ha il nome di un file di lavoro della sostituzione",
                           name);
    auto [it, fresh] = byName_.emplace(lowerName(name), files_.size());
    if (!fresh) {
        File& f = files_[it->second];
        if (f.streamed) ops_->remove(f.temp);
        f = File{};
        f.name = name;
        return f;
    }
    files_.push_back(File{});
    files_.back().name = name;
    return files_.back();
}

std::string& FileSet::add(const std::string& name) {
    return entry(name).bytes;
}

std::string FileSet::locate(const std::string& name) {
    const std::string base = baseOf(folder_);
    if (kindOf(base + name) != Kind::Missing) return base + name;
    // One listing of the folder serves every file of the set: a zip brings up to a thousand.
    if (!listed_) {
        listing_.clear();
        if (DIR* d = ::opendir(folder_.empty() ? "." : folder_.c_str())) {
            while (dirent* e = ::readdir(d)) listing_.emplace(lowerName(e->d_name), e->d_name);
            ::closedir(d);
        }
        listed_ = true;
    }
    auto it = listing_.find(lowerName(name));
    return base + (it == listing_.end() ? name : it->second);
}

void FileSet::prepare(File& f) {
    f.target = locate(f.name);
    Kind k = kindOf(f.target);
    if (k == Kind::Folder || k == Kind::Other)
        throw FileSetError(notRegularText(bareOf(f.target), k == Kind::Folder), bareOf(f.target));
    f.temp = f.target + kFileSetTempSuffix;
    f.backup = f.target + kFileSetBackupSuffix;
}

void FileSet::addStreamed(const std::string& name,
                          const std::function<void(const Sink&)>& produce) {
    if (!journalChecked_) {
        completeJournal(folder_, *ops_);
        journalChecked_ = true;
    }
    File& f = entry(name);
    f.dropped = true;
    prepare(f);
    cleanLeftovers(folder_, f.name, *ops_, bareOf(f.target));
    f.dropped = true;  // until its temporary file is complete
    const std::string bare = bareOf(f.target);
    ops_->step(FileSetStep::WriteTemp, f.temp);
    int fd = ::open(f.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw FileSetError(ioText(errno), bare);
    try {
        produce([fd, &bare](const char* data, std::size_t size) {
            try {
                writeAll(fd, data, size);
            } catch (const RuntimeError& e) {
                throw FileSetError(e.what(), bare);
            }
        });
    } catch (...) {
        ::close(fd);
        ::unlink(f.temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(f.temp.c_str());
        throw FileSetError(ioText(err), bare);
    }
    f.streamed = true;
    f.dropped = false;
}

std::string FileSet::pendingPath(const std::string& name) const {
    auto it = byName_.find(lowerName(name));
    if (it == byName_.end()) return {};
    const File& f = files_[it->second];
    return f.streamed && !f.dropped ? f.temp : std::string();
}

std::vector<std::string> FileSet::names() const {
    std::vector<std::string> out;
    for (const auto& f : files_)
        if (!f.dropped) out.push_back(f.name);
    return out;
}

void FileSet::dropWorkFiles() {
    for (auto& f : files_) {
        if (f.temp.empty() || f.renamed || f.dropped) continue;
        removeIfRegular(*ops_, f.temp);
        if (f.hadOld) removeIfRegular(*ops_, f.backup);
    }
    // A streamed file belongs to the set only while its temporary file is there.
    for (auto& f : files_) f.streamed = false;
}

void FileSet::rollback(std::size_t renamedCount) {
    std::vector<std::string> lost;
    for (std::size_t i = renamedCount; i-- > 0;) {
        File& f = *live_[i];
        bool moved = false, ok = false;
        try {
            ops_->step(FileSetStep::Restore, f.target);
            // The new file goes back to its temporary name first, so that a kill in the middle
            // of the rollback still finds a journal whose renames make the set wholly new.
            ops_->rename(f.target, f.temp);
            moved = true;
            if (f.hadOld) ops_->rename(f.backup, f.target);
            ok = true;
        } catch (...) {
        }
        if (!ok) {
            // The folder no longer allows renames: the old bytes are written back in place,
            // which a folder turned read-only still allows.
            try {
                if (moved) ops_->rename(f.temp, f.target);
                if (f.hadOld) {
                    auto old = ops_->read(f.backup);
                    if (!old) throw RuntimeError(msg::FileNotFound);
                    ops_->write(f.target, *old);
                } else if (!ops_->remove(f.target)) {
                    throw RuntimeError(msg::AccessDenied);
                }
                ok = true;
            } catch (...) {
            }
        }
        if (!ok) {
            // Its backup stays: it is all that is left of the old file. The next opening sweeps
            // working files away, so it moves to a name of its own when the folder allows it.
            std::string kept = f.backup;
            if (f.hadOld) {
                const std::string safe = f.target + kFileSetKeptSuffix;
                if (kindOf(safe) == Kind::Missing) try {
                        ops_->rename(f.backup, safe);
                        kept = safe;
                    } catch (...) {
                    }
            }
            lost.push_back(bareOf(f.target) +
                           (f.hadOld ? "\" (resta in \"" + bareOf(kept) + "\")" : "\""));
            f.hadOld = false;
        }
        f.renamed = false;
    }
    annulJournal(baseOf(folder_) + kFileSetJournal);
    trySyncFolder(*ops_, folder_);
    dropWorkFiles();
    if (!lost.empty()) {
        std::string names;
        for (const auto& n : lost) names += (names.empty() ? "\"" : ", \"") + n;
        throw RuntimeError("Impossibile rimettere al suo posto il vecchio contenuto di " + names);
    }
}

void FileSet::commit() {
    if (!journalChecked_) {
        completeJournal(folder_, *ops_);
        journalChecked_ = true;
    }
    const std::string journal = baseOf(folder_) + kFileSetJournal;
    std::vector<JournalEntry> entries;
    std::size_t streamed = 0;
    live_.clear();
    for (auto& f : files_)
        if (!f.dropped) live_.push_back(&f);
    std::string current;  // the file the step at hand concerns
    bool journalWritten = false;
    listed_ = false;  // the folder as it is now
    // Before any rename, a failure drops the new files (and a journal that must not be followed).
    auto abandon = [&] {
        if (journalWritten) {
            annulJournal(journal);
            trySyncFolder(*ops_, folder_);
        }
        dropWorkFiles();
    };
    try {
        for (File* fp : live_) {
            File& f = *fp;
            current = f.name;
            prepare(f);
            if (f.streamed) {
                ++streamed;
                continue;
            }
            cleanLeftovers(folder_, f.name, *ops_, bareOf(f.target));
        }
        for (File* fp : live_) {
            File& f = *fp;
            if (f.streamed) continue;
            current = bareOf(f.target);
            ops_->step(FileSetStep::WriteTemp, f.temp);
            ops_->write(f.temp, f.bytes);
            f.streamed = true;  // from here on its temporary file holds it
            std::string().swap(f.bytes);
        }
        if (gFlush && streamed > 0) {
            if (streamed > kFlushEachUpTo) {
                current = live_.front()->name;
                int fd = ::open(folder_.empty() ? "." : folder_.c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (fd < 0) throwErrno(errno);
                int rc = ::syncfs(fd);
                int err = errno;
                ::close(fd);
                if (rc != 0) throwErrno(err);
            } else {
                for (File* fp : live_) {
                    current = bareOf(fp->target);
                    ops_->flushFile(fp->temp);
                }
            }
        }
        // Hard links keep the old files for a rollback at no cost in bytes.
        for (File* fp : live_) {
            File& f = *fp;
            if (kindOf(f.target) != Kind::Regular) continue;
            current = bareOf(f.target);
            ops_->step(FileSetStep::Backup, f.backup);
            if (::link(f.target.c_str(), f.backup.c_str()) != 0) {
                int err = errno;
                if (err == EEXIST) {
                    if (kindOf(f.backup) != Kind::Regular)
                        throw FileSetError(notRegularText(bareOf(f.backup), false),
                                           bareOf(f.backup));
                    ::unlink(f.backup.c_str());
                    if (::link(f.target.c_str(), f.backup.c_str()) == 0) err = 0;
                }
                if (err != 0) {
                    if (err != EPERM && err != EOPNOTSUPP && err != EMLINK && err != EXDEV)
                        throwErrno(err);
                    auto old = ops_->read(f.target);
                    ops_->write(f.backup, old ? *old : std::string());
                }
            }
            f.hadOld = true;
        }
        for (File* f : live_)
            entries.push_back(
                {bareOf(f->temp), bareOf(f->target), f->hadOld ? bareOf(f->backup) : ""});
        // A folder flush concerns the whole set: it is reported on its first file.
        if (!live_.empty()) current = bareOf(live_.front()->target);
        syncFolder(*ops_, folder_);
        current = kFileSetJournal;
        ops_->step(FileSetStep::WriteJournal, journal);
        writeJournal(journal, journalText(entries));
        journalWritten = true;
        if (!live_.empty()) current = bareOf(live_.front()->target);
        syncFolder(*ops_, folder_);
    } catch (const FileSetError&) {
        abandon();
        throw;
    } catch (const RuntimeError& e) {
        abandon();
        throw FileSetError(e.what(), current);
    } catch (...) {
        abandon();
        throw;
    }
    for (std::size_t i = 0; i < live_.size(); ++i) {
        File& f = *live_[i];
        try {
            ops_->step(FileSetStep::Rename, f.target);
            ops_->rename(f.temp, f.target);
            f.renamed = true;
        } catch (const RuntimeError& e) {
            std::string why = e.what();
            try {
                rollback(i);
            } catch (const RuntimeError& lost) {
                throw FileSetError(why + ". " + lost.what(), bareOf(f.target));
            }
            throw FileSetError(why, bareOf(f.target));
        } catch (...) {
            rollback(i);
            throw;
        }
    }
    // Renames that did not reach the disk are no replacement: the old set goes back.
    try {
        syncFolder(*ops_, folder_);
    } catch (const RuntimeError& e) {
        std::string why = e.what();
        const std::string first = live_.empty() ? std::string() : bareOf(live_.front()->target);
        try {
            rollback(live_.size());
        } catch (const RuntimeError& lost) {
            throw FileSetError(why + ". " + lost.what(), first);
        }
        throw FileSetError(why, first);
    }
    committed_ = true;
    // The set is wholly new from here on: what follows only tidies up.
    try {
        ops_->step(FileSetStep::RemoveJournal, journal);
    } catch (...) {
    }
    annulJournal(journal);
    trySyncFolder(*ops_, folder_);
    try {
        ops_->step(FileSetStep::Cleanup, folder_);
    } catch (...) {
    }
    for (File* f : live_)
        if (f->hadOld) removeIfRegular(*ops_, f->backup);
}

void FileSet::recover(const std::string& folder, const std::vector<std::string>& names,
                      FileSetOps* ops) {
    FileSetOps& o = ops ? *ops : gDefaultOps ? *gDefaultOps : gRealOps;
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
    FileSetOps& o = ops ? *ops : gDefaultOps ? *gDefaultOps : gRealOps;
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

void replaceFile(const std::string& path, std::string_view bytes) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    FileSet set(folder);
    set.add(slash == std::string::npos ? path : path.substr(slash + 1), bytes);
    set.commit();
}

void replacePage(const std::string& path, std::string_view bytes) {
    auto slash = path.find_last_of('/');
    FileSet::settleFolder(slash == std::string::npos ? std::string() : path.substr(0, slash + 1),
                          ".htm");
    replaceFile(path, bytes);
}

}  // namespace plat

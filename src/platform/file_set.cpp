// The replacement of a set of files: the new files written whole beside the old ones, then the
// journal, the renames, and a rollback when a rename fails.
#include "file_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "errors.h"
#include "file_set_internal.h"
#include "text.h"

namespace plat {

using namespace fileset;

namespace {

// Past this many streamed files one flush of the whole file system beats one per file.
constexpr std::size_t kFlushEachUpTo = 16;

}  // namespace

FileSet::FileSet(std::string folder, FileSetOps* ops)
    : folder_(std::move(folder)), ops_(&opsOr(ops)) {}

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
        if (flushing() && streamed > 0) {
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

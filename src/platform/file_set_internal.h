#pragma once
// What the parts of the file-set replacement share: the real file steps and their flushes
// (file_set_ops.cpp), the journal and the completion of what a kill left (file_set_journal.cpp),
// and the replacement itself (file_set.cpp). Not for use outside them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_set.h"

namespace plat::fileset {

// The file steps of a set given none: the defaults set by setDefaultFileSetOps, else the real.
FileSetOps& opsOr(FileSetOps* ops);
// Whether files, journals and folders are flushed (setFileSetFlush).
bool flushing();

std::string baseOf(const std::string& folder);
std::string bareOf(const std::string& path);
std::string lowerName(const std::string& s);
bool endsWith(const std::string& s, const char* suffix);

enum class Kind { Missing, Regular, Folder, Other };
Kind kindOf(const std::string& path);

[[noreturn]] void throwErrno(int err);
void writeAll(int fd, const char* data, std::size_t size);

// The folder's entries flushed; a failure throws, so that the step it guards fails.
void syncFolder(FileSetOps& ops, const std::string& folder);
// For the steps after which nothing can be undone any more, only tidying up.
void trySyncFolder(FileSetOps& ops, const std::string& folder);

void removeIfRegular(FileSetOps& ops, const std::string& path);

// One rename of a journal: bare names in the set's folder; no backup when there was no old file.
struct JournalEntry {
    std::string temp, target, backup;
};
std::string journalText(const std::vector<JournalEntry>& entries);
// Written whole and flushed, or removed again and the failure thrown.
void writeJournal(const std::string& path, const std::string& text);
// A journal that must no longer be followed: removed, or emptied where the folder no longer
// allows removing.
void annulJournal(const std::string& path);
// The renames of a journal that a kill left, completed; then its backups and the journal go.
// False when a journal is there but cannot be read: the working files it may still need stay.
bool completeJournal(const std::string& folder, FileSetOps& ops);
// The working files of one name that a kill left behind; `actual` is the name of its file in
// the folder, when it has one in another letter case.
void cleanLeftovers(const std::string& folder, const std::string& name, FileSetOps& ops,
                    std::string actual = {});

}  // namespace plat::fileset

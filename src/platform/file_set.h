#pragma once
// Replacing a set of files all or nothing, even across a kill or a crash. The new files are
// written whole under temporary names in the target folder and flushed; then a small journal
// naming the renames is written and flushed; then the renames; then the journal goes. Whoever
// next opens the set finds a journal that a kill left and completes its renames (every new
// file was complete before the journal existed), so a set is always wholly old or wholly new.
// Every writer of both programs saves through here.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors.h"

namespace plat {

// The points of a replacement at which a test can make a step fail (throw) or stop the
// process as a kill would.
enum class FileSetStep {
    WriteTemp,      // a new file is about to be written under its temporary name
    Backup,         // a hard link to an old file is about to be made, for a rollback
    WriteJournal,   // the journal is about to be written
    Rename,         // a new file is about to be renamed over its old one
    RemoveJournal,  // every rename is done, the journal is about to go
    Restore,        // a rollback is about to put an old file back
    Cleanup,        // temporaries and backups are about to be removed
};

// The file steps of a replacement. The real files by default; tests put in their own to make
// any step fail as a full disk or a folder turned read-only halfway would.
class FileSetOps {
  public:
    virtual ~FileSetOps() = default;
    // The bytes of the file, or nothing when it does not exist; throws on any other failure.
    virtual std::optional<std::string> read(const std::string& path);
    // Creates the file anew (or overwrites it) with the bytes, flushed to disk.
    virtual void write(const std::string& path, std::string_view bytes);
    // Renames `from` over `to` in the same folder.
    virtual void rename(const std::string& from, const std::string& to);
    // Removes the file; false when it could not.
    virtual bool remove(const std::string& path);
    // Flushes a complete file, or a folder's entries (its renames and new names), to disk;
    // throws when the disk does not take them, which makes the replacement fail.
    virtual void flushFile(const std::string& path);
    virtual void flushFolder(const std::string& folder);
    // Called before each step with the file it concerns.
    virtual void step(FileSetStep, const std::string& /*path*/) {}
};

// The file steps used by every set that is given none of its own (nullptr: the real files).
// For tests of writers that build their sets inside. Not owned.
void setDefaultFileSetOps(FileSetOps* ops);
// Whether new files, journals and folders are flushed to disk. Always on in the programs; the
// benchmarks turn it off to measure the rest.
void setFileSetFlush(bool on);

// The names a replacement gives its working files, beside the file they belong to, and the
// journal of a folder.
inline constexpr const char* kFileSetTempSuffix = ".nuovo~";
inline constexpr const char* kFileSetBackupSuffix = ".vecchio~";
inline constexpr const char* kFileSetJournal = ".sostituzione~";
// Where an old file goes when a failed replacement cannot put it back: never swept away.
inline constexpr const char* kFileSetKeptSuffix = ".vecchio";

// The message for a path that is there but is no regular file (a folder, a device, a named
// pipe, a link): such a file is never replaced, removed or read.
std::string notRegularText(const std::string& name, bool isFolder);

// A failure of a replacement: the text is the cause as it stands (the runtime's text for a
// file that cannot be written or renamed); file() the bare name of the file it concerns.
class FileSetError : public RuntimeError {
  public:
    FileSetError(const std::string& text, std::string file)
        : RuntimeError(text), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

class FileSet {
  public:
    // `folder` with or without a trailing "/" (empty: the working directory).
    explicit FileSet(std::string folder, FileSetOps* ops = nullptr);
    // A set never committed takes its temporary files with it.
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // A new file of the set under its bare name; the buffer stays valid until commit. An
    // existing file of the same name in another letter case is the one replaced. A name added
    // twice (in any case) keeps the later file.
    std::string& add(const std::string& name);
    void add(const std::string& name, std::string_view bytes) { add(name).assign(bytes); }
    // A new file written in pieces straight to its temporary file, for files too large to hold:
    // `produce` is called once with a sink that takes the bytes in order. A failure of the sink
    // or of `produce` removes the temporary file and goes on.
    using Sink = std::function<void(const char* data, std::size_t size)>;
    void addStreamed(const std::string& name, const std::function<void(const Sink&)>& produce);
    // The temporary file holding the complete new file of `name`, for a file added streamed;
    // empty otherwise.
    std::string pendingPath(const std::string& name) const;
    // The bare names of the set, in the order added.
    std::vector<std::string> names() const;

    // Writes and replaces every file of the set; throws FileSetError and leaves the old files
    // as they were when any step fails (a rename that fails puts back what was renamed).
    void commit();

    // Completes what a killed replacement left in `folder`: the renames of its journal, then
    // removes the journal and the working files of `names`. Throws RuntimeError when a journal's
    // renames cannot be completed (the set would be mixed). Nothing else is ever removed.
    static void recover(const std::string& folder, const std::vector<std::string>& names,
                        FileSetOps* ops = nullptr);
    // Before a file saved whole is read (`path`: a folder plus a bare name): completes what a
    // killed replacement left in its folder and removes the working files of that file, so that
    // the reader sees the old or the new file and nothing is left beside it.
    static void settle(const std::string& path, FileSetOps* ops = nullptr);
    // Before a folder's files are read together (a list of them, a program's start): completes
    // what a killed replacement left there and removes the working files of every file whose
    // name ends in `extension` (compared without regard to case; empty: every file). Only for
    // folders that the program owns: a working file of another writer would go too.
    static void settleFolder(const std::string& folder, const std::string& extension = {},
                             FileSetOps* ops = nullptr);

  private:
    struct File {
        std::string name;
        std::string bytes;
        bool streamed = false;
        bool dropped = false;  // a streamed file that failed: no part of the set
        std::string target, temp, backup;
        bool hadOld = false, renamed = false;
    };
    File& entry(const std::string& name);
    // The file of `name` in the folder, matched without regard to case.
    std::string locate(const std::string& name);
    void prepare(File& f);
    void dropWorkFiles();
    void rollback(std::size_t renamedCount);

    std::string folder_;
    FileSetOps* ops_;
    bool journalChecked_ = false, committed_ = false;
    std::deque<File> files_;                      // stable references
    std::vector<File*> live_;                     // the files a commit replaces, in order
    std::map<std::string, std::size_t> byName_;   // index in files_ by lower-case name
    std::map<std::string, std::string> listing_;  // the folder's names by lower-case name
    bool listed_ = false;
};

// One file replaced whole: `path` is a folder plus a bare name.
void replaceFile(const std::string& path, std::string_view bytes);
// A web page replaced whole. Pages are only ever written, never read back: what earlier page
// writes of the same folder left half-done goes first.
void replacePage(const std::string& path, std::string_view bytes);

}  // namespace plat

#pragma once
// Reading a zip archive (libzip) for both programs: every entry streamed under its bare file
// name into a file-set replacement, with the classic zip password, with bounds on sizes and on
// the entry count that no real archive reaches, so that a failed entry leaves every old file
// untouched and a bomb is refused with little memory.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "errors.h"

struct zip;

namespace plat {

class FileSet;

// Bounds of one archive: an entry's declared or actual uncompressed size, all entries
// together, and the number of entries.
inline constexpr std::uint64_t kZipMaxEntrySize = 256ull << 20;
inline constexpr std::uint64_t kZipMaxTotalSize = 1ull << 30;
inline constexpr std::int64_t kZipMaxEntries = 1000;

// A zip that cannot be read or extracted. what() is the full text for a message box; reason()
// the cause alone in Italian, entry() the entry concerned (empty: the archive as a whole).
class ZipError : public RuntimeError {
  public:
    ZipError(const std::string& text, std::string reason, std::string entry)
        : RuntimeError(text), reason_(std::move(reason)), entry_(std::move(entry)) {}
    const std::string& reason() const { return reason_; }
    const std::string& entry() const { return entry_; }

  private:
    std::string reason_, entry_;
};

// The cause of a libzip error code in Italian, as the messages give it.
std::string zipErrorReason(int libzipCode);

struct ZipOptions {
    // For the entries that are enciphered.
    std::string password;
    // An entry whose name would leave the folder ("..", an absolute path, a drive) refuses the
    // whole archive; when false such a name is reduced to its bare name.
    bool refuseEscapes = true;
    // Two entries extracted under one bare name (compared without regard to case, as the
    // folder's files are matched) refuse the whole archive; when false the later one wins.
    bool refuseDuplicates = false;
    // An entry that the password does not open is passed here and skipped; without it such an
    // entry is an error.
    std::function<void(const std::string& entry)> onBadPassword;
};

class ZipArchive {
  public:
    // Opens the archive and reads its directory (checked for consistency when asked); a missing,
    // damaged or non-zip file throws ZipError.
    explicit ZipArchive(const std::string& path, bool checkConsistency = true);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Names of the entries as stored.
    std::vector<std::string> entries() const;

    // Streams every file entry into `set` under its bare name (of two entries with one name the
    // later wins, unless the options refuse such an archive). Nothing is committed: on a failure
    // the caller's set is dropped and no old file has changed. Throws ZipError; returns the number
    // of entries extracted.
    int extractInto(FileSet& set, const ZipOptions& options);

    // Extracts every file entry into dir (with a trailing "/") and replaces the old files all
    // together once every entry has been read whole. An entry that the password does not open
    // is passed to onBadPassword and skipped. Returns the number of entries extracted.
    int extractAll(const std::string& dir, const std::string& password,
                   const std::function<void(const std::string& entry)>& onBadPassword);

    // The bare name under which an entry is extracted; empty for a folder entry. Throws
    // RuntimeError when the name would leave the target folder.
    static std::string targetName(const std::string& entryName);

  private:
    std::string path_;
    zip* za_ = nullptr;
};

}  // namespace plat

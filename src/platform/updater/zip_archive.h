#pragma once
// Reading a downloaded zip archive (libzip): every entry extracted into one folder under its bare
// file name, with the classic zip password.
#include <functional>
#include <string>
#include <vector>

struct zip;

namespace plat {

class ZipArchive {
  public:
    // Opens the archive and checks its directory; a missing, damaged or non-zip file throws
    // RuntimeError with a clear text.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Names of the entries as stored.
    std::vector<std::string> entries() const;

    // Extracts every file entry into dir (with a trailing "/") under its bare name, replacing an
    // existing file only once the entry has been read whole. An entry that the password does
    // not open is passed to onBadPassword and skipped. An entry whose name would leave the
    // folder ("..", an absolute path, a drive) refuses the whole archive before anything is
    // written. Returns the number of entries extracted.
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

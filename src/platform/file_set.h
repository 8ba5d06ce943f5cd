#pragma once
// Replacing a set of files all or nothing. The new files are written whole under temporary
// names in the target folder and only then renamed over the old ones, so a failure leaves the
// previous set as it was. Every writer of both programs saves through here.
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

class FileSet {
  public:
    // `folder` with a trailing "/" (empty: the working directory).
    explicit FileSet(std::string folder) : folder_(std::move(folder)) {}
    // A new file of the set under its bare name; the buffer stays valid until commit. An
    // existing file of the same name in another letter case is the one replaced.
    std::string& add(const std::string& name);
    void add(const std::string& name, std::string_view bytes) { add(name).assign(bytes); }
    // Writes and replaces every file of the set; throws RuntimeError and leaves the old files
    // as they were when any step fails.
    void commit();

  private:
    std::string folder_;
    std::deque<std::pair<std::string, std::string>> files_;  // stable references
};

// One file replaced whole: `path` is a folder plus a bare name.
void replaceFile(const std::string& path, std::string_view bytes);

}  // namespace plat

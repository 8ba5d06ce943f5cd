#pragma once
// The files of one archive format, built whole in memory and put in place together: every file
// is first written under a temporary name, and the old files are replaced only when all the new
// ones are complete, so a failure leaves the previous set as it was.
#include <deque>
#include <string>
#include <utility>

namespace upd {

class OutputSet {
  public:
    explicit OutputSet(std::string folder) : folder_(std::move(folder)) {}
    // A new file of the set; the returned buffer stays valid until commit.
    std::string& add(const std::string& name);
    std::string& operator[](std::size_t i) { return files_[i].second; }
    // Writes and replaces; an existing file of the same name in another case is the one
    // replaced, so a reader that looks the name up without regard to case finds the new data.
    void commit();

  private:
    std::string folder_;
    std::deque<std::pair<std::string, std::string>> files_;  // stable references
};

}  // namespace upd

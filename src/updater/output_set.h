#pragma once
// The files of one archive format, built whole in memory and put in place together through the
// platform's file-set replacement: a failure leaves the previous set as it was, a kill leaves a
// journal that the next writer of the folder completes.
#include <string>
#include <vector>

#include "file_set.h"

namespace upd {

class OutputSet {
  public:
    explicit OutputSet(std::string folder) : set_(std::move(folder)) {}
    // A new file of the set; the returned buffer stays valid until commit.
    std::string& add(const std::string& name);
    std::string& operator[](std::size_t i) { return *files_[i]; }
    // Writes and replaces; an existing file of the same name in another case is the one
    // replaced, so a reader that looks the name up without regard to case finds the new data.
    void commit() { set_.commit(); }

  private:
    plat::FileSet set_;
    std::vector<std::string*> files_;
};

}  // namespace upd

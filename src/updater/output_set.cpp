#include "output_set.h"

namespace upd {

// Keeps the set's buffer so operator[] reaches files in adding order.
std::string& OutputSet::add(const std::string& name) {
    files_.push_back(&set_.add(name));
    return *files_.back();
}

}  // namespace upd

#pragma once
// A new Paradox table written through pxlib into bytes that the caller puts in place.
#include <string>
#include <vector>

#include "paradox_table.h"

namespace plat {

// A new table written whole in memory; a keyed table gets its primary index too, and the rows
// must then come in key order.
class ParadoxWriter {
  public:
    ParadoxWriter(const ParadoxStructure& structure, const std::string& password, int expectedRows);
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter&) = delete;
    ParadoxWriter& operator=(const ParadoxWriter&) = delete;

    // Values by field position; a value the field cannot hold throws.
    void append(const std::vector<ParadoxValue>& values);
    struct Files {
        std::string db, px;  // px empty for a table without key
    };
    Files finish();

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace plat

#pragma once
// A dBase III/IV table read through shapelib, row by row, fields by name or position. The file
// is checked before shapelib sees it, so a damaged table gives an error and never a wild read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text.h"

namespace plat {

class DbfTable {
  public:
    DbfTable() = default;
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Opens the table; a missing file throws "File not found", a file that is not a sound dBase
    // table throws a clear text. Deleted rows are not visited.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return h_ != nullptr; }

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& fieldName(int field) const {
        return fields_.at(static_cast<std::size_t>(field)).name;
    }
    // Position of a field (from 0) by name without regard to case; throws "Field 'X' not found".
    int fieldIndex(const std::string& name) const;
    // The decimals a number field is declared with (0 for other fields).
    int decimals(int field) const { return fields_.at(static_cast<std::size_t>(field)).decimals; }

    // The value as the data access layer shows it: a date field as dd/mm/yyyy, numbers and
    // texts without surrounding blanks, a number with decimals that are all zero as the whole
    // number ("5.0" is "5"), an empty field as "".
    std::string text(int row, int field) const;
    // A number field as a whole number (an empty one reads as 0); other text throws
    // "'x' is not a valid integer value".
    int32_t asInteger(int row, int field) const;
    // A date field as a date; a text that is not a date throws "'x' is not a valid date".
    Date asDate(int row, int field) const;

    // The quick reading of the values nearly every row holds, straight from the row's bytes and
    // without a string: a field other than a date that holds a whole number of 1 to 9 digits, a
    // date field that holds a valid date. Any other value gives nullopt, for text() to read.
    std::optional<int32_t> plainInteger(int row, int field) const;
    std::optional<Date> plainDate(int row, int field) const;

  private:
    struct Field {
        std::string name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
        int offset = 0;  // in the row's bytes
    };
    std::string raw(int row, int field) const;
    // The field's bytes as shapelib gives them: up to the first NUL, without blanks around.
    std::string_view plain(int row, int field) const;

    void* h_ = nullptr;  // shapelib's DBFHandle
    std::string path_;
    std::vector<Field> fields_;
    std::vector<int> rows_;  // record numbers of the rows that are not deleted
};

}  // namespace plat

#pragma once
// Paradox tables through pxlib, held in memory: a table read from its bytes, and a new table
// written into bytes that the caller puts in place. pxlib works on the bytes through a stream
// of our own, which keeps it off the disk and fast.
#include <string>
#include <vector>

#include "text.h"

namespace plat {

// The field types, with pxlib's codes.
namespace pxtype {
inline constexpr char Alpha = 0x01, Date = 0x02, Short = 0x03, Long = 0x04, Currency = 0x05,
                      Number = 0x06;
}

// A field: its type (pxtype) and its length in bytes.
struct ParadoxField {
    std::string name;
    char type = 0;
    int length = 0;
};

struct ParadoxStructure {
    std::vector<ParadoxField> fields;
    int primaryKeyFields = 0;  // the first fields make the key; 0: no key
    std::string tableName;
    bool encrypted = false;
};

// One value of a row.
struct ParadoxValue {
    enum class Kind { Null, Integer, Number, Date, Text };
    Kind kind = Kind::Null;
    long long integer = 0;
    double number = 0;
    Date date{};
    std::string text;  // UTF-8

    static ParadoxValue ofInteger(long long v) {
        ParadoxValue x;
        x.kind = Kind::Integer;
        x.integer = v;
        return x;
    }
    static ParadoxValue ofDate(Date d) {
        ParadoxValue x;
        x.kind = Kind::Date;
        x.date = d;
        return x;
    }
    bool operator==(const ParadoxValue&) const = default;
};

// The field types the writer fills, with the range of a whole number each holds.
bool paradoxTypeWritable(char type);
long long paradoxMinInteger(char type);
long long paradoxMaxInteger(char type);

class ParadoxTable {
  public:
    // Reads a table from its bytes. `name` names it in errors. An encrypted table opens only
    // with its password; a file that is not a sound Paradox table throws a clear text.
    ParadoxTable(const std::string& bytes, const std::string& name, const std::string& password);
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;

    const ParadoxStructure& structure() const { return structure_; }
    int rowCount() const;
    std::vector<ParadoxValue> row(int i) const;

  private:
    struct Impl;
    Impl* impl_;
    ParadoxStructure structure_;
};

// Whether `password` is the one a table's header holds the checksum of.
bool paradoxPasswordMatches(unsigned long encryption, const std::string& password);

}  // namespace plat

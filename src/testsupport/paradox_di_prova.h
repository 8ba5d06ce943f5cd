#pragma once
// Paradox tables compared byte for byte. pxlib stamps each header with the clock and with
// addresses of its own memory (the pointer fields of the format), so two writes of one table
// differ there and nowhere else; these bytes are zeroed before comparing.
#include <cstddef>
#include <string>

namespace testsupport {

inline std::string senzaOrologio(std::string t) {
    auto zero = [&t](std::size_t at, std::size_t n) {
        for (std::size_t i = at; i < at + n && i < t.size(); ++i) t[i] = '\0';
    };
    if (t.size() < 0x78) return t;
    const auto byte = [&t](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const int type = byte(4);
    const std::size_t fields = byte(0x21) | byte(0x22) << 8;
    // Tables (types 0 and 2) have a second header with the clock, and the names' pointers.
    const bool table = type == 0 || type == 2;
    const std::size_t rest = table ? 0x78 : 0x58;
    zero(0x16, 8);               // primary index workspace, a second pointer
    zero(0x30, 8);               // table name's pointer's pointer, field information's pointer
    if (table) zero(0x60, 4);    // last update time
    zero(rest + 2 * fields, 4);  // table name's pointer
    if (table) zero(rest + 2 * fields + 4, 4 * fields);  // field names' pointers
    return t;
}

}  // namespace testsupport

#pragma once
// Test fixtures: zip archives written with libzip (optionally with the classic password) and
// dBase tables written with shapelib.
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct ZipEntry {
    std::string name;
    std::string data;
};
// Writes a zip; with a password every entry is enciphered with the classic zip cipher.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              const std::string& password = {});

struct DbfField {
    std::string name;
    char type;  // 'C', 'N' or 'D'
    int width;
    int decimals = 0;  // a number field with decimals takes its text as written ("5.0")
};
using Rows = std::vector<std::vector<std::string>>;
// Writes a dBase table; a date field takes "dd/mm/yyyy" (or "" for an empty one), other fields
// their text as given.
void writeDbf(const std::string& path, const std::vector<DbfField>& fields,
              const std::vector<std::vector<std::string>>& rows);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace testkit

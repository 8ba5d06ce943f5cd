#pragma once
// Small files and zips written on the spot, read back and damaged on purpose.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;
using Voci = std::vector<std::pair<std::string, std::string>>;

// Writes a zip with stored (uncompressed) entries, so a test can damage an entry's data; a name
// ending in "/" is a folder entry.
inline void scriviZip(const fs::path& path, const Voci& voci) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : voci) {
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << name;
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

inline std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void scrivi(const fs::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

inline std::set<std::string> elenco(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Flips a bit inside the first occurrence of `marker` in the file.
inline void danneggia(const fs::path& p, const std::string& marker) {
    std::string b = leggi(p);
    auto at = b.find(marker);
    ASSERT_NE(at, std::string::npos);
    b[at + marker.size() / 2] ^= 0x20;
    scrivi(p, b);
}

}  // namespace testsupport

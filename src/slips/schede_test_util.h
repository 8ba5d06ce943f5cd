#pragma once
// Folders of systems files for the tests of the print manager.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <string_view>

#include "archive_test_support.h"
#include "errors.h"
#include "files.h"
#include "text.h"

namespace schedetest {

using archtest::TempDir;

// Writes a file byte by byte and, when `mtime` is given, sets its modification time.
inline std::string scrivi(const TempDir& d, const std::string& name, std::string_view bytes,
                          std::time_t mtime = 0) {
    std::string path = d.file(name);
    plat::writeFileBytes(path, bytes);
    if (mtime) {
        utimbuf t{mtime, mtime};
        ::utime(path.c_str(), &t);
    }
    return path;
}

// A local time as the file system stores it.
inline std::time_t ora(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace schedetest

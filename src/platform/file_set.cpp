#include "file_set.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace plat {

std::string& FileSet::add(const std::string& name) {
    files_.emplace_back(name, std::string());
    return files_.back().second;
}

void FileSet::commit() {
    std::vector<std::string> targets, temps;
    auto dropTemps = [&] {
        for (const auto& t : temps) std::remove(t.c_str());
    };
    try {
        for (const auto& [name, bytes] : files_) {
            targets.push_back(findNoCase(folder_, name));
            temps.push_back(folder_ + name + ".nuovo~");
            writeFileBytes(temps.back(), bytes);
        }
    } catch (...) {
        dropTemps();
        throw;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (std::rename(temps[i].c_str(), targets[i].c_str()) != 0) {
            int err = errno;
            dropTemps();
            throw RuntimeError(err == EACCES || err == EPERM ? msg::AccessDenied
                                                             : ioErrorText(err));
        }
    }
}

void replaceFile(const std::string& path, std::string_view bytes) {
    auto slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    FileSet set(folder);
    set.add(slash == std::string::npos ? path : path.substr(slash + 1), bytes);
    set.commit();
}

}  // namespace plat

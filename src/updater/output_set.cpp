#include "output_set.h"

#include <cerrno>
#include <cstdio>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace upd {

std::string& OutputSet::add(const std::string& name) {
    files_.emplace_back(name, std::string());
    return files_.back().second;
}

void OutputSet::commit() {
    std::vector<std::string> targets, temps;
    auto dropTemps = [&] {
        for (const auto& t : temps) std::remove(t.c_str());
    };
    try {
        for (const auto& [name, bytes] : files_) {
            targets.push_back(plat::findNoCase(folder_, name));
            temps.push_back(folder_ + name + ".nuovo~");
            plat::writeFileBytes(temps.back(), bytes);
        }
    } catch (...) {
        dropTemps();
        throw;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (std::rename(temps[i].c_str(), targets[i].c_str()) != 0) {
            int err = errno;
            dropTemps();
            throw plat::RuntimeError(err == EACCES || err == EPERM ? plat::msg::AccessDenied
                                                                   : plat::ioErrorText(err));
        }
    }
}

}  // namespace upd

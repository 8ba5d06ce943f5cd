/*
 * Makes a fresh, empty temporary folder per object, optionally entering it, and on destruction
 * returns to the previous working directory, restores write permission and deletes everything.
 */
#include "cartella_temporanea.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace testsupport {

CartellaTemporanea::CartellaTemporanea(const std::string& nome, Entra entra) {
    // Shared by every object in the process, so equal names in one run still give different paths.
    static std::atomic<int> contatore{0};
    path_ = fs::temp_directory_path() / ("merolan_" + nome + "_" + std::to_string(::getpid()) +
                                         "_" + std::to_string(contatore++));
    std::error_code ec;
    // Clears leftovers under that name, ignoring errors.
    fs::remove_all(path_, ec);
    fs::create_directories(path_);
    if (entra == Entra::Si) {
        prima_ = fs::current_path();
        fs::current_path(path_);
    }
}

CartellaTemporanea::~CartellaTemporanea() {
    std::error_code ec;
    // The error_code overloads keep the destructor from throwing.
    if (!prima_.empty()) fs::current_path(prima_, ec);
    // A test may have taken the write permission away to make a rewrite fail.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::vector<std::string> CartellaTemporanea::elenco() const {
    std::vector<std::string> nomi;
    for (const auto& e : fs::directory_iterator(path_))
        nomi.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes lists comparable.
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

}  // namespace testsupport

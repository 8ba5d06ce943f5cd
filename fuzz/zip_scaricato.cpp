// The zip the updater downloads, unpacked with the control file's password into the program
// folder: every entry is extracted under its bare name, or the zip is refused with a ZipError
// and the folder keeps every old file byte for byte. An entry the password does not open is
// reported and skipped.
#include <filesystem>
#include <map>

#include "file_set.h"
#include "supporto.h"
#include "zip_archive.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> contenuto(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] =
            e.is_regular_file() ? fuzz::leggi(e.path().string()) : "<folder>";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::svuota();
    const std::string dir = fuzz::cartella() + "programma/";
    fs::create_directory(dir);
    fuzz::scrivi("programma/estratti.dbf", "vecchio");
    fuzz::scrivi("scaricato.zip", fuzz::testo(data, size));
    const auto prima = contenuto(dir);
    int estratti = 0;
    std::vector<std::string> rifiutati;
    try {
        plat::ZipArchive zip(fuzz::cartella() + "scaricato.zip");
        std::vector<std::string> entries = zip.entries();
        estratti = zip.extractAll(dir, "segreta",
                                  [&](const std::string& entry) { rifiutati.push_back(entry); });
        fuzz::verifica(estratti >= 0 && static_cast<std::size_t>(estratti) <= entries.size(),
                       "no more files than entries");
    } catch (const plat::ZipError&) {
        fuzz::verifica(contenuto(dir) == prima, "a refused zip changes no file");
        return 0;
    }
    auto dopo = contenuto(dir);
    for (const auto& [name, bytes] : dopo) {
        fuzz::verifica(bytes != "<folder>", "no folder is made");
        fuzz::verifica(name.find(plat::kFileSetBackupSuffix) == std::string::npos &&
                           name != plat::kFileSetJournal,
                       "no working file is left: " + name);
    }
    fuzz::verifica(dopo.size() <= prima.size() + static_cast<std::size_t>(estratti),
                   "only the entries are added");
    fuzz::verifica(fuzz::elenco() == std::vector<std::string>({"programma", "scaricato.zip"}),
                   "nothing is written outside the folder");
    return 0;
}

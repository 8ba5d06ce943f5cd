// The pending update "Quarzana.zip" at start-up: it is applied whole, or refused with a message
// that names it, leaving every file of the folder and the zip itself byte for byte as they
// were. Once applied, the zip is gone, its entries are files of the folder under bare names and
// the archive set still loads.
#include <filesystem>
#include <map>

#include "aggiornamento_avvio.h"
#include "archivio.h"
#include "errors.h"
#include "supporto.h"

namespace {

namespace fs = std::filesystem;

std::string minuscolo(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Whether names holds name, without regard to case: an entry replaces the file of its name in
// any case.
bool tra(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (minuscolo(n) == minuscolo(name)) return true;
    return false;
}

std::map<std::string, std::string> contenuto() {
    std::map<std::string, std::string> out;
    for (const std::string& name : fuzz::elenco()) {
        fs::path p = fs::path(fuzz::cartella()) / name;
        out[name] = fs::is_regular_file(p) ? fuzz::leggi(p.string()) : "<folder>";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static arch::Archivio archivio;
    fuzz::svuota();
    // An archive of one draw, and a file of the user's that no entry names.
    fuzz::scrivi("tutte.qim", std::string("\x01\x00\x05\x00\x01\x00\xd0\x07", 8));
    for (int w = 1; w <= arch::kRuote; ++w)
        fuzz::scrivi(arch::nomeRuota(w), std::string("\0\x01\0\x02\0\x03\0\x04\0\x05\0", 11));
    fuzz::scrivi("Lotto.ini", "[Config]\r\n");
    fuzz::scrivi(shell::kZipAggiornamento, fuzz::testo(data, size));
    const std::string dir = fuzz::cartella();
    const auto prima = contenuto();

    shell::Verifica verifica{arch::nomiArchivio(), arch::recordArchivio(),
                             [](const std::function<std::string(const std::string&)>& pathOf) {
                                 archivio.Verifica(pathOf);
                             }};
    std::vector<std::string> scritti;
    try {
        scritti = shell::applicaAggiornamento(dir + shell::kZipAggiornamento, dir, &verifica);
    } catch (const plat::RuntimeError& e) {
        fuzz::verifica(std::string_view(e.what()).starts_with(
                           "Aggiornamento \"Quarzana.zip\" non applicato: "),
                       std::string("a refusal names the zip: ") + e.what());
        fuzz::verifica(contenuto() == prima, "a refused update changes no file");
        return 0;
    }
    auto dopo = contenuto();
    std::vector<std::string> presenti;
    for (const auto& [name, bytes] : dopo) presenti.push_back(name);
    fuzz::verifica(!dopo.count(shell::kZipAggiornamento) || tra(scritti, shell::kZipAggiornamento),
                   "an applied update is deleted");
    for (const std::string& name : scritti) {
        fuzz::verifica(
            !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..",
            "an entry is written under a bare name");
        fuzz::verifica(tra(presenti, name) || minuscolo(name) == "quarzana.zip",
                       "an entry written is a file of the folder: " + name);
    }
    for (const auto& [name, bytes] : dopo)
        fuzz::verifica(prima.count(name) == 1 || tra(scritti, name),
                       "no file but the entries is added: " + name);
    // The archive set comes whole, its files of one length in draws, or not at all.
    std::size_t portati = 0;
    for (const std::string& name : arch::nomiArchivio()) portati += tra(scritti, name);
    fuzz::verifica(portati == 0 || portati == arch::nomiArchivio().size(),
                   "an update brings the whole archive set or none of it");
    archivio.dir = dir;
    archivio.LeggeRuote();  // the set that the update left loads
    if (portati > 0)
        for (int w = 1; w <= arch::kRuote; ++w)
            fuzz::verifica(fs::file_size(fs::path(dir) / arch::nomeRuota(w)) / arch::kRuotaRec ==
                               static_cast<std::uintmax_t>(archivio.TotEst),
                           "every wheel file holds as many draws as tutte.qim");
    return 0;
}

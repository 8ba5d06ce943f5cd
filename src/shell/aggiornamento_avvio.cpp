#include "aggiornamento_avvio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "text.h"
#include "zip_archive.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] void fail(const std::string& zipName, const std::string& reason) {
    throw plat::RuntimeError("Aggiornamento \"" + zipName + "\" non applicato: " + reason);
}

// The cause of a zip failure, with the entry or file it concerns in front.
std::string motivo(const plat::ZipError& e) {
    const std::string& r = e.reason();
    // Texts of the file-set replacement name their file already.
    if (e.entry().empty() || (!r.empty() && r.front() == '"')) return plat::italianReason(r);
    return "\"" + e.entry() + "\": " + plat::italianReason(r);
}

}  // namespace

std::string aggiornamentoPendente(const std::string& dir) {
    std::string path = plat::findNoCase(dir, kZipAggiornamento);
    return plat::fileExists(path) ? path : std::string();
}

std::vector<std::string> applicaAggiornamento(const std::string& zipPath, const std::string& dir,
                                              const Verifica* verifica) {
    const std::string zipName = fs::path(zipPath).filename().string();
    plat::FileSet set(dir);
    try {
        plat::ZipArchive za(zipPath, false);
        // Bare names only, as the archive always had them; no password.
        plat::ZipOptions options;
        options.refuseEscapes = false;
        za.extractInto(set, options);
    } catch (const plat::ZipError& e) {
        fail(zipName, motivo(e));
    } catch (const plat::RuntimeError& e) {
        fail(zipName, plat::italianReason(e.what()));
    }
    std::vector<std::string> written = set.names();

    if (verifica && verifica->carica) {
        bool tocca = std::any_of(verifica->nomi.begin(), verifica->nomi.end(),
                                 [&](const std::string& n) { return !set.pendingPath(n).empty(); });
        if (tocca) {
            try {
                verifica->carica([&](const std::string& name) {
                    std::string p = set.pendingPath(name);
                    return p.empty() ? plat::findNoCase(dir, name) : p;
                });
            } catch (const plat::RuntimeError& e) {
                fail(zipName,
                     std::string("l'archivio che contiene non si carica (") + e.what() + ")");
            }
        }
    }

    try {
        set.commit();
    } catch (const plat::FileSetError& e) {
        std::string why = e.what();
        fail(zipName, !why.empty() && why.front() == '"'
                          ? why
                          : "\"" + e.file() + "\": " + plat::italianReason(why));
    } catch (const plat::RuntimeError& e) {
        fail(zipName, plat::italianReason(e.what()));
    }

    std::sort(written.begin(), written.end(),
              [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    std::error_code ec;
    fs::remove(zipPath, ec);
    if (ec)
        throw plat::RuntimeError("Impossibile eliminare \"" + zipName +
                                 "\": " + plat::italianReason(plat::ioText(ec.value())));
    return written;
}

}  // namespace shell

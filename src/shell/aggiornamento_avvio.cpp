/*
 * Finds a pending update zip in the working folder and applies it in one step.
 * applicaAggiornamento extracts every entry into a plat::FileSet, which holds each file as a
 * pending temporary until commit. While the files are pending, an optional Verifica checks that an
 * archive set arrives whole, loads, and has equal record counts. Only then does commit replace the
 * targets together, and after that the zip is deleted. Every refusal goes through fail, which
 * throws with the reason and the zip's full path and leaves the zip where the next start will find
 * it.
 */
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
    // The cast to unsigned char keeps bytes above 127 out of tolower's undefined negative range.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The refusal, with where the zip stays: it is tried again at every start until it goes.
[[noreturn]] void fail(const std::string& zipPath, const std::string& reason) {
    const std::string zipName = fs::path(zipPath).filename().string();
    std::error_code ec;
    // If absolute() fails, the message still shows the path as it was given.
    fs::path full = fs::absolute(zipPath, ec);
    if (ec) full = zipPath;
    std::string text = "Aggiornamento \"" + zipName + "\" non applicato: " + reason;
    // A reason such as "disco pieno" becomes "...: disco pieno.", and a reason that already ends
    // in a period gets no second one.
    if (!text.empty() && text.back() != '.') text += '.';
    throw plat::RuntimeError(text + "\n\nIl file \"" + full.lexically_normal().string() +
                             "\" è stato conservato e questo messaggio tornerà a ogni avvio: "
                             "eliminando il file non comparirà più");
}

// The cause of a zip failure, with the entry or file it concerns in front.
std::string motivo(const plat::ZipError& e) {
    const std::string& r = e.reason();
    // Texts of the file-set replacement name their file already.
    if (e.entry().empty() || (!r.empty() && r.front() == '"')) return plat::italianReason(r);
    // For example, entry "ruota1.qim" with a CRC reason gives "\"ruota1.qim\": i dati sono
    // danneggiati (CRC errato)".
    return "\"" + e.entry() + "\": " + plat::italianReason(r);
}

}  // namespace

std::string aggiornamentoPendente(const std::string& dir) {
    std::string path = plat::findNoCase(dir, kZipAggiornamento);
    // Both checks are needed: a folder named Quarzana.zip is found by name but yields an empty
    // result.
    return plat::fileExists(path) ? path : std::string();
}

std::vector<std::string> applicaAggiornamento(const std::string& zipPath, const std::string& dir,
                                              const Verifica* verifica) {
    const std::string zipName = fs::path(zipPath).filename().string();
    // The set collects each extracted entry as a pending file, and pendingPath(n) is non-empty
    // exactly when the zip brought n.
    plat::FileSet set(dir);
    try {
        plat::ZipArchive za(zipPath, false);
        // Bare names only, as the archive always had them; no password.
        plat::ZipOptions options;
        // Paths with "../" or an absolute root are not refused: they are reduced to bare names
        // inside dir, as the tests show.
        options.refuseEscapes = false;
        // Two entries that reduce to one bare name, in any letter case, stop the extraction.
        options.refuseDuplicates = true;
        za.extractInto(set, options);
    } catch (const plat::ZipError& e) {
        fail(zipPath, motivo(e));
    } catch (const plat::RuntimeError& e) {
        fail(zipPath, plat::italianReason(e.what()));
    }
    // The names are taken now and sorted only after commit succeeds.
    std::vector<std::string> written = set.names();

    if (verifica) {
        const auto& nomi = verifica->nomi;
        auto portato = [&](const std::string& n) { return !set.pendingPath(n).empty(); };
        // A zip that brings no file of the set is not checked against the set already in dir.
        if (std::any_of(nomi.begin(), nomi.end(), portato)) {
            // Part of a set beside the rest of the old one would mix two archives.
            for (const auto& n : nomi)
                if (!portato(n))
                    fail(zipPath, "manca \"" + n +
                                      "\": l'archivio si aggiorna soltanto con tutti i suoi " +
                                      std::to_string(nomi.size()) + " file insieme");
            // By this point every name of the set is pending, so pathOf gives temporaries for the
            // set and falls back to dir only for other names the loader asks for.
            if (verifica->carica) {
                try {
                    verifica->carica([&](const std::string& name) {
                        std::string p = set.pendingPath(name);
                        return p.empty() ? plat::findNoCase(dir, name) : p;
                    });
                } catch (const plat::RuntimeError& e) {
                    fail(zipPath, "l'archivio che contiene non si carica (" +
                                      plat::italianReason(e.what()) + ")");
                }
            }
            // Files of one set with different record counts give draws that some files lack.
            const auto& record = verifica->record;
            auto conta = [&](std::size_t i) -> std::uintmax_t {
                std::error_code ec;
                std::uintmax_t size = fs::file_size(set.pendingPath(nomi[i]), ec);
                // The division is integer, so a trailing partial record is dropped: 130 bytes with
                // 24-byte records count 5. An unreadable size counts 0.
                return ec ? 0 : size / record[i];
            };
            // The count check runs only when every name has its own non-zero record size, which
            // also keeps conta from dividing by zero.
            if (record.size() == nomi.size() && !nomi.empty() &&
                std::find(record.begin(), record.end(), std::size_t{0}) == record.end()) {
                // Each file is compared with the first: tutte.qim at 6 and ruota1.qim at 5 refuses
                // with ruota1.qim named first.
                const std::uintmax_t primo = conta(0);
                for (std::size_t i = 1; i < nomi.size(); ++i) {
                    std::uintmax_t n = conta(i);
                    if (n != primo)
                        fail(zipPath, "\"" + nomi[i] + "\" contiene " + std::to_string(n) +
                                          " estrazioni e \"" + nomi[0] + "\" " +
                                          std::to_string(primo) +
                                          ": i file dell'archivio devono contenerne lo stesso "
                                          "numero");
                }
            }
        }
    }

    try {
        // Replacement happens only after every check has passed; on failure the files of dir stay
        // as they were.
        set.commit();
    } catch (const plat::FileSetError& e) {
        std::string why = e.what();
        // A reason that already opens with a quoted file name is kept whole; otherwise e.file() is
        // put in front.
        fail(zipPath, !why.empty() && why.front() == '"'
                          ? why
                          : "\"" + e.file() + "\": " + plat::italianReason(why));
    } catch (const plat::RuntimeError& e) {
        fail(zipPath, plat::italianReason(e.what()));
    }

    std::sort(written.begin(), written.end(),
              [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    std::error_code ec;
    // The zip is removed only after a successful commit. A failed removal throws without the
    // kept-zip text, because the files have already been replaced.
    fs::remove(zipPath, ec);
    if (ec)
        throw plat::RuntimeError("Impossibile eliminare \"" + zipName +
                                 "\": " + plat::italianReason(plat::ioText(ec.value())));
    return written;
}

}  // namespace shell

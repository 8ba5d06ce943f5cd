#include "aggiornamento_avvio.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "errors.h"
#include "files.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string folder(const std::string& dir) {
    return dir.empty() ? std::string(".") : dir;
}

[[noreturn]] void fail(const std::string& zipName, const std::string& reason) {
    throw plat::RuntimeError("Aggiornamento \"" + zipName + "\" non applicato: " + reason);
}

// The temporary folder inside the target folder, removed with whatever it still holds.
class Cartella {
  public:
    explicit Cartella(const std::string& dir) {
        std::string pattern = folder(dir) + "/.aggiornamento.XXXXXX";
        std::unique_ptr<char[]> buf(new char[pattern.size() + 1]);
        std::memcpy(buf.get(), pattern.c_str(), pattern.size() + 1);
        if (::mkdtemp(buf.get())) path_ = buf.get();
    }
    ~Cartella() {
        if (path_.empty()) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// The reasons a user can act on, in Italian; the library's own text for the rest.
std::string zipErrorText(int code) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return "non è un archivio zip";
        case ZIP_ER_INCONS:
        case ZIP_ER_EOF:
            return "l'archivio è incompleto o danneggiato";
        case ZIP_ER_CRC:
            return "i dati sono danneggiati (CRC errato)";
        case ZIP_ER_COMPNOTSUPP:
            return "metodo di compressione non supportato";
        case ZIP_ER_ENCRNOTSUPP:
            return "cifratura non supportata";
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "la voce è protetta da una password";
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
            return "impossibile aprire il file";
        case ZIP_ER_READ:
            return "errore di lettura";
        case ZIP_ER_MEMORY:
            return "memoria insufficiente";
        default:
            break;
    }
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

std::string zipErrorText(zip_error_t* e) {
    return zipErrorText(zip_error_code_zip(e));
}

std::string sysErrorText(int err) {
    switch (err) {
        case ENOSPC:
            return "disco pieno";
        case EACCES:
        case EPERM:
        case EROFS:
            return "accesso negato";
        default:
            return std::strerror(err);
    }
}

// Copies one entry into a new file; returns an empty text or the reason it failed.
std::string estrai(zip_t* za, zip_uint64_t index, const zip_stat_t& st, const std::string& to) {
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf) return zipErrorText(zip_get_error(za));
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::string reason = sysErrorText(errno);
        zip_fclose(zf);
        return reason;
    }
    std::string reason;
    zip_uint64_t total = 0;
    char buf[65536];
    for (;;) {
        zip_int64_t n = zip_fread(zf, buf, sizeof buf);
        if (n < 0) {
            reason = zipErrorText(zip_file_get_error(zf));
            break;
        }
        if (n == 0) break;
        total += static_cast<zip_uint64_t>(n);
        for (zip_int64_t done = 0; done < n;) {
            ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                reason = sysErrorText(errno);
                break;
            }
            done += w;
        }
        if (!reason.empty()) break;
    }
    int closeCode = zip_fclose(zf);
    if (reason.empty() && closeCode != 0) reason = zipErrorText(closeCode);
    if (reason.empty() && (st.valid & ZIP_STAT_SIZE) && total != st.size)
        reason = zipErrorText(ZIP_ER_INCONS);
    if (reason.empty() && ::fsync(fd) != 0) reason = sysErrorText(errno);
    if (::close(fd) != 0 && reason.empty()) reason = sysErrorText(errno);
    return reason;
}

struct Voce {
    std::string bare;  // the name it gets in the target folder
    std::string temp;  // the complete extracted file
};

struct Spostamento {
    std::string target, backup;
    bool backedUp = false, placed = false;
};

// Moves every extracted file into place; on a failure puts the old files back.
void sposta(const std::map<std::string, Voce>& voci, const std::string& dir, const std::string& tmp,
            const std::string& zipName) {
    std::vector<Spostamento> done;
    done.reserve(voci.size());
    std::string reason;
    for (const auto& [key, v] : voci) {
        Spostamento s;
        s.target = plat::findNoCase(dir, v.bare);
        s.backup = tmp + "/vecchio." + std::to_string(done.size());
        std::error_code ec;
        if (fs::is_directory(s.target, ec)) {
            reason = "\"" + v.bare + "\" è una cartella";
        } else if (fs::exists(fs::symlink_status(s.target, ec))) {
            if (::rename(s.target.c_str(), s.backup.c_str()) != 0)
                reason = "\"" + v.bare + "\": " + sysErrorText(errno);
            else
                s.backedUp = true;
        }
        if (reason.empty()) {
            if (::rename(v.temp.c_str(), s.target.c_str()) != 0)
                reason = "\"" + v.bare + "\": " + sysErrorText(errno);
            else
                s.placed = true;
        }
        done.push_back(s);
        if (!reason.empty()) break;
    }
    if (reason.empty()) return;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        if (it->placed) ::unlink(it->target.c_str());
        if (it->backedUp) ::rename(it->backup.c_str(), it->target.c_str());
    }
    fail(zipName, reason);
}

}  // namespace

std::string aggiornamentoPendente(const std::string& dir) {
    std::string path = plat::findNoCase(dir, kZipAggiornamento);
    return plat::fileExists(path) ? path : std::string();
}

std::vector<std::string> applicaAggiornamento(const std::string& zipPath, const std::string& dir) {
    const std::string zipName = fs::path(zipPath).filename().string();
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(zipPath.c_str(), ZIP_RDONLY, &err));
    if (!za) fail(zipName, zipErrorText(err));

    Cartella tmp(dir);
    if (!tmp.ok()) fail(zipName, std::string("cartella temporanea: ") + sysErrorText(errno));

    // Keyed by the name without regard to case: of two entries that land on the same file the
    // later one wins, as when they are extracted one after the other.
    std::map<std::string, Voce> voci;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        auto index = static_cast<zip_uint64_t>(i);
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            fail(zipName, zipErrorText(zip_get_error(za.get())));
        std::string name = st.name;
        std::string bare = plat::bareFileName(name);
        if (bare.empty()) continue;  // a folder entry, or nothing usable
        Voce v{bare, tmp.path() + "/voce." + std::to_string(i)};
        std::string reason = estrai(za.get(), index, st, v.temp);
        if (!reason.empty()) fail(zipName, "\"" + name + "\": " + reason);
        voci[lower(bare)] = v;
    }
    za.reset();

    sposta(voci, dir, tmp.path(), zipName);

    std::vector<std::string> written;
    for (const auto& [key, v] : voci) written.push_back(v.bare);
    std::error_code ec;
    fs::remove(zipPath, ec);
    if (ec)
        throw plat::RuntimeError("Impossibile eliminare \"" + zipName +
                                 "\": " + sysErrorText(ec.value()));
    return written;
}

}  // namespace shell

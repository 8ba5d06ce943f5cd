#include "user_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "text.h"

namespace plat {

namespace {

constexpr const char* kFolderName = "quarzana";

// A cause told in the words of the message it closes.
class Cause : public RuntimeError {
  public:
    using RuntimeError::RuntimeError;
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string reasonOfErrno(int err) {
    switch (err) {
        case EROFS:
            return "il disco è di sola lettura";
        case EDQUOT:
            return "disco pieno";
        case ENOTDIR:
            return "nel percorso c'è un file dove dovrebbe esserci una cartella";
        case ELOOP:
            return "il percorso gira in tondo tra collegamenti";
        case ENAMETOOLONG:
            return "il percorso è troppo lungo";
        default:
            return italianReason(ioText(err));
    }
}

struct Entry {
    std::string name;
    bool folder = false;
};

// The regular files and folders of a folder of shipped files, in name order.
std::vector<Entry> shippedEntries(const std::string& dir) {
    std::vector<Entry> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) throw Cause(reasonOfErrno(errno) + " (cartella \"" + withoutSlash(dir) + "\")");
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::stat((dir + name).c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) out.push_back({name, S_ISDIR(st.st_mode)});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

// Every name of a folder, by its lower case.
std::map<std::string, std::string> namesByLowerCase(const std::string& dir) {
    std::map<std::string, std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) throw Cause(reasonOfErrno(errno));
    while (dirent* e = ::readdir(d)) out.emplace(lower(e->d_name), e->d_name);
    ::closedir(d);
    return out;
}

// One folder made, or found; the folders above it are made first, as the user's own.
void makeFolder(const std::string& path, mode_t mode) {
    const std::string dir = withoutSlash(path);
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        throw Cause("\"" + dir + "\" è un file, non una cartella");
    }
    // A file in place of a folder above it is named by the folder above.
    if (errno != ENOENT && errno != ENOTDIR) throw Cause(reasonOfErrno(errno));
    const std::string parent = std::filesystem::path(dir).parent_path().string();
    if (!parent.empty() && parent != dir) makeFolder(parent, 0700);
    if (::mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) throw Cause(reasonOfErrno(errno));
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw Cause("\"" + dir + "\" è un file, non una cartella");
}

// Adds to `folder` what `shipped` holds and it lacks, one file set for the files of each folder.
void fill(const std::string& shipped, const std::string& folder, FileSetOps* ops) {
    const auto entries = shippedEntries(shipped);
    // What a killed preparation (or any killed save) left is completed before the folder is
    // looked at, so a file it renamed counts as there.
    if (fileExists(folder + kFileSetJournal)) FileSet::recover(folder, {}, ops);
    const auto present = namesByLowerCase(folder);
    FileSet set(folder, ops);
    bool any = false;
    for (const auto& e : entries) {
        if (e.folder || present.count(lower(e.name))) continue;
        set.add(e.name, readFileBytes(shipped + e.name));
        any = true;
    }
    if (any) set.commit();
    for (const auto& e : entries) {
        if (!e.folder) continue;
        auto it = present.find(lower(e.name));
        const std::string sub = folder + (it == present.end() ? e.name : it->second) + "/";
        makeFolder(sub, 0755);
        fill(shipped + e.name + "/", sub, ops);
    }
}

// A lock on a folder, held while the object lives.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(withoutSlash(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw Cause(reasonOfErrno(errno));
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

[[noreturn]] void cannotPrepare(const std::string& folder, const std::string& cause) {
    throw RuntimeError("Non è possibile preparare la cartella dei dati \"" + withoutSlash(folder) +
                       "\": " + cause + ".\n\nIl programma non viene avviato.");
}

}  // namespace

std::string shippedDir() {
#ifdef MEROLAN_SHIPPED_DIR
    std::filesystem::path dir = std::filesystem::path(executableDir()) / MEROLAN_SHIPPED_DIR;
    return IncludeTrailingPathDelimiter(dir.lexically_normal().string());
#else
    return {};
#endif
}

std::string userFolderPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return IncludeTrailingPathDelimiter(data) + kFolderName + "/";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/')
        throw RuntimeError(
            "Non è possibile preparare la cartella dei dati: manca la cartella personale "
            "dell'utente (la variabile d'ambiente HOME non indica una cartella).\n\nIl programma "
            "non viene avviato.");
    return IncludeTrailingPathDelimiter(home) + ".local/share/" + kFolderName + "/";
}

void prepareUserFolder(const std::string& shipped, const std::string& folder, FileSetOps* ops) {
    const std::string from = IncludeTrailingPathDelimiter(shipped);
    const std::string to = IncludeTrailingPathDelimiter(folder);
    if (!dirExists(from))
        throw RuntimeError("Mancano i file che il programma porta con sé: la cartella \"" +
                           withoutSlash(from) +
                           "\" non c'è. Reinstallare il pacchetto.\n\nIl programma non viene "
                           "avviato.");
    try {
        makeFolder(to, 0700);
        // A second program started meanwhile waits here until the folder is whole.
        FolderLock lock(to);
        fill(from, to, ops);
    } catch (const FileSetError& e) {
        cannotPrepare(to, italianReason(e.what()) + " (file \"" + e.file() + "\")");
    } catch (const Cause& e) {
        cannotPrepare(to, e.what());
    } catch (const RuntimeError& e) {
        cannotPrepare(to, italianReason(e.what()));
    }
}

std::string enterUserFolder() {
    const std::string shipped = shippedDir();
    if (shipped.empty()) return {};
    const std::string folder = userFolderPath();
    prepareUserFolder(shipped, folder);
    if (::chdir(folder.c_str()) != 0) cannotPrepare(folder, reasonOfErrno(errno));
    useProgramDir(folder);
    return folder;
}

}  // namespace plat

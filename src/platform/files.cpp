/*
 * Resolves a file name in a folder regardless of letter case, makes folder paths end in '/', and
 * locates the program, executable, current and web-page folders. programDir returns the folder
 * given to useProgramDir, or else the executable's folder, which itself falls back to the current
 * folder when /proc/self/exe cannot be read. Each folder these functions return ends in '/', so
 * callers can append a bare name directly.
 */
#include "files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "errors.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// Byte-by-byte comparison through tolower in the current locale; strings of different lengths
// never match.
bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

}  // namespace

std::string findNoCase(const std::string& dir, const std::string& name) {
    std::string base = dir.empty() ? std::string() : IncludeTrailingPathDelimiter(dir);
    std::error_code ec;
    // Trying the exact name first avoids scanning the folder; errors from exists are ignored
    // through ec.
    if (fs::exists(base + name, ec)) return base + name;
    // If the folder cannot be listed, the loop is skipped and the name is returned as given.
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (!ec) {
        for (const auto& e : it) {
            std::string fn = e.path().filename().string();
            if (equalNoCase(fn, name)) return base + fn;
        }
    }
    // With no match the caller still gets a path, usable for a file that does not exist yet.
    return base + name;
}

std::string IncludeTrailingPathDelimiter(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + '/';
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool dirExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

namespace {

// A function-local static; an empty string means useProgramDir was never called.
std::string& programDirInUse() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string programDir() {
    const std::string& inUse = programDirInUse();
    return inUse.empty() ? executableDir() : inUse;
}

void useProgramDir(const std::string& folder) {
    programDirInUse() = IncludeTrailingPathDelimiter(folder);
}

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return currentDir();
    return IncludeTrailingPathDelimiter(exe.parent_path().string());
}

std::string currentDir() {
    std::error_code ec;
    return IncludeTrailingPathDelimiter(fs::current_path(ec).string());
}

std::string lottoHtmlDir() {
    // An empty LOTTOHTML counts as unset.
    if (const char* env = std::getenv("LOTTOHTML"); env && *env)
        return IncludeTrailingPathDelimiter(env);
    const char* home = std::getenv("HOME");
    return IncludeTrailingPathDelimiter(std::string(home ? home : ".") + "/lottohtml");
}

std::string missingWebFolderText(const std::string& folder) {
    std::string shown = folder;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return "La cartella delle pagine web \"" + shown +
           "\" non esiste.\nCrearla, oppure indicare un'altra cartella nella variabile "
           "d'ambiente LOTTOHTML prima di avviare il programma.";
}

std::string bareFileName(const std::string& name) {
    // Both '/' and '\\' count as separators, so "a\\b.txt" gives "b.txt".
    std::size_t cut = name.find_last_of("/\\");
    std::string bare = cut == std::string::npos ? name : name.substr(cut + 1);
    // An empty name, ".", "..", or a name ending in a separator gives the empty string.
    if (bare.empty() || bare == "." || bare == "..") return {};
    // A name like "C:x", with a drive letter and no separator, is refused with the empty string.
    if (bare.size() >= 2 && bare[1] == ':') return {};
    return bare;
}

}  // namespace plat

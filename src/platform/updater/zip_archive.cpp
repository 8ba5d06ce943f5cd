/*
 * Opens a zip archive read-only through libzip and writes each file entry flat into one folder
 * under its bare name. The constructor validates the archive and turns libzip's open errors into a
 * not-found or a damaged-file RuntimeError. extractAll first checks every entry name through
 * targetName, then reads entry by entry. A wrong password, including one caught only as a CRC or
 * inflate error, goes to the callback and the entry is skipped. Any other read failure throws.
 */
#include "zip_archive.h"

#include <zip.h>

#include <cstdio>
#include <memory>

#include "errors.h"
#include "files.h"
#include "text.h"

namespace plat {

namespace {

std::string damaged(const std::string& path, const std::string& why) {
    return "Il file compresso " + bareFileName(path) + " è danneggiato o non valido (" + why + ")";
}

// A missing password and a wrong one are treated alike, so both reach onBadPassword rather than a
// damaged-archive error.
bool isBadPasswordError(int ze) {
    return ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD;
}

}  // namespace

ZipArchive::ZipArchive(const std::string& path) : path_(path) {
    int err = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks at open, so a damaged directory fails
    // here rather than during extraction.
    za_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za_) {
        // Only these two codes mean the file could not be reached; every other code is reported as
        // a damaged archive with libzip's own text.
        if (err == ZIP_ER_NOENT || err == ZIP_ER_OPEN) throw RuntimeError(msg::FileNotFound);
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw RuntimeError(damaged(path, why));
    }
}

ZipArchive::~ZipArchive() {
    if (za_) zip_discard(za_);
}

std::vector<std::string> ZipArchive::entries() const {
    std::vector<std::string> out;
    zip_int64_t n = zip_get_num_entries(za_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A name libzip cannot give is kept as an empty string, so positions in the result still
        // match entry indexes.
        out.push_back(name ? name : "");
    }
    return out;
}

std::string ZipArchive::targetName(const std::string& entryName) {
    std::string n = entryName;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (!n.empty() && n.back() == '/') return {};
    // A leading '/' or a drive letter such as "C:x" marks the name unsafe before its parts are
    // checked.
    bool unsafe = n.empty() || n.front() == '/' || (n.size() >= 2 && n[1] == ':');
    std::size_t start = 0;
    // Walks the '/'-separated parts, the last included: for "a\b\..\c.txt" the backslashes become
    // '/', the part ".." matches exactly and the name is refused. A part like "..x" does not
    // match.
    while (!unsafe && start <= n.size()) {
        std::size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        if (n.compare(start, end - start, "..") == 0) unsafe = true;
        start = end + 1;
    }
    std::string bare = bareFileName(n);
    if (unsafe || bare.empty())
        throw RuntimeError("Il file compresso contiene un nome non ammesso: " + entryName);
    return bare;
}

int ZipArchive::extractAll(const std::string& dir, const std::string& password,
                           const std::function<void(const std::string&)>& onBadPassword) {
    // All names are checked before any entry is read, so one unsafe name throws with nothing
    // written.
    zip_int64_t n = zip_get_num_entries(za_, 0);
    std::vector<std::string> targets;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        targets.push_back(targetName(name ? name : ""));
    }
    int extracted = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const std::string& target = targets[static_cast<std::size_t>(i)];
        if (target.empty()) continue;
        std::string entry = zip_get_name(za_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        // A password is passed only when the entry's stat reports an encryption method; a plain
        // entry is opened with none.
        bool encrypted = zip_stat_index(za_, static_cast<zip_uint64_t>(i), 0, &st) == 0 &&
                         (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                         st.encryption_method != ZIP_EM_NONE;
        zip_file_t* zf = zip_fopen_index_encrypted(za_, static_cast<zip_uint64_t>(i), 0,
                                                   encrypted ? password.c_str() : nullptr);
        if (!zf) {
            int ze = zip_error_code_zip(zip_get_error(za_));
            if (isBadPasswordError(ze)) {
                onBadPassword(entry);
                // The archive's error is cleared so the next entry's failure is not read from this
                // stale code.
                zip_error_clear(za_);
                continue;
            }
            throw RuntimeError(damaged(path_, zip_strerror(za_)));
        }
        std::string data;
        char buf[65536];
        zip_int64_t got;
        while ((got = zip_fread(zf, buf, sizeof buf)) > 0)
            data.append(buf, static_cast<std::size_t>(got));
        // The code and text are taken before zip_fclose, which frees zf and its error.
        int ze = got < 0 ? zip_error_code_zip(zip_file_get_error(zf)) : ZIP_ER_OK;
        std::string why = got < 0 ? zip_file_strerror(zf) : "";
        zip_fclose(zf);
        if (got < 0) {
            // A classic password has a one-byte check only, so a wrong one may pass it and
            // show up as a CRC mismatch or as deflated data that does not inflate.
            if (encrypted && (isBadPasswordError(ze) || ze == ZIP_ER_CRC || ze == ZIP_ER_ZLIB ||
                              ze == ZIP_ER_COMPRESSED_DATA)) {
                onBadPassword(entry);
                continue;
            }
            throw RuntimeError(damaged(path_, why));
        }
        writeFileAtomic(findNoCase(dir, target), data);
        ++extracted;
    }
    return extracted;
}

}  // namespace plat

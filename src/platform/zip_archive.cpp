/*
 * Extracts a libzip archive into a FileSet in two passes. The first pass turns every entry name
 * into a target and checks the entry count, escaping names and optional duplicates, so a bad
 * archive is refused before any data is written. The second pass streams each file entry in 64 KiB
 * chunks and checks the declared size and the per-entry and total bounds on every chunk. Every
 * failure becomes a ZipError whose texts come from damaged, refused and zipErrorReason. The za_
 * handle is opened by the constructor, shared by the methods and discarded by the destructor.
 */
#include "zip_archive.h"

#include <zip.h>

#include <cctype>
#include <map>
#include <memory>

#include "file_set.h"
#include "files.h"
#include "text.h"

namespace plat {

namespace {

// Message for an archive that libzip cannot read: only the bare file name of path appears, with
// the reason in brackets.
std::string damaged(const std::string& path, const std::string& why) {
    return "Il file compresso " + bareFileName(path) + " è danneggiato o non valido (" + why + ")";
}

// Message for an archive refused by a bound or a name rule; an empty entry drops the quoted part,
// e.g. entry "x.dbf" and why "w" end in: "x.dbf": w.
std::string refused(const std::string& path, const std::string& entry, const std::string& why) {
    return "Il file compresso " + bareFileName(path) +
           " non è stato estratto: " + (entry.empty() ? std::string() : "\"" + entry + "\": ") +
           why;
}

// Both codes send the entry to onBadPassword when a handler is given, whether the password was
// missing or did not open the entry.
bool isBadPasswordError(int ze) {
    return ze == ZIP_ER_WRONGPASSWD || ze == ZIP_ER_NOPASSWD;
}

// The cause of a failure that libzip reports with a system error: the system's reason after it.
std::string reasonOf(const zip_error_t* e) {
    // The libzip code gives the Italian cause; the text built from the system code is appended
    // only when libzip marks the error as a system one and the code is nonzero.
    const int code = zip_error_code_zip(e);
    std::string why = zipErrorReason(code);
    const int sys = zip_error_code_system(e);
    if (zip_error_system_type(e) == ZIP_ET_SYS && sys != 0)
        why += " (" + italianReason(ioText(sys)) + ")";
    return why;
}

std::string megabytes(std::uint64_t bytes) {
    // Whole mebibytes, rounded down by the shift: 256 << 20 gives "256 MB" and 1 << 30 gives "1024
    // MB".
    return std::to_string(bytes >> 20) + " MB";
}

// Deleter that lets a unique_ptr close an opened entry on every exit from the loop body, whether
// by continue, return or throw; a null handle is left alone.
struct FileCloser {
    void operator()(zip_file_t* f) const {
        if (f) zip_fclose(f);
    }
};

// A wrong password that passed the cipher's one-byte check, found while reading.
struct LateBadPassword {};

}  // namespace

// Maps libzip error codes to the Italian causes the messages use; some pairs of codes share one
// text, such as NOENT and OPEN, or INCONS and EOF.
std::string zipErrorReason(int code) {
    switch (code) {
        case ZIP_ER_OK:
            return "nessun errore";
        case ZIP_ER_MULTIDISK:
            return "gli archivi divisi su più dischi non sono supportati";
        case ZIP_ER_RENAME:
            return "impossibile rinominare il file temporaneo";
        case ZIP_ER_CLOSE:
            return "impossibile chiudere l'archivio";
        case ZIP_ER_SEEK:
            return "errore di posizionamento nel file";
        case ZIP_ER_READ:
            return "errore di lettura";
        case ZIP_ER_WRITE:
            return "errore di scrittura";
        case ZIP_ER_CRC:
            return "i dati sono danneggiati (CRC errato)";
        case ZIP_ER_ZIPCLOSED:
            return "l'archivio che contiene la voce è stato chiuso";
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
            return "impossibile aprire il file";
        case ZIP_ER_EXISTS:
            return "il file esiste già";
        case ZIP_ER_TMPOPEN:
            return "impossibile creare un file temporaneo";
        case ZIP_ER_ZLIB:
            return "i dati compressi non si possono decomprimere";
        case ZIP_ER_MEMORY:
            return "memoria insufficiente";
        case ZIP_ER_CHANGED:
            return "la voce è stata modificata";
        case ZIP_ER_COMPNOTSUPP:
            return "metodo di compressione non supportato";
        case ZIP_ER_INCONS:
        case ZIP_ER_EOF:
            return "l'archivio è incompleto o danneggiato";
        case ZIP_ER_INVAL:
            return "argomento non valido";
        case ZIP_ER_NOZIP:
            return "non è un archivio zip";
        case ZIP_ER_INTERNAL:
            return "errore interno della libreria zip";
        case ZIP_ER_REMOVE:
            return "impossibile eliminare il file";
        case ZIP_ER_DELETED:
            return "la voce è stata eliminata";
        case ZIP_ER_ENCRNOTSUPP:
            return "cifratura non supportata";
        case ZIP_ER_RDONLY:
            return "l'archivio è di sola lettura";
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "la voce è protetta da una password";
        case ZIP_ER_OPNOTSUPP:
            return "operazione non supportata";
        case ZIP_ER_INUSE:
            return "risorsa ancora in uso";
        case ZIP_ER_TELL:
            return "impossibile leggere la posizione nel file";
        case ZIP_ER_COMPRESSED_DATA:
            return "i dati compressi non sono validi";
        case ZIP_ER_CANCELLED:
            return "operazione annullata";
        default:
            // Codes of later versions of the library.
            return "errore " + std::to_string(code) + " della libreria zip";
    }
}

// The archive is opened read-only. On failure err holds the libzip code: a missing or unopenable
// file gets its own message, and every other code is reported as damage.
ZipArchive::ZipArchive(const std::string& path, bool checkConsistency) : path_(path) {
    int err = 0;
    za_ = zip_open(path.c_str(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &err);
    if (!za_) {
        const std::string why = zipErrorReason(err);
        if (err == ZIP_ER_NOENT || err == ZIP_ER_OPEN)
            throw ZipError("Il file compresso " + bareFileName(path) + " non si può aprire", why,
                           {});
        throw ZipError(damaged(path, why), why, {});
    }
}

ZipArchive::~ZipArchive() {
    // zip_discard frees the handle without writing anything back to the archive.
    if (za_) zip_discard(za_);
}

std::vector<std::string> ZipArchive::entries() const {
    std::vector<std::string> out;
    // Names are listed by index in directory order; a name libzip does not return becomes an empty
    // string, so positions stay aligned with indices.
    zip_int64_t n = zip_get_num_entries(za_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        out.push_back(name ? name : "");
    }
    return out;
}

// Backslashes become slashes first, so both separators are checked alike: "dati\x.dbf" gives
// "x.dbf", and "C:\x.dbf" is caught by the colon at position 1.
std::string ZipArchive::targetName(const std::string& entryName) {
    std::string n = entryName;
    for (char& c : n)
        if (c == '\\') c = '/';
    // A trailing slash marks a folder entry, which yields an empty target rather than an error.
    if (!n.empty() && n.back() == '/') return {};
    // Empty names, names with a leading slash and names with a drive prefix are refused outright;
    // the loop then checks each slash-separated segment.
    bool unsafe = n.empty() || n.front() == '/' || (n.size() >= 2 && n[1] == ':');
    std::size_t start = 0;
    // The bound start <= size lets the last segment be checked. A segment equal to ".." anywhere
    // refuses the name: "a/../../x.dbf" is caught at its second segment.
    while (!unsafe && start <= n.size()) {
        std::size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        if (n.compare(start, end - start, "..") == 0) unsafe = true;
        start = end + 1;
    }
    // Only the bare name is kept, so a name in a subfolder lands directly in the target folder.
    std::string bare = bareFileName(n);
    if (unsafe || bare.empty())
        throw ZipError("Il file compresso contiene un nome non ammesso: " + entryName,
                       "nome non ammesso", entryName);
    return bare;
}

int ZipArchive::extractInto(FileSet& set, const ZipOptions& options) {
    zip_int64_t n = zip_get_num_entries(za_, 0);
    // The count is checked before any name is read, so an oversized directory costs no allocation
    // for names; exactly kZipMaxEntries is still admitted.
    if (n > kZipMaxEntries) {
        std::string why = "contiene " + std::to_string(n) +
                          " voci, più di quante ne siano ammesse (" +
                          std::to_string(kZipMaxEntries) + ")";
        throw ZipError(refused(path_, {}, why), why, {});
    }
    // Names first: an escaping name refuses the archive before anything is written.
    std::vector<std::string> names, targets;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        names.push_back(name ? name : "");
        // With refuseEscapes set, a bad name throws here before any write; otherwise the name is
        // only reduced to its bare name.
        targets.push_back(options.refuseEscapes ? targetName(names.back())
                                                : bareFileName(names.back()));
    }
    if (options.refuseDuplicates) {
        std::map<std::string, std::size_t> seen;
        // Keys are lowercased targets, each mapped to the first index that used it. Empty targets
        // are skipped, so folder entries never collide.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i].empty()) continue;
            std::string key = targets[i];
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            auto [it, fresh] = seen.emplace(key, i);
            if (fresh) continue;
            // The reason quotes both stored names, while the entry reported is the first one's
            // target: "a/dati.txt" and "b/DATI.TXT" report "dati.txt".
            std::string why = "il file compresso contiene due voci con questo nome (\"" +
                              names[it->second] + "\" e \"" + names[i] + "\")";
            throw ZipError(refused(path_, targets[it->second], why), why, targets[it->second]);
        }
    }
    int extracted = 0;
    std::uint64_t total = 0;
    // The second pass uses the same index for libzip, names and targets.
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const std::string& entry = names[index];
        const std::string& target = targets[index];
        if (target.empty()) continue;  // a folder entry, or nothing usable
        zip_stat_t st;
        zip_stat_init(&st);
        // A failed stat counts as damage; its reason comes from the archive-level error.
        if (zip_stat_index(za_, index, 0, &st) != 0) {
            const std::string why = reasonOf(zip_get_error(za_));
            throw ZipError(damaged(path_, why), why, entry);
        }
        const std::string tooLarge =
            "la voce supera la dimensione ammessa (" + megabytes(kZipMaxEntrySize) + ")";
        // The declared size is checked only when libzip marks it valid; the bytes actually read
        // are checked again below, because the header may lie.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kZipMaxEntrySize)
            throw ZipError(refused(path_, entry, tooLarge), tooLarge, entry);
        // An entry counts as enciphered only when its method is known and is not ZIP_EM_NONE.
        bool encrypted =
            (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // Refused before the library opens it: libzip leaks what it set up for an entry whose
        // cipher it cannot read.
        if (encrypted && !zip_encryption_method_supported(st.encryption_method, 0))
            throw ZipError(damaged(path_, zipErrorReason(ZIP_ER_ENCRNOTSUPP)),
                           zipErrorReason(ZIP_ER_ENCRNOTSUPP), entry);
        // The password is passed only for enciphered entries, so plain entries open whatever
        // password was given.
        std::unique_ptr<zip_file_t, FileCloser> zf(zip_fopen_index_encrypted(
            za_, index, 0, encrypted ? options.password.c_str() : nullptr));
        if (!zf) {
            int ze = zip_error_code_zip(zip_get_error(za_));
            if (isBadPasswordError(ze) && options.onBadPassword) {
                options.onBadPassword(entry);
                // The archive error is cleared after the handler runs, so a later failure reports
                // its own cause instead of this one.
                zip_error_clear(za_);
                continue;
            }
            const std::string why = reasonOf(zip_get_error(za_));
            throw ZipError(damaged(path_, why), why, entry);
        }
        try {
            // The callback reads the entry in 64 KiB chunks into the stack buffer and hands each
            // chunk to put. size counts this entry, and total counts every entry read in this
            // call.
            set.addStreamed(target, [&](const FileSet::Sink& put) {
                char buf[65536];
                std::uint64_t size = 0;
                zip_int64_t got;
                while ((got = zip_fread(zf.get(), buf, sizeof buf)) > 0) {
                    size += static_cast<std::uint64_t>(got);
                    total += static_cast<std::uint64_t>(got);
                    // More data than the entry says it holds: damaged, or a bomb that lies.
                    if ((st.valid & ZIP_STAT_SIZE) && size > st.size)
                        throw ZipError(damaged(path_, zipErrorReason(ZIP_ER_INCONS)),
                                       zipErrorReason(ZIP_ER_INCONS), entry);
                    // Checked before put, so even an entry without a valid declared size stops
                    // before writing the chunk that crosses kZipMaxEntrySize.
                    if (size > kZipMaxEntrySize)
                        throw ZipError(refused(path_, entry, tooLarge), tooLarge, entry);
                    // total also counts bytes of entries that were later skipped for a late bad
                    // password.
                    if (total > kZipMaxTotalSize) {
                        std::string why = "le voci insieme superano la dimensione ammessa (" +
                                          megabytes(kZipMaxTotalSize) + ")";
                        throw ZipError(refused(path_, entry, why), why, entry);
                    }
                    put(buf, static_cast<std::size_t>(got));
                }
                // A negative read is an error of the entry handle, so that handle's own error is
                // read, not the archive's.
                if (got < 0) {
                    const zip_error_t* fe = zip_file_get_error(zf.get());
                    int ze = zip_error_code_zip(fe);
                    // A classic password has a one-byte check only, so a wrong one may pass it
                    // and show up as a CRC mismatch or as deflated data that does not inflate.
                    if (encrypted && options.onBadPassword &&
                        (isBadPasswordError(ze) || ze == ZIP_ER_CRC || ze == ZIP_ER_ZLIB ||
                         ze == ZIP_ER_COMPRESSED_DATA))
                        throw LateBadPassword{};
                    const std::string why = reasonOf(fe);
                    throw ZipError(damaged(path_, why), why, entry);
                }
                // Fewer bytes than declared is damage too; together with the per-chunk check, this
                // requires the exact declared size.
                if ((st.valid & ZIP_STAT_SIZE) && size != st.size)
                    throw ZipError(damaged(path_, zipErrorReason(ZIP_ER_INCONS)),
                                   zipErrorReason(ZIP_ER_INCONS), entry);
            });
        } catch (const LateBadPassword&) {
            // The skipped entry is not added to the count.
            options.onBadPassword(entry);
            continue;
        } catch (const ZipError&) {
            // ZipError derives from RuntimeError, so it is rethrown untouched here; otherwise the
            // next handler would replace its entry with the target.
            throw;
        } catch (const RuntimeError& e) {
            // The folder's side: a file that cannot be written or replaced.
            throw ZipError(e.what(), e.what(), target);
        }
        ++extracted;
    }
    return extracted;
}

// Default options apply apart from the password and the handler: escaping names are refused, and
// of two duplicates the later one wins.
int ZipArchive::extractAll(const std::string& dir, const std::string& password,
                           const std::function<void(const std::string&)>& onBadPassword) {
    FileSet set(dir);
    ZipOptions options;
    options.password = password;
    options.onBadPassword = onBadPassword;
    int extracted = extractInto(set, options);
    // Reached only when extractInto returned, so any throw leaves the set uncommitted.
    set.commit();
    return extracted;
}

}  // namespace plat

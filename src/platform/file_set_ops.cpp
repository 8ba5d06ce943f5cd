// The real file steps of a replacement, their flushes, and the small helpers the parts share.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "errors.h"
#include "file_set.h"
#include "file_set_internal.h"
#include "text.h"

namespace plat {

namespace {

// Used when neither the caller nor setDefaultFileSetOps supplies an ops object.
FileSetOps gRealOps;
// Null means no default; opsOr then falls back to gRealOps.
FileSetOps* gDefaultOps = nullptr;
// Governs every fsync here: in write, in syncFolder, and through flushing() in the journal code.
bool gFlush = true;

// Flushes a file or a folder's entries; a file system that cannot flush the kind of file at all
// (EINVAL, or no support for it) has nothing to lose by it.
void flushPath(const std::string& path, bool folder) {
    // An empty path means the current folder. O_DIRECTORY makes a non-folder fail. For files,
    // O_NOFOLLOW rejects a symlink and O_NONBLOCK keeps a fifo from stalling the open.
    int fd = ::open(path.empty() ? "." : path.c_str(),
                    O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW | O_NONBLOCK));
    if (fd < 0) fileset::throwErrno(errno);
    int rc = ::fsync(fd);
    // Saved before close, which could overwrite errno.
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != EOPNOTSUPP && err != ENOSYS) fileset::throwErrno(err);
}

// The bytes of a regular file, opened without blocking and checked before it is read.
std::optional<std::string> readRegular(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a fifo; the file's type is checked afterwards with
    // fstat.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not an error: the caller gets nullopt, which completeJournal reads as
        // a journal gone meanwhile.
        if (errno == ENOENT) return std::nullopt;
        fileset::throwErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // If fstat itself failed, st is still zeroed, so this is false and the message calls it
        // not a normal file.
        bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        throw RuntimeError(notRegularText(fileset::bareOf(path), folder));
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        // An interrupted read is retried, not reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int err = errno;
            ::close(fd);
            fileset::throwErrno(err);
        }
        if (got == 0) break;
        data.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return data;
}

}  // namespace

namespace fileset {

FileSetOps& opsOr(FileSetOps* ops) {
    // Precedence: the explicit argument, then the installed default, then the real operations.
    return ops ? *ops : gDefaultOps ? *gDefaultOps : gRealOps;
}

bool flushing() {
    return gFlush;
}

std::string baseOf(const std::string& folder) {
    // An empty folder stays empty, so joined names stay relative to the current folder.
    if (folder.empty() || folder.back() == '/') return folder;
    return folder + "/";
}

std::string bareOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lowerName(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    // Strictly longer: a name made of the suffix alone does not count as ending in it.
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

Kind kindOf(const std::string& path) {
    struct stat st {};
    // lstat reports a symlink as Other rather than as its target; any lstat failure, not only a
    // missing file, yields Missing.
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

[[noreturn]] void throwErrno(int err) {
    throw RuntimeError(ioText(err));
}

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A short write advances data and size and the loop writes the rest.
        ssize_t w = ::write(fd, data, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        data += w;
        size -= static_cast<std::size_t>(w);
    }
}

void syncFolder(FileSetOps& ops, const std::string& folder) {
    if (gFlush) ops.flushFolder(folder);
}

void trySyncFolder(FileSetOps& ops, const std::string& folder) {
    // For flushes whose failure must not stop the caller; errors are swallowed.
    try {
        syncFolder(ops, folder);
    } catch (const RuntimeError&) {
    }
}

void removeIfRegular(FileSetOps& ops, const std::string& path) {
    // A folder, fifo or link at that name is left in place; the result of remove is ignored.
    if (kindOf(path) == Kind::Regular) ops.remove(path);
}

}  // namespace fileset

std::optional<std::string> FileSetOps::read(const std::string& path) {
    return readRegular(path);
}

void FileSetOps::write(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) fileset::throwErrno(errno);
    try {
        fileset::writeAll(fd, bytes.data(), bytes.size());
        if (gFlush && ::fsync(fd) != 0) fileset::throwErrno(errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) fileset::throwErrno(errno);
}

void FileSetOps::rename(const std::string& from, const std::string& to) {
    // On POSIX this replaces an existing target in one step.
    if (std::rename(from.c_str(), to.c_str()) != 0) fileset::throwErrno(errno);
}

bool FileSetOps::remove(const std::string& path) {
    // Reports failure by returning false, never by throwing.
    return ::unlink(path.c_str()) == 0;
}

void FileSetOps::flushFile(const std::string& path) {
    flushPath(path, false);
}

void FileSetOps::flushFolder(const std::string& folder) {
    flushPath(folder, true);
}

void setDefaultFileSetOps(FileSetOps* ops) {
    gDefaultOps = ops;
}

void setFileSetFlush(bool on) {
    gFlush = on;
}

std::string notRegularText(const std::string& name, bool isFolder) {
    if (isFolder) return "\"" + name + "\" è una cartella";
    return "\"" + name + "\" non è un file normale (dispositivo, pipe o collegamento)";
}

}  // namespace plat

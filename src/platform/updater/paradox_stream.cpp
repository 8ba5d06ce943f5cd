/*
 * Gives pxlib documents a stream that reads and writes a std::string instead of a file, and
 * catches pxlib's errors into the Doc instead of printing them. A Doc passes its allocators and
 * itself as user data, which lets onError find it. pxlib first works through a FILE; useMemory
 * then copies those bytes into Memory and points the stream's callbacks at it, keeping pxlib's
 * position. Memory's pos is the one cursor shared by all four callbacks.
 */
#include "paradox_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat::px {

namespace {

void onError(pxdoc_t*, int type, const char* msg, void* data) {
    // Warnings are dropped, and with no Doc as user data there is nowhere to record an error.
    if (type == PX_Warning || !data) return;
    auto* self = static_cast<Doc*>(data);
    // Only the first error is kept, so its kind is the cause and not a later failure it led to.
    if (self->errorType != 0) return;
    self->errorType = type;
    self->error = msg ? msg : "";
}

Memory& mem(pxstream_t* s) {
    return *static_cast<Memory*>(s->s.stream);
}

size_t memRead(pxdoc_t*, pxstream_t* s, size_t n, void* buffer) {
    Memory& m = mem(s);
    // A position at or past the end reads nothing; otherwise at most the bytes left, so asking for
    // 10 with 4 left returns 4.
    std::size_t k = m.pos >= m.data.size() ? 0 : std::min(n, m.data.size() - m.pos);
    std::memcpy(buffer, m.data.data() + m.pos, k);
    m.pos += k;
    return k;
}

size_t memWrite(pxdoc_t*, pxstream_t* s, size_t n, void* buffer) {
    Memory& m = mem(s);
    // Writing past the end grows the string, and a gap left by an earlier seek beyond the end is
    // filled with zero bytes.
    if (m.pos + n > m.data.size()) m.data.resize(m.pos + n);
    std::memcpy(m.data.data() + m.pos, buffer, n);
    m.pos += n;
    return n;
}

int memSeek(pxdoc_t*, pxstream_t* s, long offset, int whence) {
    Memory& m = mem(s);
    long base = whence == SEEK_SET   ? 0
                : whence == SEEK_CUR ? static_cast<long>(m.pos)
                                     : static_cast<long>(m.data.size());
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end; only a negative result
    // fails, and a position beyond the end is allowed.
    if (base + offset < 0) return -1;
    m.pos = static_cast<std::size_t>(base + offset);
    return 0;
}

long memTell(pxdoc_t*, pxstream_t* s) {
    return static_cast<long>(mem(s).pos);
}

// pxlib leaves fields of a new table's header unset (the referential integrity flag) and
// writes whatever its memory held: its memory comes zeroed, so they are written as zeros.
void* zeroed(pxdoc_t*, size_t size, const char*) {
    return std::calloc(1, size);
}
void* grown(pxdoc_t*, void* p, size_t size, const char*) {
    return std::realloc(p, size);
}
void release(pxdoc_t*, void* p) {
    std::free(p);
}

}  // namespace

Doc::Doc() {
    d = PX_new3(onError, zeroed, grown, release, this);
}

std::string Doc::reason() const {
    switch (errorType) {
        case PX_MemoryError:
            return "memoria insufficiente";
        case PX_IOError:
            return "errore di lettura o di scrittura della tabella";
        case 0:
            // A failure of our own stream in memory, which pxlib does not report.
            return "errore di scrittura della tabella";
        default:
            return "la libreria delle tabelle Paradox ha rifiutato l'operazione";
    }
}

Doc::~Doc() {
    if (d) {
        if (open) PX_close(d);
        PX_delete(d);
    }
    if (file) std::fclose(file);
}

void Doc::useMemory(std::size_t size) {
    // Flushing first puts everything pxlib wrote through the FILE into its buffer before it is
    // read back.
    std::fflush(file);
    long at = std::ftell(file);
    memory.data.resize(size);
    std::rewind(file);
    std::size_t got = std::fread(memory.data.data(), 1, size, file);
    memory.data.resize(got);
    // pxlib carries on where it stood in the file; a failed ftell restarts it at 0.
    memory.pos = at < 0 ? 0 : static_cast<std::size_t>(at);
    pxstream_t* s = d->px_stream;
    s->type = pxfIOStream;
    s->close = px_false;
    s->s.stream = &memory;
    s->read = memRead;
    s->write = memWrite;
    s->seek = memSeek;
    s->tell = memTell;
}

}  // namespace plat::px

#include "paradox_writer.h"

#include <cstring>

#include "errors.h"
#include "paradox_stream.h"

namespace plat {

namespace {

constexpr long kSdnOffset = 1721425;

pxfield_t* copyFields(pxdoc_t* d, const std::vector<ParadoxField>& fields, std::size_t n) {
    auto* f = static_cast<pxfield_t*>(d->malloc(d, n * sizeof(pxfield_t), "fields"));
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = toCp1252(fields[i].name);
        f[i].px_fname = PX_strdup(d, name.c_str());
        f[i].px_ftype = fields[i].type;
        f[i].px_flen = fields[i].length;
        f[i].px_fdc = 0;
    }
    return f;
}

// The header of a new table is written through a file in memory, then the stream moves to ours.
void create(px::Doc& doc, const std::vector<ParadoxField>& fields, std::size_t n, int type,
            std::vector<char>& scratch) {
    scratch.assign(1 << 16, '\0');
    doc.file = fmemopen(scratch.data(), scratch.size(), "w+");
    if (!doc.file ||
        PX_create_fp(doc.d, copyFields(doc.d, fields, n), static_cast<int>(n), doc.file, type) < 0)
        throw RuntimeError("La tabella Paradox non si può creare: " + doc.reason());
    doc.open = true;
    doc.useMemory(static_cast<std::size_t>(doc.d->px_head->px_headersize));
}

void putShort(char* p, int v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

// The rows go into data blocks of our own, handed to pxlib whole at the end: pxlib would
// rewrite the table's header after every row and clear each new block a byte at a time. A block
// is laid out as pxlib lays it out when it adds rows one by one at the end (the links to the
// next and the previous block, the size of its rows less one, the rows, zeros); pxlib still
// writes the header, encrypts the blocks and builds the primary index.
struct ParadoxWriter::Impl {
    ParadoxStructure s;
    std::string password;
    px::Doc db;
    std::vector<char> scratch;
    std::string record;
    std::string data;  // the blocks, the last one being filled
    std::size_t blockSize = 0;
    int recordSize = 0, perBlock = 0, rows = 0, blocks = 0, inBlock = 0;

    char* block(int n) { return data.data() + static_cast<std::size_t>(n - 1) * blockSize; }
    // The last block's links and size, once it is known whether another follows.
    void link(bool more);
    void handOver();
};

void ParadoxWriter::Impl::link(bool more) {
    char* b = block(blocks);
    putShort(b, more ? blocks + 1 : 0);
    putShort(b + 2, blocks - 1);
    putShort(b + 4, (inBlock - 1) * recordSize);
}

void ParadoxWriter::Impl::handOver() {
    pxdoc_t* d = db.d;
    for (int b = 1; b <= blocks; ++b)
        if (d->seek(d, d->px_stream,
                    d->px_head->px_headersize + static_cast<long>((b - 1) * blockSize),
                    SEEK_SET) < 0 ||
            d->write(d, d->px_stream, blockSize, block(b)) != blockSize)
            throw RuntimeError("La riga non si può scrivere nella tabella Paradox: " + db.reason());
}

ParadoxWriter::ParadoxWriter(const ParadoxStructure& structure, const std::string& password,
                             int expectedRows)
    : impl_(new Impl) {
    try {
        impl_->s = structure;
        Impl& w = *impl_;
        int size = 0;
        for (const auto& f : structure.fields) {
            if (!paradoxTypeWritable(f.type))
                throw RuntimeError("Il campo " + f.name + " è di un tipo che non si può scrivere");
            size += f.length;
        }
        create(w.db, structure.fields, structure.fields.size(),
               structure.primaryKeyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB,
               w.scratch);
        pxhead_t* h = w.db.d->px_head;
        long long block = h->px_maxtablesize * 0x400LL;
        w.recordSize = size > 0 ? size : 1;
        w.perBlock = static_cast<int>((block - 6) / w.recordSize);
        w.blockSize = static_cast<std::size_t>(block);
        w.data.reserve(static_cast<std::size_t>((expectedRows / w.perBlock + 1) * block));
        w.db.memory.data.reserve(
            static_cast<std::size_t>(h->px_headersize + (expectedRows / w.perBlock + 2) * block));
        if (structure.primaryKeyFields > 0)
            PX_set_value(w.db.d, "numprimkeys", static_cast<float>(structure.primaryKeyFields));
        if (!structure.tableName.empty())
            PX_set_parameter(w.db.d, "tablename", structure.tableName.c_str());
        w.password = password;
        w.record.assign(static_cast<std::size_t>(size), '\0');
    } catch (...) {
        delete impl_;
        throw;
    }
}

ParadoxWriter::~ParadoxWriter() {
    delete impl_;
}

void ParadoxWriter::append(const std::vector<ParadoxValue>& values) {
    Impl& w = *impl_;
    pxdoc_t* d = w.db.d;
    std::fill(w.record.begin(), w.record.end(), '\0');
    char* p = w.record.data();
    for (std::size_t i = 0; i < w.s.fields.size(); ++i) {
        const ParadoxField& f = w.s.fields[i];
        static const ParadoxValue kNull;
        const ParadoxValue& v = i < values.size() ? values[i] : kNull;
        using K = ParadoxValue::Kind;
        auto refuse = [&] {
            throw RuntimeError("Il valore non entra nel campo " + f.name + " della tabella");
        };
        if (v.kind != K::Null) {
            switch (f.type) {
                case pxfDate: {
                    if (v.kind != K::Date) refuse();
                    long sdn = PX_GregorianToSdn(static_cast<int>(v.date.year()),
                                                 static_cast<int>(unsigned(v.date.month())),
                                                 static_cast<int>(unsigned(v.date.day())));
                    PX_put_data_long(d, p, 4, static_cast<int>(sdn - kSdnOffset));
                    break;
                }
                case pxfShort:
                case pxfLong:
                    if (v.kind != K::Integer || v.integer < paradoxMinInteger(f.type) ||
                        v.integer > paradoxMaxInteger(f.type))
                        refuse();
                    if (f.type == pxfShort)
                        PX_put_data_short(d, p, 2, static_cast<short>(v.integer));
                    else
                        PX_put_data_long(d, p, 4, static_cast<int>(v.integer));
                    break;
                case pxfNumber:
                case pxfCurrency:
                    if (v.kind != K::Integer && v.kind != K::Number) refuse();
                    PX_put_data_double(
                        d, p, 8, v.kind == K::Integer ? static_cast<double>(v.integer) : v.number);
                    break;
                case pxfAlpha: {
                    std::string t = v.kind == K::Text      ? toCp1252(v.text)
                                    : v.kind == K::Integer ? std::to_string(v.integer)
                                                           : std::string();
                    if (v.kind != K::Text && v.kind != K::Integer) refuse();
                    if (t.size() > static_cast<std::size_t>(f.length)) refuse();
                    PX_put_data_alpha(d, p, f.length, t.data());
                    break;
                }
            }
        }
        p += f.length;
    }
    if (w.inBlock == w.perBlock) {
        w.link(true);
        w.inBlock = 0;
    }
    if (w.inBlock == 0) {
        ++w.blocks;
        w.data.resize(static_cast<std::size_t>(w.blocks) * w.blockSize, '\0');
    }
    std::copy(w.record.begin(), w.record.end(),
              w.block(w.blocks) + 6 + static_cast<std::size_t>(w.inBlock * w.recordSize));
    ++w.inBlock;
    ++w.rows;
}

ParadoxWriter::Files ParadoxWriter::finish() {
    Impl& w = *impl_;
    Files out;
    if (w.inBlock > 0) w.link(false);
    // The counts pxlib keeps as it adds rows.
    pxhead_t* h = w.db.d->px_head;
    h->px_numrecords = w.rows;
    h->px_fileblocks = w.blocks;
    h->px_firstblock = w.blocks > 0 ? 1 : 0;
    h->px_lastblock = w.blocks;
    w.db.d->last_position = w.rows - 1;
    // The primary index is built from the blocks in the clear, which pxlib reads without
    // decrypting one at every step; they are encrypted afterwards, as pxlib writes them.
    const bool keyed = w.s.primaryKeyFields > 0;
    if (keyed) {
        w.handOver();
        px::Doc index;
        std::vector<char> scratch;
        create(index, w.s.fields, static_cast<std::size_t>(w.s.primaryKeyFields),
               pxfFileTypPrimIndex, scratch);
        if (PX_write_primary_index(w.db.d, index.d) < 0)
            throw RuntimeError("L'indice della tabella Paradox non si può scrivere: " +
                               (index.errorType != 0 ? index : w.db).reason());
        PX_close(index.d);
        index.open = false;
        out.px = std::move(index.memory.data);
    }
    if (w.s.encrypted && PX_set_parameter(w.db.d, "password", w.password.c_str()) < 0)
        throw RuntimeError("La tabella Paradox non si può cifrare: " + w.db.reason());
    if (!keyed || w.s.encrypted) w.handOver();
    // The header with its final counts; setting the table name writes it.
    if (PX_set_parameter(w.db.d, "tablename", w.s.tableName.c_str()) < 0)
        throw RuntimeError("La tabella Paradox non si può chiudere: " + w.db.reason());
    PX_close(w.db.d);
    w.db.open = false;
    out.db = std::move(w.db.memory.data);
    return out;
}

}  // namespace plat

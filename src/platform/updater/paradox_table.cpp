/*
 * Opens a Paradox table from its bytes and turns its rows into ParadoxValues. The constructor
 * opens the table through fmemopen over its own copy of the bytes and rejects headers whose counts
 * the bytes cannot hold. It then checks the password against a scratch table, moves the stream
 * into memory and records the structure. row then decodes one record, field by field, with pxlib.
 * The file also holds the range of whole numbers for each field type and the test of a password
 * against a header's checksum.
 */
#include "paradox_table.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "paradox_stream.h"

namespace plat {

namespace {

// Paradox counts days from 1 January of the year 1, pxlib's day numbers from 4714 BC.
constexpr long kSdnOffset = 1721425;

std::string bad(const std::string& name) {
    return "La tabella " + name + " non è una tabella Paradox valida";
}

}  // namespace

bool paradoxTypeWritable(char type) {
    switch (type) {
        case pxfDate:
        case pxfShort:
        case pxfLong:
        case pxfNumber:
        case pxfCurrency:
        case pxfAlpha:
            return true;
        default:
            return false;
    }
}

// A stored value of all zero bytes is an empty field, so the lowest value of each width is out.
long long paradoxMinInteger(char type) {
    // Short and Long stop one short of their lowest value; every other type gets ±2^53, the range
    // in which every whole number is exactly a double.
    return type == pxfShort ? -32767 : type == pxfLong ? -2147483647LL : -(1LL << 53);
}
long long paradoxMaxInteger(char type) {
    return type == pxfShort ? 32767 : type == pxfLong ? 2147483647LL : (1LL << 53);
}

bool paradoxPasswordMatches(unsigned long encryption, const std::string& password) {
    // An unencrypted table opens with any password, the empty one included; an encrypted one never
    // opens with an empty password.
    if (encryption == 0) return true;
    if (password.empty()) return false;
    // pxlib keeps the checksum of a password to itself: a scratch table made with the password
    // shows it in its header.
    px::Doc scratch;
    // The scratch table is built in a 16 KiB buffer on the stack through a FILE from fmemopen; any
    // failure on the way counts as a wrong password.
    char buffer[16384];
    scratch.file = fmemopen(buffer, sizeof buffer, "w+");
    if (!scratch.file) return false;
    // One two-byte Short field named X is enough for pxlib to make a header; the field array comes
    // from the document's own allocator.
    auto* f = static_cast<pxfield_t*>(scratch.d->malloc(scratch.d, sizeof(pxfield_t), "field"));
    f->px_fname = PX_strdup(scratch.d, "X");
    f->px_ftype = pxfShort;
    f->px_flen = 2;
    f->px_fdc = 0;
    if (PX_create_fp(scratch.d, f, 1, scratch.file, pxfFileTypNonIndexDB) < 0) return false;
    scratch.open = true;
    if (PX_set_parameter(scratch.d, "password", password.c_str()) < 0) return false;
    // The header keeps 32 bits, which pxlib may read back sign-extended.
    return (scratch.d->px_head->px_encryption & 0xFFFFFFFFUL) == (encryption & 0xFFFFFFFFUL);
}

// The bytes are copied here because the FILE opened on them reads from this string for as long as
// the document lives.
struct ParadoxTable::Impl {
    px::Doc doc;
    std::string bytes;
};

ParadoxTable::ParadoxTable(const std::string& bytes, const std::string& name,
                           const std::string& password)
    : impl_(new Impl) {
    // A throwing constructor runs no destructor, so impl_ is deleted in the catch before
    // rethrowing.
    try {
        // The smallest table is its header of 2 KiB.
        if (bytes.size() < 0x800) throw RuntimeError(bad(name));
        impl_->bytes = bytes;
        px::Doc& doc = impl_->doc;
        doc.file = fmemopen(impl_->bytes.data(), impl_->bytes.size(), "r");
        if (!doc.file || PX_open_fp(doc.d, doc.file) < 0) throw RuntimeError(bad(name));
        doc.open = true;
        pxhead_t* h = doc.d->px_head;
        // The header checks come before the password, so a file that is no table says so whatever
        // password is given.
        if (h->px_filetype != pxfFileTypIndexDB && h->px_filetype != pxfFileTypNonIndexDB)
            throw RuntimeError(bad(name));
        if (h->px_numfields < 1 || h->px_recordsize < 1 || h->px_headersize < 0x800 ||
            h->px_maxtablesize < 1 || h->px_maxtablesize > 32)
            throw RuntimeError(bad(name));
        // These are the records the bytes can hold. With a 2048-byte header and 2 KiB blocks, 8192
        // bytes give 3 blocks. After each block's 6 bytes of links and size, records of 10 bytes
        // fit 204 to a block, so more than 612 records is rejected.
        long long blocks = (static_cast<long long>(bytes.size()) - h->px_headersize) /
                           (h->px_maxtablesize * 0x400LL);
        long long perBlock = (h->px_maxtablesize * 0x400LL - 6) / h->px_recordsize;
        if (h->px_numrecords < 0 || h->px_numrecords > blocks * perBlock)
            throw RuntimeError(bad(name));
        if (!paradoxPasswordMatches(h->px_encryption, password))
            throw RuntimeError("La password della tabella " + name + " è errata");
        // The whole table is copied into memory; pxlib's later reads stay there, at the position
        // it had reached in the file.
        doc.useMemory(bytes.size());
        structure_.encrypted = h->px_encryption != 0;
        structure_.primaryKeyFields = h->px_primarykeyfields;
        structure_.tableName = h->px_tablename ? h->px_tablename : "";
        int total = 0;
        for (int i = 0; i < h->px_numfields; ++i) {
            pxfield_t* f = PX_get_field(doc.d, i);
            structure_.fields.push_back(
                {fromCp1252(f->px_fname ? f->px_fname : ""), f->px_ftype, f->px_flen});
            total += f->px_flen;
        }
        // The field lengths must add up to the record size, or row would read fields beyond the
        // record.
        if (total != h->px_recordsize) throw RuntimeError(bad(name));
    } catch (...) {
        delete impl_;
        throw;
    }
}

ParadoxTable::~ParadoxTable() {
    delete impl_;
}

int ParadoxTable::rowCount() const {
    return PX_get_num_records(impl_->doc.d);
}

std::vector<ParadoxValue> ParadoxTable::row(int i) const {
    pxdoc_t* d = impl_->doc.d;
    std::string record(static_cast<std::size_t>(PX_get_recordsize(d)), '\0');
    // A negative or too high index and a record pxlib fails to read give the same error.
    if (i < 0 || i >= rowCount() || !PX_get_record(d, i, record.data()))
        throw RuntimeError(msg::ReadBeyondEnd);
    std::vector<ParadoxValue> out;
    char* p = record.data();
    for (const auto& f : structure_.fields) {
        ParadoxValue v;
        // A field of zero bytes is empty, whatever its type.
        bool empty = std::all_of(p, p + f.length, [](char c) { return c == 0; });
        // Type 0 falls to default, so an empty field stays Null, as does a field of a type that no
        // case handles.
        switch (empty ? 0 : f.type) {
            case pxfDate: {
                long days = 0;
                if (PX_get_data_long(d, p, 4, &days) > 0) {
                    int y = 0, m = 0, dd = 0;
                    PX_SdnToGregorian(days + kSdnOffset, &y, &m, &dd);
                    v = ParadoxValue::ofDate(Date{std::chrono::year(y),
                                                  std::chrono::month(static_cast<unsigned>(m)),
                                                  std::chrono::day(static_cast<unsigned>(dd))});
                }
                break;
            }
            case pxfShort: {
                short s = 0;
                if (PX_get_data_short(d, p, 2, &s) > 0) v = ParadoxValue::ofInteger(s);
                break;
            }
            case pxfLong:
            // An autoincrement field is read like a Long, though the writer cannot write one.
            case pxfAutoInc: {
                long l = 0;
                if (PX_get_data_long(d, p, 4, &l) > 0) v = ParadoxValue::ofInteger(l);
                break;
            }
            case pxfNumber:
            case pxfCurrency: {
                double x = 0;
                if (PX_get_data_double(d, p, 8, &x) > 0) {
                    v.kind = ParadoxValue::Kind::Number;
                    v.number = x;
                }
                break;
            }
            case pxfAlpha: {
                char* s = nullptr;
                // pxlib hands back a string it allocated; it is freed through the document's free
                // whenever it was set, even if the read reported failure.
                if (PX_get_data_alpha(d, p, f.length, &s) > 0 && s) {
                    v.kind = ParadoxValue::Kind::Text;
                    v.text = fromCp1252(s);
                }
                if (s) d->free(d, s);
                break;
            }
            default:
                break;
        }
        out.push_back(v);
        // The pointer moves by the field's length whatever its value, so the next field starts
        // where it should.
        p += f.length;
    }
    return out;
}

}  // namespace plat

/*
 * Reads a dBase table through shapelib, after first checking the header against the file's real
 * size. It routes shapelib's file access through hooks that hold the whole file in memory. open
 * records each field's type, width, decimals and byte offset, and it records the numbers of the
 * records not marked deleted. Every row argument is an index into that list, so deleted records
 * are invisible. raw, text, asInteger and asDate go through shapelib's attribute reading. plain,
 * plainInteger and plainDate slice the record bytes directly and give nullopt when the value is
 * not in their simple form. All of them need a successful open; close clears the fields and rows.
 */
#include "dbf_table.h"

#include <shapefil.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "errors.h"
#include "files.h"

namespace plat {

namespace {

// Turns the opaque handle kept in the class back into shapelib's type.
DBFHandle H(void* h) {
    return static_cast<DBFHandle>(h);
}

constexpr int kMaxRecords = 10'000'000;

// The header fields are little-endian.
unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The same reading of the header as shapelib's, checked against the file's real size.
void checkHeader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A missing file gives "File not found"; any other open failure is reported as denied access.
    if (!f) throw RuntimeError(errno == ENOENT ? msg::FileNotFound : msg::AccessDenied);
    std::string head;
    char buf[4096];
    std::size_t n;
    while (head.size() < 65536 && (n = std::fread(buf, 1, sizeof buf, f)) > 0) head.append(buf, n);
    std::fseek(f, 0, SEEK_END);
    long long size = std::ftell(f);
    std::fclose(f);
    std::string bad = "La tabella " + bareFileName(path) + " non è una tabella dBase valida";
    if (head.size() < 32) throw RuntimeError(bad);
    auto* h = reinterpret_cast<const unsigned char*>(head.data());
    long long records = le32(h + 4);
    long long headerLen = le16(h + 8);
    long long recordLen = le16(h + 10);
    // 65 bytes is the 32-byte header plus one 32-byte field descriptor plus the 0x0D terminator.
    // The records must fit in the file: a 97-byte header and 10 records of 20 bytes need at least
    // 297 bytes. The whole header must also have been read.
    if (headerLen < 65 || recordLen < 2 || records > kMaxRecords ||
        headerLen + records * recordLen > size || static_cast<long long>(head.size()) < headerLen)
        throw RuntimeError(bad);
    // Starts at 1 to count the deletion-mark byte before the fields.
    long long widths = 1;
    int fields = 0;
    // Descriptors follow at 32-byte steps until a 0x0D byte or the end of the header.
    for (long long off = 32; off + 32 <= headerLen && h[off] != 0x0D; off += 32) {
        const unsigned char* d = h + off;
        // A character field takes its width from two bytes, low byte first (0x2C and 1 give 300);
        // other types use byte 16 alone.
        int width = d[11] == 'C' ? d[16] + d[17] * 256 : d[16];
        if (width < 1) throw RuntimeError(bad);
        widths += width;
        ++fields;
    }
    // Refuses a table with no fields, or with fields wider in total than a record.
    if (fields == 0 || widths > recordLen) throw RuntimeError(bad);
}

// shapelib reads the table from memory: on a file it seeks before every row it loads, and a
// full table then spends most of its time in system calls.
struct InMemory {
    // The entire file's bytes, read once when shapelib opens it.
    std::string data;
    // The position may be moved past the end by a seek; reads there return nothing.
    std::size_t pos = 0;
};

SAFile memOpen(const char* filename, const char* access) {
    // Any mode that writes is refused with nullptr.
    if (std::strchr(access, 'w') || std::strchr(access, '+') || std::strchr(access, 'a'))
        return nullptr;  // the table is only read
    std::FILE* f = std::fopen(filename, "rb");
    if (!f) return nullptr;
    // The object is handed to shapelib as its file handle and is freed only by memClose.
    auto* m = new InMemory;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) m->data.append(buf, n);
    std::fclose(f);
    return reinterpret_cast<SAFile>(m);
}
InMemory& mem(SAFile f) {
    return *reinterpret_cast<InMemory*>(f);
}
SAOffset memRead(void* p, SAOffset size, SAOffset nmemb, SAFile f) {
    InMemory& m = mem(f);
    if (size == 0 || m.pos >= m.data.size()) return 0;
    // Only whole items are copied, so at the end fewer than nmemb may come back, and a partial
    // item is left unread.
    SAOffset count = std::min<SAOffset>(nmemb, (m.data.size() - m.pos) / size);
    std::memcpy(p, m.data.data() + m.pos, count * size);
    m.pos += count * size;
    return count;
}
SAOffset memWrite(void*, SAOffset, SAOffset, SAFile) {
    return 0;
}
SAOffset memSeek(SAFile f, SAOffset offset, int whence) {
    InMemory& m = mem(f);
    // The position is set with no bounds check, and success is always reported.
    SAOffset base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.pos : m.data.size();
    m.pos = base + offset;
    return 0;
}
SAOffset memTell(SAFile f) {
    return mem(f).pos;
}
int memFlush(SAFile) {
    return 0;
}
int memClose(SAFile f) {
    delete &mem(f);
    return 0;
}

// "5.0", "-12.00" and "7." are whole numbers and read without their point; anything else stays
// as written.
std::string wholeIfZeroFraction(const std::string& v) {
    std::size_t point = v.find('.');
    if (point == std::string::npos) return v;
    // Index where the whole part's digits start, just past a sign; v is never empty here because
    // it holds a point.
    std::size_t digits = v[0] == '-' || v[0] == '+' ? 1 : 0;
    std::string whole = v.substr(0, point);
    // The value is kept as written if the whole part has a non-digit, or the fraction has a
    // non-zero character, or there is nothing but an optional sign and a point (".", "-.").
    if (whole.find_first_not_of("0123456789", digits) != std::string::npos ||
        v.find_first_not_of('0', point + 1) != std::string::npos ||
        (whole.size() == digits && point + 1 == v.size()))
        return v;
    // An empty whole part gets a "0": ".0" gives "0", and "-.00" gives "-0".
    return whole.size() == digits ? whole + "0" : whole;
}

}  // namespace

DbfTable::~DbfTable() {
    close();
}

void DbfTable::close() {
    if (h_) DBFClose(H(h_));
    // Clearing the handle makes a second close, and the destructor after a close, skip DBFClose.
    h_ = nullptr;
    fields_.clear();
    rows_.clear();
}

void DbfTable::open(const std::string& path) {
    // Closing first means that a failure below leaves the object closed, not holding the old
    // table.
    close();
    // Runs before shapelib so that a damaged header gets the table's own message.
    checkHeader(path);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = memOpen;
    hooks.FRead = memRead;
    hooks.FWrite = memWrite;
    hooks.FSeek = memSeek;
    hooks.FTell = memTell;
    hooks.FFlush = memFlush;
    hooks.FClose = memClose;
    h_ = DBFOpenLL(path.c_str(), "rb", &hooks);
    if (!h_)
        throw RuntimeError("La tabella " + bareFileName(path) + " non è una tabella dBase valida");
    path_ = path;
    int nf = DBFGetFieldCount(H(h_));
    int offset = 1;  // after the deletion mark
    for (int i = 0; i < nf; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {0};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(H(h_), i, name, &width, &decimals);
        char type = DBFGetNativeFieldType(H(h_), i);
        fields_.push_back(
            {fromCp1252(name), type, width, type == 'N' || type == 'F' ? decimals : 0, offset});
        offset += width;
    }
    int nr = DBFGetRecordCount(H(h_));
    // The list goes in record order, so row 0 is the first record not marked deleted.
    for (int r = 0; r < nr; ++r)
        if (!DBFIsRecordDeleted(H(h_), r)) rows_.push_back(r);
}

int DbfTable::fieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (strcasecmp(fields_[i].name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
    throw RuntimeError("Field '" + name + "' not found");
}

std::string DbfTable::raw(int row, int field) const {
    if (!h_ || row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        throw RuntimeError(msg::RangeCheck);
    int rec = rows_[static_cast<std::size_t>(row)];
    const char* v = DBFReadStringAttribute(H(h_), rec, field);
    if (!v) throw RuntimeError(msg::ReadBeyondEnd);
    // Trimmed first (the blanks are single bytes either way) and converted only when a byte is
    // not ASCII: every value of a full table passes here, and most are short numbers.
    std::string_view t(v);
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    // Only such values can be shapelib's empty ones ("****", "00000000", "?", "0", blank).
    bool maybeNull =
        t.empty() || t[0] == '*' || t[0] == '?' || t == "0" || t.starts_with("00000000");
    // Only when shapelib calls the value empty is it returned as an empty string.
    if (maybeNull && DBFIsAttributeNULL(H(h_), rec, field)) return {};
    bool ascii = std::all_of(t.begin(), t.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(t) : fromCp1252(t);
}

std::string DbfTable::text(int row, int field) const {
    std::string v = raw(row, field);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    // A date field stored as 8 digits turns into day/month/year, the form strToDate reads:
    // "20050105" gives "05/01/2005".
    if (f.type == 'D' && v.size() == 8 && v.find_first_not_of("0123456789") == std::string::npos)
        return v.substr(6, 2) + "/" + v.substr(4, 2) + "/" + v.substr(0, 4);
    if (f.decimals > 0) return wholeIfZeroFraction(v);
    return v;
}

int32_t DbfTable::asInteger(int row, int field) const {
    std::string v = text(row, field);
    char type = fields_[static_cast<std::size_t>(field)].type;
    bool numeric = type == 'N' || type == 'F';
    // An empty numeric field reads as 0, while an empty field of another type throws below.
    if (v.empty() && numeric) return 0;
    if (auto i = tryStrToInt(v)) return *i;
    // Numeric fields may also hold forms like "1e3" or "12.50"; only whole, finite values whose
    // magnitude is below 2^31 are taken, so "1e3" gives 1000 and "12.50" throws.
    if (numeric) {
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        if (end && *end == 0 && std::isfinite(d) && d == std::floor(d) &&
            std::fabs(d) < 2147483648.0)
            return static_cast<int32_t>(d);
    }
    throw RuntimeError("'" + v + "' is not a valid integer value");
}

Date DbfTable::asDate(int row, int field) const {
    // An empty date gives "'' is not a valid date".
    return strToDate(text(row, field));
}

std::string_view DbfTable::plain(int row, int field) const {
    if (!h_ || row < 0 || row >= rowCount() || field < 0 || field >= fieldCount())
        throw RuntimeError(msg::RangeCheck);
    const char* record = DBFReadTuple(H(h_), rows_[static_cast<std::size_t>(row)]);
    if (!record) throw RuntimeError(msg::ReadBeyondEnd);
    const Field& f = fields_[static_cast<std::size_t>(field)];
    // The field's bytes are sliced straight out of the record at its offset, with no NULL check
    // and no code-page conversion; the view refers to memory returned by DBFReadTuple, not to a
    // copy.
    std::string_view t(record + f.offset, static_cast<std::size_t>(f.width));
    // The value ends at the first NUL inside the field, if there is one.
    t = t.substr(0, t.find('\0'));
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

namespace {

// The value of 1 to 9 digits; -1 for anything else.
int32_t digitsOnly(std::string_view t) {
    // Nine digits at most, so the largest value, 999,999,999, fits int32.
    if (t.empty() || t.size() > 9) return -1;
    int32_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

// Digits are never one of shapelib's empty values, and text() gives them as they stand.
std::optional<int32_t> DbfTable::plainInteger(int row, int field) const {
    std::string_view t = plain(row, field);
    // Date fields are never read as integers here.
    if (fields_[static_cast<std::size_t>(field)].type == 'D') return std::nullopt;
    int32_t v = digitsOnly(t);
    // A sign, a point or an empty value gives nullopt, whereas asInteger would read them.
    if (v < 0) return std::nullopt;
    return v;
}

std::optional<Date> DbfTable::plainDate(int row, int field) const {
    std::string_view t = plain(row, field);
    // Only date fields holding exactly 8 characters, in the stored year-month-day layout, are
    // read.
    if (fields_[static_cast<std::size_t>(field)].type != 'D' || t.size() != 8) return std::nullopt;
    int32_t y = digitsOnly(t.substr(0, 4)), m = digitsOnly(t.substr(4, 2)),
            d = digitsOnly(t.substr(6, 2));
    // A year of 0 or a non-digit part refuses the value, so "00000000" gives nullopt; a month or
    // day of 0 is refused by ok() below.
    if (y < 1 || m < 0 || d < 0) return std::nullopt;
    Date date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
              std::chrono::day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace plat

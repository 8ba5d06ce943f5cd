/*
 * Serialises dates and Lotto numbers into the fixed records of the archive formats. Every public
 * function appends through u8, u16, i32 and f64, which write the least significant byte first
 * whatever the host's byte order. Each record therefore has a fixed size: D8, index and E8 take 8
 * bytes, W5 takes 5, the QIM wheel 11, the word wheel 10, WIB 52 and LUQ 56.
 */
#include "record_layouts.h"

#include <cstring>

namespace upd {

namespace {

// Only the low 8 bits are kept; higher bits are dropped without error.
void u8(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
}
void u16(std::string& out, unsigned v) {
    u8(out, v);
    u8(out, v >> 8);
}
void i32(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    u16(out, u & 0xFFFF);
    u16(out, u >> 16);
}
// Copies the IEEE bits through memcpy and writes them low byte first.
void f64(std::string& out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) u8(out, static_cast<unsigned>(bits >> (8 * i)));
}

unsigned giorno(const plat::Date& d) {
    return static_cast<unsigned>(d.day());
}
unsigned mese(const plat::Date& d) {
    return static_cast<unsigned>(d.month());
}
int anno(const plat::Date& d) {
    return static_cast<int>(d.year());
}

}  // namespace

// For example 2039 gives 1939, while 2038 stays 2038.
int annoRidotto(int year) {
    return year > 2038 ? year - 100 : year;
}

void appendD8(std::string& out, const plat::Date& date, int32_t concorso) {
    u8(out, giorno(date));
    u8(out, 0);
    u8(out, mese(date));
    u8(out, 0);
    // Only the low byte of the reduced year is stored, as with the draw number two bytes later.
    u8(out, static_cast<unsigned>(annoRidotto(anno(date))));
    u8(out, 7);
    u8(out, static_cast<unsigned>(concorso));
    u8(out, 0);
}

void appendW5(std::string& out, const Cinquina& n) {
    // A number of 90 is written as the byte 122.
    for (int32_t v : n) u8(out, static_cast<unsigned>(v + 32));
}

void appendIndice(std::string& out, int32_t concorso, const plat::Date& date, int year) {
    u16(out, static_cast<unsigned>(concorso));
    u16(out, giorno(date));
    u16(out, mese(date));
    u16(out, static_cast<unsigned>(year));
}

void appendRuotaQim(std::string& out, const Cinquina& n) {
    u8(out, 0);
    for (int32_t v : n) {
        u8(out, static_cast<unsigned>(v));
        u8(out, 0);
    }
}

void appendRuotaWord(std::string& out, const Cinquina& n) {
    for (int32_t v : n) u16(out, static_cast<unsigned>(v));
}

void appendE8(std::string& out, const plat::Date& date, int32_t concorso) {
    u16(out, giorno(date));
    u16(out, mese(date));
    u16(out, static_cast<unsigned>(anno(date)));
    u16(out, static_cast<unsigned>(concorso));
}

void appendByte(std::string& out, int32_t v) {
    u8(out, static_cast<unsigned>(v));
}

double dataOle(const plat::Date& date) {
    using namespace std::chrono;
    // Counts whole days between the two sys_days values: the epoch itself gives 0.0 and the day
    // after it 1.0.
    return static_cast<double>((sys_days(date) - sys_days(year(1899) / December / 30)).count());
}

void appendWib(std::string& out, int32_t kind, const plat::Date& date,
               const std::array<int32_t, 10>& slots) {
    i32(out, kind);
    f64(out, dataOle(date));
    for (int32_t v : slots) i32(out, v);
}

void appendLuq(std::string& out, int32_t concorso, const plat::Date& date,
               const std::array<int32_t, 10>& slots) {
    // The kind is fixed at 8 here, while appendWib takes it from the caller.
    i32(out, 8);
    i32(out, concorso);
    f64(out, dataOle(date));
    for (int32_t v : slots) i32(out, v);
}

}  // namespace upd

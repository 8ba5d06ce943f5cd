#pragma once
// The byte records of the archive formats the updater writes. Every multi-byte value is
// little-endian; each function appends one record to `out`.
#include <array>
#include <cstdint>
#include <string>

#include "text.h"

namespace upd {

using Cinquina = std::array<int32_t, 5>;

// The year as the 8-byte date and index records keep it: a year above 2038 less 100.
int annoRidotto(int year);

// Date record D8: day, 0, month, 0, low byte of the reduced year, 7, low byte of the draw
// number, 0.
void appendD8(std::string& out, const plat::Date& date, int32_t concorso);
// Wheel record W5: each number plus 32, one byte each.
void appendW5(std::string& out, const Cinquina& n);
// Index record: draw number, day, month, year (reduced or full), 16-bit words.
void appendIndice(std::string& out, int32_t concorso, const plat::Date& date, int year);
// Wheel record of the main program's archive: a 0 byte, then each number and a 0 byte.
void appendRuotaQim(std::string& out, const Cinquina& n);
// Word wheel record: the five numbers as 16-bit words.
void appendRuotaWord(std::string& out, const Cinquina& n);
// Date record E8: day, month, full year, draw number, 16-bit words.
void appendE8(std::string& out, const plat::Date& date, int32_t concorso);
// One byte per number.
void appendByte(std::string& out, int32_t v);

// The date as days since 30 December 1899, the OLE Automation form.
double dataOle(const plat::Date& date);
// A 52-byte record of the WIB set: kind, date, ten 32-bit slots.
void appendWib(std::string& out, int32_t kind, const plat::Date& date,
               const std::array<int32_t, 10>& slots);
// The 56-byte record of the LUQ file: kind 8, draw number, date, ten 32-bit slots.
void appendLuq(std::string& out, int32_t concorso, const plat::Date& date,
               const std::array<int32_t, 10>& slots);

}  // namespace upd

/*
 * importTsv parses each non-empty line of the table into a completa record and a wheel-by-position
 * number array, and stores it with setDraw as draws 1, 2 and on. extendWithMadeUpDraws continues
 * from the archive's last draw with a linear congruential generator. Both end in finish, which
 * sets the count, the current draw and the last draw's number and date. loadBenchArchive runs the
 * two in that order.
 */
#include "tsv_import.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "errors.h"
#include "text.h"

namespace arch {

namespace {

// An empty archive gets empty last-number and last-date texts instead of reading draw 0.
void finish(Archivio& a, int n) {
    a.TotEst = n;
    a.EstAtt = n;
    a.LastConc = n > 0 ? a.estDati(1, n) : std::string();
    a.LastDate = n > 0 ? a.estDati(2, n) : std::string();
}

}  // namespace

int importTsv(Archivio& a, const std::string& tsvPath) {
    std::istringstream in(plat::readFileBytes(tsvPath));
    std::string line;
    std::getline(in, line);  // heading
    int n = 0;
    while (std::getline(in, line)) {
        // Lines ending in CRLF are read like LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream ls(line);
        std::string tok;
        while (std::getline(ls, tok, '\t')) f.push_back(tok);
        // Extra fields are ignored; fewer than 2 + kRuote * kPos fields throw, quoting the line.
        if (f.size() < 2 + kRuote * kPos) throw plat::RuntimeError("riga incompleta: " + line);
        plat::Date d = plat::strToDate(f[0]);
        completa rec;
        rec.se = static_cast<uint16_t>(plat::strToInt(f[1]));
        rec.gg = static_cast<uint16_t>(static_cast<unsigned>(d.day()));
        rec.mm = static_cast<uint16_t>(static_cast<unsigned>(d.month()));
        rec.aa = static_cast<uint16_t>(static_cast<int>(d.year()));
        // Indexed from 1 like the loops; row and column 0 stay zero.
        uint8_t nums[kRuote + 1][kPos + 1] = {};
        for (int w = 1; w <= kRuote; ++w)
            for (int p = 1; p <= kPos; ++p)
                nums[w][p] = static_cast<uint8_t>(plat::strToInt(f[2 + (w - 1) * kPos + (p - 1)]));
        a.setDraw(++n, rec, nums);
    }
    finish(a, n);
    return n;
}

void extendWithMadeUpDraws(Archivio& a, int total) {
    int n = a.TotEst;
    // With no draws yet, dates start after a fixed day given here.
    plat::Date d =
        n > 0 ? plat::strToDate(a.estDati(2, n))
              : plat::Date{std::chrono::year(2000), std::chrono::month(1), std::chrono::day(1)};
    int se = n > 0 ? plat::strToInt(a.estDati(1, n)) : 0;
    // A fixed seed, so every run makes the same draws.
    uint32_t seed = 20260821u;
    auto rnd = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        // Only the high bits are used; the low bits of a generator with a power-of-two modulus
        // repeat with short periods.
        return seed >> 8;
    };
    while (n < total) {
        int prevYear = static_cast<int>(d.year());
        // Steps to the next day whose weekday is 3, 5 or 7: Tuesday, Thursday or Saturday, with 1
        // = Sunday.
        do d = plat::addDays(d, 1);
        while (plat::dayOfWeek(d) != 3 && plat::dayOfWeek(d) != 5 && plat::dayOfWeek(d) != 7);
        // The draw number restarts at 1 in each new year; otherwise it counts on from the previous
        // draw.
        se = static_cast<int>(d.year()) == prevYear ? se + 1 : 1;
        completa rec;
        rec.se = static_cast<uint16_t>(se);
        rec.gg = static_cast<uint16_t>(static_cast<unsigned>(d.day()));
        rec.mm = static_cast<uint16_t>(static_cast<unsigned>(d.month()));
        rec.aa = static_cast<uint16_t>(static_cast<int>(d.year()));
        uint8_t nums[kRuote + 1][kPos + 1] = {};
        for (int w = 1; w <= kRuote; ++w) {
            bool used[91] = {};
            for (int p = 1; p <= kPos; ++p) {
                int v;
                // rnd() % 90 + 1 lies in 1..90; a number already used on this wheel is drawn
                // again, so the five stay distinct.
                do v = static_cast<int>(rnd() % 90) + 1;
                while (used[v]);
                used[v] = true;
                nums[w][p] = static_cast<uint8_t>(v);
            }
        }
        a.setDraw(++n, rec, nums);
    }
    finish(a, n);
}

void loadBenchArchive(Archivio& a, const std::string& tsvPath, int total) {
    importTsv(a, tsvPath);
    extendWithMadeUpDraws(a, total);
}

}  // namespace arch

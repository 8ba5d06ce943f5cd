#pragma once
// Archive sets for the tests: written byte by byte or through the archive's own writer, made-up
// draws, and snapshots of what a load can change.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archivio.h"
#include "cartella_temporanea.h"
#include "text.h"

namespace testsupport {

namespace fs = std::filesystem;

inline std::string tutteRecord(uint16_t se, uint16_t gg, uint16_t mm, uint16_t aa) {
    std::string r;
    for (uint16_t v : {se, gg, mm, aa}) {
        r += static_cast<char>(v & 0xFF);
        r += static_cast<char>(v >> 8);
    }
    return r;
}

inline std::string ruotaRecord(const uint8_t (&n)[5], char pad = 0) {
    std::string r(11, pad);
    for (int p = 0; p < 5; ++p) r[2 * p + 1] = static_cast<char>(n[p]);
    return r;
}

// The numbers of wheel w in draw i of the made-up sets: distinct per wheel, 1..90, and
// different for another `seed`.
inline uint8_t numero(int w, int p, int i, int seed) {
    return static_cast<uint8_t>((w * 17 + p * 13 + i * 7 + seed * 29) % 90 + 1);
}

// A valid calendar date for draw i of a made-up set.
inline void dataDi(int i, uint16_t& gg, uint16_t& mm, uint16_t& aa) {
    gg = static_cast<uint16_t>((i - 1) % 28 + 1);
    mm = static_cast<uint16_t>((i - 1) / 28 % 12 + 1);
    aa = static_cast<uint16_t>(1990 + (i - 1) / 336);
}

inline std::string tutteBytes(int n, int seed = 0) {
    std::string out;
    out.reserve(static_cast<std::size_t>(n) * 8);
    for (int i = 1; i <= n; ++i) {
        uint16_t gg, mm, aa;
        dataDi(i, gg, mm, aa);
        out += tutteRecord(static_cast<uint16_t>(i + seed), gg, mm, aa);
    }
    return out;
}

inline std::string ruotaBytes(int w, int n, int seed = 0) {
    std::string out;
    out.reserve(static_cast<std::size_t>(n) * 11);
    for (int i = 1; i <= n; ++i) {
        uint8_t nums[5];
        for (int p = 0; p < 5; ++p) nums[p] = numero(w, p + 1, i, seed);
        out += ruotaRecord(nums);
    }
    return out;
}

// Writes a complete, valid set of n draws.
inline void writeSet(const CartellaTemporanea& d, int n, int seed = 0) {
    plat::writeFileBytes(d.file("tutte.qim"), tutteBytes(n, seed));
    for (int w = 1; w <= arch::kRuote; ++w)
        plat::writeFileBytes(d.file(arch::nomeRuota(w)), ruotaBytes(w, n, seed));
}

inline std::vector<std::string> setNames() {
    std::vector<std::string> names{"tutte.qim"};
    for (int w = 1; w <= arch::kRuote; ++w) names.push_back(arch::nomeRuota(w));
    return names;
}

// The bytes of every file in the folder, by name.
inline std::map<std::string, std::string> contents(const CartellaTemporanea& d) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(d.path()))
        out[e.path().filename().string()] = plat::readFileBytes(e.path().string());
    return out;
}

// Everything a load sets.
struct Stato {
    int TotEst = 0, EstAtt = 0;
    std::string LastConc, LastDate;
    std::string est;  // every text of est, two bytes and a length per entry
    std::string estn;
    std::vector<std::string> estDati;
    bool operator==(const Stato&) const = default;
};

inline Stato stato(const arch::Archivio& a) {
    Stato s{a.TotEst, a.EstAtt, a.LastConc, a.LastDate, {}, {}, {}};
    s.est.reserve(12 * 6 * (arch::kMaxEst + 1) * 3);
    for (int w = 0; w <= arch::kRuote; ++w)
        for (int p = 0; p <= arch::kPos; ++p) {
            const uint8_t* row = a.estnRow(w, p);
            s.estn.append(reinterpret_cast<const char*>(row), arch::kMaxEst + 1);
            for (int i = 0; i <= arch::kMaxEst; ++i) {
                const arch::Num2& t = a.est(w, p, i);
                s.est.append(t.c, 2);
                s.est += static_cast<char>(t.len);
            }
        }
    for (int r = 0; r <= 2; ++r)
        for (int i = 0; i <= arch::kMaxEst; ++i) s.estDati.push_back(a.estDati(r, i));
    return s;
}

struct Draw {
    arch::completa rec;
    uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
};

// A made-up draw: five different numbers on every wheel, varying with seed.
inline Draw drawOf(int se, int gg, int mm, int aa, int seed) {
    Draw d;
    d.rec = {static_cast<uint16_t>(se), static_cast<uint16_t>(gg), static_cast<uint16_t>(mm),
             static_cast<uint16_t>(aa)};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= arch::kPos; ++p)
            d.n[w][p] = static_cast<uint8_t>((seed * 7 + w * 11 + p * 17) % 90 + 1);
    return d;
}

// Draws 1..n of 2005, two days apart from 4 January.
inline std::vector<Draw> drawsOf(int n) {
    std::vector<Draw> v;
    for (int k = 1; k <= n; ++k) {
        plat::Date d = plat::addDays(
            plat::Date{std::chrono::year(2005), std::chrono::January, std::chrono::day(4)},
            2 * (k - 1));
        v.push_back(drawOf(k, static_cast<int>(static_cast<unsigned>(d.day())),
                           static_cast<int>(static_cast<unsigned>(d.month())),
                           static_cast<int>(d.year()), k));
    }
    return v;
}

// Writes the twelve files of the given draws with the archive's own writer.
inline void writeArchive(const fs::path& dir, const std::vector<Draw>& draws) {
    auto a = std::make_unique<arch::Archivio>();
    a->dir = dir.string();
    for (std::size_t k = 0; k < draws.size(); ++k)
        a->setDraw(static_cast<int>(k) + 1, draws[k].rec, draws[k].n);
    a->TotEst = static_cast<int>(draws.size());
    a->RegistraNum();
}

// The twelve files of an archive set, by name.
inline std::map<std::string, std::string> archiveFiles(const fs::path& dir) {
    std::map<std::string, std::string> out;
    out["tutte.qim"] = plat::readFileBytes((dir / "tutte.qim").string());
    for (int w = 1; w <= arch::kRuote; ++w)
        out[arch::nomeRuota(w)] = plat::readFileBytes((dir / arch::nomeRuota(w)).string());
    return out;
}

// The files a fresh rewrite of exactly these draws produces.
inline std::map<std::string, std::string> expectedFiles(const std::vector<Draw>& draws) {
    CartellaTemporanea d("atteso");
    writeArchive(d.path(), draws);
    return archiveFiles(d.path());
}

// Every entry of the folder besides the archive set's own files.
inline std::vector<std::string> strayEntries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (n != "tutte.qim" &&
            !(n.rfind("ruota", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".qim"))
            out.push_back(n);
    }
    return out;
}

}  // namespace testsupport

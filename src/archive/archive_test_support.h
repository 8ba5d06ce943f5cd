#pragma once
// Small archive sets written byte by byte, and snapshots of what a load can change, for the
// archive tests.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archivio.h"
#include "text.h"

namespace archtest {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("merolan_arch_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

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
inline void writeSet(const TempDir& d, int n, int seed = 0) {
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
inline std::map<std::string, std::string> contents(const TempDir& d) {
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

}  // namespace archtest

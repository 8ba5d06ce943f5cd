#pragma once
// Small archive sets for the tests of the archive window and its model.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archivio.h"
#include "text.h"

namespace archtest {

namespace fs = std::filesystem;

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

// A fresh folder of the running test.
inline fs::path freshDir(const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("merolan_") + info->test_suite_name() + "_" + info->name() +
                       "_" + std::to_string(::getpid()) + suffix;
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path d = fs::temp_directory_path() / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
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
    fs::path d = freshDir("_atteso");
    writeArchive(d, draws);
    auto files = archiveFiles(d);
    fs::remove_all(d);
    return files;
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

}  // namespace archtest

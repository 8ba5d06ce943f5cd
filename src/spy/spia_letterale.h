#pragma once
// The spy count, the ranking and the development written as plain loops, mark by mark and
// column by column, for the comparison tests and the benchmark. Slow on purpose.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "archivio.h"
#include "spia.h"
#include "text.h"

namespace letterale {

// Marks the draws after each spy draw, then counts the numbers of the marked draws of the range;
// the ranking sorts the rows by the text key "Fr." followed by 100 − the number, descending.
inline std::vector<spia::Frequenza> SpiaSintet(const arch::Archivio& a, const spia::Spie& aScenum,
                                               int SpiaRuoAtt, int first, int last, int N) {
    std::vector<bool> marca(arch::kMaxEst + spia::kMaxAvanti + 1, false);
    std::array<int, 91> conta{};
    for (int i = first; i <= last; ++i) {
        bool spia = false;
        for (int p = 1; p <= 5; ++p)
            if (aScenum[a.estn(SpiaRuoAtt, p, i)]) spia = true;
        if (spia) {
            marca.at(static_cast<std::size_t>(i)) = false;
            for (int j = i + 1; j <= i + N; ++j) marca.at(static_cast<std::size_t>(j)) = true;
        }
    }
    for (int j = first; j <= last; ++j)
        if (marca.at(static_cast<std::size_t>(j)))
            for (int p = 1; p <= 5; ++p) conta.at(a.estn(SpiaRuoAtt, p, j)) += 1;
    struct Riga {
        std::string fr, num;
    };
    std::vector<Riga> righe;
    for (int n = 1; n <= 90; ++n)
        if (conta[n] > 0) righe.push_back({plat::intRight(conta[n], 4), plat::intRight(n, 4)});
    auto chiave = [](const Riga& r) { return r.fr + plat::intToStr(100 - plat::strToInt(r.num)); };
    std::sort(righe.begin(), righe.end(),
              [&](const Riga& x, const Riga& y) { return chiave(x) > chiave(y); });
    std::vector<spia::Frequenza> out;
    for (const Riga& r : righe) out.push_back({plat::strToInt(r.num), plat::strToInt(r.fr)});
    return out;
}

// The column table with its slot for the column under test; each combination is written into
// the slot and kept by moving the slot on.
struct Sviluppo {
    std::unique_ptr<std::array<std::array<int, 10001>, 7>> aTro =
        std::make_unique<std::array<std::array<int, 10001>, 7>>();
    std::array<bool, 91> Flag0{};
    int nTro = 0;
    int SistRidu = 5;

    bool CondGar5() const {
        if (nTro <= 1) return true;
        for (int c = nTro - 1; c >= 1; --c) {
            int uguali = 0;
            for (int j = 1; j <= 5; ++j)
                if (Flag0[static_cast<std::size_t>((*aTro)[j][c])]) ++uguali;
            if (uguali >= SistRidu) return false;
        }
        return true;
    }

    std::vector<spia::Cinquina> Sistema5numeri(const std::vector<int>& NumSist, int ridu) {
        SistRidu = ridu;
        for (auto& r : *aTro) r.fill(0);
        nTro = 1;
        const int n = static_cast<int>(NumSist.size());
        for (int i1 = 0; i1 < n; ++i1)
            for (int i2 = i1 + 1; i2 < n; ++i2)
                for (int i3 = i2 + 1; i3 < n; ++i3)
                    for (int i4 = i3 + 1; i4 < n; ++i4)
                        for (int i5 = i4 + 1; i5 < n; ++i5) {
                            const int v[5] = {NumSist[i1], NumSist[i2], NumSist[i3], NumSist[i4],
                                              NumSist[i5]};
                            for (int j = 0; j < 5; ++j) {
                                Flag0[static_cast<std::size_t>(v[j])] = true;
                                (*aTro).at(j + 1).at(static_cast<std::size_t>(nTro)) = v[j];
                            }
                            if (SistRidu >= 5 || CondGar5()) ++nTro;
                            for (int j = 0; j < 5; ++j)
                                Flag0[static_cast<std::size_t>(v[j])] = false;
                        }
        --nTro;
        std::vector<spia::Cinquina> out;
        for (int c = 1; c <= nTro; ++c) {
            spia::Cinquina k;
            for (int j = 0; j < 5; ++j) k[j] = static_cast<uint8_t>((*aTro)[j + 1][c]);
            out.push_back(k);
        }
        return out;
    }
};

}  // namespace letterale

#pragma once
// The statistics, rankings and verification written as plain loops, draw by draw and column by
// column, for the comparison tests and the benchmark. Slow on purpose.
#include <string>
#include <vector>

#include "archivio.h"
#include "sistemi.h"
#include "text.h"

namespace letterale {

// Walks back from SisEst: each number not yet found gains one per draw, and a number drawn in
// that draw loses that draw's gain and gains no more.
inline sistemi::Statistiche SisRitFre(const arch::Archivio& a, int sisRuo, int SisEst) {
    sistemi::Statistiche s;
    for (int y = SisEst; y >= SisEst - 89 && y >= 1; --y)
        for (int p = 1; p <= 5; ++p) s.aSisFre[a.estn(sisRuo, p, y)] += 1;
    s.aSisFre[0] = 0;
    std::array<bool, 91> fermo{};
    for (int y = SisEst; y >= 1; --y) {
        for (int n = 1; n <= 90; ++n)
            if (!fermo[n]) s.aSisRit[n] += 1;
        for (int p = 1; p <= 5; ++p) {
            const int n = a.estn(sisRuo, p, y);
            if (n != 0 && !fermo[n]) {
                s.aSisRit[n] -= 1;
                fermo[n] = true;
            }
        }
    }
    // Selection of the greatest key each time: value first, then the number's text.
    auto ordina = [](const std::array<int32_t, 91>& v) {
        sistemi::Classifica c{};
        std::array<bool, 91> preso{};
        for (int r = 0; r < 90; ++r) {
            int meglio = 0;
            for (int n = 1; n <= 90; ++n) {
                if (preso[n]) continue;
                if (meglio == 0 || v[n] > v[meglio] ||
                    (v[n] == v[meglio] && plat::intToStr(n) > plat::intToStr(meglio)))
                    meglio = n;
            }
            preso[meglio] = true;
            c[r] = static_cast<uint8_t>(meglio);
        }
        return c;
    };
    s.GriRit = ordina(s.aSisRit);
    s.GriFre = ordina(s.aSisFre);
    return s;
}

inline std::vector<sistemi::Esito> Verifica0(const arch::Archivio& a, int sisRuo, int NumEst,
                                             const std::vector<sistemi::Colonna>& colonne,
                                             int Numeri) {
    auto colpi = [&](const sistemi::Colonna& col, int y) {
        int h = 0;
        for (int k = 0; k < Numeri; ++k)
            for (int p = 1; p <= 5; ++p)
                if (a.estn(sisRuo, p, y) == col[k]) {
                    ++h;
                    break;
                }
        return h;
    };
    std::vector<sistemi::Esito> out;
    for (const sistemi::Colonna& col : colonne) {
        sistemi::Esito e;
        for (int y = NumEst; y >= NumEst - 89 && y >= 1; --y) {
            if (a.estn(sisRuo, 1, y) == 0) continue;
            const int h = colpi(col, y);
            e.ambate += h;
            e.ambi += h * (h - 1) / 2;
        }
        for (int y = NumEst; y >= 1; --y) {
            if (a.estn(sisRuo, 1, y) == 0) continue;
            const int h = colpi(col, y);
            if (h >= 1 && e.ritAmbata == sistemi::kNonTrovato) e.ritAmbata = NumEst - y;
            if (h >= 2 && e.ritAmbo == sistemi::kNonTrovato) e.ritAmbo = NumEst - y;
            if (e.ritAmbata != sistemi::kNonTrovato && e.ritAmbo != sistemi::kNonTrovato) break;
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace letterale

#pragma once
// The rotating-series statistics and searches written as plain loops, series by series and
// entry by entry: slow, kept to check the engine against on real draws and in the benchmark.
#include <array>
#include <cstdint>
#include <vector>

#include "serie.h"

namespace letterale {

class Serie {
  public:
    Serie(const arch::Archivio& a, const arch::GiorniEstrazione& g);

    bool nSrMesi[13] = {};
    bool bMesi = false;
    void SelezioneEstrazioni(const std::array<bool, 13>& mesi);
    bool ControlloEstrazioni(int NumEstra) const;

    void RitFreAmbate(int c);
    void RitFreAmbi(int c);
    int32_t aSrRit(int n, int m, int w) const { return rit_.at(indice(n, m, w)); }
    int32_t aSrMax(int n, int m, int w) const { return max_.at(indice(n, m, w)); }
    int32_t aSrFre(int n, int m, int w) const { return fre_.at(indice(n, m, w)); }

    void NuovaEstra(plat::Date& NuovaData, int& NuovoConc) const;
    static void range190(int& numero);

    serie::Esito Calcola(serie::Ricerca r, int c, int nCiclo, int ruota);

  private:
    static std::size_t indice(int n, int m, int w) {
        return (static_cast<std::size_t>(n) * 91 + static_cast<std::size_t>(m)) * 12 +
               static_cast<std::size_t>(w);
    }
    struct Best {
        int num1 = 0, num2 = 0, add = 0, misura = 0;
    };
    // The archive's numbers, bounds-checked.
    int estn(int w, int p, int k) const;
    bool colpo(int w, int k, int n1, int n2, bool ambo) const;
    Best cercaSerie(serie::Ricerca r, int c, int N, int RuotaAttuale) const;
    void dettaglio(serie::Ricerca r, int c, int N, int RuotaAttuale, const Best& b,
                   serie::Esito& e) const;

    const arch::Archivio& a_;
    const arch::GiorniEstrazione& g_;
    std::vector<int32_t> rit_, max_, fre_, nSrRit_;
    std::vector<char> bSrRit_;
    std::vector<char> considerata_;
    const uint8_t* riga_[12][6] = {};
    mutable bool nSrEstratti_[91] = {};
};

}  // namespace letterale

#pragma once
// Small archives made for one case: every wheel of every draw empty (a wheel without a draw)
// until the test puts numbers on it.
#include <initializer_list>
#include <memory>
#include <vector>

#include "archivio.h"

namespace schemitest {

class PiccoloArchivio {
  public:
    explicit PiccoloArchivio(int draws)
        : a_(std::make_unique<arch::Archivio>()), n_(static_cast<std::size_t>(draws) + 1) {
        for (int e = 1; e <= draws; ++e) scrivi(e);
        a_->TotEst = draws;
        a_->EstAtt = draws;
    }
    // Puts the five numbers on wheel w of draw e.
    PiccoloArchivio& ruota(int e, int w, std::initializer_list<int> nums) {
        int p = 1;
        for (int v : nums) n_[static_cast<std::size_t>(e)].n[w][p++] = static_cast<uint8_t>(v);
        scrivi(e);
        return *this;
    }
    // Puts one number at position p of wheel w in draw e.
    PiccoloArchivio& numero(int e, int w, int p, int v) {
        n_[static_cast<std::size_t>(e)].n[w][p] = static_cast<uint8_t>(v);
        scrivi(e);
        return *this;
    }
    const arch::Archivio& operator*() const { return *a_; }
    const arch::Archivio* operator->() const { return a_.get(); }

  private:
    void scrivi(int e) {
        arch::completa rec{static_cast<uint16_t>(e), static_cast<uint16_t>((e - 1) % 28 + 1),
                           static_cast<uint16_t>((e - 1) / 28 % 12 + 1), 2000};
        a_->setDraw(e, rec, n_[static_cast<std::size_t>(e)].n);
    }
    std::unique_ptr<arch::Archivio> a_;
    struct Blocco {
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
    };
    std::vector<Blocco> n_;
};

}  // namespace schemitest

#pragma once
// The draws as the windows' draw boxes list them, oldest first: item i is draw i + 1, its number
// and its date joined by " - ". The texts are formed when asked for, from the archive as it is
// then; the count is the one of the last `aggiorna`. So a box of thousands of draws is ready at
// once, and nothing is built for the draws nobody looks at.
#include <algorithm>
#include <cstddef>
#include <string>

#include "archivio.h"

namespace arch {

// The item of draw i (1..TotEst).
inline std::string voceEstrazione(const Archivio& a, int i) {
    return a.estDati(1, i) + " - " + a.estDati(2, i);
}

class VociEstrazioni {
  public:
    explicit VociEstrazioni(const Archivio& a) : a_(&a) {}

    // The count of the archive's draws, now.
    void aggiorna() { n_ = static_cast<std::size_t>(std::clamp(a_->TotEst, 0, kMaxEst)); }

    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    std::string operator[](std::size_t i) const {
        return voceEstrazione(*a_, static_cast<int>(i) + 1);
    }

  private:
    const Archivio* a_;
    std::size_t n_ = 0;
};

}  // namespace arch

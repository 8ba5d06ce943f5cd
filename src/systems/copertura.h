#pragma once
// Coverings: a reduced system guarantees t (2 the ambo, 3 the terno) when every t of its
// Giocati positions lie together in at least one of its columns.
#include <cstdint>
#include <vector>

#include "rid.h"

namespace sistemi {

// The t-subsets of positions 1..giocati that no column holds, each as a bit mask (bit p - 1 for
// position p). Needs giocati <= 32.
std::vector<uint32_t> nonCoperti(int giocati, int t, const std::vector<Colonna>& colonne,
                                 int numeri);

// A covering found greedily: each column starts from the first t-subset not yet covered and
// grows by the position that covers most new t-subsets; then columns that others make
// redundant are dropped.
std::vector<Colonna> coperturaGreedy(int giocati, int numeri, int t);

}  // namespace sistemi

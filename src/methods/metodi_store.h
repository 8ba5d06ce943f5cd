#pragma once
// The engine's fixed tables: the occurrence store, its counters and the groups of configurations
// that share a distance and a wheel pair (they receive the same occurrences, so the search and
// the backtest do their work once per group).
#include <cstdint>
#include <type_traits>

#include "metodi.h"

namespace metodi {

struct Metodi::Gruppo {
    int d = 0, w1 = 0, w2 = 0;
    int count = 0;  // occurrences collected, the analysed draw included
    int nMembri = 0;
    int membri[MaxUguali] = {};  // configurations in ascending order; the first holds the slots
};

// The ten position pairs of one wheel in one draw, ready for the backtest: the first number of
// each pair (from 0), the difference to the second (mod 90) and the set of differences present;
// `pulita` when the five numbers are all drawn numbers and distinct, `vuota` when the first is 0
// (the wheel was not drawn).
struct CoppieEstratte {
    int num[6];
    uint64_t differenze[2];
    uint8_t base[16];
    uint8_t delta[16];
    bool pulita;
    bool vuota;
};

struct Metodi::Store {
    // [distance][configuration][occurrence][field]; field 0 unused.
    int pos[MaxDiffe + 1][MaxUguali + 1][QuantiMax + 1][kCampi + 1];
    int trovati[MaxDiffe + 1][MaxUguali + 2];
    int uguali[MaxDiffe + 1];
    bool diffe[MaxDiffe + 1];
    // Highest occurrence slot written per configuration, so the next search clears only those.
    int scritti[MaxDiffe + 1][MaxUguali + 1];
    int gruppoDi[MaxDiffe + 1][MaxUguali + 1];
    Gruppo gruppi[MaxDiffe * MaxUguali];
    int nGruppi;
    // The backtest's pairs of each wheel and draw, computed on first use in a backtest (giro).
    CoppieEstratte coppie[arch::kRuote + 1][arch::kMaxEst + 1];
    int timbro[arch::kRuote + 1][arch::kMaxEst + 1];
    int giro;
};

// Made by calloc (metodi.cpp): it must stay a type whose objects a zeroed block can be.
static_assert(std::is_aggregate_v<Metodi::Store> &&
              std::is_trivially_destructible_v<Metodi::Store>);

// The ten position pairs of a wheel in their fixed order.
inline constexpr int kCoppie[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                                       {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};

}  // namespace metodi

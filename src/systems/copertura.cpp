/*
 * Builds and checks coverings of t-subsets of positions, each set of positions kept as a bit mask
 * with bit p - 1 for position p. maschera turns a column into such a mask, and sottoinsiemi lists
 * every t-subset of 0..v-1 by scanning all masks below 2^v and keeping those with t bits set.
 * nonCoperti keeps the subsets that no column mask contains. coperturaGreedy grows columns until
 * every subset is covered, prunes the redundant ones and turns the masks back into columns of
 * ascending positions.
 */
#include "copertura.h"

#include <algorithm>
#include <bit>

#include "errors.h"

namespace sistemi {

namespace {

uint32_t maschera(const Colonna& c, int numeri) {
    uint32_t m = 0;
    // Only the first numeri entries count, and values outside 1..32 are left out of the mask.
    for (int k = 0; k < numeri; ++k)
        if (c[static_cast<std::size_t>(k)] >= 1 && c[static_cast<std::size_t>(k)] <= 32)
            m |= 1u << (c[static_cast<std::size_t>(k)] - 1);
    return m;
}

// Every t-subset of 0..v-1 as a mask, in ascending order of masks' combination rank.
std::vector<uint32_t> sottoinsiemi(int v, int t) {
    std::vector<uint32_t> out;
    // The masks come in ascending order: for v = 4 and t = 2 that is 0011, 0101, 0110, 1001, 1010,
    // 1100.
    for (uint32_t m = 0; m < (1u << v); ++m)
        if (std::popcount(m) == t) out.push_back(m);
    return out;
}

}  // namespace

std::vector<uint32_t> nonCoperti(int giocati, int t, const std::vector<Colonna>& colonne,
                                 int numeri) {
    if (giocati < 1 || giocati > 20 || t < 1 || t > giocati)
        throw plat::RuntimeError(plat::msg::RangeCheck);
    std::vector<uint32_t> maschere;
    for (const Colonna& c : colonne) maschere.push_back(maschera(c, numeri));
    std::vector<uint32_t> out;
    for (uint32_t s : sottoinsiemi(giocati, t))
        if (std::none_of(maschere.begin(), maschere.end(),
                         [&](uint32_t m) { return (m & s) == s; }))
            out.push_back(s);
    return out;
}

std::vector<Colonna> coperturaGreedy(int giocati, int numeri, int t) {
    if (giocati < 1 || giocati > 20 || numeri < t || numeri > giocati || numeri > MaxNumeri)
        throw plat::RuntimeError(plat::msg::RangeCheck);
    const std::vector<uint32_t> tutti = sottoinsiemi(giocati, t);
    std::vector<bool> coperto(tutti.size(), false);
    auto nuovi = [&](uint32_t m) {
        int n = 0;
        for (std::size_t i = 0; i < tutti.size(); ++i)
            if (!coperto[i] && (tutti[i] & m) == tutti[i]) ++n;
        return n;
    };
    std::vector<uint32_t> colonne;
    for (;;) {
        auto primo = std::find(coperto.begin(), coperto.end(), false);
        if (primo == coperto.end()) break;
        uint32_t m = tutti[static_cast<std::size_t>(primo - coperto.begin())];
        // Ties go to the lowest position, since only a larger count replaces the best: for 4
        // numbers in columns of 3 with t = 2, starting from 1 2, both 3 and 4 add three pairs, and
        // 3 is taken.
        while (std::popcount(m) < numeri) {
            int meglio = -1, quanti = -1;
            for (int e = 0; e < giocati; ++e) {
                if (m & (1u << e)) continue;
                const int n = nuovi(m | (1u << e));
                if (n > quanti) quanti = n, meglio = e;
            }
            m |= 1u << meglio;
        }
        for (std::size_t i = 0; i < tutti.size(); ++i)
            if ((tutti[i] & m) == tutti[i]) coperto[i] = true;
        colonne.push_back(m);
    }
    // Drop, last first, every column whose t-subsets the others cover too.
    for (std::size_t c = colonne.size(); c-- > 0;) {
        bool serve = false;
        for (uint32_t s : tutti) {
            if ((s & colonne[c]) != s) continue;
            bool altrove = false;
            for (std::size_t d = 0; d < colonne.size() && !altrove; ++d)
                altrove = d != c && (s & colonne[d]) == s;
            if (!altrove) {
                serve = true;
                break;
            }
        }
        // Erasing index c leaves the lower indices that are still to be visited where they were.
        if (!serve) colonne.erase(colonne.begin() + static_cast<std::ptrdiff_t>(c));
    }
    std::vector<Colonna> out;
    for (uint32_t m : colonne) {
        Colonna c{};
        int k = 0;
        for (int e = 0; e < giocati; ++e)
            if (m & (1u << e)) c[static_cast<std::size_t>(k++)] = static_cast<uint8_t>(e + 1);
        out.push_back(c);
    }
    return out;
}

}  // namespace sistemi

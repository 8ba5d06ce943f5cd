/*
 * Substitutes numbers in a loaded system. numeriInGioco collects the distinct numbers the
 * combination grid uses, and ModificaNumeri keeps the user's new choice (tslNumMod) beside those
 * old numbers, with at most FMaxNum chosen. sostituisciNumeri then pairs old and new by position,
 * rewrites the grid and the system's lines, and builds the lines to save, with the description
 * first. The order of tslNumMod therefore decides which old number each new one replaces.
 */
#include "modifica_numeri.h"

#include <algorithm>
#include <map>
#include <set>

#include "libreria.h"
#include "sistemi_csv.h"
#include "text.h"

namespace schede {

namespace {

constexpr int kVociMostrate = kColonneSistema - 1;

bool contiene(const std::vector<std::string>& list, const std::string& t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

std::string unisci(const std::vector<std::string>& items, char sep) {
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += sep;
        out += items[k];
    }
    return out;
}

}  // namespace

// Numbers are sorted as strings, so "10" comes before "2". Each row is read only up to its first
// cell whose value is 0.
std::vector<std::string> numeriInGioco(const plat::CellTable& sgr_Sistema) {
    std::set<std::string> found;  // std::string orders byte by byte, as the list must
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r)
        for (int c = 1; c < sgr_Sistema.cols; ++c) {
            int v = valoreCella(sgr_Sistema.at(c, r).text);
            if (v == 0) break;
            found.insert(plat::intToStr(v));
        }
    return {found.begin(), found.end()};
}

// The choice starts as the numbers in play. The seed makes the random draws repeatable.
ModificaNumeri::ModificaNumeri(int MaxNum, int NSchede, std::vector<std::string> tslNumSost,
                               uint64_t seme)
    : tslNumMod(tslNumSost),
      tslNumOld(std::move(tslNumSost)),
      FMaxNum(MaxNum),
      nSchede_(NSchede),
      rng_(seme) {}

int ModificaNumeri::casuale() {
    return std::uniform_int_distribution<int>(1, 90)(rng_);
}

// A number not yet chosen is added only while fewer than FMaxNum are chosen, and it goes into the
// slot left by the last removal so its pairing holds. A chosen number is removed only when the
// list is full. For example, with {"1","5","9"} and FMaxNum 3, clicking 5 leaves FOldNum = 1, and
// then clicking 40 gives {"1","40","9"}, so 5 becomes 40.
void ModificaNumeri::sgr_NumClick(int n) {
    if (n < 1 || n > 90) return;
    std::string t = plat::intToStr(n);
    auto it = std::find(tslNumMod.begin(), tslNumMod.end(), t);
    int size = static_cast<int>(tslNumMod.size());
    if (it == tslNumMod.end()) {
        if (size >= FMaxNum) return;
        // An index equal to size puts the number at the end.
        if (FOldNum >= 0 && FOldNum <= size) {
            tslNumMod.insert(tslNumMod.begin() + FOldNum, t);
            FOldNum = -1;
        } else {
            tslNumMod.push_back(t);
        }
    } else if (size >= FMaxNum) {
        FOldNum = static_cast<int>(it - tslNumMod.begin());
        tslNumMod.erase(it);
    }
}

void ModificaNumeri::btnCancellaClick() {
    tslNumMod.clear();
    FOldNum = -1;
}

void ModificaNumeri::btnCasualiClick() {
    tslNumMod.clear();
    FOldNum = -1;
    // Only 90 distinct numbers exist, whatever the count asked.
    std::size_t want = static_cast<std::size_t>(std::clamp(FMaxNum, 0, 90));
    while (tslNumMod.size() < want) {
        std::string t = plat::intToStr(casuale());
        // A draw already in the list is discarded and drawn again.
        if (!contiene(tslNumMod, t)) tslNumMod.push_back(t);
    }
}

void ModificaNumeri::TimerTick() {
    // Each tick draws a number and discards it, so later draws depend on how many ticks have
    // passed.
    casuale();
}

bool ModificaNumeri::sostituisciAbilitato() const {
    // Substitution is offered only when exactly FMaxNum numbers are chosen.
    return static_cast<int>(tslNumMod.size()) == FMaxNum;
}

std::string ModificaNumeri::lbd_Info() const {
    return "Sostituzione numeri in gioco: " + plat::intToStr(FMaxNum) + " numeri - " +
           plat::intToStr(nSchede_) + " schede";
}

std::string ModificaNumeri::lbd_Selezionati() const {
    return "Selezionati: " + plat::intToStr(static_cast<long long>(tslNumMod.size()));
}

uint32_t ModificaNumeri::colore(int n) const {
    std::string t = plat::intToStr(n);
    // A chosen number takes the chosen colour even when it is also in play.
    if (contiene(tslNumMod, t)) return kColoreScelto;
    if (contiene(tslNumOld, t)) return kColoreInGioco;
    return plat::clWhite;
}

plat::CellTable ModificaNumeri::griglia() const {
    plat::CellTable g;
    g.resize(10, 9);
    // There are 10 columns and 9 rows: n goes to column (n-1)%10 and row (n-1)/10, so 47 is at
    // column 6, row 4.
    for (int n = 1; n <= 90; ++n) g.at((n - 1) % 10, (n - 1) / 10) = {plat::intToStr(n), colore(n)};
    return g;
}

Sostituzione sostituisciNumeri(const plat::CellTable& sgr_Sistema,
                               const std::vector<std::string>& tslSistema,
                               const std::vector<std::string>& tslNumOld,
                               const std::vector<std::string>& tslNumMod,
                               const std::string& descrizione) {
    // Pairs are made up to the shorter list. emplace keeps the first pair of a repeated old
    // number.
    std::map<std::string, std::string> nuovo;
    for (std::size_t i = 0; i < tslNumOld.size() && i < tslNumMod.size(); ++i)
        nuovo.emplace(tslNumOld[i], tslNumMod[i]);

    Sostituzione out{sgr_Sistema, tslSistema, {}};
    // Each cell is looked up once in the map of the old numbers, so a swap such as 3 to 7 with 7
    // to 3 does not chain.
    for (int r = 1; r < out.griglia.rowCount(); ++r) {
        auto& row = out.griglia.rows[static_cast<std::size_t>(r)];
        for (int c = 1; c < out.griglia.cols; ++c) {
            int v = valoreCella(row[static_cast<std::size_t>(c)].text);
            if (v == 0) break;
            auto it = nuovo.find(plat::intToStr(v));
            if (it != nuovo.end()) row[static_cast<std::size_t>(c)].text = it->second;
        }
        // Column 0 holds the slip number, which picks the line (1-based); a row whose number is
        // out of range leaves the lines unchanged.
        int numero = valoreCella(row[0].text);
        if (numero < 1 || numero > static_cast<int>(out.tslSistema.size())) continue;
        std::string& line = out.tslSistema[static_cast<std::size_t>(numero - 1)];
        std::vector<std::string> items;
        for (int c = 1; c < out.griglia.cols && c <= kVociMostrate; ++c)
            if (!row[static_cast<std::size_t>(c)].text.empty())
                items.push_back(row[static_cast<std::size_t>(c)].text);
        // The grid shows ten items; the rest of the line is no part of the play but stays.
        std::vector<std::string> old = vociRiga(line);
        for (std::size_t k = kVociMostrate; k < old.size(); ++k) items.push_back(old[k]);
        line = unisci(items, ',');
    }
    // The description goes first only when IsAlpha accepts it; the lines return to ";" separators.
    if (IsAlpha(descrizione)) out.righeFile.push_back(descrizione);
    for (const auto& l : out.tslSistema) out.righeFile.push_back(ReplaceChar(l, ',', ';'));
    return out;
}

}  // namespace schede

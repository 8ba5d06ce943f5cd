/*
 * Keeps the occurrence store and the working table, turns four numbers into each technique's
 * forecast, and chains the whole computation. The store is one zeroed block; slot() range-checks
 * every index and remembers how many occurrence rows of each distance and configuration it handed
 * out, so pulisciStore clears only those rows. Each builder first goes through apri, which forms
 * the six pairwise sums of Cifre, may refuse the occurrence and writes its header fields 1..7. The
 * builder then fills the forecast from field 8 and answers whether it has the technique's exact
 * shape. CercaCiclo runs the search, the backtest and the grids in that order, and asks for the
 * grids only once a best record exists.
 */
#include "metodi.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "errors.h"
#include "metodi_store.h"

namespace metodi {

namespace {
// Every out-of-range index ends here, as the runtime error carrying the range-check message.
void controlla(bool ok) {
    if (!ok) throw plat::RuntimeError(plat::msg::RangeCheck);
}
}  // namespace

// Steps by 90 until the number lies in 1..90: 95 gives 5, 0 gives 90, -3 gives 87.
int riduci90(int n) {
    while (n > 90) n -= 90;
    while (n < 1) n += 90;
    return n;
}

// quanti is bounded by the occurrences the store keeps per configuration. quante has only a lower
// bound here, and Griglia clips its windows to the archive and to the analysed draw.
std::string controllaParametri(int quanti, int quante) {
    if (quanti < 1 || quanti > QuantiMax)
        return fmt::format("\"Previsioni da elaborare\" deve essere un numero da 1 a {}.",
                           QuantiMax);
    if (quante < 1) return "\"Estrazioni in gioco previsione\" deve essere almeno 1.";
    return {};
}

// ---- working table

TabellaLavoro::TabellaLavoro() {
    // Room for one record per distance, configuration and shift: 45·20·90 = 81000.
    rows_.reserve(kMaxRecord);
}

void TabellaLavoro::svuota() {
    rows_.clear();
    best_.reset();
    // Until a computation sets this again, RowCount reports only the heading and row 1.
    computed_ = false;
}

const Record* TabellaLavoro::record(int row) const {
    // Rows 0 and 2 never hold a record, and row 1 holds one only when a best exists, so an
    // in-range row can still give nullptr.
    if (row < 0 || row >= RowCount()) return nullptr;
    if (row == 1 && best_) return &*best_;
    if (row >= 3) return &rows_[static_cast<std::size_t>(row - 3)];
    return nullptr;
}

std::string TabellaLavoro::Cells(int col, int row) const {
    // Columns 12..21 exist but carry no text, and rows without a record give empty text as well.
    if (col < 0 || col >= kColonne) return {};
    const Record* r = record(row);
    if (!r) return {};
    switch (col) {
        case 0:
            return std::to_string(r->diffe);
        case 1:
            return arch::RuotaS[r->ruota1];
        case 2:
            return arch::RuotaS[r->ruota2];
        case 3:
            return std::to_string(r->aggiunta);
        case 4:
            return std::to_string(r->positive);
        case 5:
            return std::to_string(r->negative);
        case 6:
            return std::to_string(r->totale);
        case 7:
            return std::to_string(r->ambate);
        case 8:
            return std::to_string(r->ambi);
        case 9:
            return std::to_string(r->terni);
        case 10:
            return std::to_string(r->estrazioni);
        case 11:
            return std::to_string(r->uguale);
        default:
            return {};
    }
}

// ---- store

// Every table of the store starts at zero. The store is a plain aggregate, so the zeroed block
// calloc returns is one; a large block comes straight from the system, already zero, and is not
// written through at start-up as a value-initialised new would.
Metodi::Metodi(const arch::Archivio& archivio)
    : a_(archivio), s_(static_cast<Store*>(std::calloc(1, sizeof(Store)))) {
    if (!s_) throw std::bad_alloc();
}

void Metodi::LiberaStore::operator()(Store* s) const {
    // Pairs with the calloc of the constructor.
    std::free(s);
}

Metodi::~Metodi() = default;

int* Metodi::slot(int d, int t, int k) {
    controlla(d >= 1 && d <= MaxDiffe && t >= 1 && t <= QuantiMax && k >= 1 && k <= MaxUguali);
    // scritti keeps the highest occurrence ever handed out for [d][k], so pulisciStore knows how
    // far to clear; the const overload leaves it alone.
    if (s_->scritti[d][k] < t) s_->scritti[d][k] = t;
    return s_->pos[d][k][t];
}

const int* Metodi::slot(int d, int t, int k) const {
    controlla(d >= 1 && d <= MaxDiffe && t >= 1 && t <= QuantiMax && k >= 1 && k <= MaxUguali);
    return s_->pos[d][k][t];
}

int Metodi::Posizioni(int d, int t, int k, int f) const {
    // The configuration dimension is 1..45 although only 20 are ever stored.
    controlla(d >= 1 && d <= MaxDiffe && t >= 1 && t <= QuantiMax && k >= 1 && k <= 45 && f >= 1 &&
              f <= kCampi);
    // Configurations 21..45 pass the check and read as 0.
    return k <= MaxUguali ? s_->pos[d][k][t][f] : 0;
}

int Metodi::Trovati(int d, int k) const {
    // The check lets k reach MaxUguali + 1.
    controlla(d >= 1 && d <= MaxDiffe && k >= 1 && k <= MaxUguali + 1);
    return s_->trovati[d][k];
}

int Metodi::Uguali(int d) const {
    controlla(d >= 1 && d <= MaxDiffe);
    return s_->uguali[d];
}

bool Metodi::bDiffe(int d) const {
    controlla(d >= 1 && d <= MaxDiffe);
    return s_->diffe[d];
}

void Metodi::pulisciStore() {
    for (int d = 1; d <= MaxDiffe; ++d)
        for (int k = 1; k <= MaxUguali; ++k) {
            // Only rows 1..scritti are zeroed; they lie back to back from pos[d][k][1], kCampi + 1
            // ints each. A configuration never written costs nothing.
            if (s_->scritti[d][k] > 0)
                std::memset(s_->pos[d][k][1], 0, sizeof(int) * (kCampi + 1) * s_->scritti[d][k]);
            s_->scritti[d][k] = 0;
        }
    std::memset(s_->trovati, 0, sizeof s_->trovati);
    std::memset(s_->uguali, 0, sizeof s_->uguali);
    std::memset(s_->diffe, 0, sizeof s_->diffe);
    std::memset(s_->gruppoDi, 0, sizeof s_->gruppoDi);
    s_->nGruppi = 0;
}

// ---- builders

void Metodi::somme(int S[7]) const {
    const int a = Cifre[1], b = Cifre[2], c = Cifre[3], e = Cifre[4];
    S[1] = a + b;
    S[2] = a + c;
    S[3] = a + e;
    S[4] = b + c;
    S[5] = b + e;
    S[6] = c + e;
    // Each number is 1..90, so a sum is at most 180 and one subtraction brings it into 1..90. With
    // 1, 4, 70, 73 the sums are 5, 71, 74, 74, 77 and 143 → 53.
    for (int i = 1; i <= 6; ++i)
        while (S[i] > 90) S[i] -= 90;
}

namespace {
// Counts equal pairs among the 15 pairs of sums. One repeat gives 1, two different repeats give 2,
// and one value three times gives 3.
int coincidenze(const int S[7]) {
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
            if (S[i] == S[j]) ++n;
    return n;
}

// The value of the last sum, in order 1..6, that repeats an earlier one (0 when none does).
int capoGioco(const int S[7]) {
    int capo = 0;
    // In the sums 5, 71, 74, 74, 77, 53 the repeat is 74. When several values repeat, the one at
    // the highest i wins.
    for (int i = 2; i <= 6; ++i)
        for (int j = 1; j < i; ++j)
            if (S[j] == S[i]) capo = S[i];
    return capo;
}

// The distinct values of v[0..n) in ascending order into u; returns how many.
int distinti(const int* v, int n, int u[12]) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const int x = v[i];
        if (std::find(u, u + m, x) != u + m) continue;
        int j = m++;
        // Insertion keeps u sorted as it grows, and twelve entries cover the largest input here.
        for (; j > 0 && u[j - 1] > x; --j) u[j] = u[j - 1];
        u[j] = x;
    }
    return m;
}

// Appends the distinct values of v[0..n) in ascending order from field f, as far as the slot
// goes; returns the next free field.
int accoda(int* s, int f, const int* v, int n) {
    int u[12];
    const int m = distinti(v, n, u);
    // Stops at field kCampi, so the returned field is never past kCampi + 1.
    for (int i = 0; i < m && f <= kCampi; ++i) s[f++] = u[i];
    return f;
}
}  // namespace

// The common start of the builders: the six sums; the refusal when more than one pair of them
// coincides (all but technique D); the slot with the draw, the wheels and the four numbers.
int* Metodi::apri(int S[7], bool unaCoincidenza, int EstraNum, int CiRu1, int CiRu2, int Diffe,
                  int Trova, int Uguale) {
    somme(S);
    // The refusal comes before slot(), so a refused occurrence writes nothing and leaves scritti
    // unchanged.
    if (unaCoincidenza && coincidenze(S) > 1) return nullptr;
    int* s = slot(Diffe, Trova, Uguale);
    s[1] = EstraNum;
    s[2] = CiRu1;
    s[3] = CiRu2;
    for (int i = 1; i <= 4; ++i) s[3 + i] = Cifre[i];
    return s;
}

bool Metodi::TrovaNumeri1(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale) {
    int S[7];
    int* s = apri(S, true, EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    if (!s) return false;
    // The repeated sum is the ambata; the distinct sums follow from field 8.
    if (const int capo = capoGioco(S)) s[13] = capo;
    return accoda(s, 8, S + 1, 6) - 8 == 5;
}

bool Metodi::TrovaNumeriA(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale) {
    int S[7];
    int* s = apri(S, true, EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    if (!s) return false;
    int v[12];
    for (int i = 1; i <= 6; ++i) {
        v[2 * i - 2] = S[i];
        // Examples: 5 → 50, 74 → 29, 45 → 90.
        v[2 * i - 1] = S[i] + 45 > 90 ? S[i] - 45 : S[i] + 45;  // the diametral
    }
    // The occurrence is usable only when the sums and their diametrals give exactly ten distinct
    // values, sorted into fields 8..17.
    return accoda(s, 8, v, 12) - 8 == 10;
}

bool Metodi::TrovaNumeriB(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale) {
    int S[7];
    int* s = apri(S, true, EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    if (!s) return false;
    int piu[6], meno[6];
    for (int i = 1; i <= 6; ++i) {
        // The neighbours wrap round: 90 + 1 gives 1, and 1 - 1 gives 90.
        piu[i - 1] = S[i] == 90 ? 1 : S[i] + 1;
        meno[i - 1] = S[i] == 1 ? 90 : S[i] - 1;
    }
    // Each list is made distinct and sorted on its own, then appended after the previous one. The
    // occurrence is usable only when all three give five values, filling fields 8..22.
    int f = accoda(s, 8, S + 1, 6);
    f = accoda(s, f, piu, 6);
    f = accoda(s, f, meno, 6);
    return f - 8 == 15;
}

bool Metodi::TrovaNumeriC(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale) {
    int S[7];
    int* s = apri(S, true, EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    if (!s) return false;
    // Each pair joins the repeated sum with one other distinct sum. With capo 74 and others 5, 71,
    // 77, 53 the pairs are 74-5, 74-53, 74-71 and 74-77.
    const int capo = capoGioco(S);
    int altri[6];
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        if (S[i] != capo) altri[n++] = S[i];
    int u[12];
    const int m = distinti(altri, n, u);
    int f = 8;
    for (int i = 0; i < m; ++i, f += 2)
        if (f + 1 <= kCampi) {
            s[f] = capo;
            s[f + 1] = u[i];
        }
    // f moves two fields per distinct other sum, so 16 means exactly four pairs, in fields 8..15.
    return f == 16;
}

bool Metodi::TrovaNumeriD(int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova, int Uguale) {
    int S[7];
    // There is no refusal here, so s is never null, and the slot header is written even when the
    // occurrence turns out unusable.
    int* s = apri(S, false, EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    const int capo = capoGioco(S);
    int cifra[7];
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        if (S[i] != capo) cifra[++n] = S[i];
    // Exactly four sums must differ from capo, for instance when one value appears twice. With no
    // repeat, capo is 0 and all six differ.
    if (n != 4) return false;
    const int terna[2][3] = {{capo, cifra[1], cifra[2]}, {capo, cifra[3], cifra[4]}};
    int f = 8;
    for (const auto& t : terna)
        for (int piu : {0, 30, 60})
            for (int x : t) {
                int v = x + piu;
                while (v > 90) v -= 90;
                s[f++] = v;
            }
    return true;
}

bool Metodi::TrovaNumeri(Tecnica t, int EstraNum, int CiRu1, int CiRu2, int Diffe, int Trova,
                         int Uguale) {
    switch (t) {
        case Tecnica::Ciclo1:
            return TrovaNumeri1(EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
        case Tecnica::CicloA:
            return TrovaNumeriA(EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
        case Tecnica::CicloB:
            return TrovaNumeriB(EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
        case Tecnica::CicloC:
            return TrovaNumeriC(EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
        case Tecnica::CicloD:
            return TrovaNumeriD(EstraNum, CiRu1, CiRu2, Diffe, Trova, Uguale);
    }
    // Reached only for a value outside the five techniques.
    return false;
}

// ---- the whole computation

std::optional<Griglie> Metodi::CercaCiclo(Tecnica t, int ciEst, int quanti, int quante) {
    // Cleared first, so a search that throws leaves no best record from an earlier run.
    grid1_.svuota();
    Cerca(t, ciEst, quanti, quante);
    VerCiclo();
    // Griglia needs a best record, so without one the caller gets nullopt.
    if (!grid1_.migliore()) return std::nullopt;
    return Griglia();
}

}  // namespace metodi

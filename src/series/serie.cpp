// Names and dispatch of the searches, the month filter, the two statistics passes, the next
// draw and the reduction into 1..90.
#include "serie.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "serie_interno.h"

namespace serie {

using interno::fuoriLimiti;

namespace {

// The names in the order of the Ricerca enumerators: nomeRicerca indexes this array by the
// enumerator's value and ricercaDaNome turns an index back into an enumerator, so the two lists
// must stay aligned.
constexpr const char* kNomi[kRicerche] = {"CalcolaAmbate", "CalcolaAmbi1", "CalcolaAmbi2",
                                          "CalcolaFreq1",  "CalcolaFreq2", "CalcolaFreq3",
                                          "CalcolaFreq4"};

constexpr int kM = interno::kM;
constexpr int kChiavi = interno::kChiavi;

}  // namespace

// No bounds check is made, so r must be one of the seven enumerators.
std::string_view nomeRicerca(Ricerca r) {
    return kNomi[static_cast<int>(r)];
}

// Compares the name exactly, case included, against each of the seven names and gives nullopt when
// none matches.
std::optional<Ricerca> ricercaDaNome(std::string_view nome) {
    for (int i = 0; i < kRicerche; ++i)
        if (nome == kNomi[i]) return static_cast<Ricerca>(i);
    return std::nullopt;
}

bool perFrequenza(Ricerca r) {
    return r == Ricerca::CalcolaFreq1 || r == Ricerca::CalcolaFreq2 || r == Ricerca::CalcolaFreq3 ||
           r == Ricerca::CalcolaFreq4;
}
bool dueNumeri(Ricerca r) {
    return r != Ricerca::CalcolaAmbate && r != Ricerca::CalcolaFreq1;
}
bool soloTutte(Ricerca r) {
    return r == Ricerca::CalcolaAmbi2 || r == Ricerca::CalcolaFreq3;
}

// Any combination not listed has no search. For example, a delay search with all wheels and one
// number gives nullopt, and so does a frequency search with one number and Ambi.
std::optional<Ricerca> sceltaRicerca(Analisi a, Disposizione d, Combinazioni c, bool tutte) {
    const bool uno = d == Disposizione::unNumero;
    const bool ambate = c == Combinazioni::Ambate;
    if (a == Analisi::ritardo) {
        if (uno && ambate && !tutte) return Ricerca::CalcolaAmbate;
        if (!uno && ambate && !tutte) return Ricerca::CalcolaAmbi1;
        if (!uno && !ambate && tutte) return Ricerca::CalcolaAmbi2;
        return std::nullopt;
    }
    if (uno && ambate && !tutte) return Ricerca::CalcolaFreq1;
    if (!uno && ambate && !tutte) return Ricerca::CalcolaFreq4;
    if (!uno && !ambate && !tutte) return Ricerca::CalcolaFreq2;
    if (!uno && !ambate && tutte) return Ricerca::CalcolaFreq3;
    return std::nullopt;
}

// The all-wheels-only searches get no pass, and the others pick it by how many numbers they carry.
// For example, CalcolaFreq4 gives ambi and CalcolaFreq1 gives ambate.
Passo passoStatistiche(Ricerca r) {
    if (soloTutte(r)) return Passo::nessuno;
    return dueNumeri(r) ? Passo::ambi : Passo::ambate;
}

// kTutte entries add no wheel name, so a list holding only kTutte, or nothing, gives the bare
// message with its full stop.
std::string messaggioNessunaSerie(const std::vector<int>& ruote) {
    std::string s = "Nessuna serie trovata";
    std::string elenco;
    for (int w : ruote) {
        if (w == kTutte) continue;
        if (!elenco.empty()) elenco += ", ";
        elenco += arch::RuotaC[w];
    }
    if (!elenco.empty()) s += (ruote.size() > 1 ? " sulle ruote " : " sulla ruota ") + elenco;
    return s + ".";
}

// The tables are zeroed so that the getters read 0 before any pass has run. The reserve lets the
// walk's draw list reach its maximum size without growing.
Serie::Serie(const arch::Archivio& a, const arch::GiorniEstrazione& g)
    : a_(a), g_(g), t_(std::make_unique<Tavole>()) {
    std::memset(t_->rit, 0, sizeof t_->rit);
    std::memset(t_->max, 0, sizeof t_->max);
    std::memset(t_->fre, 0, sizeof t_->fre);
    t_->cammino.estr.reserve(arch::kMaxEst);
}

Serie::~Serie() = default;

// Index 0 is ignored. With no month ticked, bMesi stays false and the filter is off.
void Serie::SelezioneEstrazioni(const std::array<bool, 13>& mesi) {
    bMesi = false;
    for (int m = 1; m <= 12; ++m) {
        nSrMesi[m] = mesi[static_cast<std::size_t>(m)];
        bMesi = bMesi || nSrMesi[m];
    }
}

// When the filter is off, every draw counts and no date is read.
bool Serie::ControlloEstrazioni(int NumEstra) const {
    if (!bMesi) return true;
    const plat::Date d = plat::strToDate(a_.estDati(2, NumEstra));
    return nSrMesi[static_cast<unsigned>(d.month())];
}

// Records each wheel and position row, checks every draw 1..c (not only the admitted ones), then
// lists the admitted draws newest first, so walk index 1 is the newest admitted draw.
void interno::preparaCammino(const arch::Archivio& a, const Serie& s, int c, int N, Cammino& k) {
    k.c = c;
    k.N = N;
    k.estr.clear();
    // A number the tables cannot index stops the command, as the checked tables would.
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= arch::kPos; ++p) {
            const uint8_t* r = k.riga[w][p] = a.estnRow(w, p);
            uint8_t massimo = 0;
            for (int i = 1; i <= c; ++i) massimo = std::max(massimo, r[i]);
            if (massimo > kNumeri) fuoriLimiti();
        }
    for (int i = c; i >= 1; --i)
        if (s.ControlloEstrazioni(i)) k.estr.push_back(i);
}

namespace {

void controllaEstrazione(const arch::Archivio& a, int c) {
    // Rejects a draw beyond the archive's total or beyond the capacity reserved for the walk.
    if (c > a.TotEst || c > arch::kMaxEst) fuoriLimiti();
}

}  // namespace

// Clears only the single-number entries (m = 0). With c below 1 they stay 0.
void Serie::RitFreAmbate(int c) {
    Tavole& t = *t_;
    for (int n = 1; n <= kNumeri; ++n)
        for (int w = 1; w <= arch::kRuote; ++w)
            t.rit[n][0][w] = t.max[n][0][w] = t.fre[n][0][w] = 0;
    if (c < 1) return;
    controllaEstrazione(a_, c);
    interno::Cammino& k = t.cammino;
    interno::preparaCammino(a_, *this, c, 1, k);
    const int K = k.K();
    for (int w = 1; w <= arch::kRuote; ++w) {
        int32_t primo[kM] = {}, ultimo[kM] = {}, mx[kM] = {}, fr[kM] = {};
        for (int j = 1; j <= K; ++j) {
            const int i = k.estr[static_cast<std::size_t>(j - 1)];
            // The window counts draw numbers, not walk indices, so the month filter can shrink the
            // 90 draws but never widen them.
            const bool recente = c - i < 90;
            for (int p = 1; p <= arch::kPos; ++p) {
                const int x = k.riga[w][p][i];
                if (x == 0) continue;
                if (ultimo[x] == 0) primo[x] = j;
                // The gap since the previous sighting. A first sighting at j = 5 gives 4, because
                // ultimo is still 0, and sightings at j = 2 then j = 5 give 2.
                mx[x] = std::max(mx[x], j - ultimo[x] - 1);
                ultimo[x] = j;
                fr[x] += recente;
            }
        }
        for (int x = 1; x <= kNumeri; ++x) {
            // Walk entries newer than the first sighting. A number first seen at j = 1 has delay
            // 0, and a number never seen has delay K.
            t.rit[x][0][w] = primo[x] ? primo[x] - 1 : K;
            t.max[x][0][w] = mx[x];
            t.fre[x][0][w] = fr[x];
        }
    }
}

void Serie::RitFreAmbi(int c) {
    Tavole& t = *t_;
    for (int n = 1; n <= kNumeri; ++n)
        for (int m = 1; m <= kNumeri; ++m)
            for (int w = 1; w <= arch::kRuote; ++w)
                t.rit[n][m][w] = t.max[n][m][w] = t.fre[n][m][w] = 0;
    if (c < 1) return;
    controllaEstrazione(a_, c);
    interno::Cammino& k = t.cammino;
    interno::preparaCammino(a_, *this, c, 1, k);
    const int K = k.K();
    for (int w = 1; w <= arch::kRuote; ++w) {
        // The shared work tables are cleared for each wheel, because the keys of one wheel must
        // not carry counts into the next.
        std::memset(t.primo, 0, sizeof t.primo);
        std::memset(t.ultimo, 0, sizeof t.ultimo);
        std::memset(t.mx, 0, sizeof t.mx);
        std::memset(t.fr, 0, sizeof t.fr);
        for (int j = 1; j <= K; ++j) {
            const int i = k.estr[static_cast<std::size_t>(j - 1)];
            const int recente = c - i < 90;
            int x[arch::kPos];
            for (int p = 0; p < arch::kPos; ++p) x[p] = k.riga[w][p + 1][i];
            for (int p1 = 0; p1 < arch::kPos; ++p1) {
                if (x[p1] == 0) continue;
                for (int p2 = p1 + 1; p2 < arch::kPos; ++p2) {
                    // Skips empty positions and a number repeated within the same draw, which
                    // could not form a pair.
                    if (x[p2] == 0 || x[p2] == x[p1]) continue;
                    // The smaller number leads the key, so {7, 3} and {3, 7} both give 3·91 + 7 =
                    // 280.
                    const int chiave = std::min(x[p1], x[p2]) * kM + std::max(x[p1], x[p2]);
                    if (t.ultimo[chiave] == 0) t.primo[chiave] = j;
                    t.mx[chiave] = std::max(t.mx[chiave], j - t.ultimo[chiave] - 1);
                    t.ultimo[chiave] = j;
                    t.fr[chiave] += recente;
                }
            }
        }
        for (int a = 1; a <= kNumeri; ++a)
            for (int b = a + 1; b <= kNumeri; ++b) {
                const int chiave = a * kM + b;
                const int32_t r = t.primo[chiave] ? t.primo[chiave] - 1 : K;
                // Written both ways so that aSrRit(n, m, w) and aSrRit(m, n, w) agree.
                t.rit[a][b][w] = t.rit[b][a][w] = r;
                t.max[a][b][w] = t.max[b][a][w] = t.mx[chiave];
                t.fre[a][b][w] = t.fre[b][a][w] = t.fr[chiave];
            }
    }
}

namespace {
void controllaIndici(int n, int m, int w) {
    // m = 0 is allowed and means the single number n. m equal to n passes the check and reads an
    // entry no pass writes, which stays 0.
    if (n < 1 || n > kNumeri || m < 0 || m > kNumeri || w < 1 || w > arch::kRuote) fuoriLimiti();
}
}  // namespace

int32_t Serie::aSrRit(int n, int m, int w) const {
    controllaIndici(n, m, w);
    return t_->rit[n][m][w];
}
int32_t Serie::aSrMax(int n, int m, int w) const {
    controllaIndici(n, m, w);
    return t_->max[n][m][w];
}
int32_t Serie::aSrFre(int n, int m, int w) const {
    controllaIndici(n, m, w);
    return t_->fre[n][m][w];
}

void Serie::NuovaEstra(plat::Date& NuovaData, int& NuovoConc) const {
    // The year is taken before the date moves, so the draw number restarts at 1 when the next draw
    // falls in a new year. For example, a December draw followed by a January one gives 1.
    const std::chrono::year anno = NuovaData.year();
    NuovaData = arch::prossimaEstrazione(g_, NuovaData).value_or(plat::addDays(NuovaData, 1));
    ++NuovoConc;
    if (NuovaData.year() != anno) NuovoConc = 1;
}

// Adds or subtracts 90 until the number lies in 1..90. For example, -5 becomes 85 and 181 becomes
// 1.
void Serie::range190(int& numero) {
    while (numero < 1) numero += kNumeri;
    while (numero > kNumeri) numero -= kNumeri;
}

}  // namespace serie

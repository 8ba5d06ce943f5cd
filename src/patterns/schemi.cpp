// The four rules and the search frame that fills the occurrence table.
#include "schemi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "schemi_interno.h"
#include "schemi_regole.h"

namespace schemi {

std::string_view caption(Regola r) {
    switch (r) {
        case Regola::Differenze:
            return "Differenze";
        case Regola::AmbataTerno:
            return "Ambata e Terno";
        case Regola::DifferenzeConsecutive:
            return "Differenze consecutive";
        case Regola::Cinquine18:
            break;
    }
    return "18 Cinquine";
}

std::string_view nome(Regola r) {
    switch (r) {
        case Regola::Differenze:
            return "Differenze";
        case Regola::AmbataTerno:
            return "AmbataTerno";
        case Regola::DifferenzeConsecutive:
            return "DifferenzeConsecutive";
        case Regola::Cinquine18:
            break;
    }
    return "18Cinquine";
}

std::optional<Regola> regolaDaNome(std::string_view name) {
    for (Regola r : kRegole)
        if (nome(r) == name) return r;
    return std::nullopt;
}

int candidati(Regola r) {
    return r == Regola::Cinquine18 ? kCinquine : kDistanze;
}

int distanzaPrima(Regola r) {
    return r == Regola::Differenze || r == Regola::Cinquine18 ? 25 : 104;
}

std::string_view modello(Regola r) {
    switch (r) {
        case Regola::Differenze:
            return "StaDiffe.frf";
        case Regola::AmbataTerno:
            return "StaAmbTer.frf";
        case Regola::DifferenzeConsecutive:
            return "StaDifCon.frf";
        case Regola::Cinquine18:
            break;
    }
    return "Sta18Cin.frf";
}

std::optional<Errore> valida(Regola r, const Opzioni& o) {
    if (o.parametro < 1 || o.parametro > candidati(r))
        return Errore{"NumGri", r == Regola::Cinquine18 ? msg::Cinquina : msg::Differenza};
    if (r == Regola::Differenze || r == Regola::AmbataTerno) {
        if (std::none_of(o.posizione + 1, o.posizione + 6, [](bool b) { return b; }))
            return Errore{"GroupPosizioni", msg::Posizione};
    }
    if (r == Regola::Differenze && !o.ambata && !o.ambo && !o.terno)
        return Errore{"GroupEsito", msg::Esito};
    if (r == Regola::Cinquine18 &&
        std::none_of(o.dimensione + 3, o.dimensione + 7, [](bool b) { return b; }))
        return Errore{"GroupRice", msg::Combinazione};
    return std::nullopt;
}

int diametrale(int n) {
    n += 45;
    while (n > 90) n -= 90;
    while (n < 1) n += 90;
    return n;
}

namespace {

RegoleCoppia costruisci() {
    RegoleCoppia t{};
    for (int a = 1; a <= 90; ++a)
        for (int b = 1; b <= 90; ++b) {
            t.d[a][b] = static_cast<uint8_t>(arch::distanza(a, b));
            if (a < 10 && b < 10) continue;
            // "Differenze": the product's digits and the sums of the digits.
            const int P = a * b;
            if (P >= 100 && P % 100 != 0) {
                int x[4] = {P % 100, P / 100, a / 10 + b / 10, a % 10 + b % 10};
                for (int k = 2; k < 4; ++k)
                    if (x[k] != 9) x[k] %= 9;
                bool ok = true;
                for (int i = 0; i < 4 && ok; ++i) {
                    if (x[i] == 0) ok = false;
                    for (int j = i + 1; j < 4 && ok; ++j)
                        if (x[i] == x[j]) ok = false;
                }
                if (ok) {
                    Coppia& c = t.differenze[a][b];
                    c.ok = true;
                    for (int i = 0; i < 4; ++i) {
                        while (x[i] > 90) x[i] -= 90;
                        c.v[i] = static_cast<uint8_t>(diametrale(x[i]));
                    }
                }
            }
            // "Ambata e Terno": the sum, unless it gives back a or b.
            int s = a + b;
            while (s > 90) s -= 90;
            if (s != a && s != b) {
                Coppia& c = t.ambataTerno[a][b];
                c.ok = true;
                c.v[0] = static_cast<uint8_t>(diametrale(a));
                c.v[1] = static_cast<uint8_t>(diametrale(b));
                c.v[2] = static_cast<uint8_t>(diametrale(s));
            }
        }
    return t;
}

}  // namespace

const RegoleCoppia& regoleCoppia() {
    static const RegoleCoppia t = costruisci();
    return t;
}

namespace {

// A table of plain values, all zero.
template <class T>
T* azzerata() {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "made by its bytes");
    void* p = std::calloc(1, sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
}

}  // namespace

Schemi::Schemi(const arch::Archivio& archivio)
    : a_(archivio), t_(azzerata<TavolaTec>()), m_(azzerata<Maschere>()) {
    ricarica();
}

Schemi::~Schemi() = default;

const TavoleNumeri& tavoleNumeri() {
    static const TavoleNumeri t = [] {
        TavoleNumeri x{};
        for (int v = 1; v <= 90; ++v) {
            x.bit[v].metti(v);
            x.num[v] = static_cast<uint8_t>(v);
        }
        return x;
    }();
    return t;
}

void Schemi::ricarica() {
    m_->totEst = std::clamp(a_.TotEst, 0, arch::kMaxEst);
    m_->da = 1;
    m_->a = 0;
}

void Schemi::prepara(int da, int a) {
    Maschere& m = *m_;
    da = std::max(da, 1);
    a = std::min(a, m.totEst);
    if (da > a) return;
    if (m.da > m.a) {
        m.da = da;
        m.a = da - 1;
    }
    // Only the draws outside what is ready: below it, then above it.
    if (da < m.da) {
        riempi(da, m.da - 1);
        m.da = da;
    }
    if (a > m.a) {
        riempi(std::max(m.a + 1, m.da), a);
        m.a = a;
    }
}

void Schemi::riempi(int da, int a) {
    Maschere& m = *m_;
    const TavoleNumeri& t = tavoleNumeri();
    const uint8_t* righe[arch::kRuote + 1][6] = {};
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= 5; ++p) righe[w][p] = a_.estnRow(w, p);
    for (int e = da; e <= a; ++e)
        for (int w = 1; w <= arch::kRuote; ++w) {
            uint8_t nuovi[6];
            Insieme s;
            int drawn = 0;
            for (int p = 1; p <= 5; ++p) {
                const uint8_t v = righe[w][p][e];
                nuovi[p] = t.num[v];
                s = s | t.bit[v];
                drawn += t.num[v] != 0;
            }
            m.estratti[e][w] = s;
            const bool doppi = s.conta() != drawn;
            // The bits change only where the draw differs from when it was laid out before
            // (mostly it does not: the windows lay the archive out again at every show).
            uint8_t* num = &m.num[e][w][1];
            if (std::memcmp(num, &nuovi[1], 5) != 0) {
                uint64_t(&presenze)[91] = m.presenze[w][e >> 6];
                const uint64_t b = uint64_t{1} << (e & 63);
                presenze[0] &= ~b;
                for (int p = 0; p < 5; ++p) presenze[num[p]] &= ~b;
                for (int p = 0; p < 5; ++p)
                    if (nuovi[p + 1]) presenze[nuovi[p + 1]] |= b;
                if (doppi) presenze[0] |= b;
                std::memcpy(num, &nuovi[1], 5);
            }
            m.doppi[e][w] = doppi;
        }
}

void Schemi::azzera() {
    TavolaTec& t = *t_;
    // Rows past NumTecTro are zero already: only the used ones need clearing, and those the
    // next search writes again whole are cleared by the writing (see pulisciCoda).
    sporche_ = std::max(sporche_, std::clamp(t.NumTecTro, 0, kMaxTecTro));
    t.NumTecTro = 0;
}

void Schemi::pulisciCoda() {
    TavolaTec& t = *t_;
    if (sporche_ > t.NumTecTro)
        std::memset(t.TecTro[t.NumTecTro + 1], 0,
                    sizeof(t.TecTro[1]) * static_cast<std::size_t>(sporche_ - t.NumTecTro));
    sporche_ = t.NumTecTro;
}

bool Schemi::aggiungi(const int (&riga)[10]) {
    TavolaTec& t = *t_;
    if (t.NumTecTro >= kMaxTecTro) return false;
    ++t.NumTecTro;
    int* row = t.TecTro[t.NumTecTro];
    std::memcpy(row, riga, sizeof riga);
    row[10] = row[11] = 0;
    return true;
}

Schemi::Stato Schemi::Cerca1(Regola r, const Opzioni& o, Risultato& out, Errore* errore) {
    out.svuota();
    out.regola = r;
    out.archivio = &a_;
    azzera();
    if (r == Regola::Cinquine18) t_->nTecCer = 0;
    if (auto e = valida(r, o)) {
        pulisciCoda();
        if (errore) *errore = *e;
        return Stato::NonValido;
    }
    prepara(o.prima, o.ultima);
    cercaDa_ = o.prima;
    cercaA_ = o.ultima;
    bool ok = false;
    switch (r) {
        case Regola::Differenze:
            ok = cercaCoppie<Regola::Differenze>(o);
            break;
        case Regola::AmbataTerno:
            ok = cercaCoppie<Regola::AmbataTerno>(o);
            break;
        case Regola::DifferenzeConsecutive:
            ok = cercaConsecutive(o);
            break;
        case Regola::Cinquine18:
            ok = cercaCinquine(o);
            break;
    }
    // The rule may have written the row after the last one it kept.
    sporche_ = std::max(sporche_, std::min(t_->NumTecTro + 1, kMaxTecTro));
    if (!ok) azzera();
    pulisciCoda();
    return ok ? Stato::Fatto : Stato::Pieno;
}

// "Differenze" and "Ambata e Terno" share their loops: draw (newest first), first wheel, second
// wheel, ticked position. Per draw the wheels holding each number at each position are marked,
// wheel w at position p as bit (w − 1) × 5 + p − 1, so the partners at distance D of a first
// wheel's numbers come out of a few look-ups as one word whose bits ascend in the loops' order.
// The loops avoid branches that depend on the numbers: a processor cannot guess them.
template <Regola R>
bool Schemi::cercaCoppie(const Opzioni& o) {
    const Maschere& m = *m_;
    TavolaTec& t = *t_;
    const RegoleCoppia& rc = regoleCoppia();
    const auto& tab = R == Regola::Differenze ? rc.differenze : rc.ambataTerno;
    const int D = o.parametro;
    const int lo = std::max(o.prima, 1), hi = std::min(o.ultima, m.totEst);
    auto bit = [](int w, int p) { return uint64_t{1} << ((w - 1) * 5 + p - 1); };
    // The second wheels of each first wheel, at every position.
    uint64_t sopra[arch::kRuote + 1] = {};
    for (int w1 = 1; w1 <= 10; ++w1)
        for (int w2 = w1 + 1; w2 <= (o.ruoteConsecutive ? w1 + 1 : 11); ++w2)
            for (int p = 1; p <= 5; ++p) sopra[w1] |= bit(w2, p);
    // The two numbers at distance D from n; a stored 0 has none (0, whose marks stay clear).
    uint8_t su[91] = {}, giu[91] = {};
    for (int n = 1; n <= 90; ++n) {
        su[n] = static_cast<uint8_t>(n + D > 90 ? n + D - 90 : n + D);
        giu[n] = static_cast<uint8_t>(n - D < 1 ? n - D + 90 : n - D);
    }
    bool usata[6];
    for (int p = 1; p <= 5; ++p) usata[p] = o.posizione[p];
    uint64_t at[6][91] = {};
    for (int d = hi; d >= lo; --d) {
        const auto& num = m.num[d];
        for (int p = 1; p <= 5; ++p) {
            if (!usata[p]) continue;
            for (int w = 1; w <= 11; ++w) at[p][num[w][p]] |= bit(w, p);
            at[p][0] = 0;
        }
        uint64_t parole[arch::kRuote + 1];
        unsigned piene = 0;
        for (int w1 = 1; w1 <= 10; ++w1) {
            uint64_t parola = 0;
            for (int p = 1; p <= 5; ++p) {
                const int a = num[w1][p];
                parola |= at[p][su[a]] | at[p][giu[a]];
            }
            parola &= sopra[w1];
            parole[w1] = parola;
            piene |= static_cast<unsigned>(parola != 0) << w1;
        }
        for (int p = 1; p <= 5; ++p) {
            if (!usata[p]) continue;
            for (int w = 1; w <= 11; ++w) at[p][num[w][p]] = 0;
        }
        for (; piene; piene &= piene - 1) {
            const int w1 = std::countr_zero(piene);
            for (uint64_t u = parole[w1]; u; u &= u - 1) {
                const int i = std::countr_zero(u);
                const int w2 = i / 5 + 1, p = i % 5 + 1;
                const int a = num[w1][p], b = num[w2][p];
                const Coppia& c = tab[a][b];
                if (t.NumTecTro >= kMaxTecTro) {
                    if (c.ok) return false;
                    continue;
                }
                // Written whether the pair counts or not; only a pair that counts keeps it.
                int* row = t.TecTro[t.NumTecTro + 1];
                row[0] = p;
                row[1] = d;
                row[2] = w1;
                row[4] = w2;
                if constexpr (R == Regola::Differenze) {
                    row[3] = a;
                    row[5] = b;
                    for (int k = 0; k < 4; ++k) row[6 + k] = c.v[k];
                } else {
                    row[3] = c.v[0];
                    row[5] = c.v[1];
                    row[6] = c.v[2];
                    row[7] = row[8] = row[9] = 0;
                }
                row[10] = row[11] = 0;
                t.NumTecTro += c.ok;
            }
        }
    }
    return true;
}

bool Schemi::cercaConsecutive(const Opzioni& o) {
    const Maschere& m = *m_;
    const RegoleCoppia& rc = regoleCoppia();
    const int D = o.parametro;
    const int lo = std::max(o.prima, 1), hi = std::min(o.ultima, m.totEst);
    for (int d = hi; d >= lo; --d) {
        const auto& num = m.num[d];
        for (int w = 1; w <= 11; ++w) {
            // The position pairs at distance D, all five looked up before a branch: a wheel
            // mostly has none.
            unsigned coppie = 0;
            for (int k = 0; k < 5; ++k) {
                const auto [p1, p2] = kCoppieConsecutive[k];
                coppie |= static_cast<unsigned>(rc.d[num[w][p1]][num[w][p2]] == D) << k;
            }
            for (; coppie; coppie &= coppie - 1) {
                const auto [p1, p2] = kCoppieConsecutive[std::countr_zero(coppie)];
                const int a = num[w][p1], b = num[w][p2];
                for (int v = 1; v <= 11; ++v) {
                    if (v == w) continue;
                    const int c = num[v][p1], e = num[v][p2];
                    if ((c == a && e == b) || (c == b && e == a)) continue;
                    const bool condA = c == a || e == a, condB = c == b || e == b;
                    if (!condA && !condB) continue;
                    int x = 0, q = 0;
                    if (condA) x = b, q = p1;
                    if (condB) x = a, q = p2;
                    if (!aggiungi(
                            {0, d, w, diametrale(a), v, diametrale(b), diametrale(x), p1, p2, q}))
                        return false;
                }
            }
        }
    }
    return true;
}

bool Schemi::cercaCinquine(const Opzioni& o) {
    const Maschere& m = *m_;
    TavolaTec& t = *t_;
    for (int j = 1; j <= 5; ++j)
        for (int k = 1; k <= kCinquine; ++k) t.TecPos[j][k] = k + 18 * (j - 1);
    const int k = o.parametro;
    t.nTecCer = k;
    Insieme Q;
    for (int j = 1; j <= 5; ++j) Q.metti(t.TecPos[j][k]);
    uint8_t inQ[91] = {};
    for (int j = 1; j <= 5; ++j) inQ[t.TecPos[j][k]] = 1;
    // The shares of the second wheel that each share of the first accepts, as bits.
    unsigned accetta[6] = {};
    for (int h1 = 1; h1 <= 3; ++h1)
        for (int h2 = 1; h2 <= 3; ++h2)
            accetta[h1] |= static_cast<unsigned>(coppiaCinquine(h1, h2, o)) << h2;
    const int lo = std::max(o.prima, 1), hi = std::min(o.ultima, m.totEst);
    for (int d = lo; d <= hi; ++d) {
        const auto& num = m.num[d];
        // How many of Q each wheel draws, and the wheels by that count: the pairs come from
        // these sets, without a branch per pair.
        int h[arch::kRuote + 1];
        unsigned perH[6] = {};
        for (int w = 1; w <= 11; ++w) {
            const uint8_t* v = num[w];
            h[w] = inQ[v[1]] + inQ[v[2]] + inQ[v[3]] + inQ[v[4]] + inQ[v[5]];
            perH[h[w]] |= 1u << w;
        }
        for (unsigned u1 = (perH[1] | perH[2] | perH[3]) & 0x7FE; u1; u1 &= u1 - 1) {
            const int w1 = std::countr_zero(u1);
            unsigned secondi = 0;
            for (int h2 = 1; h2 <= 3; ++h2)
                if ((accetta[h[w1]] >> h2) & 1) secondi |= perH[h2];
            for (unsigned u2 = secondi & ~((2u << w1) - 1); u2; u2 &= u2 - 1) {
                const int w2 = std::countr_zero(u2);
                if (!o.ripetuti && !(m.estratti[d][w1] & m.estratti[d][w2] & Q).vuoto()) continue;
                int f[2][3] = {};
                for (int s = 0; s < 2; ++s) {
                    int n = 0;
                    const int w = s ? w2 : w1;
                    for (int p = 1; p <= 5 && n < 3; ++p)
                        if (num[w][p] && Q.ha(num[w][p])) f[s][n++] = num[w][p];
                }
                if (!aggiungi({0, d, w1, f[0][0], w2, f[1][0], f[0][1], f[0][2], f[1][1], f[1][2]}))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace schemi

#include "spia.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "text.h"

namespace spia {

const char* const kTroppeColonne =
    "Attenzione!\r\nQuesto sistema genera un numero\r\ndi colonne troppo elevato: bisogna\r\n"
    "introdurre altre condizioni o ridurre\r\nla quantita' dei numeri.";

namespace {

// The look marks cover every draw the archive can hold plus the longest look-ahead of the
// up-down, so no range of the archive reaches past them.
constexpr int kMarche = arch::kMaxEst + kMaxAvanti + 1;

}  // namespace

Conteggi SpiaSintet(const arch::Archivio& a, const Spie& aScenum, int ruota, int first, int last,
                    int N) {
    if (ruota < 1 || ruota > arch::kRuote) throw plat::RuntimeError(plat::msg::RangeCheck);
    Conteggi conta{};
    first = std::max(first, 1);
    last = std::min(last, a.TotEst);
    if (last < first) return conta;
    const uint8_t* riga[arch::kPos];
    for (int p = 0; p < arch::kPos; ++p) riga[p] = a.estnRow(ruota, p + 1);
    auto spia = [&](int i) {
        for (int p = 0; p < arch::kPos; ++p)
            if (aScenum[riga[p][i]]) return true;
        return false;
    };

    std::array<bool, kMarche> marca;
    marca.fill(false);
    // A typed look-ahead longer than the marks only sets marks that no draw of the range reads.
    const int avanti = std::clamp(N, 0, kMarche);
    int fine = 0;  // the last mark set so far: the marks after a spy draw up to it are set already
    for (int i = first; i <= last; ++i) {
        if (!spia(i)) continue;
        marca[static_cast<std::size_t>(i)] = false;
        const int ultimo = std::min(i + avanti, kMarche - 1);
        for (int j = std::max(i + 1, fine + 1); j <= ultimo; ++j)
            marca[static_cast<std::size_t>(j)] = true;
        fine = std::max(fine, ultimo);
    }
    for (int j = first; j <= last; ++j) {
        if (!marca[static_cast<std::size_t>(j)]) continue;
        for (int p = 0; p < arch::kPos; ++p) ++conta[riga[p][j]];
    }
    conta[0] = 0;  // a wheel without a draw holds no number
    return conta;
}

std::vector<Frequenza> Classifica(const Conteggi& c) {
    std::vector<Frequenza> f;
    for (int n = 1; n <= 90; ++n)
        if (c[static_cast<std::size_t>(n)] > 0) f.push_back({n, c[static_cast<std::size_t>(n)]});
    std::sort(f.begin(), f.end(), [](const Frequenza& x, const Frequenza& y) {
        return x.conta != y.conta ? x.conta > y.conta : x.numero < y.numero;
    });
    return f;
}

plat::CellTable GridNumVuota() {
    plat::CellTable t;
    t.resize(2, 2);
    t.at(0, 0).text = "Fr.";
    t.at(1, 0).text = "Num.";
    return t;
}

plat::CellTable GridNum(const std::vector<Frequenza>& f) {
    plat::CellTable t = GridNumVuota();
    if (f.empty()) return t;
    t.resize(2, static_cast<int>(f.size()) + 1);
    t.at(0, 0).text = "Fr.";
    t.at(1, 0).text = "Num.";
    for (std::size_t r = 0; r < f.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        t.at(0, row).text = plat::intRight(f[r].conta, 4);
        t.at(1, row).text = plat::intRight(f[r].numero, 4);
        if (row <= 5) t.at(1, row).colour = plat::clYellow;
    }
    return t;
}

plat::CellTable GridSistVuota() {
    plat::CellTable t;
    t.resize(kColonneCandidati, 3);
    return t;
}

plat::CellTable GridSist(const std::vector<Frequenza>& f) {
    plat::CellTable t = GridSistVuota();
    const std::size_t n = std::min<std::size_t>(f.size(), kCandidati);
    for (std::size_t k = 0; k < n; ++k) {
        plat::Cell& c =
            t.at(static_cast<int>(k) % kColonneCandidati, static_cast<int>(k) / kColonneCandidati);
        c.text = plat::intToStr(f[k].numero);
        if (k < static_cast<std::size_t>(kBase)) c.colour = plat::clAqua;
    }
    return t;
}

int CombiRidu(int limite, int gruppo) {
    long long prodotto = 1;
    for (int k = limite - gruppo + 1; k <= limite; ++k) prodotto *= k;
    const long long d = gruppo == 4 ? 360 : gruppo == 3 ? 120 : gruppo == 5 ? 720 : 1;
    long long q = prodotto / d;
    if (q * d < prodotto) ++q;  // rounded up; an exact quotient stays
    if (q > INT32_MAX || q < INT32_MIN) throw plat::RuntimeError(plat::msg::IntOverflow);
    return static_cast<int>(q);
}

long long binomiale(int n, int k) {
    if (k < 0 || n < k) return 0;
    long long r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

long long dimensioneSistema(int n, int SistRidu) {
    return SistRidu >= kIntegrale ? binomiale(n, 5) : CombiRidu(n, SistRidu);
}

bool troppoGrande(int n, int SistRidu) {
    return dimensioneSistema(n, SistRidu) > kMaxColonne;
}

namespace {

// The greedy reduction at level t (1..4): a combination is kept when none of its t-subsets lies
// in a column kept before, which is the same as sharing fewer than t numbers with every kept
// column. Each t-subset of positions is marked by its rank once a column holding it is kept.
// The positions are chosen depth first in the enumeration order; a subtree is left as soon as
// its prefix holds a marked subset, and after a keep every prefix of t or more positions is
// spent, since each of its leaves would share that prefix with the column just kept.
class Riduzione {
  public:
    Riduzione(std::span<const int> base, int t)
        : base_(base), n_(static_cast<int>(base.size())), t_(t) {
        for (int i = 0; i <= n_; ++i)
            for (int k = 0; k <= 5; ++k) c_[i][k] = binomiale(i, k);
        segnati_.assign(static_cast<std::size_t>(c_[n_][t_]), 0);
    }

    std::vector<Cinquina> sviluppa() {
        scendi(0, 0);
        return std::move(fuori_);
    }

  private:
    // Whether some t-subset made of `nuova` and t − 1 of the first d chosen positions is marked.
    bool segnato(int d, int nuova) const {
        if (d + 1 < t_) return false;
        int idx[5];
        for (int k = 0; k < t_ - 1; ++k) idx[k] = k;
        while (true) {
            long long r = c_[nuova][t_];
            for (int k = 0; k < t_ - 1; ++k) r += c_[pos_[idx[k]]][k + 1];
            if (segnati_[static_cast<std::size_t>(r)]) return true;
            int k = t_ - 2;
            while (k >= 0 && idx[k] == d - (t_ - 1) + k) --k;
            if (k < 0) return false;
            ++idx[k];
            for (int j = k + 1; j < t_ - 1; ++j) idx[j] = idx[j - 1] + 1;
        }
    }

    void segna() {
        int idx[5];
        for (int k = 0; k < t_; ++k) idx[k] = k;
        while (true) {
            long long r = 0;
            for (int k = 0; k < t_; ++k) r += c_[pos_[idx[k]]][k + 1];
            segnati_[static_cast<std::size_t>(r)] = 1;
            int k = t_ - 1;
            while (k >= 0 && idx[k] == 5 - t_ + k) --k;
            if (k < 0) return;
            ++idx[k];
            for (int j = k + 1; j < t_; ++j) idx[j] = idx[j - 1] + 1;
        }
    }

    // d positions chosen; true when a column was kept below and this prefix is spent.
    bool scendi(int d, int da) {
        for (int p = da; p <= n_ - (5 - d); ++p) {
            if (segnato(d, p)) continue;
            pos_[d] = p;
            bool tenuta = false;
            if (d == 4) {
                if (fuori_.size() >= static_cast<std::size_t>(kMaxColonne))
                    throw plat::RuntimeError(plat::msg::RangeCheck);
                Cinquina c;
                for (int k = 0; k < 5; ++k) c[k] = static_cast<uint8_t>(base_[pos_[k]]);
                fuori_.push_back(c);
                segna();
                tenuta = true;
            } else {
                tenuta = scendi(d + 1, p + 1);
            }
            // The siblings left share the first d positions with the column kept.
            if (tenuta && d >= t_) return true;
        }
        return false;
    }

    std::span<const int> base_;
    int n_;
    int t_;
    long long c_[91][6];
    std::vector<uint8_t> segnati_;
    int pos_[5] = {};
    std::vector<Cinquina> fuori_;
};

}  // namespace

std::vector<Cinquina> Sistema5numeri(std::span<const int> NumSist, int SistRidu) {
    const int n = static_cast<int>(NumSist.size());
    if (n > 90) throw plat::RuntimeError(plat::msg::RangeCheck);
    std::vector<Cinquina> out;
    if (n < 5) return out;
    if (SistRidu >= kIntegrale) {
        // Sharing five numbers means being the same column: every combination is kept.
        if (binomiale(n, 5) > kMaxColonne) throw plat::RuntimeError(plat::msg::RangeCheck);
        out.reserve(static_cast<std::size_t>(binomiale(n, 5)));
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                for (int c = b + 1; c < n; ++c)
                    for (int d = c + 1; d < n; ++d)
                        for (int e = d + 1; e < n; ++e)
                            out.push_back(
                                {static_cast<uint8_t>(NumSist[a]), static_cast<uint8_t>(NumSist[b]),
                                 static_cast<uint8_t>(NumSist[c]), static_cast<uint8_t>(NumSist[d]),
                                 static_cast<uint8_t>(NumSist[e])});
        return out;
    }
    if (SistRidu <= 0) {
        // Every column shares at least nothing with the first one.
        out.push_back({static_cast<uint8_t>(NumSist[0]), static_cast<uint8_t>(NumSist[1]),
                       static_cast<uint8_t>(NumSist[2]), static_cast<uint8_t>(NumSist[3]),
                       static_cast<uint8_t>(NumSist[4])});
        return out;
    }
    return Riduzione(NumSist, SistRidu).sviluppa();
}

plat::CellTable SistGrid(const std::vector<Cinquina>& colonne) {
    plat::CellTable t;
    t.resize(7, static_cast<int>(colonne.size()) + 1);
    for (std::size_t c = 0; c < colonne.size(); ++c) {
        const int row = static_cast<int>(c) + 1;
        for (int k = 0; k < 7; ++k) t.at(k, row).text = " ";
        t.at(1, row).text = plat::intRight(row, 3);
        for (int k = 0; k < 4; ++k) t.at(2 + k, row).text = plat::intToStr(colonne[c][k]);
        if (colonne[c][4] >= 1) t.at(6, row).text = plat::intToStr(colonne[c][4]);
    }
    return t;
}

}  // namespace spia

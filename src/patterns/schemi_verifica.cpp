// The verification of the occurrences over the draws that followed them, and the trials of
// "La Migliore!" worked out for every candidate in one walk over the archive.
#include <algorithm>
#include <cstring>

#include "schemi.h"
#include "schemi_interno.h"
#include "schemi_regole.h"

namespace schemi {

namespace {

// The numbers an occurrence is verified on, and its ambata where the rule has one.
struct Cercati {
    Insieme M;
    int ambata = 0;
};

Insieme cinquina(int k) {
    Insieme Q;
    for (int j = 0; j < 5; ++j) Q.metti(k + 18 * j);
    return Q;
}

Cercati cercati(Regola r, const int* o, int k) {
    Cercati c;
    switch (r) {
        case Regola::Differenze:
            for (int i = 6; i <= 9; ++i) c.M.metti(o[i]);
            break;
        case Regola::AmbataTerno:
            c.M.metti(o[3]);
            c.M.metti(o[5]);
            c.M.metti(o[6]);
            c.ambata = o[6];
            break;
        case Regola::DifferenzeConsecutive:
            c.M.metti(o[3]);
            c.M.metti(o[5]);
            c.ambata = o[6];
            break;
        case Regola::Cinquine18:
            c.M = cinquina(k);
            break;
    }
    return c;
}

// The outcomes of wheel w in draw e, in their order: f(esito, positions of the numbers shown).
template <class F>
void esiti(Regola r, const Opzioni& o, const Schemi::Maschere& m, int e, int w, const Cercati& c,
           F&& f) {
    const Insieme& estratti = m.estratti[e][w];
    if ((estratti & c.M).vuoto()) return;
    const uint8_t pm = posizioniIn(m, e, w, c.M);
    const int h = bits5(pm);
    switch (r) {
        case Regola::Differenze:
            if (h == 1 && o.ambata) f(Esito::Ambata, pm);
            if (h == 2 && o.ambo) f(Esito::Ambo, pm);
            if (h == 3 && o.terno) f(Esito::Terno, pm);
            break;
        case Regola::AmbataTerno:
            if (estratti.ha(c.ambata)) f(Esito::Ambata, 0);
            if (h == 2) f(Esito::Ambo, pm);
            if (h == 3) f(Esito::Terno, pm);
            break;
        case Regola::DifferenzeConsecutive: {
            if (estratti.ha(c.ambata)) f(Esito::Ambata, 0);
            const Insieme both = estratti & c.M;
            if (both == c.M) f(Esito::Ambo, pm);
            break;
        }
        case Regola::Cinquine18:
            if (h >= 2) f(static_cast<Esito>(static_cast<int>(Esito::Ambata) + h - 1), pm);
            break;
    }
}

void conta(Totali& t, Esito e) {
    switch (e) {
        case Esito::Ambata:
            ++t.ambate;
            break;
        case Esito::Ambo:
            ++t.ambi;
            break;
        case Esito::Terno:
            ++t.terni;
            break;
        case Esito::Quaterna:
            ++t.quaterne;
            break;
        case Esito::Cinquina:
            ++t.cinquine;
            break;
        case Esito::Nessuno:
            break;
    }
}

// The last draw of the follow-up of draw d: n draws, within the archive.
int fineColpi(int d, int n, int tot) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(d) + n, tot));
}

}  // namespace

void Schemi::Verifica(Regola r, const Opzioni& o, int n, Risultato& out) {
    // The search laid out its draws; their follow-ups may not be yet.
    prepara(cercaDa_, fineColpi(std::min(cercaA_, m_->totEst), n, m_->totEst));
    const Maschere& m = *m_;
    const TavolaTec& t = *t_;
    out.regola = r;
    out.archivio = &a_;
    out.cinquina = r == Regola::Cinquine18 ? t.nTecCer : 0;
    out.occorrenze.resize(static_cast<std::size_t>(t.NumTecTro));
    if (t.NumTecTro > 0)
        std::memcpy(out.occorrenze.data(), t.TecTro[1],
                    sizeof(Occorrenza) * static_cast<std::size_t>(t.NumTecTro));
    out.righe.clear();
    out.totali = {};
    for (int i = 1; i <= t.NumTecTro; ++i) {
        const int* row = t.TecTro[i];
        const Cercati c = cercati(r, row, out.cinquina);
        const int d = row[1];
        out.righe.push_back({i - 1, 0, 0, Esito::Nessuno, 0, true});
        const std::size_t propria = out.righe.size() - 1;
        bool first = true;
        const int fine = fineColpi(d, n, m.totEst);
        const int ruote[2] = {row[2], row[4]};
        for (int e = d + 1; e <= fine; ++e) {
            // Most draws show neither wheel any of the numbers: one test for both.
            if ((m.estratti[e][ruote[0]] & c.M).vuoto() && (m.estratti[e][ruote[1]] & c.M).vuoto())
                continue;
            for (int k = 0; k < 2; ++k) {
                const int w = ruote[k];
                esiti(r, o, m, e, w, c, [&](Esito es, uint8_t pm) {
                    conta(out.totali, es);
                    RigaEsito re{i - 1, e, static_cast<uint8_t>(w), es, pm, false};
                    if (first) {
                        first = false;
                        ++out.totali.positive;
                        re.propria = true;
                        out.righe[propria] = re;
                    } else {
                        out.righe.push_back(re);
                    }
                });
            }
        }
    }
    out.totali.negative = t.NumTecTro - out.totali.positive;
    out.RowCount = std::max(2, static_cast<int>(out.righe.size()) + 1);
    out.verificato = true;
}

namespace {

// The drawn numbers of each wheel over the follow-up of a draw, kept while the draw moves back
// one at a time.
class Seguito {
  public:
    Seguito(const Schemi::Maschere& m, int n) : m_(m), n_(std::min(n, std::max(m.totEst, 0))) {
        std::memset(conta_, 0, sizeof conta_);
    }
    // The follow-up of draw d, the first asked.
    void inizia(int d) {
        for (int e = d + 1; e <= fineColpi(d, n_, m_.totEst); ++e) metti(e, 1);
    }
    // From the follow-up of d + 1 to that of d.
    void indietro(int d) {
        if (n_ < 1) return;
        metti(d + 1, 1);
        if (d + 1 + n_ <= m_.totEst) metti(d + 1 + n_, -1);
    }
    const Insieme& di(int w) const { return u_[w]; }
    // No draw of the follow-up repeats a number on wheel w.
    bool pulita(int w) const { return doppi_[w] == 0; }
    int n() const { return n_; }

  private:
    void metti(int e, int s) {
        for (int w = 1; w <= arch::kRuote; ++w) {
            if (m_.doppi[e][w]) doppi_[w] += s;
            for (int p = 1; p <= 5; ++p) {
                const int v = m_.num[e][w][p];
                if (!v) continue;
                int& c = conta_[w][v];
                if (s > 0 && c++ == 0) u_[w].metti(v);
                if (s < 0 && --c == 0) u_[w].togli(v);
            }
        }
    }
    const Schemi::Maschere& m_;
    int n_;
    int conta_[arch::kRuote + 1][91];
    int doppi_[arch::kRuote + 1] = {};
    Insieme u_[arch::kRuote + 1];
};

// Whether the occurrence at draw d on wheels w1, w2 gives an outcome in its follow-up.
bool positiva(Regola r, const Opzioni& o, const Schemi::Maschere& m, const Seguito& s, int d,
              int w1, int w2, const Cercati& c) {
    const Insieme u1 = s.di(w1) & c.M, u2 = s.di(w2) & c.M;
    if (u1.vuoto() && u2.vuoto()) return false;
    if (r == Regola::DifferenzeConsecutive) return u1.ha(c.ambata) || u2.ha(c.ambata);
    if (r == Regola::AmbataTerno) {
        if (u1.ha(c.ambata) || u2.ha(c.ambata)) return true;
        // Without the ambata only a draw with both other numbers gives an outcome (or, on a
        // wheel that repeats a number, one of them twice).
        const bool prova1 = !u1.vuoto() && (u1.conta() >= 2 || !s.pulita(w1)),
                   prova2 = !u2.vuoto() && (u2.conta() >= 2 || !s.pulita(w2));
        if (!prova1 && !prova2) return false;
        if ((!prova1 || s.pulita(w1)) && (!prova2 || s.pulita(w2))) {
            const int fine = fineColpi(d, s.n(), m.totEst);
            for (int e = d + 1; e <= fine; ++e)
                if ((prova1 && (m.estratti[e][w1] & c.M) == u1) ||
                    (prova2 && (m.estratti[e][w2] & c.M) == u2))
                    return true;
            return false;
        }
    }
    if (r == Regola::Differenze) {
        // A wheel that shows 1..c of the numbers over the follow-up, c < 4, has a draw with
        // 1..c of them; when every such count is a ticked outcome, that draw gives one.
        const bool ammesso[4] = {false, o.ambata, o.ambo, o.terno};
        auto basta = [&](const Insieme& u, int w) {
            const int c = u.conta();
            if (c == 0 || c >= 4 || !s.pulita(w)) return false;
            for (int h = 1; h <= c; ++h)
                if (!ammesso[h]) return false;
            return true;
        };
        if (basta(u1, w1) || basta(u2, w2)) return true;
    }
    // Fewer numbers than an outcome needs cannot give one, unless the wheel repeats a number.
    const int minimo = r == Regola::Differenze ? 1 : 2;
    const bool prova1 = !u1.vuoto() && (u1.conta() >= minimo || !s.pulita(w1)),
               prova2 = !u2.vuoto() && (u2.conta() >= minimo || !s.pulita(w2));
    if (!prova1 && !prova2) return false;
    const int fine = fineColpi(d, s.n(), m.totEst);
    bool trovato = false;
    auto segna = [&](Esito, uint8_t) { trovato = true; };
    for (int e = d + 1; e <= fine && !trovato; ++e) {
        if (prova1) esiti(r, o, m, e, w1, c, segna);
        if (prova2 && !trovato) esiti(r, o, m, e, w2, c, segna);
    }
    return trovato;
}

}  // namespace

std::vector<Punteggio> Schemi::Punteggi(Regola r, const Opzioni& o, int n) {
    prepara(o.prima, fineColpi(std::min(o.ultima, m_->totEst), n, m_->totEst));
    const Maschere& m = *m_;
    const RegoleCoppia& rc = regoleCoppia();
    const Insieme* bit = tavoleNumeri().bit;
    const int nc = candidati(r);
    std::vector<Punteggio> out(static_cast<std::size_t>(nc) + 1);
    auto segna = [&](int k) {
        Punteggio& p = out[static_cast<std::size_t>(k)];
        if (p.pieno) return false;
        if (++p.T > kMaxTecTro) {
            p.pieno = true;
            return false;
        }
        return true;
    };
    const int lo = std::max(o.prima, 1), hi = std::min(o.ultima, m.totEst);
    Seguito s(m, n);
    if (hi >= lo) s.inizia(hi);
    Insieme Q[kCinquine + 1];
    uint16_t at[6][91] = {};
    // "Differenze": a wheel that shows c (1..3) of the numbers over the follow-up has a draw
    // with 1..c of them, which gives an outcome when all those counts are ticked.
    const bool copre[5] = {false, o.ambata, o.ambata && o.ambo, o.ambata && o.ambo && o.terno,
                           false};
    for (int k = 1; k <= kCinquine; ++k) Q[k] = cinquina(k);
    for (int d = hi; d >= lo; --d) {
        if (d < hi) s.indietro(d);
        const auto& num = m.num[d];
        switch (r) {
            case Regola::Differenze:
            case Regola::AmbataTerno: {
                const auto& tab = r == Regola::Differenze ? rc.differenze : rc.ambataTerno;
                for (int w1 = 1; w1 <= 10; ++w1)
                    for (int w2 = w1 + 1; w2 <= (o.ruoteConsecutive ? w1 + 1 : 11); ++w2) {
                        const Insieme U1 = s.di(w1), U2 = s.di(w2), V = U1 | U2;
                        const bool pulita1 = s.pulita(w1), pulita2 = s.pulita(w2);
                        for (int p = 1; p <= 5; ++p) {
                            if (!o.posizione[p]) continue;
                            const int a = num[w1][p], b = num[w2][p];
                            const int D = rc.d[a][b];
                            if (!D || !tab[a][b].ok) continue;
                            if (!segna(D)) continue;
                            const Coppia& cp = tab[a][b];
                            Cercati c;
                            c.M = bit[cp.v[0]] | bit[cp.v[1]] | bit[cp.v[2]];
                            if (r == Regola::AmbataTerno) {
                                // The ambata seen on either wheel: positive at once.
                                if (V.ha(cp.v[2])) {
                                    ++out[D].P;
                                    continue;
                                }
                                c.ambata = cp.v[2];
                            } else {
                                c.M = c.M | bit[cp.v[3]];
                                const Insieme u1 = U1 & c.M, u2 = U2 & c.M;
                                if ((u1 | u2).vuoto()) continue;
                                const int c1 = u1.conta(), c2 = u2.conta();
                                if ((c1 && copre[c1] && pulita1) || (c2 && copre[c2] && pulita2)) {
                                    ++out[D].P;
                                    continue;
                                }
                            }
                            if (positiva(r, o, m, s, d, w1, w2, c)) ++out[D].P;
                        }
                    }
                break;
            }
            case Regola::DifferenzeConsecutive: {
                // The wheels holding each number at each position: the wheels that share a
                // number with a pair come from four look-ups.
                for (int w = 1; w <= 11; ++w)
                    for (int p = 1; p <= 5; ++p)
                        if (num[w][p]) at[p][num[w][p]] |= static_cast<uint16_t>(1u << w);
                for (int w = 1; w <= 11; ++w)
                    for (const auto& [p1, p2] : kCoppieConsecutive) {
                        const int a = num[w][p1], b = num[w][p2];
                        const int D = rc.d[a][b];
                        if (!D) continue;
                        unsigned altre =
                            (at[p1][a] | at[p2][a] | at[p1][b] | at[p2][b]) & ~(1u << w);
                        for (; altre; altre &= altre - 1) {
                            const int v = std::countr_zero(altre);
                            const int c = num[v][p1], e = num[v][p2];
                            if ((c == a && e == b) || (c == b && e == a)) continue;
                            if (!segna(D)) continue;
                            const int x = c == b || e == b ? a : b;
                            const int ambata = diametrale(x);
                            if (s.di(w).ha(ambata) || s.di(v).ha(ambata)) ++out[D].P;
                        }
                    }
                for (int w = 1; w <= 11; ++w)
                    for (int p = 1; p <= 5; ++p) at[p][num[w][p]] = 0;
                break;
            }
            case Regola::Cinquine18: {
                // Per quintuplet, the wheels that hold some of it and how many.
                int h[kCinquine + 1][arch::kRuote + 1];
                unsigned ruote[kCinquine + 1] = {};
                std::memset(h, 0, sizeof h);
                for (int w = 1; w <= 11; ++w)
                    for (int p = 1; p <= 5; ++p)
                        if (const int v = num[w][p]) {
                            const int k = (v - 1) % kCinquine + 1;
                            ++h[k][w];
                            ruote[k] |= 1u << w;
                        }
                for (int k = 1; k <= kCinquine; ++k) {
                    for (unsigned u1 = ruote[k]; u1; u1 &= u1 - 1) {
                        const int w1 = std::countr_zero(u1);
                        if (w1 > 10) break;
                        for (unsigned u2 = ruote[k] & ~((2u << w1) - 1); u2; u2 &= u2 - 1) {
                            const int w2 = std::countr_zero(u2);
                            if (!coppiaCinquine(h[k][w1], h[k][w2], o)) continue;
                            if (!o.ripetuti &&
                                !(m.estratti[d][w1] & m.estratti[d][w2] & Q[k]).vuoto())
                                continue;
                            if (!segna(k)) continue;
                            Cercati c;
                            c.M = Q[k];
                            if (positiva(r, o, m, s, d, w1, w2, c)) ++out[k].P;
                        }
                    }
                }
                break;
            }
        }
    }
    out.erase(out.begin());
    for (Punteggio& p : out)
        if (p.pieno) p.T = p.P = 0;
    return out;
}

Schemi::Scelta Schemi::Migliore(Regola r, Opzioni o, int n, Risultato& out) {
    Scelta s;
    const std::vector<Punteggio> prove = Punteggi(r, o, n);
    for (std::size_t i = 0; i < prove.size(); ++i)
        if (prove[i].pieno) s.pieni.push_back(static_cast<int>(i) + 1);
    s.scelta = sceltaMigliore(prove);
    o.parametro = s.scelta;
    s.ultimo = Cerca1(r, o, out);
    if (s.ultimo == Stato::Fatto) Verifica(r, o, n, out);
    return s;
}

int sceltaMigliore(const std::vector<Punteggio>& prove) {
    double best = 0;
    int scelta = 1;
    for (std::size_t i = 0; i < prove.size(); ++i) {
        const Punteggio& p = prove[i];
        if (p.T <= 0 && p.P <= 0) continue;
        const double score = static_cast<double>(p.P) * 100.0 / p.T;
        if (score > best) {
            best = score;
            scelta = static_cast<int>(i) + 1;
        }
    }
    return scelta;
}

}  // namespace schemi

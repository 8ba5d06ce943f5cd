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

// The last draw of the follow-up of draw d: n draws, within the archive.
int fineColpi(int d, int n, int tot) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(d) + n, tot));
}

}  // namespace

namespace {

// Marks of a number in the verification of one occurrence.
enum : uint8_t {
    kCercato = 1,  // one of the numbers looked for
    kAmbata = 2,   // the ambata
    kPrimo = 4,    // "Differenze consecutive": a′ and b′ of the ambo
    kSecondo = 8,
};

// The verification of one rule. The draws of an occurrence's follow-up that may give an outcome
// come from the bits of where its numbers were drawn; the outcomes of a wheel in such a draw
// come from the marks of its five numbers, and each outcome row is written whether it is one or
// not, the row count moving on only for an outcome: the numbers decide, and branches on them
// cannot be guessed.
template <Regola R>
void verifica(const Opzioni& o, const Schemi::Maschere& m, const TavolaTec& t, int n,
              Risultato& out, std::vector<RigaEsito>& righe) {
    std::size_t usate = 0;
    auto spazio = [&](std::size_t k) {
        if (righe.size() < k) righe.resize(std::max(k, righe.size() * 2));
    };
    // The outcome of h numbers drawn on one wheel (the ambata apart).
    Esito perH[6] = {};
    if constexpr (R == Regola::Differenze) {
        if (o.ambata) perH[1] = Esito::Ambata;
        if (o.ambo) perH[2] = Esito::Ambo;
        if (o.terno) perH[3] = Esito::Terno;
    } else if constexpr (R == Regola::AmbataTerno) {
        perH[2] = Esito::Ambo;
        perH[3] = Esito::Terno;
    } else if constexpr (R == Regola::Cinquine18) {
        perH[2] = Esito::Ambo;
        perH[3] = Esito::Terno;
        perH[4] = Esito::Quaterna;
        perH[5] = Esito::Cinquina;
    }
    int conteggi[6] = {};
    int positive = 0;
    // Indexed by a drawn number; a 0 is never looked for.
    uint8_t segni[91] = {};
    auto indice = [](int v) { return v >= 1 && v <= 90 ? v : 0; };
    auto segno = [&](int v) -> uint8_t& { return segni[indice(v)]; };
    if constexpr (R == Regola::Cinquine18) {
        for (int j = 0; j < 5; ++j) segno(out.cinquina + 18 * j) = kCercato;
        segni[0] = 0;
    }
    // "Differenze": the fewest numbers drawn on a wheel that give an outcome.
    const int minimo = o.ambata ? 1 : o.ambo ? 2 : 3;
    for (int i = 1; i <= t.NumTecTro; ++i) {
        const int* row = t.TecTro[i];
        const int d = row[1];
        const int w1 = row[2], w2 = row[4];
        // The numbers looked for, each once, and their marks.
        int cercati[5], nc = 0;
        auto cerca = [&](int v, uint8_t segno) {
            v = indice(v);
            if (!v) return;
            if (!segni[v]) cercati[nc++] = v;
            segni[v] |= segno;
        };
        int ambata = 0;
        if constexpr (R == Regola::Differenze) {
            for (int k = 6; k <= 9; ++k) cerca(row[k], kCercato);
        } else if constexpr (R == Regola::AmbataTerno) {
            cerca(row[3], kCercato);
            cerca(row[5], kCercato);
            cerca(row[6], kCercato | kAmbata);
            ambata = indice(row[6]);
        } else if constexpr (R == Regola::DifferenzeConsecutive) {
            cerca(row[3], kCercato | kPrimo);
            cerca(row[5], kCercato | kSecondo);
            ambata = indice(row[6]);
            segni[ambata] |= kAmbata;
            segni[0] = 0;
        } else {
            for (int j = 0; j < 5; ++j)
                if (const int v = indice(out.cinquina + 18 * j)) cercati[nc++] = v;
        }
        const RigaEsito vuota{i - 1, 0, 0, Esito::Nessuno, 0, true};
        const std::size_t propria = usate;
        spazio(propria + 1);
        righe[propria] = vuota;
        std::size_t pos = propria;
        auto scrivi = [&](Esito es, uint8_t pm, int e, int w) {
            righe[pos] = {i - 1, e, static_cast<uint8_t>(w), es, pm, false};
            pos += es != Esito::Nessuno;
            ++conteggi[static_cast<int>(es)];
        };
        const int fine = fineColpi(d, n, m.totEst);
        for (int e0 = d + 1; e0 <= fine; e0 += 64) {
            const int lunghi = std::min(fine - e0 + 1, 64);
            const uint64_t entro = lunghi == 64 ? ~uint64_t{0} : (uint64_t{1} << lunghi) - 1;
            // The draws where a wheel may give an outcome: where enough of the numbers come
            // out, or the ambata, or where the wheel repeats a number (then positions count).
            uint64_t utili = 0;
            for (const int w : {w1, w2}) {
                uint64_t uno = 0, due = 0, tre = 0;
                for (int k = 0; k < nc; ++k) {
                    const uint64_t x = presenze64(m, w, cercati[k], e0);
                    tre |= due & x;
                    due |= uno & x;
                    uno |= x;
                }
                uint64_t u = uno & presenze64(m, w, 0, e0);
                if constexpr (R == Regola::Differenze)
                    u |= minimo == 1 ? uno : minimo == 2 ? due : tre;
                else if constexpr (R == Regola::AmbataTerno || R == Regola::Cinquine18)
                    u |= due;
                else
                    u = due;
                if constexpr (R == Regola::AmbataTerno || R == Regola::DifferenzeConsecutive)
                    u |= presenze64(m, w, ambata, e0);
                utili |= u;
            }
            utili &= entro;
            // Two outcomes at most per wheel and draw.
            spazio(pos + 4 * static_cast<std::size_t>(bits(utili)) + 1);
            for (; utili; utili &= utili - 1) {
                const int e = e0 + std::countr_zero(utili);
                for (const int w : {w1, w2}) {
                    const uint8_t* v = &m.num[e][w][1];
                    const uint8_t s0 = segni[v[0]], s1 = segni[v[1]], s2 = segni[v[2]],
                                  s3 = segni[v[3]], s4 = segni[v[4]];
                    const uint8_t tutti = s0 | s1 | s2 | s3 | s4;
                    const auto pm = static_cast<uint8_t>((s0 & 1) | (s1 & 1) << 1 | (s2 & 1) << 2 |
                                                         (s3 & 1) << 3 | (s4 & 1) << 4);
                    if constexpr (R == Regola::AmbataTerno || R == Regola::DifferenzeConsecutive)
                        scrivi(tutti & kAmbata ? Esito::Ambata : Esito::Nessuno, 0, e, w);
                    if constexpr (R == Regola::DifferenzeConsecutive)
                        scrivi((tutti & (kPrimo | kSecondo)) == (kPrimo | kSecondo)
                                   ? Esito::Ambo
                                   : Esito::Nessuno,
                               pm, e, w);
                    else
                        scrivi(perH[bits5(pm)], pm, e, w);
                }
            }
        }
        if (pos == propria) {
            righe[propria] = vuota;
        } else {
            righe[propria].propria = true;
            ++positive;
        }
        usate = std::max(pos, propria + 1);
        if constexpr (R != Regola::Cinquine18) {
            for (int k = 0; k < nc; ++k) segni[cercati[k]] = 0;
            segni[ambata] = 0;
        }
    }
    out.righe.assign(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(usate));
    Totali& tot = out.totali;
    tot = {};
    tot.positive = positive;
    tot.negative = t.NumTecTro - positive;
    tot.ambate = conteggi[static_cast<int>(Esito::Ambata)];
    tot.ambi = conteggi[static_cast<int>(Esito::Ambo)];
    tot.terni = conteggi[static_cast<int>(Esito::Terno)];
    tot.quaterne = conteggi[static_cast<int>(Esito::Quaterna)];
    tot.cinquine = conteggi[static_cast<int>(Esito::Cinquina)];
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
    out.occorrenze.clear();
    out.occorrenze.reserve(static_cast<std::size_t>(std::max(t.NumTecTro, 0)));
    for (int i = 1; i <= t.NumTecTro; ++i) {
        Occorrenza x;
        std::memcpy(x.data(), t.TecTro[i], sizeof x);
        out.occorrenze.push_back(x);
    }
    switch (r) {
        case Regola::Differenze:
            verifica<Regola::Differenze>(o, m, t, n, out, righe_);
            break;
        case Regola::AmbataTerno:
            verifica<Regola::AmbataTerno>(o, m, t, n, out, righe_);
            break;
        case Regola::DifferenzeConsecutive:
            verifica<Regola::DifferenzeConsecutive>(o, m, t, n, out, righe_);
            break;
        case Regola::Cinquine18:
            verifica<Regola::Cinquine18>(o, m, t, n, out, righe_);
            break;
    }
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

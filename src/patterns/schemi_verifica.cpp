// The verification of the occurrences over the draws that followed them, and the choice of
// "La Migliore!".
#include <algorithm>
#include <cstring>

#include "schemi.h"
#include "schemi_interno.h"
#include "schemi_regole.h"

namespace schemi {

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

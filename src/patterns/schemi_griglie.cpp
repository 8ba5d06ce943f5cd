// The texts and colours of the result grid and the totals grid.
#include <bit>
#include <charconv>

#include "schemi.h"
#include "text.h"

namespace schemi {

namespace {

const char* const kIntestazioni[Risultato::kColonne] = {"Estrazione", "Ruota 1", "Ruota 2",
                                                        "Numeri in gioco", "Esito"};
const char* const kTotali[7] = {"Positive", "Negative", "Ambate",  "Ambi",
                                "Terni",    "Quaterne", "Cinquine"};

std::string n(int v) {
    return plat::intToStr(v);
}

// The cell texts are appended piece by piece to one string: a grid of a hundred thousand rows
// is written without a temporary per piece.
void piu(std::string& s, int v) {
    char b[16];
    s.append(b, std::to_chars(b, b + sizeof b, v).ptr);
}
void piu(std::string& s, std::string_view v) {
    s.append(v);
}
template <class... T>
void componi(std::string& s, const T&... parti) {
    (piu(s, parti), ...);
}

// "CODE: f1" then ".f2" and ".f3" when drawn.
void ruotaCinquina(std::string& s, int w, int f1, int f2, int f3) {
    componi(s, arch::RuotaS[w], ": ", f1);
    for (int f : {f2, f3})
        if (f) componi(s, ".", f);
}

}  // namespace

void Risultato::svuota() {
    occorrenze.clear();
    righe.clear();
    totali = {};
    verificato = false;
    cinquina = 0;
    RowCount = 2;
}

std::vector<int> Risultato::inGioco(int i) const {
    const Occorrenza& o = occorrenze.at(static_cast<std::size_t>(i));
    switch (regola) {
        case Regola::Differenze:
            return {o[6], o[7], o[8], o[9]};
        case Regola::AmbataTerno:
            return {o[6], o[3], o[5], o[6]};
        case Regola::DifferenzeConsecutive:
            return {o[6], o[3], o[5]};
        case Regola::Cinquine18:
            break;
    }
    return {cinquina, cinquina + 18, cinquina + 36, cinquina + 54, cinquina + 72};
}

std::string Risultato::testoEsito(const RigaEsito& r) const {
    std::string s;
    scriviEsito(r, s);
    return s;
}

void Risultato::scriviEsito(const RigaEsito& r, std::string& s) const {
    static const char* const kNomi[] = {
        "", " Ambata: ", " Ambo: ", " Terno: ", " Quaterna: ", " Cinquina: "};
    // Room for the longest text at once ("Nazionale Cinquina: " and five numbers, the colpo).
    s.reserve(s.size() + 56);
    componi(s, arch::RuotaC[r.ruota], kNomi[static_cast<int>(r.esito)]);
    const Occorrenza& o = occorrenze.at(static_cast<std::size_t>(r.occorrenza));
    if (r.esito == Esito::Ambata &&
        (regola == Regola::AmbataTerno || regola == Regola::DifferenzeConsecutive)) {
        piu(s, o[6]);
    } else {
        bool primo = true;
        for (int p = 1; p <= 5; ++p)
            if ((r.posizioni >> (p - 1)) & 1) {
                if (!primo) s += '.';
                primo = false;
                s += archivio->est(r.ruota, p, r.estrazione).str();
            }
    }
    componi(s, " (", r.estrazione - o[1], "° colpo)");
}

std::string Risultato::Cells(int col, int row) const {
    std::string s;
    scriviCella(col, row, s);
    return s;
}

void Risultato::scriviCella(int col, int row, std::string& s) const {
    if (row == 0) {
        if (col >= 0 && col < kColonne) s += kIntestazioni[col];
        return;
    }
    if (row < 0 || row > static_cast<int>(righe.size())) return;
    const RigaEsito& r = righe[static_cast<std::size_t>(row - 1)];
    if (col == 4) {
        if (r.esito != Esito::Nessuno) scriviEsito(r, s);
        return;
    }
    if (!r.propria) return;
    const Occorrenza& o = occorrenze.at(static_cast<std::size_t>(r.occorrenza));
    const char* const c1 = arch::RuotaS[o[2]];
    const char* const c2 = arch::RuotaS[o[4]];
    switch (col) {
        case 0:
            s += archivio->estDati(2, o[1]);
            return;
        case 1:
            switch (regola) {
                case Regola::Differenze:
                case Regola::AmbataTerno:
                    return componi(s, c1, ": ", o[3], " (", o[0], ")");
                case Regola::DifferenzeConsecutive:
                    return componi(s, c1, ": ", o[3], ".", o[5], " (", o[7], "°-", o[8], "°)");
                case Regola::Cinquine18:
                    return ruotaCinquina(s, o[2], o[3], o[6], o[7]);
            }
            return;
        case 2:
            switch (regola) {
                case Regola::Differenze:
                case Regola::AmbataTerno:
                    return componi(s, c2, ": ", o[5], " (", o[0], ")");
                case Regola::DifferenzeConsecutive:
                    return componi(s, c2, ": ", o[5], " (", o[9], "°)");
                case Regola::Cinquine18:
                    return ruotaCinquina(s, o[4], o[5], o[8], o[9]);
            }
            return;
        case 3:
            // The numbers in play, as inGioco gives them.
            switch (regola) {
                case Regola::Differenze:
                    return componi(s, o[6], ".", o[7], ".", o[8], ".", o[9]);
                case Regola::AmbataTerno:
                    return componi(s, o[6], " / ", o[3], ".", o[5], ".", o[6]);
                case Regola::DifferenzeConsecutive:
                    return componi(s, o[6], " / ", o[3], ".", o[5]);
                case Regola::Cinquine18:
                    return componi(s, cinquina, ".", cinquina + 18, ".", cinquina + 36, ".",
                                   cinquina + 54, ".", cinquina + 72);
            }
            return;
        default:
            return;
    }
}

uint32_t Risultato::Colour(int col, int row) const {
    if (row < 1 || row > static_cast<int>(righe.size())) return plat::clWhite;
    switch (regola) {
        case Regola::Differenze:
            return col == 1 ? plat::clLime : col == 3 ? plat::clAqua : plat::clWhite;
        case Regola::AmbataTerno:
            return plat::clWhite;
        default:
            return col == 1 ? plat::clAqua : col == 3 ? plat::clLime : plat::clWhite;
    }
}

plat::CellTable Risultato::Grid1() const {
    plat::CellTable t;
    t.resize(kColonne, RowCount);
    for (int row = 0; row < RowCount; ++row) {
        std::vector<plat::Cell>& cells = t.rows[static_cast<std::size_t>(row)];
        for (int col = 0; col < kColonne; ++col) {
            plat::Cell& c = cells[static_cast<std::size_t>(col)];
            scriviCella(col, row, c.text);
            c.colour = Colour(col, row);
        }
    }
    return t;
}

std::string Risultato::totale(int col) const {
    if (!verificato) return {};
    const int v[7] = {totali.positive, totali.negative, totali.ambate,  totali.ambi,
                      totali.terni,    totali.quaterne, totali.cinquine};
    return col >= 0 && col < colonneTotali() ? n(v[col]) : std::string();
}

plat::CellTable Risultato::Grid0() const {
    plat::CellTable t;
    t.resize(colonneTotali(), 2);
    for (int col = 0; col < colonneTotali(); ++col) {
        t.at(col, 0).text = kTotali[col];
        t.at(col, 1).text = totale(col);
    }
    return t;
}

}  // namespace schemi

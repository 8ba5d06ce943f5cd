// The texts and colours of the result grid and the totals grid.
#include <bit>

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

std::string unisci(const std::vector<int>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += '.';
        s += n(v[i]);
    }
    return s;
}

// "CODE: f1" then ".f2" and ".f3" when drawn.
std::string ruotaCinquina(int w, int f1, int f2, int f3) {
    std::string s = std::string(arch::RuotaS[w]) + ": " + n(f1);
    for (int f : {f2, f3})
        if (f) s += "." + n(f);
    return s;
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
    static const char* const kNomi[] = {
        "", " Ambata: ", " Ambo: ", " Terno: ", " Quaterna: ", " Cinquina: "};
    std::string s = std::string(arch::RuotaC[r.ruota]) + kNomi[static_cast<int>(r.esito)];
    const Occorrenza& o = occorrenze.at(static_cast<std::size_t>(r.occorrenza));
    if (r.esito == Esito::Ambata &&
        (regola == Regola::AmbataTerno || regola == Regola::DifferenzeConsecutive)) {
        s += n(o[6]);
    } else {
        bool primo = true;
        for (int p = 1; p <= 5; ++p)
            if ((r.posizioni >> (p - 1)) & 1) {
                if (!primo) s += '.';
                primo = false;
                s += archivio->est(r.ruota, p, r.estrazione).str();
            }
    }
    return s + " (" + n(r.estrazione - o[1]) + "° colpo)";
}

std::string Risultato::Cells(int col, int row) const {
    if (row == 0) return col >= 0 && col < kColonne ? kIntestazioni[col] : "";
    if (row < 0 || row > static_cast<int>(righe.size())) return {};
    const RigaEsito& r = righe[static_cast<std::size_t>(row - 1)];
    if (col == 4) return r.esito == Esito::Nessuno ? std::string() : testoEsito(r);
    if (!r.propria) return {};
    const Occorrenza& o = occorrenze.at(static_cast<std::size_t>(r.occorrenza));
    const std::string c1 = arch::RuotaS[o[2]], c2 = arch::RuotaS[o[4]];
    switch (col) {
        case 0:
            return archivio->estDati(2, o[1]);
        case 1:
            switch (regola) {
                case Regola::Differenze:
                case Regola::AmbataTerno:
                    return c1 + ": " + n(o[3]) + " (" + n(o[0]) + ")";
                case Regola::DifferenzeConsecutive:
                    return c1 + ": " + n(o[3]) + "." + n(o[5]) + " (" + n(o[7]) + "°-" + n(o[8]) +
                           "°)";
                case Regola::Cinquine18:
                    return ruotaCinquina(o[2], o[3], o[6], o[7]);
            }
            break;
        case 2:
            switch (regola) {
                case Regola::Differenze:
                case Regola::AmbataTerno:
                    return c2 + ": " + n(o[5]) + " (" + n(o[0]) + ")";
                case Regola::DifferenzeConsecutive:
                    return c2 + ": " + n(o[5]) + " (" + n(o[9]) + "°)";
                case Regola::Cinquine18:
                    return ruotaCinquina(o[4], o[5], o[8], o[9]);
            }
            break;
        case 3: {
            const std::vector<int> g = inGioco(r.occorrenza);
            switch (regola) {
                case Regola::AmbataTerno:
                    return n(g[0]) + " / " + n(g[1]) + "." + n(g[2]) + "." + n(g[3]);
                case Regola::DifferenzeConsecutive:
                    return n(g[0]) + " / " + n(g[1]) + "." + n(g[2]);
                default:
                    return unisci(g);
            }
        }
        default:
            break;
    }
    return {};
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
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < kColonne; ++col)
            t.at(col, row) = {Cells(col, row), Colour(col, row)};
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

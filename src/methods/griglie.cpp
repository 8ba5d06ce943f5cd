// The result grids of the best record: the current forecast with its follow-up, the counters,
// and the history of the configuration's older occurrences that hit.
#include <algorithm>
#include <string>
#include <vector>

#include "metodi.h"
#include "metodi_store.h"

namespace metodi {

namespace {

// Outcome names indexed by how many numbers of one group came out in a wheel. A wheel draws five
// numbers, so any count from 2 to 5 finds a name, while 0 and 1 are never written.
const char* const kEsito[6] = {"", "", "Ambo", "Terno", "Quaterna", "Cinquina"};
// Line break inside a cell's text.
const char kCR = '\r';

// Joins `count` consecutive fields starting at `from` with dots: fields 8..12 holding 5, 53, 71,
// 74, 77 give "5.53.71.74.77".
std::string unisci(const int v[kCampi + 1], int from, int count) {
    std::string s;
    for (int f = from; f < from + count; ++f) {
        if (f > from) s += '.';
        s += std::to_string(v[f]);
    }
    return s;
}

// The forecast fields of an occurrence plus the shift, by field number.
void valori(const int* campi, int aggiunta, int v[kCampi + 1]) {
    for (int f = 0; f <= kCampi; ++f) v[f] = 0;
    // Fields 0..7 hold the draw, the wheels and the source numbers, so they stay 0 and only the
    // forecast is shifted. Empty fields stay 0 instead of becoming the shift; 85 with shift 10
    // becomes 5.
    for (int f = 8; f <= kCampi; ++f)
        if (campi[f] != 0) v[f] = riduci90(campi[f] + aggiunta);
}

// Lays the fields out as the builders fill them: technique 1 has its ambata in field 13 and five
// numbers in 8..12, A ten numbers in 8..17, B three groups of five from 8, C four pairs from 8, D
// six triples through field 25.
std::string testoPrevisione(Tecnica t, const int v[kCampi + 1]) {
    switch (t) {
        case Tecnica::Ciclo1:
            return "Ambata:     " + std::to_string(v[13]) + kCR + "Ambo-Terno: " + unisci(v, 8, 5);
        case Tecnica::CicloA:
            return std::string("Ambo-Terno: ") + kCR + unisci(v, 8, 10);
        case Tecnica::CicloB:
            return "Ambo-Terno: " + unisci(v, 8, 5) + "--" + kCR + unisci(v, 13, 5) + "--" +
                   unisci(v, 18, 5);
        case Tecnica::CicloC:
            return std::string("Ambo: ") + kCR + unisci(v, 8, 2) + " - " + unisci(v, 10, 2) +
                   " - " + unisci(v, 12, 2) + " - " + unisci(v, 14, 2);
        case Tecnica::CicloD:
            return "Ambo: " + unisci(v, 8, 3) + " - " + unisci(v, 11, 3) + " - " + kCR +
                   unisci(v, 14, 3) + " - " + unisci(v, 17, 3) + " - " + unisci(v, 20, 3) + " - " +
                   unisci(v, 23, 3);
    }
    // Reached only for a value outside the five techniques.
    return {};
}

// The hit texts of one wheel in one draw: none, one, or two for technique 1's ambata and ambo.
// Follow-up rows of techniques 1 and A write " = " before the outcome, history rows a blank.
std::vector<std::string> testiEsito(const arch::Archivio& a, Tecnica t, const int v[kCampi + 1],
                                    int w, int e, int colpo, bool seguito) {
    std::vector<std::string> out;
    int n[6];
    for (int p = 1; p <= 5; ++p) {
        n[p] = a.estn(w, p, e);
        // A 0 in any of the five positions drops the whole wheel for this draw, with no hit text
        // at all.
        if (n[p] == 0) return out;
    }
    // colpo counts draws since the occurrence, 1 for the draw right after it.
    const std::string tail = std::to_string(colpo) + "° colpo.";
    const Schema sc = schemaDi(t);
    // Drawn numbers of one group, in drawing order, and how many.
    auto estratti = [&](int g, int& c) {
        // in[] marks the group's numbers. Forecast values outside 1..90 are ignored, and drawn
        // numbers outside 1..90 are skipped below, so neither indexes past the table.
        bool in[91] = {};
        for (int i = 0; i < sc.dimensione; ++i) {
            // Group g starts at field 8 + g·dimensione; with dimensione 3, group 2 reads fields
            // 14..16.
            const int x = v[8 + g * sc.dimensione + i];
            if (x >= 1 && x <= 90) in[x] = true;
        }
        std::string s;
        c = 0;
        for (int p = 1; p <= 5; ++p)
            if (n[p] >= 1 && n[p] <= 90 && in[n[p]]) {
                ++c;
                // The text lists the drawn numbers in drawing order, spelled as the archive gives
                // them, not in forecast order.
                s += std::string(a.est(w, p, e).str()) + ".";
            }
        return s;
    };
    const std::string ruota = arch::RuotaC[w];
    if (t == Tecnica::Ciclo1 || t == Tecnica::CicloA) {
        // The ambata hits when field 13 appears in any of the five positions, and it gets its own
        // line before the ambo/terno line.
        if (t == Tecnica::Ciclo1 && std::find(n + 1, n + 6, v[13]) != n + 6)
            out.push_back(ruota + " = Ambata: " + std::to_string(v[13]) + ", " + tail);
        int c;
        const std::string s = estratti(0, c);
        // One number of the group is no outcome; two give an ambo, three a terno, and so on
        // through kEsito.
        if (c >= 2)
            out.push_back(ruota + (seguito ? " = " : " ") + kEsito[c] + ": " + s + ", " + tail);
        return out;
    }
    std::string testo = ruota;
    bool colpito = false;
    for (int g = 0; g < sc.gruppi; ++g) {
        int c;
        const std::string s = estratti(g, c);
        if (c < 2) continue;
        colpito = true;
        // Every group with two or more hits joins one line per wheel. B names the outcome by its
        // count, while C and D always write "Ambo".
        testo += std::string(" ") + (t == Tecnica::CicloB ? kEsito[c] : "Ambo") + " " + s + ", ";
    }
    // A wheel with no group of at least two hits gives no line.
    if (colpito) out.push_back(testo + tail);
    return out;
}

}  // namespace

Griglie Metodi::Griglia() const {
    // Requires a best record, because value() throws when the ranking found none; CercaCiclo
    // checks this before calling.
    const Record& best = grid1_.migliore().value();
    const int d = best.diffe, k = best.uguale, aggiunta = best.aggiunta;
    // Occurrence 1 of the best configuration is the analysed draw, and its fields 2 and 3 are the
    // two wheels that every follow-up and history row checks.
    const int* primo = slot(d, 1, k);
    const int w1 = primo[2], w2 = primo[3];

    Griglie out;
    std::vector<std::vector<plat::Cell>> righe;
    // Appends a row of four empty cells in the given colour. Each returned reference is used
    // before the next append, since a later push_back may move the rows.
    auto riga = [&](uint32_t colore) -> std::vector<plat::Cell>& {
        righe.push_back(std::vector<plat::Cell>(4, plat::Cell{{}, colore}));
        return righe.back();
    };
    int v[kCampi + 1];

    auto& intestazione = riga(plat::clWhite);
    const char* const titoli[4] = {"Estrazione", "Ruote", "Numeri in gioco", "Esito"};
    for (int c = 0; c < 4; ++c) intestazione[static_cast<std::size_t>(c)].text = titoli[c];

    valori(primo, aggiunta, v);
    {
        // Row 1 is the current forecast, shifted by the best record's additive.
        auto& r = riga(plat::clLime);
        r[0].text = a_.estDati(2, CiEst);
        r[1].text = std::string(arch::RuotaS[w1]) + "-" + arch::RuotaS[w2];
        r[2].text = testoPrevisione(tecnica, v);
    }
    // The follow-up needs two later draws; one is not enough.
    if (CiEst + 1 < a_.TotEst) {
        // The sum is done in long long so that a large Quante cannot overflow. The window also
        // stops at the last draw: CiEst 100, Quante 7 and TotEst 104 play draws 101..104 as colpi
        // 1..4.
        const int fine = static_cast<int>(
            std::min<long long>(static_cast<long long>(CiEst) + Quante, a_.TotEst));
        for (int e = CiEst + 1; e <= fine; ++e)
            for (int w : {w1, w2})
                for (std::string& s : testiEsito(a_, tecnica, v, w, e, e - CiEst, true))
                    riga(plat::clYellow)[3].text = std::move(s);
    }
    std::string riepilogo = "Previsioni positive: " + std::to_string(best.positive) +
                            " - negative: " + std::to_string(best.negative) + kCR;
    if (tecnica == Tecnica::Ciclo1) riepilogo += "Ambate: " + std::to_string(best.ambate) + " - ";
    riepilogo += "Ambi: " + std::to_string(best.ambi) + " - Terni: " + std::to_string(best.terni);
    // Row 1 is reached by index after the follow-up rows were appended, because the reference
    // taken for it may no longer be valid.
    righe[1][3].text = riepilogo;

    // Occurrences 2..trovati are the configuration's older draws, newest first. Each is replayed
    // with the same shift as the current forecast.
    for (int t = 2; t <= s_->trovati[d][k]; ++t) {
        const int* campi = slot(d, t, k);
        const int O = campi[1];
        // An older occurrence plays at most Quante draws and never past the analysed draw. O 90,
        // Quante 7 and CiEst 95 play draws 91..95.
        const int fine =
            static_cast<int>(std::min<long long>(static_cast<long long>(O) + Quante, CiEst));
        valori(campi, aggiunta, v);
        // Only occurrences that hit produce rows, and their date and forecast go on the first hit
        // row; an occurrence without hits leaves nothing.
        bool primaRiga = true;
        for (int e = O + 1; e <= fine; ++e)
            for (int w : {w1, w2})
                for (std::string& s : testiEsito(a_, tecnica, v, w, e, e - O, false)) {
                    auto& r = riga(plat::clWhite);
                    r[3].text = std::move(s);
                    if (primaRiga) {
                        r[0].text = a_.estDati(2, O);
                        r[2].text = testoPrevisione(tecnica, v);
                        primaRiga = false;
                    }
                }
    }
    out.Grid2.cols = 4;
    out.Grid2.rows = std::move(righe);

    std::vector<std::pair<const char*, int>> celle;
    if (tecnica == Tecnica::Ciclo1)
        celle = {{"Positive", best.positive},
                 {"Negative", best.negative},
                 {"Ambate", best.ambate},
                 {"Ambi", best.ambi},
                 {"Terni", best.terni}};
    else
        celle = {{"Positive", best.positive},
                 {"Negative", best.negative},
                 {"Ambi", best.ambi},
                 {"Terni", best.terni}};
    // resize takes columns, then rows: row 0 holds the names, row 1 the counts, and only technique
    // 1 has the ambate column.
    out.riepilogo.resize(static_cast<int>(celle.size()), 2);
    for (std::size_t c = 0; c < celle.size(); ++c) {
        out.riepilogo.rows[0][c].text = celle[c].first;
        out.riepilogo.rows[1][c].text = std::to_string(celle[c].second);
    }
    return out;
}

}  // namespace metodi

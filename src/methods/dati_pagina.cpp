// The detail page's input, handed over by the engine as it holds it: no text is read back.
#include "metodi.h"
#include "metodi_store.h"

namespace metodi {

DatiPagina Metodi::datiPagina(Tecnica t, int riga) const {
    DatiPagina d;
    d.Tecnica = codiceTecnica(t);
    d.CiEst = CiEst;
    d.Quante = Quante;
    const Record* r = grid1_.record(riga);
    if (!r) return d;
    d.Aggiunta = r->aggiunta;
    // The figures as the working table shows them.
    d.AggiuntaCella = std::to_string(r->aggiunta);
    d.Positive = std::to_string(r->positive);
    d.Negative = std::to_string(r->negative);
    d.Ambate = std::to_string(r->ambate);
    d.Ambi = std::to_string(r->ambi);
    d.Terni = std::to_string(r->terni);
    const int trovati = Trovati(r->diffe, r->uguale);
    d.occorrenze.reserve(static_cast<std::size_t>(trovati));
    for (int o = 1; o <= trovati; ++o) {
        const int* campi = slot(r->diffe, o, r->uguale);
        CampiOccorrenza c{};
        for (int f = 1; f <= kCampi; ++f) c[static_cast<std::size_t>(f)] = campi[f];
        d.occorrenze.push_back(c);
    }
    d.Diffe = r->diffe;
    return d;
}

}  // namespace metodi

// A ".rid" file: its header and columns are read, or it is refused with a warning; a system read
// has every table within what the result grid holds.
#include "rid.h"

#include "supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::testo(data, size);
    sistemi::Intestazione h = sistemi::leggiIntestazione(bytes, "prova.rid");
    fuzz::verifica(h.rec.has_value() != !h.avviso.empty(), "a header is either read or refused");
    sistemi::Lettura l = sistemi::leggiSistema(bytes, "prova.rid");
    fuzz::verifica(l.sistema.has_value() != !l.avviso.empty(), "a file is either read or refused");
    if (!l.sistema) return 0;
    fuzz::verifica(h.rec && *h.rec == l.sistema->rec, "the header of a read file is the same");
    const sistemi::SisRec& r = l.sistema->rec;
    fuzz::verifica(r.Giocati >= 1 && r.Giocati <= sistemi::MaxGiocati, "Giocati in range");
    fuzz::verifica(r.Numeri >= 1 && r.Numeri <= sistemi::MaxNumeri, "Numeri in range");
    fuzz::verifica(r.Schede >= 1 && r.Schede <= sistemi::MaxColonne, "Schede in range");
    fuzz::verifica(l.sistema->aSisPos.size() == static_cast<size_t>(r.Schede), "one column each");
    for (const sistemi::Colonna& c : l.sistema->aSisPos)
        for (int k = 0; k < sistemi::MaxNumeri; ++k)
            fuzz::verifica(k < r.Numeri ? c[k] >= 1 && c[k] <= r.Giocati : c[k] == 0,
                           "a column's places are positions 1..Giocati, then 0");
    return 0;
}

// The clipboard text of the archive window's "Copia incolla": it fills the new draw, or is
// refused with "Dati non corretti.", or fails with the runtime's "Range check error". A draw it
// filled is either refused by the checks of "Ok" or written, and then loads back with the
// numbers pasted.

#include "archivio_model.h"
#include "dialogs.h"
#include "errors.h"
#include "supporto.h"
#include "text.h"

namespace {

int valore(const std::string& s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::DialogsRecorder dialogs;
    static arch::Archivio archivio;
    static arch::GiorniEstrazione giorni;
    plat::fixToday(plat::Date{std::chrono::year(2024), std::chrono::month(3), std::chrono::day(5)});
    dialogs.clear();
    fuzz::svuota();
    for (const std::string& name : arch::nomiArchivio()) fuzz::scrivi(name, "");
    archivio.dir = fuzz::cartella();
    archivio.LeggeRuote();
    giorni.dir = fuzz::cartella();
    giorni.aEsGiorni[3] = giorni.aEsGiorni[5] = giorni.aEsGiorni[7] = true;
    giorni.TotGiorni = 3;

    std::string_view text = fuzz::testo(data, size);
    arch::Incollati attesi;
    try {
        attesi = arch::scandisciIncolla(plat::righeTesto(text));
    } catch (const plat::RuntimeError& e) {
        fuzz::verifica(std::string(e.what()) == plat::msg::RangeCheck, "only a range check fails");
    }
    arch::ArchivioModel model(archivio, giorni);
    arch::ArchivioModel::Esito esito;
    try {
        esito = model.CopiaIncolla(text);
    } catch (const plat::RuntimeError& e) {
        fuzz::verifica(std::string(e.what()) == plat::msg::RangeCheck, "only a range check fails");
        return 0;
    }
    if (esito != arch::ArchivioModel::Esito::Fatto) {
        fuzz::verifica(!attesi.completi() && dialogs.lastMessage() == "Dati non corretti.",
                       "an incomplete paste is refused with its message");
        return 0;
    }
    fuzz::verifica(attesi.completi(), "only a complete paste fills the draw");
    arch::ErroreNumeri errore;
    esito = model.Ok(model.EditUpdate(1), &errore);
    if (esito == arch::ArchivioModel::Esito::Rifiutato) {
        fuzz::verifica(!errore.testo.empty(), "a refused draw says why");
        return 0;
    }
    fuzz::verifica(esito == arch::ArchivioModel::Esito::Fatto, "a checked draw is written");
    static arch::Archivio lettoArchivio;
    arch::Archivio* letto = &lettoArchivio;
    letto->dir = fuzz::cartella();
    letto->LeggeRuote();
    fuzz::verifica(letto->TotEst == 1, "the archive holds the new draw");
    for (int w = 1; w <= arch::kRuote; ++w)
        for (int p = 1; p <= arch::kPos; ++p)
            fuzz::verifica(letto->estn(w, p, 1) == valore(attesi.num[w][p]),
                           "the draw holds the numbers pasted");
    return 0;
}

// The archive set, its twelve files together (the input cut into "tutte.qim" and the eleven
// wheel files): a load fails with the runtime's error and leaves the tables as they were, or
// gives tables within their ranges; rewriting what loaded and loading it again gives the same
// tables.
#include "archivio.h"

#include "errors.h"
#include "supporto.h"

namespace {

using arch::Archivio;

void stessoArchivio(const Archivio& a, const Archivio& b, const char* what) {
    fuzz::verifica(a.TotEst == b.TotEst && a.LastConc == b.LastConc && a.LastDate == b.LastDate,
                   what);
    for (int i = 1; i <= a.TotEst; ++i) {
        fuzz::verifica(a.estDati(1, i) == b.estDati(1, i) && a.estDati(2, i) == b.estDati(2, i),
                       what);
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int p = 1; p <= arch::kPos; ++p)
                fuzz::verifica(a.estn(w, p, i) == b.estn(w, p, i) &&
                                   a.est(w, p, i).str() == b.est(w, p, i).str(),
                               what);
    }
}

void entroLimiti(const Archivio& a) {
    fuzz::verifica(a.TotEst >= 0 && a.TotEst <= arch::kMaxEst && a.EstAtt == a.TotEst,
                   "the draw count is within the capacity");
    for (int i = 1; i <= a.TotEst; ++i) {
        fuzz::verifica(a.estDati(1, i).size() >= 3 && a.estDati(2, i).size() >= 10,
                       "a draw has its number and date texts");
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int p = 1; p <= arch::kPos; ++p) {
                int n = a.estn(w, p, i);
                fuzz::verifica(n <= 90, "a number is 0..90");
                fuzz::verifica(a.est(w, p, i).str() == (n < 10 ? " " : "") + std::to_string(n),
                               "a number's text is its value");
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Archivio archivio, riletto;
    static const std::vector<std::string> nomi = arch::nomiArchivio();
    // A set that loads, for the tables that a failed load must leave as they were.
    fuzz::svuota();
    for (const std::string& name : nomi) fuzz::scrivi(name, "");
    archivio.dir = riletto.dir = fuzz::cartella();
    archivio.LeggeRuote();

    std::vector<std::string> files = fuzz::pezzi(fuzz::testo(data, size), nomi.size());
    for (std::size_t k = 0; k < nomi.size(); ++k) fuzz::scrivi(nomi[k], files[k]);
    try {
        archivio.LeggeRuote();
    } catch (const plat::RuntimeError&) {
        fuzz::verifica(archivio.loadFailed && archivio.TotEst == 0,
                       "a failed load leaves the tables as they were");
        return 0;
    }
    entroLimiti(archivio);
    try {
        archivio.RegistraNum();
    } catch (const plat::RuntimeError&) {
        // A date that does not read (day 0, month 13) stops the rewrite before any file.
        for (std::size_t k = 0; k < nomi.size(); ++k)
            fuzz::verifica(fuzz::leggi(fuzz::cartella() + nomi[k]) == files[k],
                           "a failed rewrite leaves the files as they were");
        return 0;
    }
    riletto.LeggeRuote();
    stessoArchivio(archivio, riletto, "the rewritten set loads the same tables");
    return 0;
}

// "Lotto.ini": any file reads as the print manager's settings (defaults for what is missing,
// a page size of at least 1); writing them back and reading again gives the same settings, and
// a second writing changes no byte.
#include "lotto_ini.h"

#include "errors.h"
#include "supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::svuota();
    fuzz::scrivi("Lotto.ini", fuzz::testo(data, size));
    const std::string dir = fuzz::cartella();
    schede::ImpostazioniLotto s = schede::leggiLottoIni(dir);
    fuzz::verifica(s.MaxRecPagina >= 1, "the page size is at least 1");
    schede::scriviLottoIni(dir, s);
    schede::ImpostazioniLotto again = schede::leggiLottoIni(dir);
    fuzz::verifica(again == s, "the settings written back read the same");
    std::string once = fuzz::leggi(dir + "Lotto.ini");
    schede::scriviLottoIni(dir, again);
    fuzz::verifica(fuzz::leggi(dir + "Lotto.ini") == once,
                   "writing the same settings again is a no-op");
    return 0;
}

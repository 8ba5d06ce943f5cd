// A systems file of the print manager's library: it lists and loads, or is refused with the
// message naming its line; every number a combination marks is 1..90; every page shows its
// rows; renaming the system rewrites the file with the same combinations.
#include "sistemi_csv.h"

#include "dialogs.h"
#include "errors.h"
#include "libreria.h"
#include "supporto.h"

namespace {

void controllaPagina(const schede::LibreriaSistemi& lib) {
    for (int row = 1; row < lib.sgr_Sistema.rowCount(); ++row)
        for (int n : lib.numeriRiga(row))
            fuzz::verifica(n >= 1 && n <= 90, "a combination marks numbers 1..90");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::DialogsRecorder dialogs;
    dialogs.clear();
    dialogs.texts.clear();
    fuzz::svuota();
    fuzz::scrivi("sistema.csv", fuzz::testo(data, size));
    const std::string dir = fuzz::cartella();
    // A small page, so that short inputs have several.
    schede::LibreriaSistemi lib(dir, 3);
    lib.LoadCsv();
    fuzz::verifica(lib.FileInDir.size() == 1 && lib.sgr_ListaSistemi.rowCount() == 2,
                   "the file is listed");
    if (!dialogs.records.empty()) {
        fuzz::verifica(dialogs.lastMessage().starts_with(
                           "Il sistema contiene un numero non valido alla riga "),
                       "a refused system says which line");
        fuzz::verifica(lib.tslSistema.empty(), "a refused system shows no combination");
        return 0;
    }
    const std::vector<std::string> combinazioni = lib.tslSistema;
    const int pagine = lib.GetMaxPages();
    fuzz::verifica(pagine >= 1 && static_cast<std::size_t>(pagine) * 3 >= combinazioni.size(),
                   "the pages hold every combination");
    for (int p = 1; p <= pagine; ++p) {
        lib.spd_FirstClick(schede::LibreriaSistemi::Pagina::Successiva);
        controllaPagina(lib);
    }
    fuzz::verifica(lib.nCurrentPage == pagine, "the last page is reached");
    lib.spd_FirstClick(schede::LibreriaSistemi::Pagina::Prima);
    controllaPagina(lib);

    dialogs.texts.push_back("Sistema rinominato");
    lib.btn_ModNomeClick();
    schede::LibreriaSistemi again(dir, 3);
    again.LoadCsv();
    fuzz::verifica(again.GetDescrizioneSistema() == "Sistema rinominato",
                   "the new name is the description");
    fuzz::verifica(again.tslSistema == combinazioni, "the renamed file has the same combinations");
    return 0;
}

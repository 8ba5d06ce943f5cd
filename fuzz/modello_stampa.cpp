// A report template file: it reads, or fails with the loading message; a template read and
// then saved reads back as the same template, from its text and from its file.
#include "errors.h"
#include "report_format.h"
#include "supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::svuota();
    fuzz::scrivi("Prova.frf", fuzz::testo(data, size));
    const std::string path = fuzz::cartella() + "Prova.frf";
    plat::ReportTemplate t;
    try {
        t = plat::readReportTemplate(path);
    } catch (const plat::RuntimeError& e) {
        fuzz::verifica(std::string_view(e.what()).starts_with(
                           "Impossibile caricare il modello di stampa \"Prova.frf\": "),
                       std::string("a failed load names the template: ") + e.what());
        return 0;
    }
    plat::validateReportTemplate(t);  // what loads keeps the format's rules
    std::string text = plat::serialiseReportTemplate(t);
    fuzz::verifica(plat::parseReportTemplate(text) == t, "its text reads back the same");
    const std::string copy = fuzz::cartella() + "Copia.frf";
    plat::writeReportTemplate(copy, t);
    fuzz::verifica(plat::readReportTemplate(copy) == t, "its saved file reads back the same");
    return 0;
}

// "Giorni.imt": it reads, or fails with "Invalid numeric input" leaving the weekdays as they
// were; what it read is written back and reads the same.
#include "giorni.h"

#include "errors.h"
#include "supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::svuota();
    fuzz::scrivi("Giorni.imt", fuzz::testo(data, size));
    arch::GiorniEstrazione g;
    g.dir = fuzz::cartella();
    g.TotGiorni = 42;
    g.aEsGiorni[2] = true;
    try {
        g.GetRegVal2();
    } catch (const plat::RuntimeError& e) {
        fuzz::verifica(std::string(e.what()) == plat::msg::InvalidNumericInput,
                       std::string("only a number that does not read fails: ") + e.what());
        bool uguali = g.TotGiorni == 42;
        for (int d = 1; d <= 7; ++d) uguali = uguali && g.aEsGiorni[d] == (d == 2);
        fuzz::verifica(uguali, "a failed read leaves the weekdays as they were");
        return 0;
    }
    g.PutRegVal2();
    arch::GiorniEstrazione again;
    again.dir = fuzz::cartella();
    again.GetRegVal2();
    bool uguali = again.TotGiorni == g.TotGiorni;
    for (int d = 0; d <= 7; ++d) uguali = uguali && again.aEsGiorni[d] == g.aEsGiorni[d];
    fuzz::verifica(uguali, "the weekdays written back read the same");
    // The next draw day is found whatever the file marked.
    plat::Date from{std::chrono::year(2024), std::chrono::month(1), std::chrono::day(1)};
    auto next = arch::prossimaEstrazione(g, from);
    fuzz::verifica(!next || (*next > from && *next <= plat::addDays(from, 7)),
                   "the next draw day is within a week");
    return 0;
}

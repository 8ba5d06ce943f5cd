// A downloaded dBase table: it opens, or fails with a clear error; every field of every row
// reads as text, and as a number or a date either reads or fails with the runtime's error. The
// update's QIM writer turns the table into an archive set that merolan loads, or refuses it
// and writes nothing.
#include "archivi.h"
#include "archivio.h"
#include "dbf_table.h"
#include "errors.h"
#include "supporto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static arch::Archivio archivio;
    fuzz::svuota();
    fuzz::scrivi("estratti.dbf", fuzz::testo(data, size));
    const std::string dir = fuzz::cartella();
    {
        plat::DbfTable t;
        try {
            t.open(dir + "estratti.dbf");
        } catch (const plat::RuntimeError&) {
            return 0;
        }
        for (int f = 0; f < t.fieldCount(); ++f) {
            fuzz::verifica(t.fieldIndex(t.fieldName(f)) <= f, "a field is found by its name");
            fuzz::verifica(t.decimals(f) >= 0, "decimals are not negative");
        }
        for (int r = 0; r < t.rowCount(); ++r)
            for (int f = 0; f < t.fieldCount(); ++f) {
                (void)t.text(r, f);
                try {
                    (void)t.asInteger(r, f);
                } catch (const plat::RuntimeError&) {
                }
                try {
                    (void)t.asDate(r, f);
                } catch (const plat::RuntimeError&) {
                }
            }
    }
    upd::Archivi a;
    a.CartellaProgramma = dir;
    try {
        a.ScriviQim();
    } catch (const plat::RuntimeError&) {
        fuzz::verifica(fuzz::elenco() == std::vector<std::string>{"estratti.dbf"},
                       "a refused table writes nothing");
        return 0;
    }
    archivio.dir = dir;
    archivio.LeggeRuote();  // what the update wrote loads
    return 0;
}

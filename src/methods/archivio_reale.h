#pragma once
// The real draws of testdata/, loaded once per program, for the tests and the benchmark.
#include <memory>

#include "tsv_import.h"

namespace metodi {

// The real table, or with `completo` extended with made-up draws to the full 12,000.
inline const arch::Archivio& archivioReale(bool completo = false) {
    auto carica = [](bool esteso) {
        auto x = std::make_unique<arch::Archivio>();
        if (esteso)
            arch::loadBenchArchive(*x, LOTTO_TSV);
        else
            arch::importTsv(*x, LOTTO_TSV);
        return x;
    };
    static std::unique_ptr<arch::Archivio> reale, esteso;
    std::unique_ptr<arch::Archivio>& a = completo ? esteso : reale;
    if (!a) a = carica(completo);
    return *a;
}

}  // namespace metodi

#pragma once
// Fills an archive from the tab-separated table of real Lotto draws (heading line, then date
// dd/mm/yyyy, draw number, and the five numbers of each of the eleven wheels), and extends it
// with made-up draws up to a given size. Used by the sample-archive tool, tests and benchmarks.
#include <memory>
#include <string>

#include "archivio.h"

namespace arch {

// Reads the table into draws 1..n and sets TotEst, EstAtt, LastConc, LastDate; returns n.
int importTsv(Archivio& a, const std::string& tsvPath);

// Appends made-up draws (a fixed pseudo-random sequence, five distinct numbers per wheel, dates
// continuing on Tuesdays, Thursdays and Saturdays) until the archive holds `total` draws.
void extendWithMadeUpDraws(Archivio& a, int total);

// The real table from testdata/ extended to `total` draws.
void loadBenchArchive(Archivio& a, const std::string& tsvPath, int total = kMaxEst);

// The real table of LOTTO_TSV, or with `completo` extended with made-up draws to the full 12,000;
// loaded once per program, for the tests and the benchmarks.
inline const Archivio& archivioReale(bool completo = false) {
    static std::unique_ptr<Archivio> reale, esteso;
    std::unique_ptr<Archivio>& a = completo ? esteso : reale;
    if (!a) {
        a = std::make_unique<Archivio>();
        if (completo)
            loadBenchArchive(*a, LOTTO_TSV);
        else
            importTsv(*a, LOTTO_TSV);
    }
    return *a;
}

}  // namespace arch

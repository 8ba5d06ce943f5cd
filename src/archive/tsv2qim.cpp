// Makes the archive set (tutte.qim, ruota1.qim .. ruota11.qim) from the table of real draws, as
// shipped in install/:  tsv2qim testdata/lotto-estrazioni.tsv install
#include <cstdio>
#include <exception>
#include <memory>

#include "archivio.h"
#include "tsv_import.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <estrazioni.tsv> <cartella>\n", argv[0]);
        return 2;
    }
    auto archivio = std::make_unique<arch::Archivio>();
    try {
        int n = arch::importTsv(*archivio, argv[1]);
        archivio->dir = argv[2];
        archivio->RegistraNum();
        std::printf("%d estrazioni scritte in %s (l'ultima: %s del %s)\n", n, argv[2],
                    archivio->LastConc.c_str(), archivio->LastDate.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

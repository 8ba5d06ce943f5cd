// Writes the reduced systems that the installation ships into a folder:
//   genera_sistemi CARTELLA
// Each is a covering found by coperturaGreedy, with the guarantee its second line states.
#include <iostream>
#include <string>
#include <vector>

#include "copertura.h"
#include "errors.h"
#include "text.h"

namespace {

// One shipped system: the numbers played, the numbers per column and the guarantee t.
struct Voce {
    int giocati, numeri, garanzia;
};

// From 7 to 20 numbers, the ambo guarantee (2) and the terno guarantee (3).
const Voce kVoci[] = {
    {7, 3, 2},   {8, 4, 2}, {9, 3, 2}, {10, 5, 2}, {12, 4, 2}, {15, 5, 2}, {20, 5, 2},
    {20, 10, 2}, {7, 4, 3}, {9, 5, 3}, {10, 6, 3}, {12, 6, 3}, {15, 8, 3}, {20, 10, 3},
};

// Numbers below 10 get a leading zero so that the names sort in numeric order: {7, 3, 2} gives
// 07_numeri_3_ambo.rid.
std::string nomeFile(const Voce& v) {
    return (v.giocati < 10 ? "0" : "") + plat::intToStr(v.giocati) + "_numeri_" +
           plat::intToStr(v.numeri) + (v.garanzia == 2 ? "_ambo" : "_terno") + ".rid";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: genera_sistemi CARTELLA\n";
        // Exit code 2 means wrong usage, 1 means a system failed, and 0 means all were written.
        return 2;
    }
    std::string dir = argv[1];
    if (dir.back() != '/') dir += '/';
    try {
        for (const Voce& v : kVoci) {
            const auto colonne = sistemi::coperturaGreedy(v.giocati, v.numeri, v.garanzia);
            std::vector<std::string> righe;
            righe.push_back("Ridotto " + plat::intToStr(v.giocati) + " numeri in " +
                            plat::intToStr(static_cast<long long>(colonne.size())) +
                            " colonne da " + plat::intToStr(v.numeri) + ", garanzia " +
                            (v.garanzia == 2 ? "ambo" : "terno"));
            righe.push_back(plat::intToStr(v.giocati) + " " + plat::intToStr(v.numeri) + " " +
                            plat::intToStr(v.garanzia) + " " +
                            plat::intToStr(static_cast<long long>(colonne.size())));
            for (const sistemi::Colonna& c : colonne) {
                std::string r;
                for (int k = 0; k < v.numeri; ++k)
                    r += (k ? " " : "") + plat::intToStr(c[static_cast<std::size_t>(k)]);
                righe.push_back(r);
            }
            // Each file is written whole; a throw leaves the loop, and the systems after it in
            // kVoci are not written.
            plat::writeFileBytes(dir + nomeFile(v), plat::joinCrLf(righe));
            std::cout << nomeFile(v) << ": " << colonne.size() << " colonne\n";
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

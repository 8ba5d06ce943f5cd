// verdanil_cifra: makes a control file for the updater. It enciphers a plain text of five lines
// (address, data file name, zip password, a free line, format code) with the same key and
// constants the updater uses:
//   verdanil_cifra INPUT.txt Quarzana.GLL [--decifra]
// The key and constants are taken from the environment variables VERDANIL_CHIAVE,
// VERDANIL_A, VERDANIL_M, VERDANIL_ADDENDO, VERDANIL_B and VERDANIL_X when set, so that they
// never appear on a command line; otherwise the defaults apply.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "text.h"
#include "thbox.h"

namespace {

int envInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--decifra")) {
        std::fprintf(stderr, "uso: %s TESTO Quarzana.GLL [--decifra]\n", argv[0]);
        return 2;
    }
    try {
        upd::CipherSettings s;
        if (const char* k = std::getenv("VERDANIL_CHIAVE"); k && *k) s.key = k;
        s.expansionOffset = envInt("VERDANIL_A", s.expansionOffset) & 63;
        s.expansionMask = envInt("VERDANIL_M", s.expansionMask) & 63;
        s.initialAddend = envInt("VERDANIL_ADDENDO", s.initialAddend) & 255;
        s.columnOffset = envInt("VERDANIL_B", s.columnOffset) & 63;
        s.lastByteMask = envInt("VERDANIL_X", s.lastByteMask) & 255;
        auto box = upd::THBox::forControlFile(s);
        bool decode = argc == 4;
        std::string in = plat::readFileBytes(argv[decode ? 2 : 1]);
        plat::writeFileBytes(argv[decode ? 1 : 2], decode ? box->Decode(in) : box->Encode(in));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

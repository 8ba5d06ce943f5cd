// verdanil_cifra: makes a control file for the updater. It enciphers a plain text of five lines
// (address, data file name, zip password, a free line, format code) with the same key and
// constants the updater uses:
//   verdanil_cifra TESTO [Quarzana.GLL] [--decifra]
// Without a control file named, it is "Quarzana.GLL" in the updater's folder: the user's own
// folder for an installed package (made first when it is not there yet), the program's folder
// otherwise.
// The key and constants are taken from the environment variables VERDANIL_CHIAVE,
// VERDANIL_A, VERDANIL_M, VERDANIL_ADDENDO, VERDANIL_B and VERDANIL_X when set, so that they
// never appear on a command line; otherwise the defaults apply.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "errors.h"
#include "files.h"
#include "text.h"
#include "thbox.h"
#include "user_folder.h"

namespace {

int envInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// What `step` does to `path`; a failure names the file, with its cause in Italian.
template <class Step>
auto onFile(const std::string& path, Step step) {
    try {
        return step();
    } catch (const plat::RuntimeError& e) {
        throw plat::RuntimeError("\"" + path + "\": " + plat::italianReason(e.what()));
    }
}

// The control file the updater reads, where it reads it. The working directory stays as it is:
// the files named on the command line are the user's, where the user named them.
std::string controlFile() {
    std::string folder = plat::programDir();
    if (const std::string shipped = plat::shippedDir(); !shipped.empty()) {
        folder = plat::userFolderPath();
        plat::prepareUserFolder(shipped, folder);
    }
    return folder + "Quarzana.GLL";
}

}  // namespace

int main(int argc, char** argv) {
    const bool decode = argc >= 2 && std::string(argv[argc - 1]) == "--decifra";
    const int files = argc - 1 - (decode ? 1 : 0);
    if (files < 1 || files > 2) {
        std::fprintf(stderr, "uso: %s TESTO [Quarzana.GLL] [--decifra]\n", argv[0]);
        return 2;
    }
    try {
        const std::string text = argv[1];
        const std::string control = files == 2 ? std::string(argv[2]) : controlFile();
        upd::CipherSettings s;
        if (const char* k = std::getenv("VERDANIL_CHIAVE"); k && *k) s.key = k;
        s.expansionOffset = envInt("VERDANIL_A", s.expansionOffset) & 63;
        s.expansionMask = envInt("VERDANIL_M", s.expansionMask) & 63;
        s.initialAddend = envInt("VERDANIL_ADDENDO", s.initialAddend) & 255;
        s.columnOffset = envInt("VERDANIL_B", s.columnOffset) & 63;
        s.lastByteMask = envInt("VERDANIL_X", s.lastByteMask) & 255;
        auto box = upd::THBox::forControlFile(s);
        const std::string& from = decode ? control : text;
        const std::string& to = decode ? text : control;
        std::string in = onFile(from, [&] { return plat::readFileBytes(from); });
        onFile(to, [&] {
            plat::writeFileAtomic(to, decode ? box->Decode(in) : box->Encode(in));
            return 0;
        });
        if (!decode && files == 1) std::printf("%s\n", control.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

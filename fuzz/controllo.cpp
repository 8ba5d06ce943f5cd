// The control file: any bytes decipher and give five lines, trimmed, without line ends; the
// names the update run takes from it are used only when they stay in the program folder.
#include "controllo.h"

#include "supporto.h"

namespace {

bool senzaBordi(const std::string& s) {
    return s.empty() || (static_cast<unsigned char>(s.front()) > ' ' &&
                         static_cast<unsigned char>(s.back()) > ' ');
}

bool senzaFineRiga(const std::string& s) {
    return s.find_first_of("\r\n") == std::string::npos;
}

void controlla(const upd::Controllo& c) {
    for (const std::string* l : {&c.indirizzo, &c.fileDati, &c.password, &c.nonUsata, &c.formato})
        fuzz::verifica(senzaFineRiga(*l), "a line holds no line end");
    fuzz::verifica(senzaBordi(c.password), "the password line is trimmed");
    std::string address = upd::conSchema(c.indirizzo);
    fuzz::verifica(address.find("://") != std::string::npos, "an address has a scheme");
    std::string name = upd::RicavaNomeFile(address);
    fuzz::verifica(name.find('/') == std::string::npos, "the download name is a bare name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(fuzz::testo(data, size));
    // The text as it reads once deciphered, and the bytes as the file holds them.
    controlla(upd::leggiControllo(bytes));
    controlla(upd::decifraControllo(bytes, upd::CipherSettings{}));
    return 0;
}

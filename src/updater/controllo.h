#pragma once
// The control file "Quarzana.GLL" once deciphered: its first five lines, each trimmed.
#include <string>
#include <vector>

#include "thbox.h"

namespace upd {

struct Controllo {
    std::string indirizzo;  // line 1: the download address, as written
    std::string fileDati;   // line 2: the data file name
    std::string password;   // line 3: the zip password, bytes as stored
    std::string nonUsata;   // line 4
    std::string formato;    // line 5: the target format code
};

// Splits a text into lines as the runtime's line reading does (CR LF, LF or a lone CR end a
// line), trimming blanks and control characters at both ends of each.
std::vector<std::string> righeTesto(const std::string& text);
// The first five lines of a deciphered control file; a line the text lacks reads as empty.
Controllo leggiControllo(const std::string& deciphered);
// Deciphers the bytes of a control file in memory with the settings' key.
Controllo decifraControllo(const std::string& enciphered, const CipherSettings& settings);

// "http://" in front of an address that names no scheme; an address with a scheme of its own
// ("HTTP://", "https://", ...) is used as written.
std::string conSchema(const std::string& address);

// The characters after the last "/" of an address; empty when it ends with "/".
std::string RicavaNomeFile(const std::string& address);

}  // namespace upd

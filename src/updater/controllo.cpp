/*
 * Turns a deciphered control file into its five fields. righeTesto splits and trims the lines, and
 * leggiControllo pads them to five and converts every line but the password from CP1252.
 * decifraControllo first deciphers the bytes with a new control-file box. conSchema and
 * RicavaNomeFile work on the download address that the first line holds.
 */
#include "controllo.h"

#include <cctype>

#include "text.h"

namespace upd {

namespace {

// Drops every byte up to and including the space (blanks, tabs, control characters) at both ends;
// the unsigned char cast makes bytes from 0x80 up compare high, so they are kept.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

std::vector<std::string> righeTesto(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(trim(cur));
            cur.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += ch;
        }
    }
    // A last line with no terminator counts only when it has characters, so "a\r\n" gives one line
    // and "" gives none.
    if (!cur.empty()) lines.push_back(trim(cur));
    return lines;
}

Controllo leggiControllo(const std::string& deciphered) {
    std::vector<std::string> l = righeTesto(deciphered);
    // Pads to five empty lines; lines past the fifth are never read.
    l.resize(std::max<std::size_t>(l.size(), 5));
    // The password stays as stored; the other lines are names and codes shown as text.
    return {plat::fromCp1252(l[0]), plat::fromCp1252(l[1]), l[2], plat::fromCp1252(l[3]),
            plat::fromCp1252(l[4])};
}

Controllo decifraControllo(const std::string& enciphered, const CipherSettings& settings) {
    return leggiControllo(THBox::forControlFile(settings)->Decode(enciphered));
}

std::string conSchema(const std::string& address) {
    std::size_t i = 0;
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) ||
                                  address[i] == '+' || address[i] == '-' || address[i] == '.'))
        ++i;
    bool hasScheme = i > 0 && std::isalpha(static_cast<unsigned char>(address[0])) &&
                     address.compare(i, 3, "://") == 0;
    return hasScheme ? address : "http://" + address;
}

std::string RicavaNomeFile(const std::string& address) {
    std::size_t cut = address.rfind('/');
    return cut == std::string::npos ? address : address.substr(cut + 1);
}

}  // namespace upd

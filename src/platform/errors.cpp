#include "errors.h"

namespace plat {

std::string ioErrorText(int code) {
    return "I/O error " + std::to_string(code);
}

std::string italianReason(const std::string& text) {
    if (text == msg::DiskFull) return "disco pieno";
    if (text == msg::AccessDenied) return "accesso negato";
    if (text == msg::PathNotFound) return "percorso non trovato";
    return text;
}

std::string errorBoxText(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
    return text;
}

}  // namespace plat

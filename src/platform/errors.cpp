#include "errors.h"

namespace plat {

std::string ioErrorText(int code) {
    return "I/O error " + std::to_string(code);
}

std::string errorBoxText(const std::string& text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
    return text;
}

}  // namespace plat

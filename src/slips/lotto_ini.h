#pragma once
// "Lotto.ini" of the program folder: the calibration of the print manager, its page size and
// the values of a slip kind the manager does not offer, which are written back as they were read.
#include <string>

namespace schede {

inline constexpr const char* kLottoIni = "Lotto.ini";

// The five calibration fields, as the texts they hold (millimetres).
struct ValoriCalibrazione {
    std::string edt_MargineSx;
    std::string edt_MargineSup;
    std::string edt_DistanzaCol;
    std::string edt_DistanzaRighe;
    std::string edt_DiamSegni;
    bool operator==(const ValoriCalibrazione&) const = default;

    // The defaults, with the user's decimal separator.
    static ValoriCalibrazione predefiniti();
};

// A field's value in millimetres, read with either decimal separator; 0 when not a number.
double valoreMM(const std::string& text);

struct ImpostazioniLotto {
    ValoriCalibrazione calibrazione = ValoriCalibrazione::predefiniti();
    int MaxRecPagina = 5000;
    int quantiNumeri[2] = {0, 0};  // "X", "Y" of each of the three sections
    int quantoGiocare[2] = {0, 0};
    int qualeEstrazione[2] = {0, 0};
    bool AutoCalibra = true;
    bool operator==(const ImpostazioniLotto&) const = default;
};

// Reads "Lotto.ini" of `dir` (name matched without regard to case) with the built-in defaults
// for what is missing. A page size below 1 is the default.
ImpostazioniLotto leggiLottoIni(const std::string& dir);
// Writes the values back into the file, keeping every other line as it was; "MaxRecPagina"
// is not written.
void scriviLottoIni(const std::string& dir, const ImpostazioniLotto& s);

}  // namespace schede

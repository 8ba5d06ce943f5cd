#pragma once
// Amounts of the play: euro with four decimals, their decomposition into the amount boxes of
// the slip, the correction to amounts the slip can express, the arrows, and the checks made
// before printing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schede {

// Euro in ten-thousandths, as the four-decimal money type holds them.
using Importo = int64_t;
inline constexpr Importo kEuro = 10000;
inline constexpr Importo kPasso = 500;  // 0.05 euro

// The separators of numbers shown in the fields (the user's locale); either decimal separator
// is accepted when a field is read.
struct Separatori {
    char decimale = ',';
    char migliaia = '.';
};
Separatori& separatori();

// A decimal number of a field, '.' or ',' before the decimals, blanks around it allowed;
// nothing for any other text.
std::optional<double> leggiDecimale(std::string_view text);
// A field's amount: a text that is not a number counts as 0.
Importo leggiImporto(std::string_view text);
// "#,##0.00" with the user's separators.
std::string formatImporto(Importo a);
std::string formatDecimale(double v);

// The amount boxes of the slip in euro cents, from 200 euro down to 0.05.
inline constexpr int kCaselle = 13;
inline constexpr int arr_imp[kCaselle] = {20000, 10000, 5000, 2000, 1000, 500, 300,
                                          200,   100,   50,   20,   10,   5};

// The boxes taken for an amount (indexes into arr_imp, in order) and the cents left over.
struct Divisione {
    std::vector<int> caselle;
    int64_t resto = 0;
};
Divisione divisioneImporto(Importo a);
// The cents left over by the decomposition; 0 means the slip can express the amount.
int64_t ChkDivisioneImporto(Importo a);

// Correct-only mode: 0.05 off until expressible, 0 below 0.
Importo correggiImporto(Importo a);
// An arrow: 0.05 at a time up (to at most 200) or down (to at least 0) until expressible.
Importo passoImporto(Importo a, bool su);

enum class Freccia { Nessuna, Su, Giu };
// Corrects (bchk) or steps the amount of a field; when the result differs from the field's
// amount the field shows it "#,##0.00". Returns the result.
Importo GetDivisioneImporto(std::string& edt, Freccia Button, bool bchk);

// A single bet: 0 to 200 in whole multiples of 0.05 (0 is a bet not played).
bool ChkImporto(Importo Impo);

// The fields of the panel "Importo di giocata" and the option groups, as their controls hold
// them.
struct PannelloImporti {
    std::string edt_Estratto = "0";
    std::string edt_Ambo = "0";
    std::string edt_Terno = "0";
    std::string edt_Quaterna = "0";
    std::string edt_Cinquina = "0";
    std::string edt_Importo = "0";  // the total, read-only
    bool cbx_E[6] = {};             // positions 1..5 of the estratto determinato
    bool cbxAmbetto = false;
    std::string edt_ImpAmbetto = "0";
    bool cbxAbbonamento = false;
    std::string edt_Nabbona = "0";
    bool cbxMultiple = false;
    std::string edt_nMultiple = "0";
    bool operator==(const PannelloImporti&) const = default;

    bool posizioneScelta() const;
};

// The group "10 e  Lotto".
struct Gruppo10eLotto {
    bool cbxEstrazioneLotto = false;
    bool cbxEstrazioneImmediata = false;
    bool cbx5Minuti = false;
    std::string Edt_Importo10 = "0";
    bool operator==(const Gruppo10eLotto&) const = default;
};

Importo CalcolaTotImporti(const PannelloImporti& p);
// Brings the six amounts to expressible values and shows the total, as every drawing does.
void correggiPannello(PannelloImporti& p);

// The 10eLotto stake arrows: the new text of the stake field, or nothing when it stays.
std::optional<std::string> passoPuntata10(std::string_view stake, bool su);

// The key filter of every amount, number and calibration field: digits, the decimal
// separator, the space, Backspace and the control characters 16 and 22 (paste).
bool edt_ImportoKeyPress(char key);

// Abbonamento and Giocate Multiple: the whole part of the field's value.
int numeroIntero(std::string_view text);

// The checks before printing, in order; the first that fails gives its message and the field
// that takes the focus.
enum class CampoImporto { Nessuno, edt_Estratto, edt_Ambo, edt_Terno, edt_Quaterna, edt_Cinquina };
struct ErroreImporto {
    CampoImporto campo = CampoImporto::Nessuno;
    std::string testo;
};
std::optional<ErroreImporto> controllaImporti(const PannelloImporti& p);

}  // namespace schede

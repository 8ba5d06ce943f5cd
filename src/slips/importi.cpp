/*
 * Reads amount fields into a whole count of ten-thousandths of a euro, writes amounts back with
 * the user's separators, and fits them to the slip's amount boxes. Both readers parse text through
 * scomponi. formatImporto rounds to cents before formatCentesimi groups the thousands through the
 * shared Separatori. The greedy box walk of ChkDivisioneImporto decides which amounts are
 * expressible, and the correction, the arrows and GetDivisioneImporto all build on it.
 * controllaImporti checks the single bets before the total, so the first bad field is the one
 * reported.
 */
#include "importi.h"

#include <cmath>
#include <cstdlib>

namespace schede {

// A single instance is created on the first call. The tests reassign it, and changing it changes
// every later format and the key filter.
Separatori& separatori() {
    static Separatori s;
    return s;
}

namespace {

struct Numero {
    bool neg = false;
    std::string intero, decimali;
};

// The runtime's float reading without exponents: blanks, a sign, digits with at most one
// decimal separator (either kind), blanks.
std::optional<Numero> scomponi(std::string_view t) {
    std::size_t i = 0, n = t.size();
    while (i < n && t[i] == ' ') ++i;
    while (n > i && t[n - 1] == ' ') --n;
    Numero r;
    if (i < n && (t[i] == '+' || t[i] == '-')) r.neg = t[i++] == '-';
    bool sep = false;
    for (; i < n; ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9')
            (sep ? r.decimali : r.intero) += c;
        else if ((c == '.' || c == ',') && !sep)
            sep = true;
        else
            return std::nullopt;
    }
    if (r.intero.empty() && r.decimali.empty()) return std::nullopt;
    // Leading zeros go before the length check, so "000012" counts as two digits. With at most 14
    // digits, the whole part times kEuro stays inside int64, so leggiImporto's stoll and multiply
    // cannot overflow.
    std::size_t z = r.intero.find_first_not_of('0');
    r.intero = z == std::string::npos ? std::string() : r.intero.substr(z);
    if (r.intero.size() > 14) return std::nullopt;  // beyond the money type
    return r;
}

// Puts a separator before each group of three digits counted from the right. For 1234567 the
// separators fall before k = 1 and k = 4, giving "1.234.567".
std::string raggruppa(int64_t whole) {
    std::string digits = std::to_string(whole), out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += separatori().migliaia;
        out += digits[k];
    }
    return out;
}

std::string formatCentesimi(int64_t cents) {
    bool neg = cents < 0;
    if (neg) cents = -cents;
    std::string s = raggruppa(cents / 100) + separatori().decimale;
    s += static_cast<char>('0' + cents % 100 / 10);
    s += static_cast<char>('0' + cents % 10);
    return neg ? "-" + s : s;
}

}  // namespace

std::optional<double> leggiDecimale(std::string_view text) {
    auto n = scomponi(text);
    if (!n) return std::nullopt;
    // The text is built with '.' whatever the user's separator. The trailing "0" makes "5," read
    // as "5.0", and an empty whole part, as in ",5", becomes 0.
    std::string s = (n->intero.empty() ? "0" : n->intero) + "." + n->decimali + "0";
    double v = std::strtod(s.c_str(), nullptr);
    return n->neg ? -v : v;
}

Importo leggiImporto(std::string_view text) {
    auto n = scomponi(text);
    if (!n) return 0;
    Importo v = n->intero.empty() ? 0 : std::stoll(n->intero);
    // Padding to five digits lets the first four be the ten-thousandths and the fifth decide the
    // rounding. For "1,23456", d is "2345600000", which gives 2345 plus a fifth digit of 6, so the
    // result is 12346.
    std::string d = n->decimali + "00000";
    v = v * kEuro + std::stoll(d.substr(0, 4));
    if (d[4] >= '5') ++v;  // the money type keeps four decimals, rounded
    return n->neg ? -v : v;
}

std::string formatImporto(Importo a) {
    // Rounds half away from zero to whole cents: 3549 gives 35 cents, 3550 gives 36 and -3550
    // gives -36.
    int64_t cents = (a < 0 ? -(-a + 50) : a + 50) / 100;
    return formatCentesimi(cents);
}

std::string formatDecimale(double v) {
    return formatCentesimi(std::llround(v * 100));
}

Divisione divisioneImporto(Importo a) {
    Divisione d;
    int64_t c = a / 100;  // whole cents, the fraction dropped
    // Takes boxes greedily from the largest, each at most once. For example, 0.40 takes 0.20, 0.10
    // and 0.05 and leaves 5 cents. A negative amount takes no box and comes back whole as the
    // rest.
    for (int k = 0; k < kCaselle && c > 0; ++k) {
        if (c >= arr_imp[k]) {
            d.caselle.push_back(k);
            c -= arr_imp[k];
        }
    }
    d.resto = c;
    return d;
}

int64_t ChkDivisioneImporto(Importo a) {
    int64_t c = a / 100;
    for (int k = 0; k < kCaselle && c > 0; ++k)
        if (c >= arr_imp[k]) c -= arr_imp[k];
    return c;
}

namespace {

// The largest amount the boxes express: each box once.
constexpr int64_t kMassimoCentesimi = 39185;

bool esprimibile(Importo a) {
    return ChkDivisioneImporto(a) == 0;
}

}  // namespace

Importo correggiImporto(Importo a) {
    // No amount above the sum of all boxes is expressible: skip those steps at once.
    int64_t over = a / 100 - kMassimoCentesimi;
    // Skips in one jump the 0.05 steps that cannot reach an expressible amount, rounded up. For
    // 400 euro, 815 cents are over, (815 + 4) / 5 = 163 steps, and that lands exactly on 391.85.
    if (over > 0) a -= (over + 4) / 5 * kPasso;
    while (!esprimibile(a)) {
        a -= kPasso;
        if (a < 0) return 0;
    }
    return a;
}

Importo passoImporto(Importo a, bool su) {
    const Importo massimo = 200 * kEuro;
    if (su) {
        do {
            a += kPasso;
            if (a > massimo) return massimo;
        } while (!esprimibile(a));
        return a;
    }
    int64_t over = a / 100 - kMassimoCentesimi;
    // Skips one step fewer than correggiImporto, because the do loop always takes at least one
    // step. For 400 euro it skips 162 steps to 391.90, and the loop then steps to 391.85.
    if (over > 0) a -= ((over + 4) / 5 - 1) * kPasso;
    do {
        a -= kPasso;
        if (a < 0) return 0;
    } while (!esprimibile(a));
    return a;
}

Importo GetDivisioneImporto(std::string& edt, Freccia Button, bool bchk) {
    Importo a = leggiImporto(edt);
    Importo r = bchk || Button == Freccia::Nessuna ? correggiImporto(a)
                                                   : passoImporto(a, Button == Freccia::Su);
    // The field is rewritten only when the amount changes, so text such as "200" or "abc" keeps
    // what the user typed.
    if (r != a) edt = formatImporto(r);
    return r;
}

bool ChkImporto(Importo Impo) {
    return Impo >= 0 && Impo <= 200 * kEuro && Impo % kPasso == 0;
}

bool PannelloImporti::posizioneScelta() const {
    for (int p = 1; p <= 5; ++p)
        if (cbx_E[p]) return true;
    return false;
}

Importo CalcolaTotImporti(const PannelloImporti& p) {
    return leggiImporto(p.edt_Estratto) + leggiImporto(p.edt_Ambo) + leggiImporto(p.edt_Terno) +
           leggiImporto(p.edt_Quaterna) + leggiImporto(p.edt_Cinquina);
}

void correggiPannello(PannelloImporti& p) {
    for (std::string* f : {&p.edt_Estratto, &p.edt_Ambo, &p.edt_Terno, &p.edt_Quaterna,
                           &p.edt_Cinquina, &p.edt_ImpAmbetto})
        GetDivisioneImporto(*f, Freccia::Nessuna, true);
    p.edt_Importo = formatImporto(CalcolaTotImporti(p));
}

std::optional<std::string> passoPuntata10(std::string_view stake, bool su) {
    static constexpr int64_t scala[] = {0, 1, 2, 3, 5, 10, 100};
    constexpr int n = sizeof scala / sizeof scala[0];
    // Works in whole cents, so only a stake equal to a scale value moves. "4", "1,50" and a step
    // past either end of the scale give nothing.
    int64_t cents = leggiImporto(stake) / 100;
    for (int k = 0; k < n; ++k) {
        if (cents != scala[k] * 100) continue;
        int to = su ? k + 1 : k - 1;
        if (to < 0 || to >= n) return std::nullopt;
        return std::to_string(scala[to]) + separatori().decimale + "00";
    }
    return std::nullopt;
}

bool edt_ImportoKeyPress(char key) {
    return (key >= '0' && key <= '9') || key == separatori().decimale || key == ' ' || key == 8 ||
           key == 16 || key == 22;
}

int numeroIntero(std::string_view text) {
    double v = leggiDecimale(text).value_or(0);
    // Any value over a billion reads as 0, which keeps the cast inside int. The cast truncates
    // toward zero, so "9,7" gives 9.
    if (std::fabs(v) > 1e9) return 0;
    return static_cast<int>(v);
}

std::optional<ErroreImporto> controllaImporti(const PannelloImporti& p) {
    static const std::string singola =
        "\r\n\r\nOgni singola sorte, da ambata a cinquina, deve essere minimo 0,05 o multiplo "
        "max 200.";
    struct {
        const std::string* field;
        CampoImporto campo;
        const char* testo;
    } bets[] = {
        {&p.edt_Estratto, CampoImporto::edt_Estratto, "L'importo dell'Estratto non è valido"},
        {&p.edt_Ambo, CampoImporto::edt_Ambo, "L'importo dell'Ambo non è valido"},
        {&p.edt_Terno, CampoImporto::edt_Terno, "L'importo del Terno non è valido"},
        {&p.edt_Quaterna, CampoImporto::edt_Quaterna, "L'importo della Quaterna non è valido"},
        {&p.edt_Cinquina, CampoImporto::edt_Cinquina, "L'importo della Cinquina non è valido"},
    };
    for (const auto& b : bets)
        if (!ChkImporto(leggiImporto(*b.field))) return ErroreImporto{b.campo, b.testo + singola};
    Importo tot = CalcolaTotImporti(p);
    // The total must be a whole multiple of 0.50 euro (5000) from 1 to 200 euro. For example, 1.25
    // fails and 1.50 passes.
    if (tot < kEuro || tot > 200 * kEuro || tot % (10 * kPasso) != 0)
        return ErroreImporto{CampoImporto::Nessuno,
                             "Il Totale non è valido\r\n\r\nIl Totale deve essere pari o "
                             "superiore a 1 e un multilpo di 0,50 fino a max 200 euro."};
    return std::nullopt;
}

}  // namespace schede

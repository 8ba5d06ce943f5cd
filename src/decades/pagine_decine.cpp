/*
 * Builds the two decade pages as HTML strings and writes them into the web-page folder. Decinefin
 * turns the sintetica grid into one table with a row per wheel, and Decinedet lays out one wheel's
 * analitica as rows of presences and delays per decade. Both build their lines with
 * plat::RigheTesto and convert the result to CP1252. scrivi checks that the folder exists before
 * replacing a page. ScriviPagineAnalitica computes and writes the wheels in order, so an exception
 * leaves the earlier pages in place.
 */
#include "pagine_decine.h"

#include <string_view>

#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "righe_testo.h"
#include "text.h"

namespace decine {

namespace {

using Righe = plat::RigheTesto;

constexpr std::string_view kRosso = "<font color=\"#FF0000\">";
constexpr std::string_view kFineFont = "</font>";
constexpr std::string_view kArial2 = "<font face=\"Arial\" size=\"2\">";

// One table cell in Arial size 2.
std::string cella(std::string_view colore, std::string_view larghezza, std::string_view testo) {
    // Example: cella("#FFFFFF", "29", "3") yields <td bgcolor="#FFFFFF" width="29"><font
    // face="Arial" size="2">3</font></td>.
    std::string s = "<td bgcolor=\"";
    s += colore;
    s += "\" width=\"";
    s += larghezza;
    s += "\">";
    s += kArial2;
    s += testo;
    s += "</font></td>";
    return s;
}

// Index 0 is empty so that wheel w maps to kNomiLink[w]. The link loop in Decinedet uses only w =
// 1..kRuote−1.
constexpr const char* kNomiLink[] = {"",       "BARI",    "CAGLIARI", "FIRENZE", "GENOVA", "MILANO",
                                     "NAPOLI", "PALERMO", "ROMA",     "TORINO",  "VENEZIA"};

std::string ultimaData(const arch::Archivio& a) {
    // Field 2 of the last draw, printed as the date the statistics refer to.
    return a.estDati(2, a.TotEst);
}

void scrivi(const std::string& MyDir, const std::string& nome, const std::string& bytes) {
    // The web-page folder is the user's: a missing one is reported, never made.
    if (!MyDir.empty() && !plat::dirExists(MyDir))
        throw plat::RuntimeError(plat::missingWebFolderText(MyDir));
    plat::replacePage(MyDir + nome, bytes);
}

}  // namespace

std::string Decinefin(const plat::CellTable& Grid1, const arch::Archivio& a) {
    // The grid needs the name column plus one column per decade, and a heading row plus one row
    // per wheel. A smaller grid throws before any text is built.
    if (Grid1.cols < kDecine + 1 || Grid1.rowCount() < arch::kRuote + 1)
        throw plat::RuntimeError(plat::msg::RangeCheck);
    Righe r;
    r.add("<p align=\"center\"><b><font color=\"#FF0000\" size=\"4\">ANALISI<br>");
    r.add("SINTETICA DECINE NATURALI</font></b></p>");
    // The page states 13 draws whatever N the grid was built with; the test checks this for
    // several N.
    r.add("<p align=\"center\">Estrazioni esaminate ", kRosso, "<b>13</b>", kFineFont, "</p>");
    r.add("<p align=\"left\">", kRosso, "Ruota", kFineFont,
          "= Ruota ove si presenta la situazione di frequenza per estratto dell'intera decina. "
          "</p>");
    r.add("<p align=\"left\">", kRosso, "Decina", kFineFont, " =", kRosso, " 1/10", kFineFont,
          " indica la decina 1.2.3.4.5.6.7.8.9.10, ", kRosso, "11/20", kFineFont, " = indica");
    r.add("la decina 11.12.13.14.15.16.17.28.29.20, ", kRosso, "21/30", kFineFont, " = indica");
    r.add("la decina 21.22.23.24.25.26.27.28.29.30, ecc... </p>");
    r.add("<p align=\"left\">", kRosso, "Frequenza ", kFineFont, "=");
    r.add("i numeri presenti nelle caselle indicano la somma delle frequenze dei singoli ");
    r.add("estratti dell'intera decina nelle");
    r.add("ultime ", kRosso, "13 estrazioni", kFineFont, " esaminate. Le frequenze piu' ");
    r.add("alte sono evidenziate di colore rosa. </p>");
    r.add("<p align=\"left\">I dati statistici sono ");
    r.add("aggiornati dopo l'ultima estrazione del ", kRosso, ultimaData(a), ".&nbsp;", kFineFont,
          "</p>");
    r.add("<p align=\"left\">&nbsp;</p>");
    r.add("<table cellpadding=\"2\" rules=\"all\" width=\"626\" align=\"center\" border=\"1\">");
    std::string riga = "<tr>" + cella("#EEEEEE", "152", "RUOTA");
    // Decade headings run from k = 0 to "1/10&nbsp;" up to k = 8 to "81/90&nbsp;".
    for (int k = 0; k < kDecine; ++k)
        riga += cella("#FFBBBB", "29",
                      plat::intToStr(10 * k + 1) + "/" + plat::intToStr(10 * k + 10) + "&nbsp;");
    r.add(riga, "</tr>");
    for (int w = 1; w <= arch::kRuote; ++w) {
        riga = "<tr>" + cella("#FFBBBB", "152", Grid1.at(0, w).text);
        for (int k = 1; k <= kDecine; ++k) {
            const plat::Cell& c = Grid1.at(k, w);
            // Every yellow cell becomes pink and all others white, so tied highest counts are all
            // pink.
            riga += cella(c.colour == plat::clYellow ? "#FFBBBB" : "#FFFFFF", "29", c.text);
        }
        r.add(riga, "</tr>");
    }
    r.add("</table>");
    r.add("<CENTER></CENTER>");
    // Consumes the collected lines; the CP1252 conversion gives the bytes that get written.
    return plat::toCp1252(std::move(r).str());
}

std::string Decinedet(const Analitica& an, const arch::Archivio& a) {
    Righe r;
    r.add("<p align=\"center\">", kRosso, "SELEZIONE<br>");
    r.add("RUOTA:&nbsp;", kFineFont, "</p>");
    r.add("<p align=\"center\">");
    for (int w = 1; w < arch::kRuote; ++w)
        r.add("<a href=\"", nomeDecinedet(w), "\">", kNomiLink[w], "</a>");
    r.add("</p>");
    r.add("<p align=\"center\">&nbsp;</p>");
    r.add("<p align=\"center\"><font face=\"Arial\">Statistica elaborata all'estrazione del ",
          ultimaData(a), ".</font></p>");
    r.add("<table rules=\"all\" width=\"600\" align=\"center\" border=\"1\" cellspacing=\"1\">");
    std::string spazi;
    // Seventy-six non-breaking spaces pad the wheel name inside its heading cell.
    for (int i = 0; i < 76; ++i) spazi += "&nbsp;";
    r.add("<tr><td bgcolor=\"#EEEEEE\" width=\"152\"><b>", kArial2,
          "RUOTA</font></b></td><td bgcolor=\"#FFBBBB\" colspan=\"10\" width=\"290\">", kArial2,
          spazi, "<b>", arch::RuotaC[an.Ruota], "</b></font></td></tr>");
    // One row: a label cell, then ten cells for the numbers 10k+1..10k+10. For k = 0 these are
    // 1..10, each value coming from valore(n).
    auto riga = [&](std::string_view etichetta, std::string_view colore, int k, auto valore) {
        std::string s = "<tr>" + cella("#FFBBBB", "152", etichetta);
        for (int n = 10 * k + 1; n <= 10 * k + 10; ++n) s += cella(colore, "29", valore(n));
        r.add(s, "</tr>");
    };
    // Zero or negative counts show as an empty cell.
    auto sePositivo = [](int v) { return v >= 1 ? plat::intToStr(v) : std::string(); };
    for (int k = 0; k < kDecine; ++k) {
        riga("DECINA", "#FFDFDF", k, [](int n) { return plat::intToStr(n); });
        riga("PRESENZE", "#FFFFFF", k, [&](int n) { return sePositivo(an.presenze[n]); });
        riga("RITARDO", "#FFFFFF", k, [&](int n) { return sePositivo(an.ritardo[n]); });
        // A blank separator row spanning all 11 columns follows each decade's three rows.
        r.add("<tr><td bgcolor=\"#EEEEEE\" colspan=\"11\" width=\"442\"></td></tr>");
    }
    r.add("</table>");
    r.add("<CENTER></CENTER>");
    return plat::toCp1252(std::move(r).str());
}

std::string nomeDecinedet(int numero) {
    // For example, 5 gives "decinedet5.htm".
    return "decinedet" + plat::intToStr(numero) + ".htm";
}

void Scrivedecinefin(const std::string& MyDir, const plat::CellTable& Grid1,
                     const arch::Archivio& a) {
    scrivi(MyDir, "decinefin.htm", Decinefin(Grid1, a));
}

void Scrivedecinedet1(const std::string& MyDir, int numero, const Analitica& an,
                      const arch::Archivio& a) {
    scrivi(MyDir, nomeDecinedet(numero), Decinedet(an, a));
}

Analitica ScriviPagineAnalitica(const std::string& MyDir, const arch::Archivio& a, int b, int N) {
    Analitica an;
    for (int w = 1; w <= arch::kRuote; ++w) {
        // an is overwritten for each wheel, so the value returned is wheel kRuote's. If a write
        // throws, the loop stops there and nothing is returned.
        an = calcolaAnalitica(a, b, N, w);
        Scrivedecinedet1(MyDir, w, an, a);
    }
    return an;
}

}  // namespace decine

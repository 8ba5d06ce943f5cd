/*
 * Builds the detail page of a technique as one string of page bytes and writes it into the export
 * folder. paginaHtml picks a builder by technique: Ciclo1 has its own layout, while A to D share
 * paginaAD and differ only by an Aspetto and by how rigaRuota marks hits. Both layouts print the
 * analysed configuration and its figures, then give occorrenzePassate two callbacks: one writes
 * the heading of an earlier occurrence, the other the lines of one wheel at one draw. A
 * Previsione, built once per occurrence, holds the shifted forecast and which group each number
 * belongs to, and conta counts the drawn numbers against it.
 */
#include "pagine_html.h"

#include <algorithm>

#include "errors.h"
#include "file_set.h"
#include "files.h"
#include "righe_testo.h"
#include "text.h"

namespace metodi {
namespace {

// The page is written in bytes as they go into the file: every literal is plain ASCII except
// the degree sign, which is the single Windows-1252 byte 0xB0.
constexpr std::string_view kGradi = "\xB0";
// Opens a justified paragraph with no top or bottom margin, in Arial size 2; each caller closes
// both the font and the paragraph itself.
constexpr std::string_view kP =
    "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\"><font SIZE=\"2\" "
    "face=\"Arial\">";
constexpr std::string_view kHr =
    "<table border=\"0\" cellPadding=\"0\" cellSpacing=\"0\" width=\"100%\"><tr><td><hr "
    "SIZE=\"1\"></td></tr></table>";
// Opens the blue value cell of a table row; rigaTabella closes it after the value.
constexpr std::string_view kV =
    "      <td width=\"50%\" colspan=\"4\"><font SIZE=\"2\" face=\"Arial\" color=\"#0000FF\">";
constexpr std::string_view kEsito =
    "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\">Esito</p>";
constexpr std::string_view kVuoto =
    "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\">&nbsp;</p>";

constexpr int kPrimoCampo = 8;  // first forecast field of an occurrence
// Field of an occurrence that holds the unshifted ambata, read only when the schema has one.
constexpr int kCampoAmbata = 13;
// Row count of the per-group arrays: in, and the counts from conta.
constexpr int kMaxGruppi = 6;

std::string num(long long n) {
    return plat::intToStr(n);
}

using Righe = plat::RigheTesto;

// Checks a wheel index before it indexes RuotaC or RuotaS; anything outside 1..kRuote throws
// RangeCheck.
int ruota(int w) {
    if (w < 1 || w > arch::kRuote) throw plat::RuntimeError(plat::msg::RangeCheck);
    return w;
}

// Example: 95 gives (94 % 90) + 1 = 5, 180 gives 90 and 181 gives 1; values up to 90, including 0
// or negatives, pass through unchanged.
int ridotto(long long v) {
    // Into 1..90 as subtracting 90 while above 90 would.
    return v > 90 ? static_cast<int>((v - 1) % 90 + 1) : static_cast<int>(v);
}

// The shifted forecast of one occurrence, with one set of flags per group of the hit count.
struct Previsione {
    std::array<int, 18> numeri{};
    int quanti = 0;
    int gruppi = 0;
    int ambata = 0;  // technique 1 only
    // in[g][v] is true when number v lies in group g; it is indexed directly by a drawn number.
    std::array<std::array<bool, 256>, kMaxGruppi> in{};

    // Numbers come from fields kPrimoCampo onward, each shifted by aggiunta and wrapped by
    // ridotto. The group is k / dimensione, so with a dimensione of 5, position 7 falls in group
    // 1. A shifted value outside 1..90 is kept in numeri but marked in no group.
    Previsione(Tecnica t, const CampiOccorrenza& c, int aggiunta) {
        const Schema sc = schemaDi(t);
        quanti = sc.numeri();
        gruppi = sc.gruppi;
        for (int k = 0; k < quanti; ++k) {
            int v = ridotto(static_cast<long long>(c[kPrimoCampo + k]) + aggiunta);
            numeri[k] = v;
            if (v >= 1 && v <= 90) in[k / sc.dimensione][v] = true;
        }
        if (sc.ambata) ambata = ridotto(static_cast<long long>(c[kCampoAmbata]) + aggiunta);
    }

    // The numbers of positions from..from+n-1 joined by ".".
    std::string uniti(int from, int n) const {
        std::string s;
        for (int k = from; k < from + n; ++k) {
            if (k > from) s += '.';
            s += num(numeri[k]);
        }
        return s;
    }
};

// The five numbers of wheel w at draw e in drawing order; false when the wheel was not drawn
// (a 0 among them).
bool cinqueNumeri(const arch::Archivio& a, int w, int e, std::array<int, 5>& n) {
    // Writes into n from the first position on each call, so the same array can be reused across
    // wheels. On a 0 it stops early and leaves n partly filled.
    for (int p = 1; p <= arch::kPos; ++p) {
        n[p - 1] = a.estn(w, p, e);
        if (n[p - 1] == 0) return false;
    }
    return true;
}

// Drawn numbers per group: a drawn number counts once in every group that holds it.
std::array<int, kMaxGruppi> conta(const Previsione& pr, const std::array<int, 5>& n) {
    // Groups past pr.gruppi stay at 0. Since n holds five numbers, each count is at most 5, which
    // keeps the kSorte tables in range.
    std::array<int, kMaxGruppi> c{};
    for (int g = 0; g < pr.gruppi; ++g)
        for (int x : n) c[g] += pr.in[g][x] ? 1 : 0;
    return c;
}

constexpr std::string_view kSorte1[] = {
    "", "", " = Ambo: ", " = Terno: ", " = Quaterna: ", " = Cinquina: "};

// Technique 1: the lines of one wheel at one draw, only for a hit.
std::string righeCiclo1(const Previsione& pr, int w, const std::array<int, 5>& n, int colpo) {
    Righe r;
    // The ambata and the group-0 count are tested independently, so one draw can yield both an
    // Ambata line and an Ambo-or-higher line. With neither, the result is empty and the caller
    // prints no heading for it.
    bool ambata = std::find(n.begin(), n.end(), pr.ambata) != n.end();
    int c = conta(pr, n)[0];
    if (ambata)
        r.add(kP, arch::RuotaC[w], " = Ambata: ", num(colpo), kGradi, " colpo.", "</font></p>");
    if (c >= 2)
        r.add(kP, arch::RuotaC[w], kSorte1[c], num(colpo), kGradi, " colpo.", "</font></p>");
    return r.str();
}

constexpr std::string_view kSorteA[] = {"",
                                        "",
                                        "</font><font color=\"#FF0000\"> Ambo: ",
                                        "</font><font color=\"#FF0000\"> Terno: ",
                                        "</font><font color=\"#FF0000\"> Quaterna: ",
                                        "</font><font color=\"#FF0000\"> Cinquina: >"};
constexpr std::string_view kSorteB[] = {"", "", " Ambo ", " Terno ", " Quaterna ", " Cinquina "};

// Techniques A to D: the one line of one wheel at one draw, hit or not.
std::string rigaRuota(Tecnica t, const Previsione& pr, int w, const std::array<int, 5>& n,
                      int colpo) {
    // The line ends with CR LF by itself because callers append it as raw text. It is never empty,
    // so in A to D every drawn wheel prints a line, hit or not.
    std::string s(kP);
    s += arch::RuotaC[w];
    s += " ( ";
    for (int x : n) s += num(x) + " ";
    std::array<int, kMaxGruppi> c = conta(pr, n);
    std::string segni;
    // CicloA looks only at group 0. With fewer than 2 hits it falls through with segni empty and
    // closes the line without a mark.
    if (t == Tecnica::CicloA) {
        if (c[0] >= 2) {
            s += ") ";
            s += kSorteA[c[0]];
            s += num(colpo) + std::string(kGradi) + " colpo.</font>";
            return s + "</font></p>\r\n";
        }
    } else {
        // Each group with at least 2 hits adds its own mark, numbered from 1. For example, in
        // CicloC, groups 1 and 3 with two hits each give " Ambo (1^ coppia) Ambo (3^ coppia)".
        for (int g = 0; g < pr.gruppi; ++g) {
            if (c[g] < 2) continue;
            std::string k = num(g + 1);
            if (t == Tecnica::CicloB)
                segni += std::string(kSorteB[c[g]]) + "(" + k + "^ cinquina)";
            else if (t == Tecnica::CicloC)
                segni += " Ambo (" + k + "^ coppia)";
            else
                segni += " Ambo (" + k + "^ terzina)";
        }
    }
    if (segni.empty()) return s + ") </font></p>\r\n";
    s += ") </font><font color=\"#FF0000\">" + segni + " -- " + num(colpo) + std::string(kGradi) +
         " colpo.</font>";
    return s + "</font></p>\r\n";
}

// The wheel lines of every wheel of the pair at draw e, the first wheel first.
template <class RigheRuota>
std::string righeEstrazione(const arch::Archivio& a, int w1, int w2, int e,
                            const RigheRuota& perRuota) {
    std::string out;
    std::array<int, 5> n{};
    // A wheel that was not drawn at e adds nothing, so both wheels missing yields an empty string.
    for (int w : {w1, w2})
        if (cinqueNumeri(a, w, e, n)) out += perRuota(w, n);
    return out;
}

// The earlier occurrences: for each, the draws after it up to Quante of them and never past
// the analysed draw; the heading goes right before the occurrence's first wheel line.
template <class Intestazione, class RigheRuota>
void occorrenzePassate(Righe& r, const DatiPagina& d, Tecnica t, const arch::Archivio& a,
                       const Intestazione& intestazione, const RigheRuota& perRuota) {
    // The pair of wheels always comes from the analysed occurrence (index 0), which this loop
    // itself skips.
    int w1 = ruota(d.occorrenze[0][2]);
    int w2 = ruota(d.occorrenze[0][3]);
    for (std::size_t trova = 1; trova < d.occorrenze.size(); ++trova) {
        const CampiOccorrenza& occ = d.occorrenze[trova];
        Previsione pr(t, occ, d.Aggiunta);
        // Example: occurrence at draw 100, Quante 5, CiEst 103 gives draws 101..103, played as
        // colpo 1..3.
        long long fine = std::min<long long>(static_cast<long long>(occ[1]) + d.Quante, d.CiEst);
        bool intestata = false;
        for (long long e = static_cast<long long>(occ[1]) + 1; e <= fine; ++e) {
            std::string righe =
                righeEstrazione(a, w1, w2, static_cast<int>(e), [&](int w, const auto& n) {
                    return perRuota(pr, w, n, static_cast<int>(e - occ[1]));
                });
            // The heading is printed at most once, and only before the first draw that produced
            // lines. An occurrence with no lines therefore leaves nothing on the page.
            if (righe.empty()) continue;
            if (!intestata) intestazione(occ, pr);
            intestata = true;
            r.append(righe);
        }
    }
}

void righeChiusura(Righe& r) {
    r.add("<table border=\"0\" cellPadding=\"0\" cellSpacing=\"0\" width=\"100%\">");
    r.add("  <tr>");
    r.add("    <td>");
    r.add("      <hr SIZE=\"1\">");
    r.add("    </td>");
    r.add("  </tr>");
    r.add("</table>");
}

// The occurrence's draw as "number del date", both as the archive stores them.
std::string estrazione(const arch::Archivio& a, int i) {
    // Fields 1 and 2 of the archive's draw data, joined as the page prints them.
    return a.estDati(1, i) + " del " + a.estDati(2, i);
}

// Leaves the "Previsione" paragraph open: the heading callback goes on to write the wheels and
// forecast on the following lines, then closes it with "</font></p>".
void righeEstrN(Righe& r, const arch::Archivio& a, int i) {
    r.add(kHr);
    r.add(
        "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\"><font SIZE=\"2\" "
        "face=\"Arial\" color=\"#FF0000\">Estr.n",
        kGradi, ": ");
    r.add(estrazione(a, i), "</font></p>");
    r.add(
        "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\"><font size=\"2\" "
        "face=\"Arial\" color=\"#0000FF\">Previsione ");
}

std::string paginaCiclo1(const DatiPagina& d, const arch::Archivio& a) {
    const Tecnica t = Tecnica::Ciclo1;
    const CampiOccorrenza& prima = d.occorrenze[0];
    int w1 = ruota(prima[2]);
    int w2 = ruota(prima[3]);
    Previsione pr(t, prima, d.Aggiunta);
    // The Negative cell is passed through strToInt and printed as its integer value; the other
    // figure cells are printed as given.
    std::string negative = num(plat::strToInt(d.Negative));
    Righe r;
    r.add("<font SIZE=\"2\" face=\"Arial\">Previsione ricavata il ", a.estDati(2, d.CiEst),
          ": iniziare il gioco dalla prossima estrazione per massimo 5 colpi.</font>");
    r.add("<p font SIZE=\"2\" face=\"Arial\">", arch::RuotaS[w1], " / ", arch::RuotaS[w2]);
    r.add("Ambata    : ", num(pr.ambata), " -- Ambo-Terno:");
    r.add(pr.uniti(0, 5), "</font></p>");
    // The follow-up needs two later draws in the archive; one is not enough.
    if (static_cast<long long>(prima[1]) + 1 < a.TotEst) {
        // Capped by TotEst, so the loop never reads a draw past the archive. Example: CiEst 200,
        // Quante 5, TotEst 203 reads draws 201..203 as colpo 1..3.
        long long fine = std::min<long long>(static_cast<long long>(d.CiEst) + d.Quante, a.TotEst);
        for (long long e = static_cast<long long>(d.CiEst) + 1; e <= fine; ++e)
            r.append(righeEstrazione(a, w1, w2, static_cast<int>(e), [&](int w, const auto& n) {
                return righeCiclo1(pr, w, n, static_cast<int>(e - d.CiEst));
            }));
    }
    // Two spacer paragraphs, each followed by a horizontal rule.
    for (int k = 0; k < 2; ++k) r.add("<p><p><p>", kHr);
    r.add("      <font SIZE=\"2\" face=\"Arial\">Previsioni positive: <font color=\"#0000FF\">",
          d.Positive, "</font>");
    r.add("      <font SIZE=\"2\" face=\"Arial\"> - negative: <font color=\"#0000FF\">", negative,
          "</font></p>");
    r.add("      <font SIZE=\"2\" face=\"Arial\">Ambate: <font color=\"#0000FF\">", d.Ambate,
          "</font>");
    r.add("      <font SIZE=\"2\" face=\"Arial\"> - Ambi: <font color=\"#0000FF\">", d.Ambi,
          "</font>");
    r.add("      <font SIZE=\"2\" face=\"Arial\"> - Terni: <font color=\"#0000FF\">", d.Terni,
          "</font>");
    occorrenzePassate(
        r, d, t, a,
        [&](const CampiOccorrenza& occ, const Previsione& p) {
            righeEstrN(r, a, occ[1]);
            // The labels come from the occurrence's own wheel fields, not from w1 and w2 used for
            // the draws.
            r.add(arch::RuotaS[ruota(occ[2])], "/ ", arch::RuotaS[ruota(occ[3])], " - ");
            r.add("Ambata    : ", num(p.ambata), " -- Ambo-Terno:");
            r.add(p.uniti(0, 5), "</font></p>");
            r.add(kEsito);
        },
        [&](const Previsione& p, int w, const std::array<int, 5>& n, int colpo) {
            return righeCiclo1(p, w, n, colpo);
        });
    righeChiusura(r);
    return r.str();
}

// How the pages of A to D differ besides counting.
struct Aspetto {
    std::string_view etichetta;  // end of the forecast label line
    int perRiga;                 // forecast numbers per line
    std::string_view tra;        // after every forecast line but the last
    std::string_view indietro;   // the two method pages linked at the bottom
    std::string_view avanti;
    bool html;  // the page ends with "</html>"
};

void rigaTabella(Righe& r, std::string_view etichetta, std::string_view valore, bool aCapo) {
    r.add("    <tr>");
    r.add("      <td width=\"50%\" colspan=\"4\"><font SIZE=\"2\" face=\"Arial\">", etichetta,
          "</font></td>");
    if (aCapo) {
        r.add(kV);
        r.add(valore, "</font></td>");
    } else {
        r.add(kV, valore, "</font></td>");
    }
    r.add("    </tr>");
}

std::string paginaAD(Tecnica t, const Aspetto& as, const DatiPagina& d, const arch::Archivio& a) {
    const CampiOccorrenza& prima = d.occorrenze[0];
    int w1 = ruota(prima[2]);
    int w2 = ruota(prima[3]);
    std::string negative = num(plat::strToInt(d.Negative));
    Righe r;
    r.add("<div align=\"center\">");
    r.add("  <center>");
    r.add("  <table border=\"0\" cellspacing=\"0\" width=\"450\" cellpadding=\"0\">");
    // The last argument puts the value on its own line; it changes the line layout of the page,
    // not how the row looks.
    rigaTabella(r, "Previsione generante n.", estrazione(a, d.CiEst), false);
    rigaTabella(r, "Ruote2 ",
                std::string(arch::RuotaS[w1]) + ": " + num(prima[4]) + "." + num(prima[5]), true);
    rigaTabella(r, "", std::string(arch::RuotaS[w2]) + ": " + num(prima[6]) + "." + num(prima[7]),
                true);
    rigaTabella(r, "Aggiunta ", d.AggiuntaCella, false);
    rigaTabella(r, "Previsioni positive&nbsp; ", d.Positive, false);
    rigaTabella(r, "Previsioni negative&nbsp; ", negative, true);
    rigaTabella(r, "Totale Ambate", d.Ambate, false);
    rigaTabella(r, "Totale Ambi", d.Ambi, false);
    rigaTabella(r, "Totale Terni", d.Terni, false);
    r.add("  </table>");
    r.add("  </center>");
    r.add("</div>");
    r.add("<font FACE=\"Courier New\" SIZE=\"2\">");
    r.add("<p ALIGN=\"JUSTIFY\">&nbsp;</p>");
    r.add("</font>");
    occorrenzePassate(
        r, d, t, a,
        [&](const CampiOccorrenza& occ, const Previsione& p) {
            righeEstrN(r, a, occ[1]);
            // The configuration's pairs are printed unshifted, straight from fields 4..7; only the
            // forecast below carries the shift.
            r.add(arch::RuotaS[ruota(occ[2])], ":", num(occ[4]), ".", num(occ[5]), " ");
            r.add(arch::RuotaS[ruota(occ[3])], ":", num(occ[6]), ".", num(occ[7]));
            r.add(" - (e ", d.AggiuntaCella, " di aggiunta)</font></p>");
            r.add(
                "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\"><font SIZE=\"2\" "
                "face=\"Arial\" color=\"#0000FF\">",
                as.etichetta);
            // Integer division: with quanti 10 and perRiga 5 there are two lines, the first
            // followed by tra and the last closing the paragraph. Numbers beyond righe * perRiga
            // are not printed.
            int righe = p.quanti / as.perRiga;
            for (int k = 0; k < righe; ++k)
                r.add(p.uniti(k * as.perRiga, as.perRiga), k + 1 < righe ? as.tra : "</font></p>");
            r.add(kEsito);
        },
        [&](const Previsione& p, int w, const std::array<int, 5>& n, int colpo) {
            return rigaRuota(t, p, w, n, colpo);
        });
    righeChiusura(r);
    r.add("<font FACE=\"Courier New\" SIZE=\"2\">");
    r.add(kVuoto);
    r.add("</font><font SIZE=\"2\">");
    r.add("<table border=\"0\" width=\"100%\" cellpadding=\"0\" cellspacing=\"0\">");
    r.add("  <tr>");
    r.add("    <td width=\"50%\">");
    r.add("      <p style=\"margin-top: 0; margin-bottom: 0\"><a href=\"", as.indietro,
          "\"><img border=\"0\" src=\"indietro.gif\" width=\"105\" height=\"15\" "
          "align=\"left\"></a></td>");
    r.add("    <td width=\"50%\">");
    r.add("      <p style=\"margin-top: 0; margin-bottom: 0\"><a href=\"", as.avanti,
          "\"><img border=\"0\" src=\"avanti.gif\" align=\"right\" width=\"105\" "
          "height=\"15\"></a></td>");
    r.add("  </tr>");
    r.add("</table>");
    r.add(kVuoto);
    r.add(kVuoto);
    r.add("</font>");
    // Only CicloB's Aspetto sets html, so only that page gets the closing tag.
    if (as.html) r.add("</html>");
    return r.str();
}

}  // namespace

bool haRisultato(const DatiPagina& d) {
    // Both builders read occorrenze[0] without checking, so this guard is what keeps them off an
    // empty vector.
    return d.Diffe != 0 && !d.occorrenze.empty();
}

std::string HtmCiclo1(const DatiPagina& d, const arch::Archivio& a) {
    return haRisultato(d) ? paginaCiclo1(d, a) : std::string();
}

std::string HtmCicloA(const DatiPagina& d, const arch::Archivio& a) {
    // Fields follow Aspetto's order: label end, numbers per line, separator, back link, forward
    // link, closing tag.
    static constexpr Aspetto as{"Ambo-Terno:", 5, "", "sparvelina9.htm", "sparvelina1.htm", false};
    return haRisultato(d) ? paginaAD(Tecnica::CicloA, as, d, a) : std::string();
}

std::string HtmCicloB(const DatiPagina& d, const arch::Archivio& a) {
    static constexpr Aspetto as{"Ambo-Terno: ",    5,   " / ", "sparvelina9.htm",
                                "sparvelina1.htm", true};
    return haRisultato(d) ? paginaAD(Tecnica::CicloB, as, d, a) : std::string();
}

std::string HtmCicloC(const DatiPagina& d, const arch::Archivio& a) {
    static constexpr Aspetto as{"Ambo:", 2, "  /  ", "Sparvelina9.htm", "Sparvelina1.htm", false};
    return haRisultato(d) ? paginaAD(Tecnica::CicloC, as, d, a) : std::string();
}

std::string HtmCicloD(const DatiPagina& d, const arch::Archivio& a) {
    static constexpr Aspetto as{"Ambo:", 3, "  /  ", "Sparvelina9.htm", "Sparvelina1.htm", false};
    return haRisultato(d) ? paginaAD(Tecnica::CicloD, as, d, a) : std::string();
}

std::string paginaHtml(const DatiPagina& d, const arch::Archivio& a) {
    using Builder = std::string (*)(const DatiPagina&, const arch::Archivio&);
    // In the order of the techniques.
    static constexpr Builder kBuilders[] = {HtmCiclo1, HtmCicloA, HtmCicloB, HtmCicloC, HtmCicloD};
    // A technique added without a builder fails to compile instead of indexing past the table. The
    // table's order must still match the enum, since the enum value is the index.
    static_assert(std::size(kBuilders) == std::size(kTecniche));
    const auto t = tecnicaDaCodice(d.Tecnica);
    // An unknown technique code gives an empty page, which scriviPagina treats as nothing to
    // write.
    return t ? kBuilders[static_cast<int>(*t)](d, a) : std::string();
}

std::string nomePagina(std::string_view codice) {
    const auto t = tecnicaDaCodice(codice);
    // The file name comes from the technique's table entry, so an unknown code gives an empty
    // name.
    return t ? std::string(voceTecnica(*t).pagina) : std::string();
}

std::string percorsoPagina(std::string_view codice) {
    return plat::lottoHtmlDir() + "esporta/" + nomePagina(codice);
}

bool scriviPagina(const DatiPagina& d, const arch::Archivio& a) {
    // The page is built before the folder check, so with no result the call returns false even
    // when the folder is missing.
    std::string pagina = paginaHtml(d, a);
    if (pagina.empty()) return false;
    // Creating a file in a folder that is not there is a missing path, not a missing file.
    const std::string cartella = plat::lottoHtmlDir() + "esporta";
    if (!plat::dirExists(cartella)) throw plat::RuntimeError(plat::missingWebFolderText(cartella));
    // Any failure to write surfaces from replacePage; nothing here retries or cleans up.
    plat::replacePage(percorsoPagina(d.Tecnica), pagina);
    return true;
}

}  // namespace metodi

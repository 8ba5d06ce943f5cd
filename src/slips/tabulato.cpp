/*
 * Builds the listing page as lines of markup. Each Add* writer appends fixed tags to a RigheTesto
 * and escapes every caller text through htmlTesto. titoliTabulato gathers the heading lines into a
 * fixed array. ReportSistema then calls the writers in the one order that nests the tags: head,
 * headings, an outer one-row table holding three inner tables, then the tail. AddHead must come
 * first because it empties the page, and combinazioniPagina and ReportSistema pick combination
 * rows by the same test on column 0.
 */
#include "tabulato.h"

#include <algorithm>

#include "libreria.h"
#include "text.h"

namespace schede {

// The single quote is kept as it is, and an existing entity is escaped again, so "&amp;" becomes
// "&amp;amp;".
std::string htmlTesto(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void AddHead(plat::RigheTesto& page, std::string_view title) {
    // Discards any earlier lines, so a page reused for a second listing starts empty.
    page = {};
    page.add("<html>");
    page.add("<head>");
    page.add("<title>", htmlTesto(title), "</title>");
    page.add("</head>");
    page.add("<body>");
}

void AddTitle(plat::RigheTesto& page, std::string_view text) {
    page.add("<H4><CENTER>", htmlTesto(text), "</CENTER></H4>");
}

void AddBreakLN(plat::RigheTesto& page) {
    page.add("<br>");
}

void AddMainTableHead(plat::RigheTesto& page) {
    page.add("<div align=\"center\">");
    page.add("<TABLE BORDER=\"0\" WIDTH=\"750\">");
    page.add("<TR>");
}

// Opens a cell of the outer row and, inside it, a bordered table with its header row; AddTableTail
// closes both, so each call needs one AddTableTail after its rows.
void AddTableTitle(plat::RigheTesto& page, std::string_view caption1, std::string_view caption2) {
    page.add("<TD WIDTH=300>");
    page.add("<TABLE BORDER=\"1\" WIDTH=\"280\">");
    page.add("<TR>");
    page.add("<TH WIDTH=\"50\">");
    page.add(htmlTesto(caption1));
    page.add("</TH>");
    page.add("<TH>");
    page.add(htmlTesto(caption2));
    page.add("</TH>");
    page.add("</TR>");
}

void AddTableRow(plat::RigheTesto& page, std::string_view text1, std::string_view text2) {
    page.add("<TR>");
    page.add("<TD ALIGN=CENTER>");
    page.add(htmlTesto(text1));
    page.add("</TD>");
    page.add("<TD>");
    page.add(htmlTesto(text2));
    page.add("</TD>");
    page.add("</TR>");
}

void AddTableTail(plat::RigheTesto& page) {
    page.add("</table>");
    page.add("</TD>");
}

void AddMainTableTail(plat::RigheTesto& page) {
    page.add("</TR>");
    page.add("</TABLE>");
    page.add("</div>");
}

void AddTail(plat::RigheTesto& page) {
    page.add("</body>");
    page.add("</html>");
}

TitoliTabulato titoliTabulato(const std::string& descrizione, const std::string& schede,
                              const PannelloImporti& importi, const bool* ruote, int combinazioni) {
    TitoliTabulato t;
    // k counts the lines filled; at most 11 of the 21 are used, and the rest stay empty strings,
    // which ReportSistema skips.
    std::size_t k = 0;
    t[k++] = "Nome del Sistema: " + descrizione;
    t[k++] = "Sviluppo integrale: " + schede + " giocate";
    const struct {
        const char* nome;
        const std::string* campo;
    } sorti[] = {{"Estratto: ", &importi.edt_Estratto},
                 {"Ambo: ", &importi.edt_Ambo},
                 {"Terno: ", &importi.edt_Terno},
                 {"Quaterna: ", &importi.edt_Quaterna},
                 {"Cinquina: ", &importi.edt_Cinquina}};
    for (const auto& s : sorti)
        if (leggiImporto(*s.campo) > 0) t[k++] = s.nome + *s.campo + " €";
    if (importi.posizioneScelta()) {
        std::string pos;
        for (int p = 1; p <= 5; ++p) {
            if (!importi.cbx_E[p]) continue;
            if (!pos.empty()) pos += ",";
            pos += plat::intToStr(p) + "ª";
        }
        t[k++] = "Estratto determinato: " + pos;
    }
    t[k++] = "<br>";
    // A negative combination count costs nothing instead of giving a negative total.
    Importo costo = CalcolaTotImporti(importi) * std::max(0, combinazioni);
    t[k++] = "Costo complessivo: " + formatImporto(costo) + " €";
    // "Tutte" comes before "Nazionale" in the heading, as on the slip's wheel column.
    static const int ordine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11};
    static const char* nomi[] = {"",        "Bari",      "Cagliari", "Firenze", "Genova",
                                 "Milano",  "Napoli",    "Palermo",  "Roma",    "Torino",
                                 "Venezia", "Nazionale", "Tutte"};
    std::string wheels;
    for (int w : ordine) {
        if (!ruote[w]) continue;
        if (!wheels.empty()) wheels += ", ";
        wheels += nomi[w];
    }
    t[k++] = "Ruote: " + wheels;
    return t;
}

int combinazioniPagina(const plat::CellTable& sgr_Sistema) {
    int n = 0;
    // Row 0 is the heading; the cols check keeps at() off a grid without columns.
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r)
        if (sgr_Sistema.cols > 0 && !sgr_Sistema.at(0, r).text.empty()) ++n;
    return n;
}

std::string ReportSistema(const std::string& Title, const TitoliTabulato& arrTitoli,
                          const plat::CellTable& sgr_Sistema) {
    plat::RigheTesto page;
    AddHead(page, Title);
    for (const auto& t : arrTitoli) {
        if (t.empty()) continue;
        // The marker line becomes a line break rather than an escaped heading.
        if (t == "<br>")
            AddBreakLN(page);
        else
            AddTitle(page, t);
    }
    AddBreakLN(page);
    AddMainTableHead(page);

    std::vector<int> righe;
    for (int r = 1; r < sgr_Sistema.rowCount(); ++r)
        if (sgr_Sistema.cols > 0 && !sgr_Sistema.at(0, r).text.empty()) righe.push_back(r);
    const std::size_t n = righe.size();
    std::size_t next = 0;
    for (std::size_t table = 0; table < 3; ++table) {
        // The remainder goes to the first tables: 10 rows split as 4, 3, 3, and 1 row as 1, 0, 0.
        // The three tables are written even when empty.
        std::size_t count = n / 3 + (table < n % 3 ? 1 : 0);
        AddTableTitle(page, "n°", "Giocata");
        for (std::size_t k = 0; k < count; ++k, ++next) {
            int r = righe[next];
            std::string numeri;
            for (int c = 1; c < sgr_Sistema.cols; ++c) {
                const std::string& cell = sgr_Sistema.at(c, r).text;
                // A combination's numbers end at its first empty cell, so later cells of the row
                // are never shown.
                if (cell.empty()) break;
                if (!numeri.empty()) numeri += ' ';
                numeri += cell;
            }
            AddTableRow(page, sgr_Sistema.at(0, r).text, numeri);
        }
        AddTableTail(page);
    }
    AddMainTableTail(page);
    AddTail(page);
    return std::move(page).str();
}

std::string nomeTabulato(const std::string& csvPath) {
    std::size_t slash = csvPath.find_last_of('/');
    std::size_t dot = csvPath.find_last_of('.');
    // Only a dot after the last slash is an extension: "/pro.g/senza" gets ".htm" appended, while
    // "/prog/a.b.CSV" has ".CSV" replaced.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return csvPath + ".htm";
    return csvPath.substr(0, dot) + ".htm";
}

}  // namespace schede

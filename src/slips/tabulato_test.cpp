/*
 * Checks the listing against fixed grids. pagina builds a page of n combinations, and
 * numeriElencati reads the combination numbers and per-table counts back out of the written markup
 * by its exact tag lines. A change to the writers' tags must therefore be matched here.
 */
#include "tabulato.h"

#include <gtest/gtest.h>

#include "libreria.h"
#include "scheda.h"

using namespace schede;

namespace {

using Strings = std::vector<std::string>;

// Row r holds its number r in column 0 and the two numbers r and r + 10, with the other cells
// empty, so its listed text is "r r+10".
plat::CellTable pagina(int combinazioni) {
    plat::CellTable g;
    g.resize(kColonneSistema, combinazioni + 1);
    g.at(0, 0).text = "n.";
    for (int r = 1; r <= combinazioni; ++r) {
        g.at(0, r).text = std::to_string(r);
        g.at(1, r).text = std::to_string(r);
        g.at(2, r).text = std::to_string(r + 10);
    }
    return g;
}

// The lines that follow each "<TD ALIGN=CENTER>" (the combination numbers), and how many
// tables hold how many rows.
Strings numeriElencati(const std::string& page, std::vector<int>* perTabella = nullptr) {
    Strings out;
    std::size_t pos = 0;
    int inTable = -1;
    // The page's lines are separated by "\r\n", and each pass reads the line after the separator
    // found, so the text before the first separator is never looked at.
    while ((pos = page.find("\r\n", pos)) != std::string::npos) {
        std::size_t start = pos + 2;
        std::size_t end = page.find("\r\n", start);
        if (end == std::string::npos) break;
        std::string line = page.substr(start, end - start);
        // Each inner table opens with this cell, so a new count starts here.
        if (line == "<TD WIDTH=300>") {
            if (perTabella) perTabella->push_back(0);
            inTable = 1;
        }
        if (line == "<TD ALIGN=CENTER>") {
            // The number written by AddTableRow is the line right after its opening cell.
            std::size_t e2 = page.find("\r\n", end + 2);
            out.push_back(page.substr(end + 2, e2 - end - 2));
            if (perTabella && inTable) ++perTabella->back();
        }
        pos = end;
    }
    return out;
}

}  // namespace

TEST(Tabulato, EscapesMarkupCharacters) {
    // Apostrophes pass unchanged and entities are not recognised, so "&amp;" is escaped once more.
    const std::pair<std::string, std::string> casi[] = {
        {"Ambi per Roma", "Ambi per Roma"},
        {"<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"},
        {"A & B", "A &amp; B"},
        {"&amp;", "&amp;amp;"},
        {"l'ambo", "l'ambo"},
        {"", ""},
    };
    for (const auto& [in, out] : casi) EXPECT_EQ(htmlTesto(in), out) << in;
}

TEST(Tabulato, ScriptInTheDescriptionIsShownAsText) {
    std::string d = "<script>alert(1)</script>";
    bool ruote[kTutte + 1] = {};
    ruote[kTutte] = true;
    plat::CellTable g = pagina(1);
    // Column 3 of row 1 follows the numbers 1 and 11, so the row must read "1 11 &lt;b&gt;".
    g.at(3, 1).text = "<b>";
    std::string page = ReportSistema(d, titoliTabulato(d, "1", PannelloImporti{}, ruote, 1), g);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("<title>&lt;script&gt;alert(1)&lt;/script&gt;</title>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<H4><CENTER>Nome del Sistema: &lt;script&gt;alert(1)&lt;/script&gt;"
                        "</CENTER></H4>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("\r\n1 11 &lt;b&gt;\r\n"), std::string::npos);
}

TEST(Tabulato, HeadingLinesInTheirOrder) {
    PannelloImporti p;
    p.edt_Estratto = "1,00";
    p.edt_Terno = "0,50";
    p.edt_Cinquina = "abc";  // not a number: 0, left out
    p.cbx_E[2] = p.cbx_E[5] = true;
    bool ruote[kTutte + 1] = {};
    ruote[1] = ruote[10] = ruote[11] = ruote[kTutte] = true;
    // 1001 combinations at 1,00 + 0,50 each give the expected 1.501,50; wheels 1, 10, 12 and 11
    // appear in that order.
    TitoliTabulato t = titoliTabulato("Ambi", "12", p, ruote, 1001);
    Strings expected{"Nome del Sistema: Ambi",
                     "Sviluppo integrale: 12 giocate",
                     "Estratto: 1,00 €",
                     "Terno: 0,50 €",
                     "Estratto determinato: 2ª,5ª",
                     "<br>",
                     "Costo complessivo: 1.501,50 €",
                     "Ruote: Bari, Venezia, Tutte, Nazionale"};
    // The unused heading entries stay empty strings.
    expected.resize(kTitoli);
    EXPECT_EQ(Strings(t.begin(), t.end()), expected);

    // Without amounts or positions, the line break moves up to index 2 and the cost follows it.
    TitoliTabulato vuoto = titoliTabulato("x", "0", PannelloImporti{}, ruote + 0, 0);
    EXPECT_EQ(vuoto[2], "<br>");
    EXPECT_EQ(vuoto[3], "Costo complessivo: 0,00 €");
}

TEST(Tabulato, EveryCombinationOnceInOrderOverThreeTables) {
    bool ruote[kTutte + 1] = {};
    const struct {
        int n;
        std::vector<int> tabelle;
    } casi[] = {{1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 1}}, {10, {4, 3, 3}}, {0, {0, 0, 0}}};
    for (const auto& c : casi) {
        plat::CellTable g = pagina(c.n);
        std::vector<int> perTabella;
        Strings numeri = numeriElencati(
            ReportSistema("S", titoliTabulato("S", "1", PannelloImporti{}, ruote, c.n), g),
            &perTabella);
        Strings expected;
        for (int r = 1; r <= c.n; ++r) expected.push_back(std::to_string(r));
        EXPECT_EQ(numeri, expected) << c.n;
        EXPECT_EQ(perTabella, c.tabelle) << c.n;
    }
    // The placeholder row of an empty system is no combination.
    plat::CellTable vuota = pagina(0);
    // An extra row with an empty column 0, as an empty system shows, must not be counted or
    // listed.
    vuota.rows.emplace_back(kColonneSistema);
    EXPECT_EQ(combinazioniPagina(vuota), 0);
    EXPECT_TRUE(numeriElencati(ReportSistema("S", {}, vuota)).empty());
}

TEST(Tabulato, NamedAfterTheSystemsFile) {
    const std::pair<std::string, std::string> casi[] = {
        {"/prog/Ambi.csv", "/prog/Ambi.htm"},
        {"/prog/a.b.CSV", "/prog/a.b.htm"},
        {"/pro.g/senza", "/pro.g/senza.htm"},
    };
    for (const auto& [in, out] : casi) EXPECT_EQ(nomeTabulato(in), out);
}

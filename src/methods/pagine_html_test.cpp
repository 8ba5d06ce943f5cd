/*
 * Checks the five HTML page builders against stored expected pages, using a twelve-draw archive
 * and hand-built occurrence data per technique. Each case pairs a data maker, a builder and the
 * expected file name, so every test loops over all five techniques. `righe` and `unisci` split and
 * rejoin pages on CRLF, which lets tests cut whole sections out of an expected page and compare
 * the rest. `CartellaHtml` points LOTTOHTML at a private temporary folder for the tests that write
 * pages through `scriviPagina`.
 */
#include "pagine_html.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "errors.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace metodi;

namespace {

// Twelve draws of Bari (wheel 1) and Firenze (wheel 3), the pair every test input uses; a 0 is
// a wheel without a draw. Draw i is number i of the year, of day 2i of March 2024.
constexpr uint8_t kBari[13][5] = {{},
                                  {1, 2, 3, 4, 5},
                                  {11, 12, 13, 14, 15},
                                  {30, 31, 32, 33, 40},
                                  {0, 0, 0, 0, 0},
                                  {46, 47, 48, 49, 51},
                                  {56, 57, 58, 59, 62},
                                  {51, 52, 53, 54, 55},
                                  {61, 9, 56, 57, 58},
                                  {7, 8, 9, 60, 61},
                                  {20, 35, 7, 8, 60},
                                  {11, 12, 13, 14, 15},
                                  {20, 0, 21, 22, 23}};
// Row 0 of both tables is empty because draws are counted from 1; row i holds the five positions
// of draw i.
constexpr uint8_t kFirenze[13][5] = {{},
                                     {6, 7, 8, 9, 10},
                                     {16, 17, 18, 19, 21},
                                     {41, 42, 43, 44, 45},
                                     {36, 0, 37, 38, 39},
                                     {34, 52, 53, 54, 55},
                                     {63, 64, 65, 66, 67},
                                     {7, 8, 9, 0, 1},
                                     {8, 62, 63, 64, 65},
                                     {66, 67, 68, 69, 76},
                                     {41, 42, 43, 44, 46},
                                     {5, 50, 90, 16, 17},
                                     {20, 24, 25, 26, 27}};

// Builds twelve draws. Every wheel first gets (i*7 + w*11 + p*13) % 90 + 1, always in 1..90 (draw
// 1, wheel 2, position 1 gives 42 % 90 + 1 = 43). Bari and Firenze are then overwritten from the
// tables.
std::unique_ptr<arch::Archivio> archivio() {
    auto a = std::make_unique<arch::Archivio>();
    for (int i = 1; i <= 12; ++i) {
        // Zero-initialised; index 0 of both dimensions is never set, matching the 1-based wheels
        // and positions.
        uint8_t n[arch::kRuote + 1][arch::kPos + 1] = {};
        for (int w = 1; w <= arch::kRuote; ++w)
            for (int p = 1; p <= arch::kPos; ++p)
                n[w][p] = static_cast<uint8_t>((i * 7 + w * 11 + p * 13) % 90 + 1);
        for (int p = 1; p <= arch::kPos; ++p) {
            n[1][p] = kBari[i][p - 1];
            n[3][p] = kFirenze[i][p - 1];
        }
        a->setDraw(
            i, arch::completa{static_cast<uint16_t>(i), static_cast<uint16_t>(2 * i), 3, 2024}, n);
    }
    // Sets the draw count to the twelve loaded, so draw 12 is the last one the builders can
    // examine.
    a->TotEst = 12;
    return a;
}

// One occurrence on Bari and Firenze: its draw, the configuration's four numbers and the
// forecast fields as stored (before the shift).
CampiOccorrenza occ(int draw, std::array<int, 4> conf, std::vector<int> previsione) {
    // Field 0 stays 0 and is never used. Field 1 is the draw, fields 2 and 3 are the wheels (1
    // Bari, 3 Firenze), 4..7 the configuration, and 8 onward the forecast.
    CampiOccorrenza c{};
    c[1] = draw;
    c[2] = 1;
    c[3] = 3;
    for (int k = 0; k < 4; ++k) c[4 + k] = conf[k];
    for (std::size_t k = 0; k < previsione.size(); ++k) c[8 + k] = static_cast<int>(previsione[k]);
    return c;
}

// Fields every technique shares. Diffe is nonzero so a page is produced; NoResultGivesNoPage sets
// it to 0. Aggiunta 10 is the shift, and its cell text must match it.
DatiPagina base(const char* tecnica, int ciEst, int quante) {
    DatiPagina d;
    d.Tecnica = tecnica;
    d.CiEst = ciEst;
    d.Quante = quante;
    d.Diffe = 12;
    d.Aggiunta = 10;
    d.AggiuntaCella = "10";
    d.Positive = "3";
    d.Negative = "0";
    d.Ambate = "0";
    return d;
}

// Technique 1 at draw 9 with 5 draws in play: three later draws exist for the follow-up; the
// stored 85 and 80 become 5 and 90 with the shift 10.
DatiPagina ciclo1() {
    DatiPagina d = base("Ciclo1", 9, 5);
    d.Positive = "2";
    d.Negative = "01";
    d.Ambate = "3";
    d.Ambi = "14";
    d.Terni = "5";
    // Each configuration is made of two numbers from the Bari row and two from the Firenze row of
    // its draw: draw 9 has 7 and 60 on Bari, 66 and 69 on Firenze. The first occurrence is the
    // analysed draw 9 itself.
    d.occorrenze = {occ(9, {7, 60, 66, 69}, {10, 25, 40, 80, 85, 10}),
                    occ(6, {56, 57, 63, 64}, {50, 51, 87, 88, 89, 88}),
                    occ(2, {11, 12, 16, 17}, {20, 21, 22, 23, 24, 24}),
                    occ(1, {1, 2, 6, 7}, {60, 61, 62, 63, 64, 62})};
    return d;
}

// Techniques A to D at draw 9 with 3 draws in play; the occurrence of draw 8 has draw 9 only.
DatiPagina cicloAD(const char* tecnica, const char* ambi, const char* terni,
                   std::array<std::vector<int>, 3> previsioni) {
    DatiPagina d = base(tecnica, 9, 3);
    d.Ambi = ambi;
    d.Terni = terni;
    // Draw 8's configuration comes from Bari {61, 9, 56, 57, 58} and Firenze {8, 62, 63, 64, 65}.
    d.occorrenze = {occ(9, {7, 60, 66, 69}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                    occ(8, {61, 56, 62, 63}, previsioni[0]),
                    occ(6, {56, 57, 63, 64}, previsioni[1]),
                    occ(2, {11, 12, 16, 17}, previsioni[2])};
    return d;
}

DatiPagina cicloA() {
    return cicloAD("CicloA", "25", "21",
                   {{{10, 25, 50, 51, 56, 80, 85, 87, 88, 89},
                     {41, 42, 46, 47, 48, 50, 75, 76, 87, 88},
                     {20, 21, 22, 23, 24, 42, 60, 61, 62, 63}}});
}

DatiPagina cicloB() {
    return cicloAD("CicloB", "30", "12",
                   {{{81, 82, 87, 88, 89, 30, 31, 32, 33, 34, 50, 51, 52, 53, 54},
                     {41, 42, 43, 44, 45, 46, 47, 48, 52, 53, 52, 53, 54, 55, 88},
                     {20, 21, 22, 23, 80, 31, 60, 61, 62, 63, 24, 42, 81, 82, 83}}});
}

// Technique C's forecasts repeat one number in every other slot, such as 50 in the first list.
DatiPagina cicloC() {
    return cicloAD("CicloC", "5", "0",
                   {{{50, 10, 50, 25, 50, 51, 50, 87},
                     {46, 47, 46, 52, 46, 75, 46, 89},
                     {23, 22, 23, 60, 23, 80, 23, 85}}});
}

DatiPagina cicloD() {
    return cicloAD("CicloD", "5", "0",
                   {{{81, 82, 83, 87, 88, 89, 30, 31, 32, 33, 34, 35, 50, 51, 52, 75, 85, 86},
                     {41, 42, 80, 46, 47, 48, 52, 90, 1, 2, 3, 4, 87, 10, 11, 12, 13, 50},
                     {31, 32, 81, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 21, 22, 23}}});
}

using Builder = std::function<std::string(const DatiPagina&, const arch::Archivio&)>;

// One row of the table-driven tests: the expected page name, the function that builds its input,
// and the builder under test.
struct Caso {
    const char* file;
    DatiPagina (*dati)();
    Builder builder;
};

// The names here must equal what `nomePagina` returns for each Tecnica, as checked in the first
// test.
const Caso kCasi[] = {{"SuperPrevisione.htm", ciclo1, HtmCiclo1},
                      {"superlunghetta.htm", cicloA, HtmCicloA},
                      {"supersistema.htm", cicloB, HtmCicloB},
                      {"ambisecchi.htm", cicloC, HtmCicloC},
                      {"ternisecchi.htm", cicloD, HtmCicloD}};

// Read as raw bytes so the CRLF endings and the single 0xB0 byte reach the comparison unchanged.
std::string atteso(const char* file) {
    return plat::readFileBytes(std::string(TESTDATA_DIR) + "/pagine/" + file);
}

// Splits on CRLF and drops the terminators; any text after the last CRLF is lost. For example,
// "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> righe(const std::string& page) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = page.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(page.substr(from, at - from));
    return out;
}

// Reverses `righe`: unisci(righe(p)) == p whenever p ends in CRLF.
std::string unisci(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// The rule line that opens the first occurrence section of every page.
const std::string kHr =
    "<table border=\"0\" cellPadding=\"0\" cellSpacing=\"0\" width=\"100%\"><tr><td><hr "
    "SIZE=\"1\"></td></tr></table>";
// The first of the closing lines, which end the occurrence sections.
const std::string kChiusura =
    "<table border=\"0\" cellPadding=\"0\" cellSpacing=\"0\" width=\"100%\">";

// A folder for LOTTOHTML, removed and restored with the variable at the end of the test.
class CartellaHtml {
  public:
    // The pid keeps concurrent test processes apart. The remove_all clears any leftovers, and the
    // old LOTTOHTML is saved before being overwritten.
    explicit CartellaHtml(bool conEsporta) {
        dir_ = fs::temp_directory_path() / ("merolan_pagine_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (conEsporta) fs::create_directories(dir_ / "esporta");
        if (const char* old = std::getenv("LOTTOHTML")) old_ = old;
        ::setenv("LOTTOHTML", dir_.c_str(), 1);
    }
    // Puts LOTTOHTML back exactly as it was, unset if it was absent, then deletes the folder.
    ~CartellaHtml() {
        if (old_)
            ::setenv("LOTTOHTML", old_->c_str(), 1);
        else
            ::unsetenv("LOTTOHTML");
        fs::remove_all(dir_);
    }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
    std::optional<std::string> old_;
};

}  // namespace

// Each builder, the dispatcher `paginaHtml` and the expected file must agree byte for byte.
TEST(PagineHtml, EachPageEqualsItsExpectedFile) {
    auto a = archivio();
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        DatiPagina d = c.dati();
        EXPECT_EQ(c.builder(d, *a), atteso(c.file));
        EXPECT_EQ(paginaHtml(d, *a), atteso(c.file));
        EXPECT_EQ(nomePagina(d.Tecnica), c.file);
    }
}

TEST(PagineHtml, PagesAreWindowsTextWithCrLfAndTheDegreeByte) {
    auto a = archivio();
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        std::string page = c.builder(c.dati(), *a);
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
        for (std::size_t k = 0; k < page.size(); ++k) {
            if (page[k] == '\n') {
                ASSERT_TRUE(k > 0 && page[k - 1] == '\r') << "bare LF at " << k;
            }
        }
        // The draw heading ends in the degree byte, a space and a CRLF.
        EXPECT_NE(page.find("Estr.n\xB0: \r\n"), std::string::npos);
        EXPECT_NE(page.find("\xB0 colpo."), std::string::npos);
        EXPECT_EQ(page.find('\xC2'), std::string::npos);  // no UTF-8 degree sign
    }
}

// A single occurrence is the analysed draw itself, so no earlier occurrence is listed.
TEST(PagineHtml, OnlyTheAnalysedOccurrenceGivesNoOccurrenceSection) {
    auto a = archivio();
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        DatiPagina d = c.dati();
        d.occorrenze.resize(1);
        // The full page without everything from the first occurrence heading up to the
        // closing lines.
        std::vector<std::string> full = righe(atteso(c.file)), expected;
        bool inSection = false;
        for (const auto& l : full) {
            // The flag is set before the push, so the rule line itself is dropped. It is cleared
            // before the push, so the closing line is kept.
            if (l == kHr) inSection = true;
            if (l == kChiusura) inSection = false;
            if (!inSection) expected.push_back(l);
        }
        // Guards against the markers not being found, which would make the comparison trivial.
        ASSERT_LT(expected.size(), full.size());
        EXPECT_EQ(c.builder(d, *a), unisci(expected));
    }
}

// Draw 12 has no later draw and draw 11 has one, so both give no follow-up. From draw 10 the
// follow-up covers draws 11 and 12. From draw 7 with 7 in play it reaches the 5th draw, draw 12.
// With 3 in play it stops at the 3rd.
TEST(PagineHtml, FollowUpOfTechnique1NeedsTwoLaterDrawsAndStopsAtTheLast) {
    const std::string p =
        "<p ALIGN=\"justify\" style=\"margin-top: 0; margin-bottom: 0\"><font SIZE=\"2\" "
        "face=\"Arial\">";
    struct Seguito {
        int ciEst;
        int quante;
        std::vector<std::string> lines;
    };
    const Seguito casi[] = {
        {12, 5, {}},
        {11, 5, {}},
        {10,
         5,
         {p + "Firenze = Terno: 1\xB0 colpo.</font></p>",
          p + "Firenze = Ambata: 2\xB0 colpo.</font></p>"}},
        {7,
         7,
         {p + "Bari = Ambata: 3\xB0 colpo.</font></p>", p + "Bari = Ambo: 3\xB0 colpo.</font></p>",
          p + "Firenze = Terno: 4\xB0 colpo.</font></p>",
          p + "Firenze = Ambata: 5\xB0 colpo.</font></p>"}},
        {7,
         3,
         {p + "Bari = Ambata: 3\xB0 colpo.</font></p>",
          p + "Bari = Ambo: 3\xB0 colpo.</font></p>"}},
    };
    auto a = archivio();
    for (const Seguito& s : casi) {
        SCOPED_TRACE(s.ciEst);
        DatiPagina d = ciclo1();
        d.CiEst = s.ciEst;
        d.Quante = s.quante;
        d.occorrenze = {occ(s.ciEst, {7, 60, 66, 69}, {10, 25, 40, 80, 85, 10})};
        std::vector<std::string> lines = righe(HtmCiclo1(d, *a));
        // Four header lines, the follow-up lines, then the line holding the rule.
        ASSERT_GE(lines.size(), 4 + s.lines.size() + 1);
        std::vector<std::string> follow(lines.begin() + 4, lines.begin() + 4 + s.lines.size());
        EXPECT_EQ(follow, s.lines);
        EXPECT_EQ(lines[4 + s.lines.size()], "<p><p><p>" + kHr);
    }
}

// Draws after the analysed one are left out.
TEST(PagineHtml, DrawsAfterTheAnalysedDrawAreNeverExamined) {
    auto a = archivio();
    // The occurrence of draw 8 would win in draws 10 and 12, but the analysed draw is 9.
    DatiPagina d = ciclo1();
    d.occorrenze = {d.occorrenze[0], occ(8, {61, 56, 62, 63}, {10, 25, 40, 80, 85, 10})};
    std::string page = HtmCiclo1(d, *a);
    EXPECT_EQ(page.find("Estr.n"), std::string::npos);
    // Moving the analysed draw to 12 lets the occurrence of draw 8 reach draws 10 and 12. Its
    // heading gives draw 8 with day 2*8 = 16.
    d.CiEst = 12;
    d.occorrenze[0][1] = 12;
    EXPECT_NE(HtmCiclo1(d, *a).find("Estr.n\xB0: \r\n  8 del 16/ 3/2024</font></p>"),
              std::string::npos);
}

TEST(PagineHtml, AnOccurrenceWhoseDrawsHaveNoNumbersGivesNoSection) {
    auto a = archivio();
    // Draw 4 has a 0 on both wheels; with one draw in play it is all the occurrence of draw 3
    // would examine.
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        DatiPagina d = c.dati();
        d.Quante = 1;
        d.occorrenze = {d.occorrenze[0], d.occorrenze[1]};
        d.occorrenze[1][1] = 3;
        EXPECT_EQ(c.builder(d, *a).find("Estr.n"), std::string::npos);
    }
}

// A zero Diffe and an empty occurrence list both count as no result. An unknown technique has
// neither a builder nor a name.
TEST(PagineHtml, NoResultGivesNoPage) {
    auto a = archivio();
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        DatiPagina d = c.dati();
        d.Diffe = 0;
        EXPECT_EQ(c.builder(d, *a), "");
        d = c.dati();
        d.occorrenze.clear();
        EXPECT_EQ(c.builder(d, *a), "");
    }
    DatiPagina d = ciclo1();
    d.Tecnica = "Ciclo2";
    EXPECT_EQ(paginaHtml(d, *a), "");
    EXPECT_EQ(nomePagina("Ciclo2"), "");
}

TEST(PagineHtml, ValuesThePageCannotPrintThrow) {
    auto a = archivio();
    DatiPagina d = cicloB();
    // The count text must be a number for the page to print it.
    d.Negative = "x";
    EXPECT_THROW(HtmCicloB(d, *a), plat::RuntimeError);
    d = cicloB();
    d.occorrenze[0][3] = 12;  // no such wheel
    EXPECT_THROW(HtmCicloB(d, *a), plat::RuntimeError);
}

// Each old file is 20000 bytes, longer than any page. Equality below shows the new page replaces
// the file completely and leaves no old tail.
TEST(PagineHtml, WritesEachPageIntoTheExportFolder) {
    CartellaHtml html(true);
    auto a = archivio();
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.file);
        fs::path file = html.dir() / "esporta" / c.file;
        plat::writeFileBytes(file.string(), std::string(20000, 'x'));  // an older, longer page
        DatiPagina d = c.dati();
        EXPECT_EQ(percorsoPagina(d.Tecnica), file.string());
        EXPECT_TRUE(scriviPagina(d, *a));
        EXPECT_EQ(plat::readFileBytes(file.string()), atteso(c.file));
    }
}

// `scriviPagina` reports false when there is nothing to write, and leaves the file alone.
TEST(PagineHtml, NoResultLeavesTheExistingPage) {
    CartellaHtml html(true);
    auto a = archivio();
    fs::path file = html.dir() / "esporta" / "supersistema.htm";
    plat::writeFileBytes(file.string(), "old page");
    DatiPagina d = cicloB();
    d.Diffe = 0;
    EXPECT_FALSE(scriviPagina(d, *a));
    EXPECT_EQ(plat::readFileBytes(file.string()), "old page");
}

TEST(PagineHtml, MissingFolderOrFailedWriteThrowsAndWritesNothing) {
    auto a = archivio();
    {
        CartellaHtml html(false);
        try {
            scriviPagina(ciclo1(), *a);
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            // In Italian alone: the folder looked for and how to choose another.
            const std::string testo = e.what();
            // rfind at position 0 checks that the message starts with the quoted folder path.
            EXPECT_EQ(testo.rfind("La cartella delle pagine web \"" +
                                      (html.dir() / "esporta").string() + "\" non esiste.",
                                  0),
                      0u)
                << testo;
            // The message must not contain the library's generic path-not-found text.
            EXPECT_EQ(testo.find(plat::msg::PathNotFound), std::string::npos) << testo;
            EXPECT_NE(testo.find("LOTTOHTML"), std::string::npos) << testo;
        }
        EXPECT_TRUE(fs::is_empty(html.dir()));  // the folder is never created
    }
    {
        CartellaHtml html(true);
        // A directory with the page's name makes the write fail.
        fs::create_directories(html.dir() / "esporta" / "ternisecchi.htm");  // cannot be a file
        EXPECT_THROW(scriviPagina(cicloD(), *a), plat::RuntimeError);
        // The window stays usable: another page still writes.
        EXPECT_TRUE(scriviPagina(cicloC(), *a));
    }
}

// The page "tecnica4.htm" of "18 Cinquine", byte for byte.
#include "pagina_cinquine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archivi_di_prova.h"
#include "errors.h"
#include "schemi_test_util.h"
#include "text.h"

namespace {

using schemi::Regola;

TEST(PaginaCinquine, LinesOfOccurrencesAndOutcomes) {
    // Quintuplet 2: Bari and Cagliari in draw 1, Cagliari and Firenze in draw 2, which also gives
    // the first occurrence an ambo; draw 3 (after the range) gives an ambo and a terno.
    schemitest::PiccoloArchivio a(3);
    // Quintuplet 2 is TecPos[1..5][2] = 2 + 18 × (j − 1): 2, 20, 38, 56, 74. Wheel 1 draws one of
    // them and wheel 2 draws two, so each draw pairs wheels with shares 1 and 2.
    a.ruota(1, 1, {2, 1, 3, 4, 5}).ruota(1, 2, {20, 38, 6, 7, 8});
    a.ruota(2, 2, {56, 74, 6, 7, 8}).ruota(2, 3, {9, 10, 11, 2, 12});
    a.ruota(3, 1, {20, 1, 3, 38, 5}).ruota(3, 2, {74, 2, 56, 7, 8});
    schemi::Schemi s(*a);
    schemi::Opzioni o;
    o.parametro = 2;
    o.prima = 1;
    o.ultima = 2;
    schemi::Risultato r;
    // The search must end with Fatto for the verification to read its occurrences from the table.
    ASSERT_EQ(s.Cerca1(Regola::Cinquine18, o, r), schemi::Schemi::Stato::Fatto);
    // Seven draws follow each occurrence, but the archive holds only three, so draw 1 is replayed
    // over draws 2 and 3 and draw 2 over draw 3; hence the "1° colpo" and "2° colpo" of the
    // outcomes.
    s.Verifica(Regola::Cinquine18, o, 7, r);

    const std::string PJ = R"(<p ALIGN="justify" style="margin-top: 0; margin-bottom: 0">)";
    // Outcome rows open a blue font, then a red one, followed by a space.
    const std::string RED =
        PJ + R"(<font size="2" face="Arial" color="#0000FF"><font color="#FF0000"> )";
    const std::string HR =
        R"(<table border="0" cellPadding="0" cellSpacing="0" width="100%"><tr><td><hr SIZE="1"></td></tr></table>)";
    const std::string B = R"(<font color="#0000FF">)";
    // The page head, the quintuplet, the totals, then one block per occurrence, each closed by the
    // rule line HR.
    const std::vector<std::string> attese = {
        R"(<font size="2" face="Arial" color="#0000FF">)",
        PJ + "Previsione&nbsp;",
        PJ + "Cinquina: 2.20.38.56.74",
        HR,
        PJ + "Riepilogo Esiti precedenti:",
        PJ.substr(0, PJ.size() - 1) + " >Previsioni positive: " + B + "2</font>",
        " - negative: " + B + "0</font></p>",
        "Ambate: " + B + "0</font>",
        " - ambi: " + B + "2</font>",
        " - terni: " + B + "2</font>",
        " - quaterne: " + B + "0</font>",
        " - cinquine: " + B + "0</font>",
        HR,
        PJ + R"(<font SIZE="2" face="Arial" color="#FF0000">Estr.n°:   1)",
        " del  1/ 1/2000</font></p>",
        PJ + R"(<font size="2" face="Arial" color="#0000FF">Ruote)",
        "di: BA e CA",
        PJ + "Esito",
        RED + "Cagliari Ambo: 56.74 (1° colpo)</font></p>",
        RED + "Bari Ambo: 20.38 (2° colpo)</font></p>",
        RED + "Cagliari Terno: 74. 2.56 (2° colpo)</font></p>",
        HR,
        PJ + R"(<font SIZE="2" face="Arial" color="#FF0000">Estr.n°:   2)",
        " del  2/ 1/2000</font></p>",
        PJ + R"(<font size="2" face="Arial" color="#0000FF">Ruote)",
        "di: CA e FI",
        PJ + "Esito",
        RED + "Cagliari Terno: 74. 2.56 (1° colpo)</font></p>",
        HR,
    };
    EXPECT_EQ(schemi::righePaginaCinquine(r), attese);

    testsupport::CartellaTemporanea dir;
    schemi::Html(r, dir.str() + "/");
    std::string bytes = plat::readFileBytes(dir.file("tecnica4.htm"));
    // The file must hold the same lines joined with CR LF.
    EXPECT_EQ(bytes, plat::joinCrLf(attese));
    // In Windows-1252 the degree sign is the single byte 0xB0.
    EXPECT_NE(bytes.find("Estr.n\xB0:   1\r\n"), std::string::npos);
    // The last line also ends with CR LF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(PaginaCinquine, NoOccurrenceAndUnwritableFolder) {
    schemitest::PiccoloArchivio a(2);
    schemi::Schemi s(*a);
    schemi::Opzioni o;
    // Quintuplet 18 is 18, 36, 54, 72, 90. The archive's draws are never filled here, so no
    // occurrence is found.
    o.parametro = 18;
    o.prima = 1;
    o.ultima = 2;
    schemi::Risultato r;
    s.Cerca1(Regola::Cinquine18, o, r);
    s.Verifica(Regola::Cinquine18, o, 7, r);
    const auto righe = schemi::righePaginaCinquine(r);
    // With no occurrence, the lines end at the rule line after the totals: 13 lines.
    ASSERT_EQ(righe.size(), 13u);
    EXPECT_EQ(righe[2].substr(righe[2].size() - 24), "Cinquina: 18.36.54.72.90");

    testsupport::CartellaTemporanea dir;
    // The folder "manca/" does not exist, so the write fails and throws.
    EXPECT_THROW(schemi::Html(r, dir.str() + "/manca/"), plat::RuntimeError);
    // Nothing is created on failure.
    EXPECT_FALSE(std::filesystem::exists(dir.file("manca")));
}

}  // namespace

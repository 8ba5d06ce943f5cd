/*
 * Tests the archive window's model. The paste scanner and the field checks are tested as plain
 * functions; ArchivioModel is tested on an archive set written into a temporary folder, with
 * dialogs captured by a recorder that hands out queued answers. Each model test loads a set,
 * drives presses as the window would, and compares the files on disk byte for byte with
 * expectedFiles of the draws that should be there. Rewrite failures are forced by creating a
 * folder where the file-set rewrite wants its temporary file. The tests then check that the files
 * are unchanged, the tables are reloaded and the edit stays pending.
 */
#include "archivio_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "archivi_di_prova.h"
#include "dialogs.h"
#include "errors.h"
#include "file_set.h"
#include "text.h"

using namespace arch;
using namespace testsupport;
using plat::Button;

namespace {

plat::Date ymd(int y, unsigned m, unsigned d) {
    return plat::Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Every number, the fifth included, is followed by one blank. The scanner needs the blank to end a
// number.
std::string line(const int n[5]) {
    std::string s;
    for (int k = 0; k < 5; ++k) s += std::to_string(n[k]) + " ";
    return s;
}

// Five numbers of wheel w in a pasted text, different on every wheel.
void wheelNumbers(int w, int out[5]) {
    // Wheel w gets w*5+1..w*5+5, so Bari gets 6..10 and Nazionale 56..60. All are within 1..90 and
    // distinct within each wheel.
    for (int k = 0; k < 5; ++k) out[k] = w * 5 + k + 1;
}

std::string pastedWheels(const std::vector<int>& order) {
    std::string text;
    for (int w : order) {
        int n[5];
        wheelNumbers(w, n);
        // Each line starts with the wheel's name. The scanner skips its letters: the order of the
        // lines, not the names, decides the wheel.
        text += std::string(RuotaC[w]) + " " + line(n) + "\r\n";
    }
    return text;
}

void expectWheel(const Incollati& r, int w, const int n[5]) {
    for (int p = 1; p <= kPos; ++p)
        EXPECT_EQ(r.num[w][p], std::to_string(n[p - 1])) << "wheel " << w << " pos " << p;
}

}  // namespace

TEST(Incolla, HeadingThenBariToNazionaleEndsWithTheTwelfthLineOnNazionale) {
    // The heading's five numbers fill Nazionale first; the last wheel line, Nazionale's own,
    // overwrites them. That is why every wheel matches its own numbers.
    std::string text = "Estrazione n. 153 del 30 12 2005 ore 20 \r\n" +
                       pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    Incollati r = scandisciIncolla(plat::righeTesto(text));
    EXPECT_TRUE(r.completi());
    for (int w = 1; w <= kRuote; ++w) {
        int n[5];
        wheelNumbers(w, n);
        expectWheel(r, w, n);
    }
}

// With no heading, the first line (Bari's numbers) lands on Nazionale. Each wheel w then receives
// the line built for wheel w+1, down to Venezia taking Nazionale's numbers.
TEST(Incolla, ElevenLinesShiftTheWheels) {
    Incollati r =
        scandisciIncolla(plat::righeTesto(pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})));
    EXPECT_TRUE(r.completi());
    int n[5];
    wheelNumbers(1, n);
    expectWheel(r, kRuote, n);  // Bari's line lands on Nazionale
    for (int w = 1; w <= 10; ++w) {
        wheelNumbers(w + 1, n);
        expectWheel(r, w, n);
    }
}

TEST(Incolla, ScanningRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string>
            nazionale;  // what lands on Nazionale ("" not taken); empty: nothing
    };
    // Each case is a single incomplete scan, so completi is false every time, and only what
    // reached Nazionale is checked. In "tabs", no blank ever ends the token. In "a short line",
    // the first line's 1 and 2 are overwritten by the next line.
    const Case cases[] = {
        {"letters skipped, sixth number ignored",
         "Bari 5 12 34 56 78 90 ",
         {"5", "12", "34", "56", "78"}},
        {"three digits keep two characters", "123 4 5 6 7 ", {"12", "4", "5", "6", "7"}},
        {"tabs make one long token", "5\t12\t34\t56\t78\t", {}},
        {"fifth number needs a blank after it", "1 2 3 4 5", {"1", "2", "3", "4", ""}},
        {"a short line is filled again by the next",
         "1 2 3\n4 5 6 7 8 \n",
         {"4", "5", "6", "7", "8"}},
        {"lone CR ends a line", "1 2 3 4 5 \r9 ", {"1", "2", "3", "4", "5"}},
        {"punctuation skipped inside a number", "1.2 3,4 5-6 7 8 ", {"12", "34", "56", "7", "8"}},
        {"leading zero kept", "05 06 07 08 09 ", {"05", "06", "07", "08", "09"}},
    };
    for (const Case& c : cases) {
        Incollati r = scandisciIncolla(plat::righeTesto(c.text));
        EXPECT_FALSE(r.completi()) << c.name;
        for (int p = 1; p <= kPos; ++p) {
            if (c.nazionale.empty() || c.nazionale[p - 1].empty()) {
                EXPECT_FALSE(r.preso[kRuote][p]) << c.name;
            } else {
                EXPECT_TRUE(r.preso[kRuote][p]) << c.name;
                EXPECT_EQ(r.num[kRuote][p], c.nazionale[p - 1]) << c.name << " pos " << p;
            }
        }
    }
    // The line after a lone CR goes on to Bari.
    Incollati r = scandisciIncolla(plat::righeTesto("1 2 3 4 5 \r9 "));
    EXPECT_TRUE(r.preso[1][1]);
    EXPECT_EQ(r.num[1][1], "9");
}

TEST(Incolla, ANumberForAThirteenthCompleteLineIsARangeError) {
    // The leading line plus eleven wheel lines make twelve complete lines, the last one landing on
    // Nazionale. One more number would need a thirteenth wheel.
    std::string text = "1 2 3 4 5 \n" + pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_TRUE(scandisciIncolla(plat::righeTesto(text)).completi());
    try {
        scandisciIncolla(plat::righeTesto(text + "6 7 8 9 10 \n"));
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Range check error");
    }
}

namespace {
// Numbers w*5+p, the same as wheelNumbers, so every wheel passes controllaNumeri as it stands.
Vista validDraw() {
    Vista v;
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) v.num[w][p] = std::to_string(w * 5 + p);
    return v;
}
}  // namespace

TEST(ControllaNumeri, AcceptsNumbersAndWholeWheelsWithoutADraw) {
    Vista v = validDraw();
    v.num[1][1] = " 5";  // the loaded form
    v.num[1][2] = "90 ";
    // "  " and " 0" alternate; both count as empty, so Cagliari is a wheel without a draw.
    for (int p = 1; p <= kPos; ++p) v.num[2][p] = p % 2 ? "  " : " 0";  // Cagliari not drawn
    std::string out[kRuote + 1][kPos + 1];
    EXPECT_FALSE(controllaNumeri(v, out).has_value());
    EXPECT_EQ(out[1][1], "5");
    EXPECT_EQ(out[1][2], "90");
    for (int p = 1; p <= kPos; ++p) EXPECT_EQ(out[2][p], "0");
    EXPECT_EQ(out[11][5], "60");
}

TEST(ControllaNumeri, RefusesWithAMessageNamingTheWheel) {
    struct Case {
        int w, p;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {1, 3, "91", "Ruota di Bari: \"91\" non è un numero da 1 a 90."},
        {4, 1, "ab", "Ruota di Genova: \"ab\" non è un numero da 1 a 90."},
        {5, 2, "-5", "Ruota di Milano: \"-5\" non è un numero da 1 a 90."},
        {6, 4, "0", "Ruota di Napoli: \"0\" non è un numero da 1 a 90."},
        {11, 2, "  ",
         "Ruota Nazionale: manca il numero in posizione 2. Una ruota senza estrazione va lasciata "
         "tutta vuota."},
        {10, 5, "46", "Ruota di Venezia: il numero 46 è ripetuto."},  // Venezia 1 is 51, ..., so
                                                                      // make a repeat below
    };
    for (const Case& c : cases) {
        Vista v = validDraw();
        v.num[c.w][c.p] = c.text;
        // The repeat is reported at position 5, because each position is compared only with
        // earlier ones.
        if (c.w == 10) v.num[10][1] = "46";
        std::string out[kRuote + 1][kPos + 1];
        auto e = controllaNumeri(v, out);
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_EQ(e->w, c.w);
        EXPECT_EQ(e->p, c.p);
        EXPECT_EQ(e->testo, c.message);
    }
    // All 55 fields empty means no wheel was drawn at all.
    Vista empty;
    std::string out[kRuote + 1][kPos + 1];
    auto e = controllaNumeri(empty, out);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->testo, "Inserire i numeri dell'estrazione.");
}

// A model on an archive set in a folder of the test, with the dialogs recorded.
class Model : public ::testing::Test {
  protected:
    void SetUp() override {
        cartella = std::make_unique<CartellaTemporanea>("modello_archivio");
        dir = cartella->path();
        a = std::make_unique<Archivio>();
        a->dir = dir.string();
        // The model keeps a reference to g, so a test that reassigns g after SetUp changes the
        // days the model proposes.
        g.aEsGiorni[2] = g.aEsGiorni[4] = g.aEsGiorni[6] = true;  // Monday, Wednesday, Friday
        m = std::make_unique<ArchivioModel>(*a, g);
        m->chiudiProgramma = [this] { ++quits; };
    }
    void TearDown() override { cartella.reset(); }

    void load(const std::vector<Draw>& d) {
        draws = d;
        writeArchive(dir, d);
        m->carica();
    }
    // conc and data come from NewConc and NewDate, so this is meaningful only after an addition
    // has proposed them.
    Vista typed(int seed) const {
        Draw d = drawOf(0, 1, 1, 2000, seed);
        Vista v;
        for (int w = 1; w <= kRuote; ++w)
            for (int p = 1; p <= kPos; ++p) v.num[w][p] = std::to_string(d.n[w][p]);
        v.conc = a->NewConc;
        v.data = a->NewDate;
        return v;
    }

    std::unique_ptr<CartellaTemporanea> cartella;
    fs::path dir;
    std::unique_ptr<Archivio> a;
    GiorniEstrazione g;
    std::unique_ptr<ArchivioModel> m;
    std::vector<Draw> draws;
    plat::DialogsRecorder rec;
    int quits = 0;
};

TEST_F(Model, ProposesTheNextDrawDayAndNumber) {
    g = {};
    g.aEsGiorni[3] = g.aEsGiorni[5] = g.aEsGiorni[7] = true;  // Tuesday, Thursday, Saturday
    load({drawOf(152, 29, 12, 2005, 1), drawOf(153, 30, 12, 2005, 2)});
    std::vector<std::string> shown;
    plat::Date pick = ymd(2005, 12, 31);
    m->chiediData = [&] {
        shown.push_back(a->NewDate);
        return pick;
    };
    ASSERT_TRUE(m->Aggiungi());
    // The dialog opens on the proposal: after Friday 30/12/2005, the next marked day is Saturday
    // the 31st.
    EXPECT_EQ(shown.back(), "31/12/2005");
    EXPECT_EQ(a->NewDate, "31/12/2005");
    EXPECT_EQ(a->NewConc, "154");
    EXPECT_EQ(m->Azione, "aggiungi");
    EXPECT_TRUE(m->aggiunta);
    // "Modifica data estrazione?": the dialog opens on the chosen date; a new year starts at 1.
    pick = ymd(2006, 1, 3);
    m->ModificaData();
    EXPECT_EQ(shown.back(), "31/12/2005");
    EXPECT_EQ(a->NewDate, "03/01/2006");
    EXPECT_EQ(a->NewConc, "1");
    EXPECT_EQ(m->cheData, ymd(2006, 1, 3));
}

TEST_F(Model, ProposalWithoutALastDrawOrWithoutDrawDays) {
    // One day for the whole test, also when it runs across midnight.
    const plat::Date oggi = plat::today();
    // today() stays fixed while the addition proposes its date and the expected date is computed,
    // then is released.
    plat::fixToday(oggi);
    load({});
    ASSERT_TRUE(m->Aggiungi());
    plat::Date expected = *prossimaEstrazione(g, oggi);
    plat::fixToday(std::nullopt);
    EXPECT_EQ(a->NewDate, plat::dateToStr(expected));
    EXPECT_EQ(a->NewConc, "1");
    // Ends the pending addition before the next load.
    m->No();

    load({drawOf(153, 30, 12, 2005, 2)});
    // With no weekday marked, the day after the last draw is proposed.
    g = {};
    ASSERT_TRUE(m->Aggiungi());
    EXPECT_EQ(a->NewDate, "31/12/2005");
    EXPECT_EQ(a->NewConc, "154");
}

TEST_F(Model, TheEighthAdditionAsksAndYesEndsTheProgram) {
    load(drawsOf(3));
    auto before = archiveFiles(dir);
    // Odd presses add by hand and even ones by paste. Each is dropped with No; both kinds count,
    // and none asks.
    for (int k = 1; k <= 7; ++k) {
        ASSERT_TRUE(k % 2 ? m->Aggiungi()
                          : m->CopiaIncolla(pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) ==
                                ArchivioModel::Esito::Fatto)
            << k;
        m->No();
    }
    EXPECT_TRUE(rec.messages().empty());
    // Cleared first so the check below shows that a refused press leaves Azione unset.
    m->Azione.clear();
    rec.answers = {Button::No};
    EXPECT_FALSE(m->Aggiungi());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.records[0].message.text, ArchivioModel::domandaSetteEstrazioni());
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    EXPECT_EQ(rec.records[0].message.buttons, (std::vector<Button>{Button::Yes, Button::No}));
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
    EXPECT_EQ(m->Azione, "");
    EXPECT_EQ(quits, 0);
    // The ninth press asks again; Yes ends the program and nothing is added.
    rec.answers = {Button::Yes};
    EXPECT_EQ(m->CopiaIncolla(pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})),
              ArchivioModel::Esito::Rifiutato);
    EXPECT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(quits, 1);
    // Refused presses are counted too: nine presses give 9.
    EXPECT_EQ(m->nQuanteEstrazioni, 9);
    EXPECT_EQ(a->TotEst, 3);
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Model, TheQuestionHasItsSixLines) {
    EXPECT_EQ(
        ArchivioModel::domandaSetteEstrazioni(),
        "Attenzione!\r\nSono gia' state inserite 7 estrazioni consecutive, per continuare\r\n"
        "ad inserire  altre  estrazioni e'  necessario chiudere il programma\r\nper consentire  la "
        " "
        "ricostruzione  degli indici;  se  non  si devono \r\ninserire altre estrazioni si puo' "
        "continuare senza uscire;\r\nchiudo il programma?");
}

TEST_F(Model, ConfirmedAdditionRewritesTheSetAsAFreshRewrite) {
    load(drawsOf(4));
    ASSERT_TRUE(m->Aggiungi());
    Vista v = typed(9);
    EXPECT_EQ(m->Ok(v), ArchivioModel::Esito::Fatto);
    EXPECT_EQ(v.conc, "5");
    // Monday plus the next marked day, Wednesday, gives draw 5 on 12/01/2005.
    EXPECT_EQ(v.data, "12/01/2005");  // the last draw is Monday 10 January 2005
    Draw added = drawOf(5, 12, 1, 2005, 9);
    auto expected = draws;
    expected.push_back(added);
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
    EXPECT_TRUE(strayEntries(dir).empty());
    EXPECT_EQ(a->TotEst, 5);
    // After the reload, the last draw is the one shown.
    EXPECT_EQ(a->EstAtt, 5);
    // The loaded form: the draw number right-aligned in three characters.
    EXPECT_EQ(a->LastConc, "  5");
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
    EXPECT_FALSE(m->aggiunta);
    EXPECT_TRUE(rec.messages().empty());
}

TEST_F(Model, PastedAdditionAndAWheelWithoutADraw) {
    load(drawsOf(2));
    // Nazionale first, then Bari, Cagliari without a draw, Firenze to Venezia.
    std::string text = "NZ 56 57 58 59 60 \r\nBA 6 7 8 9 10 \r\nCA 0 0 0 0 0 \r\n";
    for (int w = 3; w <= 10; ++w) {
        int n[5];
        wheelNumbers(w, n);
        text += line(n) + "\r\n";
    }
    ASSERT_EQ(m->CopiaIncolla(text), ArchivioModel::Esito::Fatto);
    EXPECT_EQ(a->est(2, 1, 3).str(), "0");
    EXPECT_EQ(a->est(11, 5, 3).str(), "60");
    EXPECT_EQ(a->estDati(1, 3), a->NewConc);
    EXPECT_EQ(a->estDati(2, 3), a->NewDate);
    // Reads row 3, beyond TotEst, where the paste put the draw together with its proposed number
    // and date.
    Vista v = m->EditUpdate(3);
    EXPECT_EQ(m->Ok(v), ArchivioModel::Esito::Fatto);
    Draw d = drawOf(3, 7, 1, 2005, 0);  // the Friday after Thursday 6 January
    for (int w = 1; w <= kRuote; ++w)
        for (int p = 1; p <= kPos; ++p) d.n[w][p] = w == 2 ? 0 : static_cast<uint8_t>(w * 5 + p);
    auto expected = draws;
    expected.push_back(d);
    EXPECT_EQ(v.data, "07/01/2005");
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
}

TEST_F(Model, FailedOrIncompletePastesAddNothing) {
    load(drawsOf(2));
    auto before = archiveFiles(dir);
    // Empty text, text with no digits, and two complete lines all leave slots unfilled.
    for (const char* text : {"", "nessun numero", "1 2 3 4 5 \r\n6 7 8 9 10 \r\n"}) {
        rec.clear();
        EXPECT_EQ(m->CopiaIncolla(text), ArchivioModel::Esito::Rifiutato);
        EXPECT_EQ(rec.messages(), std::vector<std::string>{"Dati non corretti."});
        EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
    }
    // A number on a thirteenth complete line throws out of CopiaIncolla, before any field is
    // filled.
    std::string thirteen =
        "1 2 3 4 5 \n" + pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) + "1 2 3 4 5 \n";
    EXPECT_THROW(m->CopiaIncolla(thirteen), plat::RuntimeError);
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
    EXPECT_EQ(a->TotEst, 2);
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Model, ModifyingAnOldDrawShowsTheLastOne) {
    load(drawsOf(5));
    m->Primo();
    m->Seguente();
    ASSERT_EQ(a->EstAtt, 2);
    ASSERT_TRUE(m->Modifica());
    EXPECT_EQ(m->Azione, "modifica");
    EXPECT_FALSE(m->aggiunta);
    Vista v = m->EditUpdate(2);
    v.num[3][4] = "88";
    // A blank-padded " 1" is accepted and written to the file as 1.
    v.num[3][5] = " 1";
    EXPECT_EQ(m->Ok(v), ArchivioModel::Esito::Fatto);
    auto expected = draws;
    expected[1].n[3][4] = 88;
    expected[1].n[3][5] = 1;
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
    // The reload shows the last draw, not the edited one.
    EXPECT_EQ(a->EstAtt, 5);
}

TEST_F(Model, NavigationStaysWithinTheArchive) {
    load(drawsOf(3));
    EXPECT_EQ(a->EstAtt, 3);
    m->Seguente();
    EXPECT_EQ(a->EstAtt, 3);
    m->Primo();
    m->Precedente();
    EXPECT_EQ(a->EstAtt, 1);
    m->Seguente();
    EXPECT_EQ(a->EstAtt, 2);
    m->Ultimo();
    EXPECT_EQ(a->EstAtt, 3);
    Vista v = m->EditUpdate(1);
    EXPECT_EQ(v.conc, "  1");
    // The loaded date form, with day and month right-aligned.
    EXPECT_EQ(v.data, " 4/ 1/2005");
    EXPECT_EQ(v.num[1][1], std::string(a->est(1, 1, 1).str()));
    // A row beyond TotEst reads back empty.
    EXPECT_EQ(m->EditUpdate(4).conc, "");
}

TEST_F(Model, NoAfterAnAdditionShowsTheDrawShownBefore) {
    load(drawsOf(5));
    m->Primo();
    m->Seguente();
    auto before = archiveFiles(dir);
    ASSERT_TRUE(m->Aggiungi());
    m->No();
    EXPECT_EQ(a->EstAtt, 2);
    EXPECT_EQ(a->TotEst, 5);
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Model, DeletingDrawThreeOfFive) {
    load(drawsOf(5));
    m->Primo();
    m->Seguente();
    m->Seguente();
    bool asked = false;
    // The callback checks that the state is Cancella while the question is pending.
    EXPECT_EQ(m->Cancella([&] {
        asked = true;
        EXPECT_EQ(m->stato, ArchivioModel::Stato::Cancella);
    }),
              ArchivioModel::Esito::Fatto);
    EXPECT_TRUE(asked);
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].message.text, "Cancello questa estrazione?");
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    EXPECT_EQ(rec.records[0].message.buttons, (std::vector<Button>{Button::Yes, Button::No}));
    auto expected = draws;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(archiveFiles(dir), expectedFiles(expected));
    EXPECT_EQ(a->TotEst, 4);
    // After the reload, the last of the four draws is shown.
    EXPECT_EQ(a->EstAtt, 4);
    // Former draw 4 now sits in row 3 and keeps its own number text.
    EXPECT_EQ(a->estDati(1, 3), "  4");
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
}

TEST_F(Model, DeletingTheOnlyDrawAndDeletingInAnEmptyArchive) {
    load(drawsOf(1));
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Fatto);
    EXPECT_EQ(a->TotEst, 0);
    EXPECT_EQ(archiveFiles(dir), expectedFiles({}));
    rec.clear();
    // EstAtt is 0 after the deletion, so the range check refuses.
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Rifiutato);
    m->Primo();  // shows draw 1, which does not exist
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Rifiutato);
    EXPECT_FALSE(m->Modifica());
    // Refusals by range open no dialog at all.
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(archiveFiles(dir), expectedFiles({}));
}

TEST_F(Model, RefusedAndCancelledEditsLeaveTheFilesAlone) {
    load(drawsOf(3));
    auto before = archiveFiles(dir);
    // No to the deletion question leaves the three draws in place.
    rec.answers = {Button::No};
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Rifiutato);
    EXPECT_EQ(a->TotEst, 3);

    ASSERT_TRUE(m->Modifica());
    Vista v = m->EditUpdate(3);
    // A repeat within wheel 7, reported at position 2.
    v.num[7][2] = v.num[7][1];
    ErroreNumeri err;
    EXPECT_EQ(m->Ok(v, &err), ArchivioModel::Esito::Rifiutato);
    EXPECT_EQ(err.w, 7);
    EXPECT_EQ(err.p, 2);
    EXPECT_EQ(rec.lastMessage(), err.testo);
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Modifica);  // the user can mend the field
    m->No();
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Model, AFailedRewriteLeavesTheFilesAndKeepsTheEditPending) {
    load(drawsOf(3));
    auto before = archiveFiles(dir);
    // A folder where the writer wants its temporary file makes the rewrite fail.
    fs::create_directories(dir / (std::string("ruota4.qim") + plat::kFileSetTempSuffix));
    ASSERT_TRUE(m->Aggiungi());
    Vista v = typed(4);
    EXPECT_EQ(m->Ok(v), ArchivioModel::Esito::Fallito);
    // The only message is the error box; the reload after the failure succeeded without one.
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error);
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Modifica);
    // The reload brought TotEst back from 4 to 3.
    EXPECT_EQ(a->TotEst, 3);
    fs::remove_all(dir / (std::string("ruota4.qim") + plat::kFileSetTempSuffix));
    EXPECT_EQ(archiveFiles(dir), before);
    EXPECT_TRUE(strayEntries(dir).empty());

    // Once the folder is writable again the same confirmation succeeds.
    EXPECT_EQ(m->Ok(v), ArchivioModel::Esito::Fatto);
    EXPECT_EQ(a->TotEst, 4);

    m->Primo();
    fs::create_directories(dir / (std::string("tutte.qim") + plat::kFileSetTempSuffix));
    before = archiveFiles(dir);
    // Deleting draw 1 shifts every row before the rewrite fails. The reload then restores row 1's
    // draw number "  1".
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Fallito);
    EXPECT_EQ(a->TotEst, 4);
    EXPECT_EQ(a->estDati(1, 1), "  1");
    fs::remove_all(dir / (std::string("tutte.qim") + plat::kFileSetTempSuffix));
    EXPECT_EQ(archiveFiles(dir), before);
}

TEST_F(Model, AfterAFailedLoadNothingIsWritten) {
    load(drawsOf(3));
    // With one wheel file missing, the load throws and sets loadFailed.
    fs::rename(dir / "ruota7.qim", dir / "altro");
    EXPECT_THROW(m->carica(), plat::RuntimeError);
    EXPECT_TRUE(a->loadFailed);
    // Put back only to copy its bytes, then removed again, so the set stays unloadable during the
    // presses. The copy is written back before the final comparison.
    fs::rename(dir / "altro", dir / "ruota7.qim");
    auto before = archiveFiles(dir);
    fs::remove(dir / "ruota7.qim");
    rec.clear();
    EXPECT_EQ(m->Cancella(), ArchivioModel::Esito::Rifiutato);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_NE(rec.lastMessage().find("l'archivio non viene modificato"), std::string::npos);
    // Every press that would open the fields is refused at once, with the same message, before
    // the date dialog or the fields open; the presses are not counted.
    int dateChieste = 0;
    m->chiediData = [&] {
        ++dateChieste;
        return plat::strToDate("01/01/2001");
    };
    const std::pair<const char*, std::function<bool()>> presses[] = {
        {"Aggiungi", [&] { return m->Aggiungi(); }},
        {"Copia incolla",
         [&] {
             // Nazionale's line comes first, so the paste is complete; only the failed load can
             // refuse it.
             return m->CopiaIncolla(pastedWheels({11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) ==
                    ArchivioModel::Esito::Fatto;
         }},
        {"Modifica", [&] { return m->Modifica(); }},
    };
    for (const auto& [press, run] : presses) {
        SCOPED_TRACE(press);
        rec.clear();
        EXPECT_FALSE(run());
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_NE(rec.lastMessage().find("l'archivio non viene modificato"), std::string::npos);
        EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
        EXPECT_EQ(dateChieste, 0);
        EXPECT_EQ(m->nQuanteEstrazioni, 0);
    }
    // Refused, since no press reached the edit state.
    EXPECT_EQ(m->Ok(typed(5)), ArchivioModel::Esito::Rifiutato);
    plat::writeFileBytes((dir / "ruota7.qim").string(), before["ruota7.qim"]);
    EXPECT_EQ(archiveFiles(dir), before);
    EXPECT_TRUE(strayEntries(dir).empty());
}

TEST_F(Model, AFullArchiveRefusesAdditionsWithoutCountingThem) {
    std::vector<Draw> full;
    full.reserve(kMaxEst);
    // kMaxEst copies of one draw fill the archive.
    Draw d = drawOf(1, 1, 1, 2000, 3);
    for (int k = 0; k < kMaxEst; ++k) full.push_back(d);
    load(full);
    EXPECT_FALSE(m->Aggiungi());
    EXPECT_EQ(m->CopiaIncolla(pastedWheels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})),
              ArchivioModel::Esito::Rifiutato);
    // One warning per press, both saying the archive is full.
    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_NE(rec.lastMessage().find("L'archivio è pieno"), std::string::npos);
    EXPECT_EQ(m->nQuanteEstrazioni, 0);
    EXPECT_EQ(m->stato, ArchivioModel::Stato::Consulta);
}

// Esc or the close box during an edit: the fields are dropped unasked only when they hold
// nothing the stored draw does not; otherwise Yes confirms them, No drops them, Cancel stays.
TEST_F(Model, ClosingAPendingEditAsksBeforeDroppingWhatWasWritten) {
    using Scrivi = std::function<void(Vista&)>;
    struct Caso {
        const char* nome;
        int edit;  // 0 none (browse), 1 an addition, 2 a modification of the last draw
        Scrivi scrivi;
        std::vector<Button> risposte;
        std::string domanda;  // empty: none asked
        bool chiude;
        int registrate;  // draws in the files afterwards
    };
    // Three draws, so the addition proposes number 4 on Monday 10/01/2005.
    const std::string aggiunta =
        "I numeri dell'estrazione n. 4 del 10/01/2005 non sono stati registrati.\n"
        "Registrare l'estrazione prima di chiudere?";
    // Draw 3 as loaded, " 8/ 1/2005" and "  3", with blanks removed.
    const std::string modifica =
        "Le modifiche all'estrazione n. 3 del 8/1/2005 non sono state registrate.\n"
        "Registrarle prima di chiudere?";
    const Scrivi unNumero = [](Vista& v) { v.num[1][1] = "5"; };
    const Caso casi[] = {
        {"browse", 0, {}, {}, "", true, 3},
        {"addition, nothing written", 1, {}, {}, "", true, 3},
        {"addition, No drops it", 1, unNumero, {Button::No}, aggiunta, true, 3},
        {"addition, Cancel stays", 1, unNumero, {Button::Cancel}, aggiunta, false, 3},
        {"addition, Yes confirms it", 1, {}, {Button::Yes}, aggiunta, true, 4},
        {"addition, Yes on a refused field stays", 1, unNumero, {Button::Yes}, aggiunta, false, 3},
        {"modification, the same numbers written otherwise",
         2,
         [](Vista& v) {
             for (int w = 1; w <= kRuote; ++w)
                 for (int p = 1; p <= kPos; ++p) {
                     std::string& t = v.num[w][p];
                     // Strips leading blanks and adds a leading 0. Normalised, every field equals
                     // the stored number, so nothing counts as changed.
                     t = "0" + t.substr(t.find_first_not_of(' '));
                 }
         },
         {},
         "",
         true,
         3},
        {"modification, a number changed, No drops it",
         2,
         [](Vista& v) { v.num[5][2] = v.num[5][2] == "90" ? "89" : "90"; },
         {Button::No},
         modifica,
         true,
         3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        load(drawsOf(3));
        const auto prima = archiveFiles(dir);
        rec.records.clear();
        Vista v;
        if (c.edit == 1) {
            ASSERT_TRUE(m->Aggiungi());
            // Blank fields as the addition opens them, or a whole draw typed.
            v = c.scrivi || c.risposte.empty() ? Vista{} : typed(9);
            for (int w = 1; w <= kRuote; ++w)
                for (int p = 1; p <= kPos; ++p)
                    if (v.num[w][p].empty()) v.num[w][p] = "  ";
            v.conc = a->NewConc;
            v.data = a->NewDate;
        } else {
            if (c.edit == 2) {
                ASSERT_TRUE(m->Modifica());
            }
            v = m->EditUpdate(a->EstAtt);
        }
        if (c.scrivi) c.scrivi(v);
        rec.answers.assign(c.risposte.begin(), c.risposte.end());
        ErroreNumeri errore;
        EXPECT_EQ(m->PuoChiudere(v, &errore), c.chiude);
        const auto domande = rec.messages();
        if (c.domanda.empty()) {
            EXPECT_TRUE(domande.empty());
        } else {
            ASSERT_FALSE(domande.empty());
            EXPECT_EQ(domande.front(), c.domanda);
            EXPECT_EQ(rec.records.front().message.icon, plat::Icon::Question);
            EXPECT_EQ(rec.records.front().message.buttons,
                      (std::vector<Button>{Button::Yes, Button::No, Button::Cancel}));
        }
        // unNumero leaves Bari with a single number, so Yes leads to the "missing number in
        // position 2" refusal on wheel 1. That refusal is the second message.
        const bool rifiutata = !c.chiude && c.risposte == std::vector<Button>{Button::Yes};
        EXPECT_EQ(errore.w, rifiutata ? 1 : 0);
        EXPECT_EQ(domande.size(), rifiutata ? 2u : c.domanda.empty() ? 0u : 1u);
        // What stays open stays in the edit; nothing but a confirmation reaches the files.
        if (!c.chiude) {
            EXPECT_EQ(m->stato, ArchivioModel::Stato::Modifica);
        }
        if (c.registrate == 3) {
            EXPECT_EQ(archiveFiles(dir), prima);
        }
        // A second model reloads the same archive, so TotEst reports how many draws the files
        // hold.
        ArchivioModel fresco(*a, g);
        fresco.carica();
        EXPECT_EQ(a->TotEst, c.registrate);
        // Ends an edit still pending, so the next case starts from browsing.
        if (m->stato == ArchivioModel::Stato::Modifica) m->No();
    }
}

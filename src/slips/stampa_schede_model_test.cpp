/*
 * Tests drive the print manager model through a fixture that uses a recording canvas as its
 * preview and a fake printer that logs its jobs. The fixture also scripts the answer to "Scelta
 * Tipo Stampa" and logs each progress call as text. Each test writes Lotto.ini and the CSV systems
 * into a temporary folder before calling crea, because the model reads them when it is built.
 * Dialogs are answered and recorded through plat::DialogsRecorder, and file steps are made to fail
 * through fstest::FailingSteps to check that a failed write changes nothing.
 */
#include "stampa_schede_model.h"

#include <gtest/gtest.h>

#include <climits>

#include "dialogs.h"
#include "file_set_testkit.h"
#include "schede_test_util.h"

using namespace schede;
using schedetest::CartellaTemporanea;
using schedetest::Registro;
using schedetest::scrivi;
using schedetest::StampanteFinta;

namespace {

// The fixture counts preview resets and shows, and keeps the print jobs, the progress calls and
// the rows passed to the type dialog, so that tests can compare them after each click.
class Gestore : public ::testing::Test {
  protected:
    CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    Registro overlay{300, 612};
    int resets = 0, shown = 0;
    bool printed = false;
    std::vector<StampanteFinta::Lavoro> jobs;
    std::vector<std::string> progress;
    // This is the answer tipoStampa returns, and std::nullopt means the dialog was cancelled.
    std::optional<SceltaStampa> scelta;
    int righeChieste = 0;
    // When this is empty, the fake printer prints to the printer and not to files.
    std::string uscita;  // the file the print dialog chose, if any

    std::unique_ptr<StampaSchedeModel> crea() {
        auto m = std::make_unique<StampaSchedeModel>(dir.str());
        m->anteprima = &overlay;
        m->azzeraAnteprima = [this] {
            overlay.dischi.clear();
            overlay.linee.clear();
            ++resets;
        };
        m->aggiornaAnteprima = [this] { ++shown; };
        // Each call builds a new fake printer that appends to the same jobs list, and whether its
        // dialog accepts is decided by rec.printAnswers.
        m->stampante = [this]() -> std::unique_ptr<Stampante> {
            auto p = std::make_unique<StampanteFinta>();
            p->registro = &jobs;
            p->uscita = uscita;
            printed = true;
            return p;
        };
        m->tipoStampa = [this](int righe) {
            righeChieste = righe;
            return scelta;
        };
        // The constructor loaded the systems before the preview was bound, so this first redraw is
        // what draws row 1.
        m->Ridisegna();  // the window shows the preview once it is bound
        // The progress callbacks are set after the redraw, and they log "mostra" with its maximum,
        // each caption, "step" and "nascondi" in order.
        m->progresso = {[this](int max) { progress.push_back("mostra " + std::to_string(max)); },
                        [this](const std::string& c) { progress.push_back(c); },
                        [this] { progress.push_back("step"); },
                        [this] { progress.push_back("nascondi"); }};
        return m;
    }
};

}  // namespace

TEST_F(Gestore, SettingsReadAtCreationAndWrittenAtDestruction) {
    scrivi(dir, "Lotto.ini",
           "[Stampa]\r\nMargineSx=8,00\r\n[Config]\r\nMaxRecPagina=2\r\n[Altro]\r\nk=v\r\n");
    scrivi(dir, "s.csv", "1;2\r\n3;4\r\n5;6\r\n");
    {
        auto m = crea();
        EXPECT_EQ(m->stato.calibrazione.edt_MargineSx, "8,00");
        // DiamSegni is missing from the ini, so it reads back as the default 1,90.
        EXPECT_EQ(m->stato.calibrazione.edt_DiamSegni, "1,90");
        EXPECT_EQ(m->libreria.GetMaxPages(), 2);
        // One step up on the margin adds 0,05: 8,00 becomes 8,05.
        m->calibraClick(CampoCalibrazione::MargineSx, true);
        EXPECT_EQ(m->stato.calibrazione.edt_MargineSx, "8,05");
    }
    // A manager made later shows the values last set; other keys stay in the file.
    auto again = crea();
    EXPECT_EQ(again->stato.calibrazione.edt_MargineSx, "8,05");
    std::string ini = plat::readFileBytes(dir.file("Lotto.ini"));
    EXPECT_NE(ini.find("[Altro]\r\nk=v\r\n"), std::string::npos);
    EXPECT_NE(ini.find("MaxRecPagina=2\r\n"), std::string::npos);
}

TEST_F(Gestore, PageSizeNearTheLargestIntegerGivesOnePage) {
    scrivi(dir, "s.csv", "1;2\r\n3;4\r\n5;6\r\n");
    struct {
        const char* valore;
        int maxRec;
    } casi[] = {
        {"2147483647", INT_MAX},
        {"2147483646", INT_MAX - 1},
        {"2147483645", INT_MAX - 2},
        {"2147483648", kDefaultMaxRecPagina},  // not an integer: the default
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        scrivi(dir, "Lotto.ini", std::string("[Config]\r\nMaxRecPagina=") + c.valore + "\r\n");
        auto m = crea();
        EXPECT_EQ(m->libreria.nMaxRecPage, c.maxRec);
        EXPECT_EQ(m->libreria.GetMaxPages(), 1);
        EXPECT_EQ(m->libreria.paginaLabel, "1/1");
        EXPECT_FALSE(m->libreria.navigazioneVisibile);
        // With a single page, asking for the last and then the next page still leaves page 1.
        m->libreria.spd_FirstClick(LibreriaSistemi::Pagina::Ultima);
        m->libreria.spd_FirstClick(LibreriaSistemi::Pagina::Successiva);
        EXPECT_EQ(m->libreria.nCurrentPage, 1);
        // The grid has four rows, a header plus the three combinations, so the third combination
        // starts with "3".
        EXPECT_EQ(m->libreria.sgr_Sistema.rowCount(), 4);
        EXPECT_EQ(m->libreria.sgr_Sistema.at(0, 3).text, "3");
    }
}

TEST_F(Gestore, PreviewRedrawnAtOnceOrAfterTheLastSelection) {
    scrivi(dir, "s.csv", "1;2\r\n3;4;5\r\n");
    auto m = crea();
    // Loading the first page drew its row 1: two numbers and "Tutte".
    EXPECT_EQ(overlay.dischi.size(), 3u);
    int before = shown;

    // A selection alone does not redraw, it only starts the timer.
    m->sgr_SistemaSelectCell(2, 1000);
    EXPECT_EQ(shown, before);
    EXPECT_TRUE(m->timerAttivo);
    m->sgr_SistemaSelectCell(2, 1300);
    // The tick at 1500 comes 200 ms after the second selection at 1300, so it redraws and the
    // timer keeps running.
    m->TimerTick(1500);
    EXPECT_EQ(shown, before + 1);
    EXPECT_TRUE(m->timerAttivo);
    // At 1801, 501 ms have passed since the last selection, which is over kRitardoMs, so the timer
    // stops.
    m->TimerTick(1801);
    EXPECT_FALSE(m->timerAttivo);
    // Row 2 has three numbers, and those three plus "Tutte" make four discs.
    EXPECT_EQ(overlay.dischi.size(), 4u);

    // A check box or a field redraws at once, and corrects the amounts.
    m->stato.importi.edt_Estratto = "0,4";
    m->opzioneCambiata();
    // The redraw also corrects the amount entered, so 0,4 becomes 0,35 and edt_Importo follows it.
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,35");
    EXPECT_EQ(m->stato.importi.edt_Importo, "0,35");
    EXPECT_EQ(overlay.dischi.size(), 7u);
}

TEST_F(Gestore, AmountAndStakeArrows) {
    auto m = crea();
    m->stato.importi.edt_Estratto = "0,35";
    int before = shown;
    m->UpD_EstrattoClick(m->stato.importi.edt_Estratto, true);
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,50");
    EXPECT_EQ(shown, before + 2);  // the edit, then the arrow
    m->UpD_EstrattoClick(m->stato.importi.edt_Estratto, false);
    EXPECT_EQ(m->stato.importi.edt_Estratto, "0,35");
    m->stato.importi.edt_Ambo = "200";
    before = shown;
    // At 200 the arrow leaves the field unchanged, so there is only the arrow's redraw.
    m->UpD_EstrattoClick(m->stato.importi.edt_Ambo, true);
    EXPECT_EQ(m->stato.importi.edt_Ambo, "200");
    EXPECT_EQ(shown, before + 1);

    m->UpD_Importo10Click(true);
    EXPECT_EQ(m->stato.lotto10.Edt_Importo10, "1,00");
    m->UpD_Importo10Click(true);
    // Up then down brings the stake back to 1,00.
    m->UpD_Importo10Click(false);
    EXPECT_EQ(m->stato.lotto10.Edt_Importo10, "1,00");

    // Digits, the comma, the space and the listed control keys are accepted, while letters, the
    // dot, the minus sign and Enter are refused.
    for (char k : {'0', '9', ',', ' ', '\b', '\x10', '\x16'}) EXPECT_TRUE(edt_ImportoKeyPress(k));
    for (char k : {'a', '.', '-', '\r'}) EXPECT_FALSE(edt_ImportoKeyPress(k));
}

TEST_F(Gestore, CalibrationArrowShowsTheSheetAndKeepsTheChoices) {
    auto m = crea();
    m->stato.ruote[kTutte] = false;
    m->stato.ruote[4] = true;
    // The copy taken here lets the test check that a calibration click leaves the wheel and
    // Lotto10 choices alone.
    StatoScheda before = m->stato;
    int r = resets;
    m->calibraClick(CampoCalibrazione::MargineSup, false);
    EXPECT_EQ(m->stato.calibrazione.edt_MargineSup, "23,35");
    // calibraClick resets the preview once itself and does not go through Ridisegna.
    EXPECT_EQ(resets, r + 1);
    ASSERT_EQ(overlay.linee.size(), 1u);
    EXPECT_EQ(overlay.linee[0].y2, 40 - 0);  // k = 2340 mod 20 = 0
    EXPECT_EQ(overlay.linee[0].colour, clGreen);
    EXPECT_EQ(overlay.dischi.size(), 90u + 12 + 6 * 4);
    EXPECT_TRUE(
        std::equal(std::begin(m->stato.ruote), std::end(m->stato.ruote), std::begin(before.ruote)));
    EXPECT_EQ(m->stato.lotto10, before.lotto10);

    // A step on the mark diameter draws no arrow, so the arrow lines from the previous click are
    // gone after the reset.
    m->calibraClick(CampoCalibrazione::DiamSegni, true);
    EXPECT_EQ(m->stato.calibrazione.edt_DiamSegni, "1,95");
    EXPECT_TRUE(overlay.linee.empty());
}

TEST_F(Gestore, PrintingASystem) {
    scrivi(dir, "s.csv", "1;2\r\n3;4\r\n5;6\r\n");
    auto m = crea();

    // The checks come first.
    rec.clear();
    // With no amounts entered the check fails with a warning, and the returned field is Nessuno.
    EXPECT_EQ(m->btnStampaSistemaClick(), CampoImporto::Nessuno);
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    m->stato.importi.edt_Ambo = "0,07";
    // A refused Ambo amount returns edt_Ambo for the focus, and the type dialog is never opened,
    // so righeChieste stays at 0.
    EXPECT_EQ(m->btnStampaSistemaClick(), CampoImporto::edt_Ambo);
    EXPECT_EQ(righeChieste, 0);
    m->stato.importi.edt_Ambo = "1";

    struct {
        std::optional<SceltaStampa> scelta;
        bool printDialog;
        std::vector<std::string> titles;
        std::string message;
    } cases[] = {
        {std::nullopt, true, {}, ""},
        {SceltaStampa{1, 1, 3, true}, true, {}, ""},  // the listing, no print dialog
        {SceltaStampa{0, 1, 3, true}, false, {}, ""},
        {SceltaStampa{0, 2, 2, true}, true, {"Scheda 2"}, "Schede inviate alla stampante : 1"},
        {SceltaStampa{0, 3, 2, true}, true, {}, "Schede inviate alla stampante : 0"},
        {SceltaStampa{0, 1, 3, false},
         true,
         {"Scheda 1", "Scheda 2", "Scheda 3"},
         "Schede inviate alla stampante : 3"},
    };
    for (const auto& c : cases) {
        rec.clear();
        rec.printAnswers = {c.printDialog};
        scelta = c.scelta;
        jobs.clear();
        EXPECT_EQ(m->btnStampaSistemaClick(), std::nullopt);
        // The grid has four rows minus the header, so the dialog is asked about 3 rows.
        EXPECT_EQ(righeChieste, 3);
        std::vector<std::string> titles;
        for (const auto& j : jobs) titles.push_back(j.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(rec.messages().empty() ? "" : rec.lastMessage(), c.message);
    }
    // Printed to a file: the message says where the slips are.
    rec.clear();
    // With a file chosen, each slip goes to its own file, numbered before the extension.
    uscita = dir.file("sistema.pdf");
    scelta = SceltaStampa{0, 1, 3, false};
    jobs.clear();
    m->btnStampaSistemaClick();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].file, dir.file("sistema-1.pdf"));
    EXPECT_EQ(jobs[2].file, dir.file("sistema-3.pdf"));
    EXPECT_EQ(rec.lastMessage(),
              "Schede inviate alla stampante : 3\r\n\r\nUna scheda per file, con il suo numero "
              "prima dell'estensione, nella cartella \"" +
                  dir.str() + "\": da \"sistema-1.pdf\" a \"sistema-3.pdf\".");
    EXPECT_EQ(rec.records.back().message.icon, plat::Icon::Information);
    uscita.clear();
    EXPECT_EQ(progress.back(), "nascondi");
    // Printing three slips leaves "mostra 3", a caption and a step for each slip, and then
    // "nascondi".
    EXPECT_EQ(std::vector<std::string>(progress.end() - 8, progress.end()),
              (std::vector<std::string>{"mostra 3", "Scheda 1", "step", "Scheda 2", "step",
                                        "Scheda 3", "step", "nascondi"}));
}

// The print dialog is asked for the system printed, by its name, so that it proposes a file
// named after it; the test slip keeps its own name.
TEST_F(Gestore, ThePrintDialogIsForTheSystemPrinted) {
    // These two writes give the files different times, and the expected titles show that
    // natale.csv is on the first row of the list.
    scrivi(dir, "senza.csv", "1;2\r\n", schedetest::ora(2024, 1, 1, 10, 0));
    scrivi(dir, "natale.csv", "Ambi di Natale\r\n1;2\r\n", schedetest::ora(2024, 1, 2, 10, 0));
    auto m = crea();
    m->stato.importi.edt_Ambo = "1";
    scelta = SceltaStampa{0, 1, 1, false};
    auto titoli = [&] {
        std::vector<std::string> out;
        for (const auto& r : rec.records)
            if (r.kind == plat::DialogsRecorder::Record::Print) out.push_back(r.title);
        return out;
    };
    m->btnStampaSistemaClick();
    m->libreria.sgr_ListaSistemiSelectCell(2);
    m->btnStampaSistemaClick();
    m->btnStampaProvaClick();
    // senza.csv has no title line, so its file name is used as the description and becomes the
    // dialog's title.
    EXPECT_EQ(titoli(), (std::vector<std::string>{"Ambi di Natale", "senza",
                                                  "Scheda di prova calibrazione"}));
}

TEST_F(Gestore, TestSlip) {
    auto m = crea();
    rec.printAnswers = {false};
    m->btnStampaProvaClick();
    // A printer whose dialog is refused is still created, but it receives no jobs.
    EXPECT_TRUE(jobs.empty());  // the printer is made for its dialog, and prints nothing
    rec.printAnswers = {true};
    m->btnStampaProvaClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Scheda di prova calibrazione");
}

namespace {

struct Richiesta {
    // Both counts start at -1 so a test can tell that the dialog was never asked.
    int MaxNum = -1, NSchede = -1;
    std::vector<std::string> inGioco;
};

// The manager's "Modifica Numeri" answering with `risposta`, remembering what it was given.
void rispondi(StampaSchedeModel& m, Richiesta& r,
              std::optional<std::vector<std::string>> risposta) {
    // The lambda keeps r by reference, so r must live at least as long as the manager calls
    // modificaNumeri.
    m.modificaNumeri = [&r, risposta](int MaxNum, int NSchede,
                                      const std::vector<std::string>& tsl) {
        r = {MaxNum, NSchede, tsl};
        return risposta;
    };
}

}  // namespace

TEST_F(Gestore, SostituisciNumeriRewritesTheSystemsFile) {
    scrivi(dir, "Lotto.ini", "[Config]\r\nMaxRecPagina=2\r\n");
    std::string path =
        scrivi(dir, "ambi.csv", "Ambi per Roma\r\n5;12;23\r\n12;40;61;79\r\n1;2\r\n");
    auto m = crea();
    Richiesta r;
    // 12 -> 40 and 40 -> 12 on page 1; page 2 stays as it is.
    rispondi(*m, r, std::vector<std::string>{"40", "23", "12", "5", "61", "79"});
    rec.clear();
    int before = shown;
    m->btnSostituisciNumeriClick();
    // Page 1 has six distinct numbers (5, 12, 23, 40, 61, 79) on two rows.
    EXPECT_EQ(r.MaxNum, 6);
    EXPECT_EQ(r.NSchede, 2);
    // The numbers in play are sorted as text, so "12" comes before "5", and each answer replaces
    // the number at the same position.
    EXPECT_EQ(r.inGioco, (std::vector<std::string>{"12", "23", "40", "5", "61", "79"}));
    EXPECT_EQ(plat::readFileBytes(path), "Ambi per Roma\r\n5;40;23\r\n40;12;61;79\r\n1;2\r\n");
    EXPECT_EQ(m->libreria.sgr_Sistema.at(2, 1).text, "40");
    EXPECT_EQ(m->libreria.sgr_Sistema.at(2, 2).text, "12");
    EXPECT_EQ(m->libreria.tslSistema, (std::vector<std::string>{"5,40,23", "40,12,61,79", "1,2"}));
    EXPECT_GT(shown, before);
    ASSERT_EQ(rec.messages(), std::vector<std::string>{"Numeri Sostituiti"});
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Information);
    EXPECT_EQ(m->libreria.GetDescrizioneSistema(), "Ambi per Roma");
}

TEST_F(Gestore, SostituisciNumeriCancelledOrFailingChangesNothing) {
    std::string bytes = "5;12;23\r\n";
    std::string path = scrivi(dir, "vecchio.csv", bytes);
    auto m = crea();
    plat::CellTable grid = m->libreria.sgr_Sistema;
    Richiesta r;
    rispondi(*m, r, std::nullopt);
    rec.clear();
    m->btnSostituisciNumeriClick();
    // A cancelled dialog was still asked: the three numbers of 5;12;23 make MaxNum 3.
    EXPECT_EQ(r.MaxNum, 3);
    EXPECT_EQ(plat::readFileBytes(path), bytes);
    EXPECT_TRUE(rec.messages().empty());

    rispondi(*m, r, std::vector<std::string>{"1", "2", "3"});
    {
        // The rename fails on its first attempt, so the rewrite throws, and the file and grid are
        // unchanged.
        fstest::FailingSteps ops(plat::FileSetStep::Rename, 0, plat::msg::AccessDenied);
        plat::setDefaultFileSetOps(&ops);
        EXPECT_THROW(m->btnSostituisciNumeriClick(), plat::RuntimeError);
        plat::setDefaultFileSetOps(nullptr);
    }
    EXPECT_EQ(plat::readFileBytes(path), bytes);
    EXPECT_EQ(m->libreria.sgr_Sistema, grid);
    EXPECT_TRUE(rec.messages().empty());

    // The file name shown as description holds a letter: it becomes the first line.
    m->btnSostituisciNumeriClick();
    // The sorted numbers are 12, 23 and 5, which map to 1, 2 and 3, so 5;12;23 becomes 3;1;2.
    EXPECT_EQ(plat::readFileBytes(path), "vecchio\r\n3;1;2\r\n");
    EXPECT_EQ(m->libreria.sgr_ListaSistemi.at(1, 1).text, "1");  // the list is not reloaded
}

TEST_F(Gestore, SostituisciNumeriWithoutASystemDoesNothing) {
    Richiesta r;
    {
        auto m = crea();  // no systems file at all
        rispondi(*m, r, std::vector<std::string>{});
        // Neither call throws when there is no systems file.
        m->btnSostituisciNumeriClick();
        m->StampaTabulato();
    }
    scrivi(dir, "fuori.csv", "5;95\r\n");  // refused when read: nothing is loaded
    auto m = crea();
    rispondi(*m, r, std::vector<std::string>{});
    m->btnSostituisciNumeriClick();
    // Because nothing was loaded, modificaNumeri was never called.
    EXPECT_EQ(r.MaxNum, -1);
    EXPECT_EQ(plat::readFileBytes(dir.file("fuori.csv")), "5;95\r\n");
    // No listing with an empty base name was written either.
    EXPECT_FALSE(plat::fileExists(dir.file(".htm")));
}

TEST_F(Gestore, StampaTabulatoWritesTheListingBesideTheSystemAndOpensIt) {
    std::string path = scrivi(dir, "prova.csv", "Prova\r\n5;17;23\r\n44;58\r\n");
    auto m = crea();
    std::vector<std::string> opened;
    m->apri = [&](const std::string& p) {
        opened.push_back(p);
        return true;
    };
    PannelloImporti& p = m->stato.importi;
    p.edt_Estratto = "1,00";
    p.edt_Ambo = "0,50";
    p.cbx_E[1] = p.cbx_E[3] = true;
    m->stato.ruote[1] = m->stato.ruote[11] = true;  // and "Tutte"
    scelta = SceltaStampa{1, 1, 2, true};
    rec.clear();
    EXPECT_EQ(m->btnStampaSistemaClick(), std::nullopt);
    // The listing path shows no dialog and creates no printer job, and apri is the only way to see
    // it.
    EXPECT_TRUE(rec.records.empty());
    EXPECT_TRUE(jobs.empty());
    ASSERT_EQ(opened, std::vector<std::string>{dir.file("prova.htm")});

    // Worked out by hand: the heading, then one combination in each of the first two tables.
    auto tabella = [](const std::string& righe) {
        return "<TD WIDTH=300>\r\n<TABLE BORDER=\"1\" WIDTH=\"280\">\r\n<TR>\r\n"
               "<TH WIDTH=\"50\">\r\nn\xB0\r\n</TH>\r\n<TH>\r\nGiocata\r\n</TH>\r\n</TR>\r\n" +
               righe + "</table>\r\n</TD>\r\n";
    };
    std::string expected =
        "<html>\r\n<head>\r\n<title>Prova</title>\r\n</head>\r\n<body>\r\n"
        "<H4><CENTER>Nome del Sistema: Prova</CENTER></H4>\r\n"
        "<H4><CENTER>Sviluppo integrale: 2 giocate</CENTER></H4>\r\n"
        "<H4><CENTER>Estratto: 1,00 \x80</CENTER></H4>\r\n"
        "<H4><CENTER>Ambo: 0,50 \x80</CENTER></H4>\r\n"
        "<H4><CENTER>Estratto determinato: 1\xAA,3\xAA</CENTER></H4>\r\n"
        "<br>\r\n"
        "<H4><CENTER>Costo complessivo: 3,00 \x80</CENTER></H4>\r\n"
        "<H4><CENTER>Ruote: Bari, Tutte, Nazionale</CENTER></H4>\r\n"
        "<br>\r\n"
        "<div align=\"center\">\r\n<TABLE BORDER=\"0\" WIDTH=\"750\">\r\n<TR>\r\n" +
        tabella(
            "<TR>\r\n<TD ALIGN=CENTER>\r\n1\r\n</TD>\r\n<TD>\r\n5 17 23\r\n</TD>\r\n</TR>\r\n") +
        tabella("<TR>\r\n<TD ALIGN=CENTER>\r\n2\r\n</TD>\r\n<TD>\r\n44 58\r\n</TD>\r\n</TR>\r\n") +
        tabella("") + "</TR>\r\n</TABLE>\r\n</div>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(plat::readFileBytes(dir.file("prova.htm")), expected);

    // A listing that cannot be written ends the command; nothing is opened.
    opened.clear();
    // The first temporary write of the listing fails, so the command throws before opening
    // anything, and the earlier listing stays as it was.
    fstest::FailingSteps ops(plat::FileSetStep::WriteTemp, 0, plat::msg::AccessDenied);
    plat::setDefaultFileSetOps(&ops);
    EXPECT_THROW(m->btnStampaSistemaClick(), plat::RuntimeError);
    plat::setDefaultFileSetOps(nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(plat::readFileBytes(dir.file("prova.htm")), expected);
}

TEST_F(Gestore, AiutoAndVerificaVincite) {
    // The file's name differs from "Aiuto.chm" only in case, and it is still found.
    scrivi(dir, "aiuto.CHM", "x");
    scrivi(dir, "s.csv", "1;2\r\n");
    auto m = crea();
    std::vector<std::string> opened;
    m->apri = [&](const std::string& p) {
        opened.push_back(p);
        // A false result from apri is ignored by the manager.
        return false;  // not checked
    };
    m->btnAiutoClick();
    EXPECT_EQ(opened, std::vector<std::string>{dir.file("aiuto.CHM")});
    const plat::CellTable* given = nullptr;
    m->controllaVincite = [&](const plat::CellTable& g) { given = &g; };
    m->btnVerificaVinciteClick();
    // The check is handed the grid itself and not a copy.
    EXPECT_EQ(given, &m->libreria.sgr_Sistema);
}

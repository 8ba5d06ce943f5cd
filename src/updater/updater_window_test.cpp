/*
 * Drives the updater window TForm1 end to end under GoogleTest. Each test writes an enciphered
 * control file into a temporary program folder and serves a password-protected zip of a Lotto
 * table from a loopback HTTP server. It then clicks the update button and checks the recorded
 * message boxes, the widget states and the files left in the folder. The fixture builds the form
 * on that folder and holds a DialogsRecorder, so boxes are captured rather than shown. Faults are
 * injected by swapping the default file-set operations or the shell handler, or by lowering the
 * process file-size limit during a run; snapshots of the archive bytes taken before and after
 * prove what a failed run leaves.
 */
#include "updater_window.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "archivio.h"
#include "cartella_temporanea.h"
#include "file_set_testkit.h"
#include "fixtures.h"
#include "lotto_fixture.h"
#include "paradox_di_prova.h"
#include "paradox_table.h"
#include "settings.h"
#include "shell.h"
#include "tabella.h"
#include "test_http_server.h"
#include "text.h"
#include "thbox.h"

namespace fs = std::filesystem;
using testkit::TestHttpServer;

namespace {

// The zip password used by zipDi and, by default, written into the control file by righe, so the
// two agree unless a test passes another password.
const char* const kPassword = "Segreta99";

// A Lotto table as the downloaded zip holds it.
std::string zipDi(const fixture::Rows& rows,
                  const std::vector<testkit::DbfField>& fields = fixture::campiLotto()) {
    // The table is first written as a DBF inside a scratch folder, then packed as the single entry
    // "estratti.dbf" of a zip enciphered with kPassword; only the zip bytes are returned.
    testsupport::CartellaTemporanea tmp;
    testkit::writeDbf(tmp + "estratti.dbf", fields, rows);
    testkit::writeZip(tmp + "z.zip", {{"estratti.dbf", testkit::readFile(tmp + "estratti.dbf")}},
                      kPassword);
    return testkit::readFile(tmp + "z.zip");
}

// The real Lotto table.
const std::string& zipEstratti() {
    // A function-local static: the zip is built on the first call only, and every later test
    // reuses the same bytes without writing files again.
    static const std::string bytes = zipDi(fixture::leggiTsv("lotto-estrazioni.tsv"));
    return bytes;
}

// Member order matters: dir and rec are declared before form, so the folder exists and the
// recorder is active when TForm1's constructor runs; destruction runs in reverse, so form goes
// first.
class TForm1Test : public ::testing::Test {
  protected:
    // Enciphers the text with the control-file box of upd::THBox and stores it as Quarzana.GLL,
    // the file a run reads when the button is pressed.
    void controllo(const std::string& text) {
        testkit::writeFile(dir + "Quarzana.GLL", upd::THBox::forControlFile({})->Encode(text));
    }
    std::string righe(const std::string& address, const std::string& code = "QIM",
                      const std::string& password = kPassword) {
        return address + "\r\nestratti.dbf\r\n" + password + "\r\n\r\n " + code + " \r\n";
    }
    // The window is shown before the click. The checks that follow premi rely on the click
    // returning only after the run has ended, while the QTimer probes of some tests fire during
    // it, so the run processes events meanwhile.
    void premi() {
        form.show();
        form.btAggiorna->click();
    }
    bool esiste(const std::string& name) { return fs::exists(dir + name); }
    // The QIM set of the folder, file by file.
    std::map<std::string, std::string> archivio() {
        // Only names longer than four characters that end in ".QIM" are kept. The std::map orders
        // files by name, so two snapshots compare file by file with ==.
        std::map<std::string, std::string> files;
        for (const auto& n : listing())
            if (n.size() > 4 && n.substr(n.size() - 4) == ".QIM")
                files[n] = testkit::readFile(dir + n);
        return files;
    }
    // An archive of the first draws, written by a run of its own.
    void archivioVecchio() {
        // A table limited to a prefix of the real draws, so the later run has different, larger
        // content to write over it.
        TestHttpServer server(zipDi(fixture::leggiTsv("lotto-estrazioni.tsv", 20)));
        controllo(righe(server.url("estratti.dbf.zip")));
        premi();
        // ASSERT_* inside a void helper returns only from the helper, so a failure here is
        // reported but the calling test still continues.
        ASSERT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
        // Twelve QIM files make up the archive set; ARedirectionToAnotherWebAddressIsFollowed
        // counts thirteen names, the control file included.
        ASSERT_EQ(archivio().size(), 12u);
        // Cleared so the caller sees only the messages of its own run.
        rec.clear();
    }
    std::vector<std::string> listing() { return dir.elenco(); }

    testsupport::CartellaTemporanea dir;
    plat::DialogsRecorder rec;
    // The folder argument replaces the executable's folder, so every file the run reads or writes
    // is inside dir.
    TForm1 form{dir.cartella()};
};

// Checks fixed geometry and texts; Edit shares the browser's rectangle because only one of the two
// is visible at a time.
TEST_F(TForm1Test, WindowLooksAsGiven) {
    form.show();
    EXPECT_EQ(form.windowTitle(), "ESEGUI L'AGGIORNAMENTO DEL SOFTWARE !");
    EXPECT_EQ(form.size(), QSize(952, 626));
    EXPECT_EQ(form.Label1->text(),
              "Aggiorna via internet il programma ed utilizzalo subito al 100 %");
    EXPECT_EQ(form.Label2->text(),
              "tutte le tecniche statistiche verranno aggiornate all'ultima estrazione");
    // The heading panel's window colour is pure cyan (red 0, green 255, blue 255).
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(form.emailme->text(), "Contattaci in e-mail");
    EXPECT_EQ(form.btAggiorna->text(), "Aggiorna  Estrazioni");
    EXPECT_EQ(form.emailme->size(), QSize(340, 60));
    EXPECT_EQ(form.btAggiorna->size(), QSize(340, 60));
    EXPECT_LT(form.emailme->x(), form.btAggiorna->x());
    EXPECT_EQ(form.WebBrowser1->size(), QSize(950, 500));
    EXPECT_EQ(form.Edit->geometry(), QRect(0, form.WebBrowser1->y(), 950, 500));
    EXPECT_EQ(form.FlashLab->text(), "Download in corso, attendere prego......");
    EXPECT_TRUE(form.FlashLab->font().bold());
    // The blinking label and the progress bar stay hidden until a download starts.
    EXPECT_FALSE(form.FlashLab->isVisible());
    EXPECT_FALSE(form.ProgressBar1->isVisible());
    EXPECT_TRUE(form.btAggiorna->isEnabled());
    EXPECT_EQ(form.CartellaProgramma, dir.cartella());
}

// The page points a stylesheet, an image and a link at a live loopback server; the test holds only
// if none of them is requested, neither when the page loads nor after setSource to a remote URL.
TEST_F(TForm1Test, IndexPageIsShownOfflineAndGrabbed) {
    TestHttpServer server("x");
    testkit::writeFile(
        dir + "Index.htm",
        "<html><head><link rel=stylesheet href=\"" + server.url("s.css") +
            "\"></head><body><h2>Novit&agrave; della versione</h2><p>Premi <b>Aggiorna</b> per "
            "scaricare le ultime estrazioni.</p><img src=\"" +
            server.url("logo.png") + "\"><a href=\"" + server.url("altro.htm") +
            "\">sito</a></body></html>");
    form.show();
    EXPECT_TRUE(form.WebBrowser1->isVisible());
    EXPECT_FALSE(form.Edit->isVisible());
    EXPECT_NE(form.WebBrowser1->toPlainText().indexOf("Novità della versione"), -1);
    // Navigating to a network URL must not fetch it; OfflineBrowser serves only local files.
    form.WebBrowser1->setSource(QUrl(QString::fromStdString(server.url("altro.htm"))));
    // Lets any deferred loading run before the server's request list is inspected.
    QApplication::processEvents();
    EXPECT_TRUE(server.requests().empty());
    // Writes a screenshot into the working directory for manual inspection.
    EXPECT_TRUE(form.grab().save("verdanil_index.png"));
}

// When the window shows, 11.rtf replaces 1.rtf: afterwards 11.rtf is gone and 1.rtf holds the new
// text. The rich text view is chosen even though Index.htm exists.
TEST_F(TForm1Test, RichTextIsShownAndElevenReplacesOne) {
    testkit::writeFile(dir + "Index.htm", "<html><body>pagina</body></html>");
    testkit::writeFile(dir + "1.rtf", "{\\rtf1 vecchio\\par}");
    // Under \ansicpg1252 the escapes \'e0 and \'80 are expected back as "à" and "€". RTF sizes are
    // in half-points, so \fs32 gives 16 points and \fs24 gives 12.
    testkit::writeFile(
        dir + "11.rtf",
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
        "\\f0\\fs24{\\b\\cf1\\fs32 Novit\\'e0 della versione}\\par Premi {\\i Aggiorna  "
        "Estrazioni} per scaricare le ultime estrazioni.\\par "
        "Costo dell'aggiornamento: 0 \\'80.\\par}");
    form.show();
    EXPECT_FALSE(esiste("11.rtf"));
    EXPECT_NE(testkit::readFile(dir + "1.rtf").find("Novit"), std::string::npos);
    EXPECT_TRUE(form.Edit->isVisible());
    EXPECT_FALSE(form.WebBrowser1->isVisible());
    QTextDocument* doc = form.Edit->document();
    // One block for each paragraph of the file: the title, the "Premi" line and the cost line.
    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->firstBlock().text(), "Novità della versione");
    const QTextCharFormat titolo = doc->firstBlock().begin().fragment().charFormat();
    EXPECT_TRUE(titolo.font().bold());
    // Its colour and size are the file's; the next paragraph has the usual colour at 12 points.
    EXPECT_EQ(titolo.foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(titolo.fontPointSize(), 16.0);
    const QTextCharFormat testo = doc->firstBlock().next().begin().fragment().charFormat();
    EXPECT_EQ(testo.fontPointSize(), 12.0);
    // NoBrush means that no colour was set on the fragment, so it draws in the default text
    // colour.
    EXPECT_EQ(testo.foreground().style(), Qt::NoBrush);
    EXPECT_NE(doc->toPlainText().indexOf("0 €."), -1);
    EXPECT_TRUE(form.grab().save("verdanil_rtf.png"));
}

// With neither Index.htm nor 1.rtf the HTML view is still the one shown, and it is empty.
TEST_F(TForm1Test, NoPageLeavesTheBrowserBlank) {
    form.show();
    EXPECT_TRUE(form.WebBrowser1->isVisible());
    EXPECT_TRUE(form.WebBrowser1->toPlainText().isEmpty());
}

TEST_F(TForm1Test, WholeRunFillsTheQimSetThatMerolanLoads) {
    // The third argument delays the answer by 300 ms, giving the 20 ms probe time to see the
    // blinking label and the disabled button.
    TestHttpServer server(zipEstratti(), TestHttpServer::Mode::Ok, 300);
    // The control file made with the tool; the address without a scheme gets "http://".
    std::string plain = dir + "controllo.txt";
    testkit::writeFile(plain, righe(server.url("estratti.dbf.zip").substr(7)));
    // The external tool (path from CIFRA_TOOL) enciphers the plain text into Quarzana.GLL; both
    // paths are single-quoted for the shell and exit status 0 is required.
    ASSERT_EQ(std::system((std::string(CIFRA_TOOL) + " '" + plain + "' '" + dir.cartella() +
                           "Quarzana.GLL'")
                              .c_str()),
              0);
    // The plain text is removed so that the later checks on the folder see only what the run
    // leaves.
    fs::remove(plain);
    bool sawFlashing = false, sawDisabled = false;
    QTimer probe;
    // Each tick records whether the label has been seen blinking and whether the button was ever
    // disabled; the screenshot is taken only on the first blinking tick.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!sawFlashing && form.FlashLab->isVisible() && form.flashing()) {
            sawFlashing = true;
            form.grab().save("verdanil_download.png");
        }
        sawDisabled |= !form.btAggiorna->isEnabled();
    });
    probe.start(20);
    premi();
    probe.stop();
    EXPECT_TRUE(sawFlashing);
    EXPECT_TRUE(sawDisabled);
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
    ASSERT_EQ(server.requests().size(), 1u);
    // rfind with position 0 is a prefix test: the single request must begin with that GET line.
    EXPECT_EQ(server.requests()[0].rfind("GET /estratti.dbf.zip HTTP/1.1", 0), 0u);
    // The downloaded zip, the unpacked table and the temporary file Quarzana.tmp must all be gone
    // after a successful run.
    EXPECT_FALSE(esiste("estratti.dbf.zip"));
    EXPECT_FALSE(esiste("estratti.dbf"));
    EXPECT_FALSE(esiste("Quarzana.tmp"));
    EXPECT_TRUE(form.btAggiorna->isEnabled());
    EXPECT_FALSE(form.ACStatusBar1->isVisible());
    EXPECT_FALSE(form.FlashLab->isVisible());

    // The QIM set is read back with arch::Archivio from the same folder; TotEst must equal the
    // number of rows of the source table.
    arch::Archivio a;
    a.dir = dir.cartella();
    a.LeggeRuote();
    fixture::Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv");
    ASSERT_EQ(a.TotEst, static_cast<int>(rows.size()));
    // Draws are 1-based in Archivio, so draw i matches row i - 1 of the TSV.
    for (int i = 1; i <= a.TotEst; ++i) {
        const auto& r = rows[static_cast<std::size_t>(i - 1)];
        plat::Date d = plat::strToDate(r[0]);
        // Field 2 of a draw holds the date text built from column 0 of the row.
        ASSERT_EQ(a.estDati(2, i),
                  arch::testoData(static_cast<int>(static_cast<unsigned>(d.day())),
                                  static_cast<int>(static_cast<unsigned>(d.month())),
                                  static_cast<int>(d.year())));
        // Field 1 is compared with intRight of column 1, the draw number, at width 3.
        ASSERT_EQ(a.estDati(1, i), plat::intRight(std::stoi(r[1]), 3));
        // Columns 2 to 56 hold 11 wheels of 5 numbers each: wheel w, position p is column 2 +
        // (w-1)*5 + (p-1), so w=3, p=2 is column 13 and w=11, p=5 is column 56.
        for (int w = 1; w <= 11; ++w)
            for (int p = 1; p <= 5; ++p)
                ASSERT_EQ(a.estn(w, p, i),
                          std::stoi(r[static_cast<std::size_t>(2 + (w - 1) * 5 + p - 1)]));
    }
}

// A kill between the renames of a writer leaves a mixed folder (a new "estratti.db" beside the
// old "estratti.PX", new and old wheel files); the next start of verdanil completes or drops the
// replacement before its window shows, whichever step the kill came at.
TEST(AvvioVerdanil, CompletesOrDropsTheReplacementThatAKillLeftHalfway) {
    // The recorder is created first, so any box raised by a restarted window is captured; none may
    // appear.
    plat::DialogsRecorder rec;
    testsupport::CartellaTemporanea dir;
    // A standalone writer aimed at the same folder produces both the old set and the interrupted
    // new one.
    upd::Archivi a;
    a.CartellaProgramma = dir.cartella();
    for (const char* code : {"VUD", "GOY", "MYX", "ZOH"}) {
        SCOPED_TRACE(code);
        // The set an older download gave, and the new download in place.
        auto setup = [&] {
            // Each setup starts from an empty folder, so each interrupted step begins from the
            // same state.
            for (const auto& n : dir.elenco()) fs::remove_all(dir / n);
            // Only the MYX format writes into the tables that the installation ships, so those are
            // copied from the repository's install folder first.
            if (std::string(code) == "MYX")
                for (const char* f : {"estratti.db", "estratti.PX", "estnaz.db", "estnaz.PX"})
                    fs::copy_file(std::string(REPO_DIR) + "/install/" + f, dir + f);
            testkit::writeDbf(dir + "estratti.dbf", fixture::campiLotto(),
                              fixture::leggiTsv("lotto-estrazioni.tsv", 20));
            // Writes the old set from the shorter table, then replaces estratti.dbf with a longer
            // one, so the killed Scrivi has a different set to write.
            a.Scrivi(code);
            testkit::writeDbf(dir + "estratti.dbf", fixture::campiLotto(),
                              fixture::leggiTsv("lotto-estrazioni.tsv", 40));
        };
        // The arguments are the folder, the setup, the write to interrupt, the restart
        // (constructing a TForm1 on the folder) and a mapping from each file's name and bytes to
        // the value that is compared.
        fstest::killEverySaveThenRead(
            dir.cartella(), setup, [&] { a.Scrivi(code); }, [&] { TForm1 avvio{dir.cartella()}; },
            [](const std::string& name, const std::string& bytes) {
                // The Paradox tables hold a clock; the embedded table is enciphered afresh at
                // every write, so its files are told apart by their lengths.
                if (name.ends_with(".db") || name.ends_with(".PX"))
                    return testsupport::senzaOrologio(bytes);
                // Files named Estratti.* are compared by length only, since their contents are
                // enciphered afresh at each write.
                if (name.rfind("Estratti.", 0) == 0) return std::to_string(bytes.size());
                return bytes;
            });
        // Recovery at start must be silent: no box for any code.
        EXPECT_TRUE(rec.messages().empty());
    }
}

// The database targets end to end: the Paradox tables that the installation ships, refilled,
// and the embedded table rebuilt, each read back with its password.
class DbRunTest : public TForm1Test {
  protected:
    // overwrite_existing lets the tables be refreshed even when they are already present in the
    // folder.
    void tabelleMyx() {
        for (const char* f : {"estratti.db", "estratti.PX", "estnaz.db", "estnaz.PX"})
            fs::copy_file(std::string(REPO_DIR) + "/install/" + f, dir + f,
                          fs::copy_options::overwrite_existing);
    }
    // Snapshot of the .db, .PX and Estratti.* files, keyed by name, for byte-for-byte comparison
    // across a run.
    std::map<std::string, std::string> tabelle() {
        std::map<std::string, std::string> files;
        for (const auto& n : listing())
            if (n.ends_with(".db") || n.ends_with(".PX") || n.rfind("Estratti.", 0) == 0)
                files[n] = testkit::readFile(dir + n);
        return files;
    }
    // One run with the code over the loopback server.
    void esegui(const std::string& code, const fixture::Rows& rows) {
        // Each run gets its own server, on a fresh port, and a control file rewritten with the
        // requested format code.
        rec.clear();
        TestHttpServer server(zipDi(rows));
        controllo(righe(server.url("estratti.dbf.zip"), code));
        premi();
    }
};

TEST_F(DbRunTest, WholeRunsRefillTheParadoxTablesAndRebuildTheEmbeddedTable) {
    tabelleMyx();
    fixture::Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv");
    auto riga = [&](std::size_t i) {
        // The expected row: a date from column 0, then columns 1 to 56 as integers, 57 values in
        // all.
        std::vector<plat::ParadoxValue> v{plat::ParadoxValue::ofDate(plat::strToDate(rows[i][0]))};
        for (std::size_t f = 1; f < 57; ++f)
            v.push_back(plat::ParadoxValue::ofInteger(std::stoi(rows[i][f])));
        return v;
    };
    // Two runs over the same tables: the row count still equals the table's after the second, so
    // the tables are refilled rather than appended to.
    for (int run = 0; run < 2; ++run) {
        esegui("MYX", rows);
        ASSERT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
        EXPECT_FALSE(esiste("estratti.dbf"));
        for (auto [name, password] :
             {std::pair{"estratti.db", "tulipmorandosi"}, std::pair{"estnaz.db", "fenduvas"}}) {
            // Each table is reopened with its own password and checked at the first, middle and
            // last row.
            plat::ParadoxTable t(testkit::readFile(dir + name), name, password);
            ASSERT_EQ(t.rowCount(), static_cast<int>(rows.size())) << name;
            for (std::size_t i : {std::size_t{0}, rows.size() / 2, rows.size() - 1})
                EXPECT_EQ(t.row(static_cast<int>(i)), riga(i)) << name << " " << i;
        }
    }
    esegui("ZOH", rows);
    ASSERT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
    // The embedded table is rebuilt from Estratti.dat and Estratti.idx and opened with a password.
    tab::Tabella t = tab::Tabella::apri(testkit::readFile(dir + "Estratti.dat"),
                                        testkit::readFile(dir + "Estratti.idx"), "tulipmorandosi");
    ASSERT_EQ(t.righe(), static_cast<int>(rows.size()));
    // Column 56 of the last row is NZ5 of the last draw, and column 57 of the last row is expected
    // to equal the row count.
    EXPECT_EQ(t.valore(t.righe() - 1, 56), std::stoi(rows.back()[56]));
    EXPECT_EQ(t.valore(t.righe() - 1, 57), t.righe());
    EXPECT_TRUE(form.btAggiorna->isEnabled());
}

TEST_F(DbRunTest, AWriteThatFailsHalfWayLeavesTheOldTables) {
    tabelleMyx();
    fixture::Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv");
    // The first 20 draws make the baseline that the failing run must leave untouched.
    fixture::Rows first(rows.begin(), rows.begin() + 20);
    for (const char* code : {"MYX", "ZOH"}) {
        esegui(code, first);
        ASSERT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
        const auto before = tabelle();
        // Once the table is unpacked, every file may grow to 600 bytes only: the disk is full.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // test process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        bool limited = false;
        QTimer probe;
        // With interval 0 the probe fires on every pass of the event loop. The limit is applied
        // once, after the transfer ends and estratti.dbf exists, so the download succeeds and only
        // the table writes meet the 600-byte limit.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!limited && !form.aggiornamento.trasferimento && esiste("estratti.dbf")) {
                // Starting from the saved limits keeps the hard limit, so the soft limit can be
                // raised back afterwards.
                rlimit small = saved;
                small.rlim_cur = 600;
                ::setrlimit(RLIMIT_FSIZE, &small);
                limited = true;
            }
        });
        probe.start(0);
        esegui(code, rows);
        probe.stop();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_TRUE(limited) << code;
        ASSERT_EQ(rec.records.size(), 1u) << code;
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error) << code;
        // The comparison is done with == inside EXPECT_TRUE so that a mismatch does not print the
        // tables' bytes.
        EXPECT_TRUE(tabelle() == before) << code;  // the bytes are not printed
        // After an error box the button stays disabled; it is re-enabled by hand so the next code
        // can run.
        EXPECT_FALSE(form.btAggiorna->isEnabled());
        // No name containing '~' may be left behind by the failed write.
        for (const auto& n : listing()) EXPECT_EQ(n.find('~'), std::string::npos) << n;
        form.btAggiorna->setEnabled(true);
    }
}

TEST_F(DbRunTest, AMissingTableOrAWrongPasswordStopsTheRunWithTheTablesIntact) {
    tabelleMyx();
    const auto before = tabelle();
    fixture::Rows rows = fixture::leggiTsv("lotto-estrazioni.tsv", 30);
    // A wrong estnaz password must stop the run before any table changes, with a message naming
    // the table.
    form.archivi.passwordEstnaz = "sbagliata";
    esegui("MYX", rows);
    // The retry hint always follows the reason after a blank line.
    const std::string riprova = std::string("\n\n") + upd::kRiprova;
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{"La password della tabella estnaz.db è errata." + riprova});
    EXPECT_TRUE(tabelle() == before);
    form.archivi.passwordEstnaz = upd::kPasswordEstnaz;
    form.btAggiorna->setEnabled(true);
    // With estratti.db gone the run reports the missing table and the remaining files keep their
    // bytes.
    fs::remove(dir + "estratti.db");
    esegui("MYX", rows);
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{
                  "La tabella estratti.db non esiste nella cartella del programma." + riprova});
    auto left = before;
    left.erase("estratti.db");
    EXPECT_TRUE(tabelle() == left);
}

TEST_F(DbRunTest, TablePasswordsAreSettingsWithDefaults) {
    EXPECT_EQ(form.archivi.passwordEstratti, "tulipmorandosi");
    EXPECT_EQ(form.archivi.passwordEstnaz, "fenduvas");
    // Values read from this settings key replace the defaults when a new TForm1 is constructed.
    plat::UserSettings s("SOFTWARE\\Verdanil\\Verdanil\\Aggiornamento");
    s.writeString("PasswordEstratti", "primapassword");
    // An empty value falls back to the default password.
    s.writeString("PasswordEstnaz", "");  // empty: the default
    TForm1 other(dir.cartella());
    EXPECT_EQ(other.archivi.passwordEstratti, "primapassword");
    EXPECT_EQ(other.archivi.passwordEstnaz, "fenduvas");
    // Reset so that forms built by later tests read the default again.
    s.writeString("PasswordEstratti", "");
}

// Every failed transfer says why below the connection message, and touches no archive.
TEST_F(TForm1Test, FailedTransfersSayWhyAndTouchNoArchive) {
    using Mode = TestHttpServer::Mode;
    // A port with nothing listening, so a connection to it is refused.
    const std::string closed = "127.0.0.1:" + std::to_string(TestHttpServer::closedPort());
    struct Case {
        const char* name;
        Mode mode;
        std::string body;
        std::string address;  // empty: the server's own
        std::string reason;   // "@" stands for the server's host and port
    } cases[] = {
        {"refused", Mode::Ok, "", "http://" + closed + "/e.zip",
         "Il server «" + closed +
             "» ha rifiutato la connessione: a quell'indirizzo non risponde nessun programma."},
        {"no host", Mode::Ok, "", "http://aggiornamento.invalid/e.zip",
         "Il server «aggiornamento.invalid» non è stato trovato: il nome non esiste, oppure il "
         "computer non è collegato a Internet."},
        {"404", Mode::NotFound, "", "",
         "Il server «@» ha risposto con lo stato HTTP 404 invece di 200: il file richiesto non "
         "c'è."},
        {"403", Mode::Status, "403 Forbidden", "",
         "Il server «@» ha risposto con lo stato HTTP 403 invece di 200: l'accesso al file non è "
         "consentito."},
        {"503", Mode::Status, "503 Service Unavailable", "",
         "Il server «@» ha risposto con lo stato HTTP 503 invece di 200: il server non è riuscito "
         "a rispondere."},
        {"204", Mode::Status, "204 No Content", "",
         "Il server «@» ha risposto con lo stato HTTP 204 invece di 200."},
        {"302", Mode::Status, "302 Found", "",
         "Il server «@» ha risposto con lo stato HTTP 302 invece di 200: il server rimanda altrove "
         "senza dire dove."},
        {"broken", Mode::Broken, zipEstratti(), "",
         "La connessione con il server «@» si è interrotta prima che arrivasse tutto il file."},
        {"not http", Mode::Status, "abc", "",
         "Il server «@» ha risposto, ma non nel protocollo HTTP: a quell'indirizzo non c'è un "
         "server web."},
        // An https address of a plain HTTP server, which never answers the greeting.
        {"no answer", Mode::Ok, "", "https://", "Il server «@» non ha risposto entro 2 secondi."},
        {"ftp", Mode::Ok, "", "ftp://" + closed + "/e.zip",
         "L'indirizzo di aggiornamento (riga 1 del file Quarzana.GLL) non è un indirizzo http o "
         "https valido."},
    };
    // A sentinel file: after every failed transfer it must still exist with the same content.
    testkit::writeFile(dir + "TUTTE.QIM", "old");
    // Two seconds bound the connection wait; the "no answer" case expects this figure in its
    // message.
    form.aggiornamento.http.connectTimeoutSeconds = 2;
    for (const auto& c : cases) {
        rec.clear();
        TestHttpServer server(c.body, c.mode);
        std::string reason = c.reason;
        // "@" in a reason stands for this case's server, whose port changes with every case.
        if (auto at = reason.find('@'); at != std::string::npos)
            reason.replace(at, 1, "127.0.0.1:" + std::to_string(server.port()));
        std::string address = c.address.empty() ? server.url("e.zip") : c.address;
        // https addressed to a plain HTTP server: the TLS greeting gets no answer, so the connect
        // timeout expires.
        if (c.address == "https://") address = "https://" + server.url("e.zip").substr(7);
        controllo(righe(address));
        premi();
        EXPECT_EQ(rec.messages(),
                  std::vector<std::string>{"Problemi di connessione Internet\n\n" + reason})
            << c.name;
        EXPECT_TRUE(form.btAggiorna->isEnabled()) << c.name;
        EXPECT_FALSE(form.ACStatusBar1->isVisible()) << c.name;
        EXPECT_FALSE(form.FlashLab->isVisible()) << c.name;
        // Only the control file and the sentinel remain: no partial download is left in the
        // folder.
        EXPECT_EQ(listing(), (std::vector<std::string>{"Quarzana.GLL", "TUTTE.QIM"})) << c.name;
        EXPECT_EQ(testkit::readFile(dir + "TUTTE.QIM"), "old");
    }
}

// The disk does not take the archive's renames (its folder cannot be flushed): the run ends with
// the error box and the old archive, never with success.
TEST_F(TForm1Test, AFolderFlushThatFailsStopsTheRunAndKeepsTheOldArchive) {
    archivioVecchio();
    const auto before = archivio();
    // Lets every file-set step through, but once a .QIM has been renamed every later folder flush
    // throws EIO; earlier flushes go to the default implementation.
    class FlushFails : public plat::FileSetOps {
      public:
        void step(plat::FileSetStep s, const std::string& path) override {
            if (s == plat::FileSetStep::Rename && path.ends_with(".QIM")) renamed_ = true;
        }
        void flushFolder(const std::string& folder) override {
            if (renamed_) throw plat::RuntimeError(plat::ioErrorText(EIO));
            FileSetOps::flushFolder(folder);
        }

      private:
        bool renamed_ = false;
    } ops;
    // The override applies to every file set created during the run; nullptr restores the default
    // afterwards.
    plat::setDefaultFileSetOps(&ops);
    TestHttpServer server(zipEstratti());
    controllo(righe(server.url("estratti.dbf.zip")));
    premi();
    plat::setDefaultFileSetOps(nullptr);
    ASSERT_EQ(rec.records.size(), 1u) << rec.lastMessage();
    // EIO is 5 on Linux, hence "errore di ingresso/uscita 5" in the message.
    EXPECT_NE(rec.lastMessage().find(": errore di ingresso/uscita 5."), std::string::npos)
        << rec.lastMessage();
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error);
    // The archive must keep the bytes written by archivioVecchio even though renames had already
    // started.
    EXPECT_EQ(archivio(), before);
}

// A full disk while the zip is unpacked or the archive rewritten: the error box says so in
// Italian and names the file, as merolan does; the old archive stays.
TEST_F(TForm1Test, AFullDiskWhileUnpackingOrWritingIsSaidInItalianWithTheFile) {
    struct Case {
        // nth is counted over WriteTemp steps: 0 fails the first temporary write, the unpacked
        // table, and 1 fails the next one, the first archive file.
        int nth;  // which file the disk refuses: 0 the unpacked table, 1 the first archive file
        const char* file;
    } cases[] = {{0, "estratti.dbf"}, {1, ".QIM"}};
    for (const auto& c : cases) {
        // The error box leaves the button disabled until the next start.
        form.btAggiorna->setEnabled(true);
        rec.clear();
        archivioVecchio();
        const auto before = archivio();
        // Fails the nth WriteTemp step with the DiskFull text; hit() later proves that the failure
        // was actually triggered.
        fstest::FailingSteps pieno(plat::FileSetStep::WriteTemp, c.nth, plat::msg::DiskFull);
        plat::setDefaultFileSetOps(&pieno);
        TestHttpServer server(zipEstratti());
        controllo(righe(server.url("estratti.dbf.zip")));
        premi();
        plat::setDefaultFileSetOps(nullptr);
        EXPECT_TRUE(pieno.hit()) << c.nth;
        ASSERT_EQ(rec.records.size(), 1u) << c.nth;
        const std::string m = rec.lastMessage();
        // The box must say "disco pieno" and name the file, and must never contain the English
        // DiskFull text itself.
        EXPECT_NE(m.find(": disco pieno"), std::string::npos) << m;
        EXPECT_NE(m.find(c.file), std::string::npos) << m;
        EXPECT_EQ(m.find(plat::msg::DiskFull), std::string::npos) << m;
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error);
        EXPECT_EQ(archivio(), before) << c.nth;
    }
}

TEST_F(TForm1Test, TablesTheArchiveCannotHoldStopTheRunAndKeepTheOldArchive) {
    archivioVecchio();
    const auto before = archivio();
    fixture::Rows real = fixture::leggiTsv("lotto-estrazioni.tsv");
    auto fields = fixture::campiLotto();
    // Widening CONCORSO to six digits lets 70000 be stored in the DBF, so the refusal comes from
    // the archive's range check rather than from the table.
    fields[1].width = 6;  // room for a draw number of six digits
    // Changes one column of row index 4, reported as "Riga 5". Column 4 is BA3 (wheel 1, position
    // 3), column 8 is CA2 and column 56 is NZ5, per the column formula above.
    auto conValore = [&](std::size_t column, const char* value) {
        fixture::Rows rows(real.begin(), real.begin() + 30);
        rows[4][column] = value;
        return rows;
    };
    fixture::Rows tooMany = real;
    while (tooMany.size() < 12001) tooMany.push_back(real[tooMany.size() % real.size()]);
    struct Case {
        const char* name;
        fixture::Rows rows;
        const char* message;
    } cases[] = {
        {"200", conValore(4, "200"),
         "Riga 5 della tabella estratti.dbf, campo BA3: il numero 200 non è compreso tra 0 e 90"},
        {"-1", conValore(56, "-1"),
         "Riga 5 della tabella estratti.dbf, campo NZ5: il numero -1 non è compreso tra 0 e 90"},
        {"300", conValore(8, "300"),
         "Riga 5 della tabella estratti.dbf, campo CA2: il numero 300 non è compreso tra 0 e 90"},
        {"70000", conValore(1, "70000"),
         "Riga 5 della tabella estratti.dbf, campo CONCORSO: il numero di concorso 70000 non "
         "entra nell'archivio QIM (da 0 a 65535)"},
        {"12001", tooMany,
         "Riga 12001 della tabella estratti.dbf: la tabella ha 12001 righe, ma l'archivio QIM ne "
         "contiene al massimo 12000"},
    };
    for (const auto& c : cases) {
        rec.clear();
        TestHttpServer server(zipDi(c.rows, fields));
        controllo(righe(server.url("estratti.dbf.zip")));
        premi();
        ASSERT_EQ(rec.records.size(), 1u) << c.name;
        EXPECT_EQ(rec.lastMessage(),
                  std::string(c.message) + ".\n\nNessun archivio è stato aggiornato.");
        // These range errors give a warning box, and unlike the error box the button is enabled
        // again.
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
        EXPECT_TRUE(form.btAggiorna->isEnabled()) << c.name;
        EXPECT_FALSE(form.ACStatusBar1->isVisible()) << c.name;
        EXPECT_EQ(archivio(), before) << c.name;
    }
}

TEST_F(TForm1Test, DownloadsStoppedByAFullDiskARedirectionOrALimitKeepTheOldArchive) {
    archivioVecchio();
    const auto before = archivio();
    const plat::HttpOptions defaults = form.aggiornamento.http;
    // A zero argument keeps the default for that limit. A minimum speed also shortens the
    // measuring period to 1 second, so the "slow" case fails quickly.
    auto limiti = [&](long total, long minSpeed, long long maxBytes) {
        plat::HttpOptions o = defaults;
        if (total) o.totalTimeoutSeconds = total;
        if (minSpeed) {
            o.minBytesPerSecond = minSpeed;
            o.speedPeriodSeconds = 1;
        }
        if (maxBytes) o.maxBodyBytes = maxBytes;
        return o;
    };
    using Mode = TestHttpServer::Mode;
    struct Case {
        const char* name;
        Mode mode;
        std::string body;
        int delayMs;
        plat::HttpOptions options;
        const char* detail;
    } cases[] = {
        // The download may not grow beyond 20,000 bytes: a full disk.
        {"full", Mode::Ok, zipEstratti(), 0, defaults,
         "\n\nIl file scaricato non si può scrivere (disco pieno): il download è stato annullato."},
        {"ftp", Mode::Redirect,
         "ftp://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/estratti.dbf.zip", 0,
         defaults, "\n\nIl server rimanda a un indirizzo che non è http né https."},
        {"large", Mode::NoLength, zipEstratti(), 0, limiti(0, 0, 20000),
         "\n\nIl file da scaricare supera il limite di 20000 byte."},
        {"slow", Mode::Trickle, zipEstratti(), 0, limiti(0, 100, 0),
         "\n\nIl download è troppo lento: meno di 100 byte al secondo per 1 secondo."},
        {"late", Mode::Ok, zipEstratti(), 3000, limiti(1, 0, 0),
         "\n\nIl download non si è concluso entro 1 secondo."},
    };
    for (const auto& c : cases) {
        rec.clear();
        TestHttpServer server(c.body, c.mode, c.delayMs);
        controllo(righe(server.url("estratti.dbf.zip")));
        form.aggiornamento.http = c.options;
        bool full = std::string(c.name) == "full";
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // The signal is replaced only in the "full" case; in the others oldHandler is unused.
        auto oldHandler = full ? std::signal(SIGXFSZ, SIG_IGN) : nullptr;
        if (full) {
            rlimit small = saved;
            small.rlim_cur = 20000;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        premi();
        if (full) {
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        }
        EXPECT_EQ(rec.messages(), std::vector<std::string>{"Problemi di connessione Internet" +
                                                           std::string(c.detail)})
            << c.name;
        EXPECT_TRUE(form.btAggiorna->isEnabled()) << c.name;
        EXPECT_FALSE(form.ACStatusBar1->isVisible()) << c.name;
        EXPECT_FALSE(form.FlashLab->isVisible()) << c.name;
        // Whatever the cause, the partial zip is deleted and the old archive keeps its bytes.
        EXPECT_FALSE(esiste("estratti.dbf.zip")) << c.name;  // the partial download deleted
        EXPECT_EQ(archivio(), before) << c.name;
    }
}

TEST_F(TForm1Test, DownloadLimitsAreSettingsWithDefaults) {
    const plat::HttpOptions& h = form.aggiornamento.http;
    // Defaults: 600 s in all, at least 512 bytes per second over 30 s, at most 256 MiB (256 << 20)
    // and 5 redirections.
    EXPECT_EQ(h.totalTimeoutSeconds, 600);
    EXPECT_EQ(h.minBytesPerSecond, 512);
    EXPECT_EQ(h.speedPeriodSeconds, 30);
    EXPECT_EQ(h.maxBodyBytes, 256LL << 20);
    EXPECT_EQ(h.maxRedirects, 5);
    plat::UserSettings s("SOFTWARE\\Verdanil\\Verdanil\\Aggiornamento");
    s.writeInt("DownloadSecondiMassimi", 120);
    // Zero is not positive, so the default of 512 remains.
    s.writeInt("DownloadByteAlSecondoMinimi", 0);  // not positive: the default
    s.writeInt("DownloadSecondiMisuraVelocita", 20);
    s.writeInt("DownloadMegabyteMassimi", 64);
    // The stored 9 is capped: the form's maximum stays at 5.
    s.writeInt("DownloadRinviiMassimi", 9);  // never more than five
    TForm1 other(dir.cartella());
    const plat::HttpOptions& o = other.aggiornamento.http;
    EXPECT_EQ(o.totalTimeoutSeconds, 120);
    EXPECT_EQ(o.minBytesPerSecond, 512);
    EXPECT_EQ(o.speedPeriodSeconds, 20);
    EXPECT_EQ(o.maxBodyBytes, 64LL << 20);
    EXPECT_EQ(o.maxRedirects, 5);
    // The stored values are set back to the defaults so that later forms read them again.
    s.writeInt("DownloadSecondiMassimi", 600);
    s.writeInt("DownloadSecondiMisuraVelocita", 30);
    s.writeInt("DownloadMegabyteMassimi", 256);
    s.writeInt("DownloadRinviiMassimi", 5);
}

TEST_F(TForm1Test, ARedirectionToAnotherWebAddressIsFollowed) {
    archivioVecchio();
    TestHttpServer target(zipEstratti(), TestHttpServer::Mode::Ok, 0, "127.0.0.2");
    TestHttpServer moved(target.url("nuovo/estratti.dbf.zip"), TestHttpServer::Mode::Redirect);
    controllo(righe(moved.url("estratti.dbf.zip")));
    premi();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
    EXPECT_EQ(target.requests().size(), 1u);
    // TUTTE.QIM takes 8 bytes per draw, so its size is 8 times the number of rows.
    EXPECT_EQ(testkit::readFile(dir + "TUTTE.QIM").size(),
              8 * fixture::leggiTsv("lotto-estrazioni.tsv").size());
    EXPECT_EQ(listing().size(), 13u);  // the control file and the archive set, nothing more
}

TEST_F(TForm1Test, TheRunDeletesTheDataFileAndItsZipNotTheDownloadOfAnotherName) {
    TestHttpServer server(zipEstratti());
    // The download is saved under its URL's name, archivio.zip, and kept; the stale
    // estratti.dbf.zip and the unpacked table are deleted.
    controllo(righe(server.url("archivio.zip")));
    testkit::writeFile(dir + "estratti.dbf.zip", "a zip of an earlier run");
    premi();
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"Procedura di Aggiornamento Terminata"});
    EXPECT_FALSE(esiste("estratti.dbf"));
    EXPECT_FALSE(esiste("estratti.dbf.zip"));
    EXPECT_EQ(testkit::readFile(dir + "archivio.zip"), zipEstratti());
    EXPECT_TRUE(esiste("TUTTE.QIM"));
}

TEST_F(TForm1Test, WrongPasswordIsReportedOnceAndStopsTheRun) {
    testsupport::CartellaTemporanea tmp;
    // A zip enciphered with another password, holding a second entry as well.
    testkit::writeZip(tmp + "z.zip", {{"estratti.dbf", "uno"}, {"altro.txt", "due"}}, "giusta");
    TestHttpServer server(testkit::readFile(tmp + "z.zip"));
    // A scheme in capitals is used as written.
    controllo(righe("HTTP://" + server.url("estratti.dbf.zip").substr(7), "QIM", "sbagliata"));
    premi();
    ASSERT_EQ(rec.records.size(), 1u);
    EXPECT_EQ(rec.records[0].message.text, "La password inserita è errata !!");
    EXPECT_EQ(rec.records[0].message.title, "Attenzione !!");
    EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Warning);
    // After this warning the button stays disabled and the downloaded zip remains; the server saw
    // exactly one request.
    EXPECT_FALSE(form.btAggiorna->isEnabled());
    EXPECT_FALSE(form.FlashLab->isVisible());
    EXPECT_EQ(listing(), (std::vector<std::string>{"Quarzana.GLL", "estratti.dbf.zip"}));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(TForm1Test, ControlFileMissingOrWithoutFormatClosesTheWindow) {
    // No Quarzana.GLL at all: the box names the file, the folder searched and how to make the
    // control file.
    premi();
    // The user learns what is missing, where it was looked for and how to make it.
    ASSERT_EQ(rec.messages().size(), 1u);
    const std::string m = rec.lastMessage();
    EXPECT_EQ(m.rfind("Manca File Quarzana.GLL\n\nCartella in cui è stato cercato:\n" +
                          dir.cartella() + "\n\n",
                      0),
              0u)
        << m;
    for (const char* part : {"file di controllo dell'aggiornamento", "verdanil_cifra", "README.md",
                             "«Updating the archive»", "ora si chiude."})
        EXPECT_NE(m.find(part), std::string::npos) << part;
    // ChiudiAlDisegno makes the next FormPaint hide the window.
    EXPECT_TRUE(form.aggiornamento.ChiudiAlDisegno);
    form.FormPaint();
    EXPECT_FALSE(form.isVisible());

    // A control text that stops after the fourth line, and an empty one: both end with "Nuova
    // Versione manca decodifica Archivio", and only the control file remains in the folder.
    for (std::string text : {"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) +
                                 "/e.zip\r\nestratti.dbf\r\npw\r\nx\r\n",
                             std::string()}) {
        rec.clear();
        controllo(text);
        // A new TForm1 acts as a fresh start of the program reading the new control file.
        TForm1 again(dir.cartella());  // the program started anew
        again.show();
        again.btAggiorna->click();
        EXPECT_EQ(rec.messages(),
                  std::vector<std::string>{"Nuova Versione manca decodifica Archivio"});
        EXPECT_TRUE(again.aggiornamento.ChiudiAlDisegno);
        EXPECT_EQ(listing(), std::vector<std::string>{"Quarzana.GLL"});
        again.FormPaint();
        EXPECT_FALSE(again.isVisible());
    }
}

TEST_F(TForm1Test, UnknownFormatsSayWhatWasNotWritten) {
    struct Case {
        const char* code;
        const char* inMessage;
        bool downloadKept;
    } cases[] = {{"qim", "«qim»", false}, {"VUD7", "«VUD7»", false}, {"myx", "«myx»", false}};
    for (const auto& c : cases) {
        rec.clear();
        TestHttpServer server(zipEstratti());
        controllo(righe(server.url("estratti.dbf.zip"), c.code));
        premi();
        ASSERT_EQ(rec.messages().size(), 1u) << c.code;
        EXPECT_NE(rec.lastMessage().find(c.inMessage), std::string::npos) << rec.lastMessage();
        EXPECT_EQ(rec.lastMessage().find("Terminata"), std::string::npos);
        EXPECT_TRUE(form.btAggiorna->isEnabled());
        EXPECT_EQ(esiste("estratti.dbf"), c.downloadKept) << c.code;
        EXPECT_FALSE(esiste("TUTTE.QIM"));
    }
}

TEST_F(TForm1Test, UnsafeNamesAreRefusedBeforeAnythingIsFetched) {
    TestHttpServer server(zipEstratti());
    // An address without a file name, and a table name that climbs out of the folder: each is
    // refused before any request reaches the server.
    for (const std::string& text :
         {righe(server.url("")),
          server.url("e.zip") + "\r\n../estratti.dbf\r\npw\r\n\r\nQIM\r\n"}) {
        rec.clear();
        controllo(text);
        premi();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_NE(rec.lastMessage().find("non"), std::string::npos) << rec.lastMessage();
        EXPECT_TRUE(form.btAggiorna->isEnabled());
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(listing(), std::vector<std::string>{"Quarzana.GLL"});
}

// A run that ends in the error box says why in Italian, never in the libraries' or the
// runtime's English, and that verdanil must be started again to retry (the button stays off).
TEST_F(TForm1Test, TheErrorBoxOfARunSaysWhyInItalianAndHowToTryAgain) {
    testsupport::CartellaTemporanea tmp;
    testkit::writeZip(tmp + "altro.zip", {{"altro.dbf", "x"}}, kPassword);
    // The Lotto fields without their last one, NZ5.
    auto senzaNz5 = fixture::campiLotto();
    senzaNz5.pop_back();
    struct Case {
        const char* name;
        std::string body, code, message;
    } cases[] = {
        {"not a zip", std::string(5000, 'Z'), "QIM",
         "Il file compresso estratti.dbf.zip è danneggiato o non valido (non è un archivio zip)"},
        {"no table in the zip", testkit::readFile(tmp + "altro.zip"), "QIM", "File non trovato."},
        {"a field missing", zipDi(fixture::leggiTsv("lotto-estrazioni.tsv", 3), senzaNz5), "QIM",
         "Il campo NZ5 non esiste."},
        {"an empty table", zipDi({}), "GOY", "'' non è una data valida."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        form.btAggiorna->setEnabled(true);
        TestHttpServer server(c.body);
        controllo(righe(server.url("estratti.dbf.zip"), c.code));
        premi();
        EXPECT_EQ(rec.messages(), std::vector<std::string>{c.message + "\n\n" + upd::kRiprova});
        ASSERT_EQ(rec.records.size(), 1u);
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error);
        EXPECT_FALSE(form.btAggiorna->isEnabled());
    }
}

TEST_F(TForm1Test, GarbageInputsGiveAnErrorBoxNeverACrash) {
    // A zip that is not one, and a zip whose table is not a table.
    testsupport::CartellaTemporanea tmp;
    // A zip whose table is 3000 identical bytes, so unpacking succeeds and the table cannot be
    // read.
    testkit::writeZip(tmp + "bad.zip", {{"estratti.dbf", std::string(3000, '\x03')}}, kPassword);
    std::string zips[] = {std::string(5000, 'Z'), testkit::readFile(tmp + "bad.zip")};
    for (const auto& body : zips) {
        rec.clear();
        TestHttpServer server(body);
        controllo(righe(server.url("estratti.dbf.zip")));
        premi();
        ASSERT_EQ(rec.messages().size(), 1u);
        EXPECT_EQ(rec.records[0].message.icon, plat::Icon::Error);
        EXPECT_NE(rec.lastMessage().find("non"), std::string::npos) << rec.lastMessage();
        EXPECT_FALSE(form.btAggiorna->isEnabled());
        EXPECT_FALSE(form.FlashLab->isVisible());
        EXPECT_FALSE(esiste("TUTTE.QIM"));
        // Re-enabled because each error box leaves the button disabled.
        form.btAggiorna->setEnabled(true);
    }
    // Control files of random bytes: whatever they decipher to, the run ends with a box.
    form.aggiornamento.http.connectTimeoutSeconds = 2;
    // A fixed seed makes the random control files the same on every run.
    std::mt19937 g(3);
    for (int n = 0; n < 8; ++n) {
        rec.clear();
        // Each control file is from 0 to 1999 random bytes; whatever it deciphers to, at least one
        // box must appear.
        std::string junk(static_cast<std::size_t>(g() % 2000), '\0');
        for (char& ch : junk) ch = static_cast<char>(g());
        testkit::writeFile(dir + "Quarzana.GLL", junk);
        form.btAggiorna->setEnabled(true);
        premi();
        EXPECT_GE(rec.messages().size(), 1u);
    }
}

// The installation folder holds, beside the updater, the tool that makes its control file.
// (A build of single targets may not have assembled the folder yet.)
TEST(Installazione, ShipsTheControlFileToolBesideTheUpdater) {
    const fs::path folder = INSTALL_DIR;
    // Skipped, not failed, when the installation folder has not been assembled by the build.
    if (!fs::exists(folder / "verdanil")) GTEST_SKIP() << "installation folder not assembled";
    for (const char* tool : {"verdanil", "verdanil_cifra"}) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(fs::is_regular_file(folder / tool));
        // Both tools must carry the owner's execute bit.
        EXPECT_NE(fs::status(folder / tool).permissions() & fs::perms::owner_exec, fs::perms::none);
    }
    // The boxes about a missing control file send the user to it.
    EXPECT_TRUE(fs::is_regular_file(folder / "README.md"));
}

TEST_F(TForm1Test, MailButtonOpensTheMailLink) {
    // Records each URL handed to open and answers with answer, so both the success and the failure
    // path can be exercised.
    struct Shell : plat::ShellHandler {
        bool open(const std::string& u) override {
            opened.push_back(u);
            return answer;
        }
        bool start(const std::string&, const std::vector<std::string>&,
                   const std::string&) override {
            return true;
        }
        std::vector<std::string> opened;
        bool answer = true;
    } shell;
    // The previous handler is kept and restored right after each click, so no other test sees this
    // one.
    plat::ShellHandler* prev = plat::setShellHandler(&shell);
    form.emailme->click();
    plat::setShellHandler(prev);
    ASSERT_EQ(shell.opened.size(), 1u);
    // The subject's space is percent-encoded as %20 in the mailto link.
    EXPECT_EQ(shell.opened[0],
              "mailto:" + form.indirizzoPosta + "?subject=Richiesta%20informazioni");
    EXPECT_TRUE(rec.records.empty());

    // Without a mail program the user is told which link could not be opened.
    shell.answer = false;
    prev = plat::setShellHandler(&shell);
    form.emailme->click();
    plat::setShellHandler(prev);
    EXPECT_EQ(
        rec.messages(),
        std::vector<std::string>{"Il desktop non ha potuto aprire \"mailto:" + form.indirizzoPosta +
                                 "?subject=Richiesta%20informazioni\".\n\nNessun programma "
                                 "di posta del desktop apre questo indirizzo."});
    EXPECT_EQ(rec.records[0].message.title, "Attenzione");
}

// Enter presses no button: with the focus on either button or on the page it neither starts a
// run (which would report the missing control file) nor opens the mail link.
TEST_F(TForm1Test, EnterStartsNothingWhateverHasTheFocus) {
    // Counts every call to open or start; any call would mean that Enter triggered an action.
    struct Shell : plat::ShellHandler {
        bool open(const std::string&) override {
            ++calls;
            return true;
        }
        bool start(const std::string&, const std::vector<std::string>&,
                   const std::string&) override {
            ++calls;
            return true;
        }
        int calls = 0;
    } shell;
    plat::ShellHandler* prev = plat::setShellHandler(&shell);
    form.show();
    // The window must be active for setFocus and key events to reach its widgets.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    for (QWidget* x : {static_cast<QWidget*>(form.btAggiorna), static_cast<QWidget*>(form.emailme),
                       static_cast<QWidget*>(form.WebBrowser1)}) {
        SCOPED_TRACE(x->objectName().toStdString());
        x->setFocus(Qt::TabFocusReason);
        for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
            // The keys go to whichever widget holds the focus, or to x if none does, trying both
            // Return and the keypad Enter.
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : x,
                                    &e);
        }
        // No box (a run would report the missing control file), no shell call, the window still
        // visible and the button still enabled.
        EXPECT_TRUE(rec.records.empty()) << rec.lastMessage();
        EXPECT_EQ(shell.calls, 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.btAggiorna->isEnabled());
    }
    plat::setShellHandler(prev);
}

}  // namespace

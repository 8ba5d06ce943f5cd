/*
 * Tests the report module under Qt. They cover loading the shipped history template and rejecting
 * broken files, then preview, painting a page, paging, PDF export and the real preview window.
 * HistoryHost feeds the template: it serves a record count and field values from a list of rows,
 * while the report moves a row counter with first and next. Each test works in its own scratch
 * folder and loads the template there by bare name. It attaches a host when records are needed,
 * then checks what the dialog and report recorders caught.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "applicazione_di_prova.h"
#include "cartella_temporanea.h"
#include "dialogs.h"
#include "report.h"
#include "report_format.h"
#include "text.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// Path of the installed template; its bytes are read directly to build the truncated
// broken-template case.
const std::string kStaDiff = std::string(INSTALL_SRC_DIR) + "/StaDiff.frf";

// What the technique window answers for its history grid: four columns per row, the row counter
// moved by the band, the texts of the numbers and of the outcome split at their first CR.
class HistoryHost : public ReportHost {
  public:
    struct Row {
        std::string date, wheels, numbers, outcome;
    };
    // Row staX of the report is rows[staX - 1]; the counter is 1-based.
    std::vector<Row> rows;  // grid rows 1..n
    // Zero until first() runs, so value() returns empty for every row field before the band
    // starts.
    int staX = 0;

    // Only Band2 is driven by the host; nullopt for other bands leaves their count to the report.
    std::optional<int> recordCount(const std::string& band) override {
        if (band == "Band2") return static_cast<int>(rows.size());
        return std::nullopt;
    }
    void first(const std::string& band) override {
        if (band == "Band2") staX = 1;
    }
    void next(const std::string& band) override {
        if (band == "Band2") ++staX;
    }
    std::string value(const std::string& name) override {
        if (name == "titolo") return "Numeri Spia";
        // The title is served whatever the counter is; row fields outside 1..rows.size() come back
        // empty.
        if (staX < 1 || staX > static_cast<int>(rows.size())) return {};
        const Row& r = rows[static_cast<std::size_t>(staX - 1)];
        auto head = [](const std::string& s) {
            auto cr = s.find('\r');
            // With no CR the head is empty and the whole text goes to the tail, so a one-line
            // outcome prints in the second cell.
            return cr == std::string::npos ? std::string() : s.substr(0, cr);
        };
        auto tail = [](const std::string& s) {
            auto cr = s.find('\r');
            // The tail keeps the CR itself, e.g. "Ambata:     5\rAmbo-Terno: 5.14.33.60.81" splits
            // into "Ambata:     5" and "\rAmbo-Terno: 5.14.33.60.81".
            return cr == std::string::npos ? s : s.substr(cr);
        };
        if (name == "e0") return r.date;
        if (name == "e1") return r.wheels;
        if (name == "e2") return head(r.numbers);
        if (name == "e2a") return tail(r.numbers);
        if (name == "e3") return head(r.outcome);
        if (name == "e3a") return tail(r.outcome);
        return {};
    }

    // A history like the technique's: the forecast, its follow-up, then older occurrences.
    static HistoryHost sample(int n) {
        HistoryHost h;
        h.rows.push_back(
            {"29/06/2024", "BA-NA", "Ambata:     5\rAmbo-Terno: 5.14.33.60.81",
             "Previsioni positive: 25 - negative: 10\rAmbate: 4 - Ambi: 20 - Terni: 3"});
        h.rows.push_back({"", "", "", "Bari = Ambo: 14.33., 2° colpo."});
        // The longest texts of the techniques: three lines of outcome.
        h.rows.push_back(
            {"12/06/2024", "", "Ambo: 1.2.3 - 4.5.6 - \r7.8.9 - 10.11.12 - 13.14.15 - 16.17.18",
             "Napoli Ambo  1. 2., Ambo  4. 5., Ambo  7. 9., Ambo 10.11., Ambo 13.15., Ambo 16.18., "
             "Ambo 22.23., 7° colpo."});
        // Rows from index 3 to n-1 are generated, so the total is n for any n of three or more.
        for (int i = 3; i < n; ++i) {
            // Every third row (i = 4, 7, 10, …) is a follow-up with empty date and numbers. For i
            // = 3 the date is "04/04/2023", the numbers are "Ambata:     4\rAmbo-Terno:
            // 4.22.34.40.52" and, i being odd, the outcome is "Napoli = Ambata: 4, 4° colpo.".
            bool firstOfOccurrence = i % 3 != 1;
            std::string date =
                fmt::format("{:02d}/{:02d}/{}", 1 + i % 28, 1 + i % 12, 2023 - i / 12);
            h.rows.push_back(
                {firstOfOccurrence ? date : "", "",
                 firstOfOccurrence
                     ? fmt::format("Ambata:     {}\rAmbo-Terno: {}.{}.{}.{}.{}", i % 90 + 1,
                                   i % 90 + 1, (i * 7) % 90 + 1, (i * 11) % 90 + 1,
                                   (i * 13) % 90 + 1, (i * 17) % 90 + 1)
                     : "",
                 i % 2 ? fmt::format("Napoli = Ambata: {}, {}° colpo.", i % 90 + 1, 1 + i % 7)
                       : fmt::format("Bari Terno: {}. 7.{}., {}° colpo.", (i * 7) % 90 + 1,
                                     (i * 11) % 90 + 1, 1 + i % 7)});
        }
        return h;
    }
};

// Runs a shell command and returns its standard output, read in 512-byte chunks. The result is
// empty when popen fails or the command prints nothing; the PDF test uses that to skip its pdfinfo
// check.
std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p.get())) out += buf;
    return out;
}

class ReportQt : public ::testing::Test {
  protected:
    // Called once for the whole suite, before any test builds a Report or widget.
    static void SetUpTestSuite() { testsupport::ensureApplication(); }
    // The shipped history template, loaded into r from the scratch folder with host as its host.
    static void loadStaDiff(const testsupport::CartellaTemporanea& dir, Report& r,
                            ReportHost& host) {
        dir.copiaDaInstallazione("StaDiff.frf");
        // A fatal assertion here only returns from this helper; the calling test carries on.
        ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
        r.setHost(&host);
    }
};

}  // namespace

TEST_F(ReportQt, LoadsByBareNameWithoutRegardToCase) {
    testsupport::CartellaTemporanea dir("load", testsupport::CartellaTemporanea::Entra::Si);
    // The copy on disk has a different case from the name asked for, so loading must match the
    // file name without regard to case.
    dir.copiaDaInstallazione("StaDiff.frf", "stadiff.FRF");
    DialogsRecorder dialogs;
    Report r;
    ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
    EXPECT_TRUE(dialogs.records.empty());
    // fileName reports the name as found on disk, not as requested.
    EXPECT_EQ(fs::path(r.fileName()).filename(), "stadiff.FRF");
    EXPECT_NE(r.findObject("Memo10"), nullptr);
}

TEST_F(ReportQt, BrokenTemplateShowsAnErrorAndKeepsTheReport) {
    testsupport::CartellaTemporanea dir("broken", testsupport::CartellaTemporanea::Entra::Si);
    std::string good = readFileBytes(kStaDiff);
    struct Case {
        std::string file;
        // nullopt leaves the file absent, giving the "does not exist" message; an empty string
        // writes a zero-byte file.
        std::optional<std::string> bytes;  // nullopt: no file at all
        std::string message;
    };
    // The cases are a missing file, an empty one, the first half of the good template, and a short
    // binary blob; each has its exact error text.
    const std::vector<Case> cases = {
        {"Manca.frf", std::nullopt,
         "Impossibile caricare il modello di stampa \"Manca.frf\": il file non esiste."},
        {"Vuoto.frf", "",
         "Impossibile caricare il modello di stampa \"Vuoto.frf\": il file è vuoto."},
        {"Tronco.frf", good.substr(0, good.size() / 2),
         "Impossibile caricare il modello di stampa \"Tronco.frf\": il modello è incompleto (manca "
         "la riga finale "
         "[End])."},
        {"Rotto.frf",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "Impossibile caricare il modello di stampa \"Rotto.frf\": non è un modello di stampa "
         "(contiene dati "
         "binari)."},
    };
    dir.copiaDaInstallazione("StaDiff.frf");
    Report r;
    ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
    // Snapshot taken after a good load; each failed load is compared against it to show the
    // template is kept unchanged.
    ReportTemplate before = r.tmpl();
    for (const auto& c : cases) {
        if (c.bytes) writeFileBytes(dir.file(c.file), *c.bytes);
        DialogsRecorder dialogs;
        ReportRecorder shown;
        EXPECT_FALSE(r.loadFromFile(c.file));
        // Exactly one dialog per failure, so a failed load must not show a second box or none at
        // all.
        ASSERT_EQ(dialogs.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(dialogs.records[0].message.icon, Icon::Error);
        EXPECT_EQ(r.tmpl(), before);  // the report is as it was
        EXPECT_TRUE(shown.previews.empty());
    }
    // Never loaded: preview and PDF do nothing.
    DialogsRecorder dialogs;
    ReportRecorder shown;
    // A Report whose only load failed has no template, so preview and export must do nothing.
    Report empty;
    EXPECT_FALSE(empty.loadFromFile("Manca.frf"));
    empty.showPreview();
    EXPECT_FALSE(empty.exportPdf(dir.file("x.pdf")));
    EXPECT_TRUE(shown.previews.empty());
    EXPECT_FALSE(fs::exists(dir.file("x.pdf")));
    empty.design();  // the designer opens without a file
    // The designer receives an empty file name when nothing was loaded.
    EXPECT_EQ(shown.designs, std::vector<std::string>{""});
}

TEST_F(ReportQt, PreviewShowsTheHostsRecordsAndTheDesignerGetsTheFile) {
    testsupport::CartellaTemporanea dir("preview", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    ReportRecorder shown;
    // Three rows fit on a single page, so the texts checked below come from page one only.
    HistoryHost host = HistoryHost::sample(3);
    Report r;
    loadStaDiff(dir, r, host);
    r.showPreview();
    ASSERT_EQ(shown.previews.size(), 1u);
    const PreparedReport& p = shown.previews[0];
    ASSERT_EQ(p.pages.size(), 1u);
    std::vector<std::string> texts = p.pages[0].texts();
    // Texts are in placement order: the title and four column headings, then each row's six cells,
    // including the split numbers and outcome.
    const std::vector<std::string> expected = {
        "Numeri Spia", "Estrazione", "Ruote", "Numeri in gioco", "Esito",
        // row 1: the numbers and the outcome split at their first CR
        "29/06/2024", "BA-NA", "Ambata:     5", "\rAmbo-Terno: 5.14.33.60.81",
        "Previsioni positive: 25 - negative: 10", "\rAmbate: 4 - Ambi: 20 - Terni: 3",
        // row 2: a follow-up row, outcome only, no CR: all of it in the second part
        "", "", "", "", "", "Bari = Ambo: 14.33., 2° colpo."};
    // Only a prefix is compared, since the third row and the footer follow.
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(
        std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(expected.size())),
        expected);
    // The last text on the page is the page-count footer.
    EXPECT_EQ(texts.back(), "Pagina 1 di 1");
    r.design();
    EXPECT_EQ(shown.designs, std::vector<std::string>{r.fileName()});
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(ReportQt, FillColourSetByNameReachesThePaintedPage) {
    testsupport::CartellaTemporanea dir("fill", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    HistoryHost host = HistoryHost::sample(2);
    Report r;
    loadStaDiff(dir, r, host);
    // The lower-case name still finds Memo10, because object names match without regard to case;
    // an unknown name returns false.
    EXPECT_TRUE(r.setFill("memo10", 0x00FF00));
    EXPECT_FALSE(r.setFill("Memo999", 0x00FF00));
    PreparedReport p = r.prepare();
    // Paint the page and look at the middle of the date cell of the first row.
    const PlacedObject* cell = nullptr;
    for (const auto& o : p.pages[0].objects)
        if (o.object.name == "Memo10") cell = &o;
    ASSERT_NE(cell, nullptr);
    // 420 × 594 pixels at 2000 dots per metre each way is two pixels per millimetre over an A4
    // page of 210 × 297 mm.
    QImage img(420, 594, QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(420 / 0.210));
    img.setDotsPerMeterY(static_cast<int>(594 / 0.297));
    img.fill(Qt::white);
    QPainter painter(&img);
    paintReportPage(painter, p, 0);
    painter.end();
    double dpmm = 2.0;
    // Samples 1.5 mm inside the cell's top-left corner, i.e. pixel ((left + 1.5) × 2, (top + 1.5)
    // × 2), clear of any frame line.
    QColor c = img.pixelColor(static_cast<int>((cell->object.left + 1.5) * dpmm),
                              static_cast<int>((cell->object.top + 1.5) * dpmm));
    EXPECT_EQ(c, QColor(0, 255, 0));
}

TEST_F(ReportQt, PdfOfALongHistoryBreaksIntoPages) {
    testsupport::CartellaTemporanea dir("pdf", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    // 120 rows cannot fit on three pages, so the page-break path is exercised.
    HistoryHost host = HistoryHost::sample(120);
    Report r;
    loadStaDiff(dir, r, host);
    PreparedReport p = r.prepare();
    ASSERT_GT(p.pages.size(), 3u);
    int rows = 0;
    for (const auto& page : p.pages) {
        int onPage = 0;
        bool header = false;
        for (const auto& b : page.bands) {
            onPage += b.name == "Band2";
            // The band named Band3 must reappear on every page, not only the first.
            header |= b.name == "Band3";
            // No band may reach past the 10 mm bottom margin of a 297 mm page; the 1e-9 absorbs
            // rounding in the summed heights.
            EXPECT_LE(b.top + b.height, 297 - 10 + 1e-9);
        }
        EXPECT_TRUE(header);
        // The last page may be partly empty, so only earlier pages must be full.
        if (&page != &p.pages.back()) {
            EXPECT_GT(onPage, 20);  // a full page holds over twenty rows
        }
        rows += onPage;
    }
    // Each of the 120 records is printed exactly once across all pages.
    EXPECT_EQ(rows, 120);

    std::string pdf = dir.file("StaDiff.pdf");
    ASSERT_TRUE(r.exportPdf(pdf));
    EXPECT_TRUE(dialogs.records.empty());
    std::string bytes = readFileBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // REPORT_PDF_OUT keeps a copy for a look at the pages.
    if (const char* out = std::getenv("REPORT_PDF_OUT"))
        fs::copy_file(pdf, out, fs::copy_options::overwrite_existing);
    // If pdfinfo is not installed the output is empty and the page-count and size checks are
    // skipped.
    std::string info = run("pdfinfo '" + pdf + "' 2>/dev/null");
    if (!info.empty()) {
        std::size_t at = info.find("Pages:");
        ASSERT_NE(at, std::string::npos) << info;
        // atoi starts just after the six characters of "Pages:", skips the spaces and reads the
        // page count.
        EXPECT_EQ(std::atoi(info.c_str() + at + 6), static_cast<int>(p.pages.size())) << info;
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    }
}

// The real preview window opens on the pages and closes; with REPORT_SHOT_DIR set its picture
// is kept for a look.
TEST_F(ReportQt, PreviewWindowOpensAndCloses) {
    testsupport::CartellaTemporanea dir("shot", testsupport::CartellaTemporanea::Entra::Si);
    DialogsRecorder dialogs;
    HistoryHost host = HistoryHost::sample(60);
    Report r;
    loadStaDiff(dir, r, host);
    bool seen = false;
    QRect where;
    // Fires from inside the modal loop that showPreview runs, 300 ms in. It records the window's
    // title and frame, then closes it so showPreview returns.
    QTimer::singleShot(300, [&seen, &where] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = w->windowTitle().contains(QStringLiteral("Storico della previsione"));
            where = w->frameGeometry();
            if (const char* shots = std::getenv("REPORT_SHOT_DIR"))
                w->grab().save(QString::fromUtf8(shots) + "/preview.png");
            w->close();
        }
    });
    // Should the first look miss the window, the test still ends: every modal window left open
    // is closed after a while, and that counts as a failure.
    bool backstop = false;
    // Every 20 s the guard closes each modal window still open. It hides any window that refuses
    // to close, so the test cannot hang; tripping it counts as a failure.
    QTimer guard;
    guard.setInterval(20000);
    QObject::connect(&guard, &QTimer::timeout, [&backstop] {
        while (QWidget* w = QApplication::activeModalWidget()) {
            backstop = true;
            w->close();
            if (QApplication::activeModalWidget() == w) w->hide();
        }
    });
    guard.start();
    r.showPreview();
    // Stopped at once so the guard cannot fire during later tests.
    guard.stop();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(backstop) << "the preview was closed by the backstop";
    EXPECT_TRUE(dialogs.records.empty());
    // It opens within the screen, however tall a page would want it.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(where))
        << [&] { return std::to_string(where.y()) + "+" + std::to_string(where.height()); }();
}

TEST_F(ReportQt, PdfThatCannotBeWrittenShowsTheError) {
    testsupport::CartellaTemporanea dir("pdferr", testsupport::CartellaTemporanea::Entra::Si);
    dir.copiaDaInstallazione("StaDiff.frf");
    DialogsRecorder dialogs;
    Report r;
    ASSERT_TRUE(r.loadFromFile("StaDiff.frf"));
    // The folder "manca" is never created, so the PDF cannot be written there.
    EXPECT_FALSE(r.exportPdf(dir.file("manca/x.pdf")));
    // The message names only the file, not its folder.
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Impossibile scrivere il file \"x.pdf\"."});
}

/*
 * Tests for reading, checking and writing report templates, with the text and file functions tried
 * against one another. fullTemplate builds a template rich enough that a property lost in
 * serialising or parsing breaks equality, and validText builds error inputs whose line numbers can
 * be counted. The tests compare template to template and text to text through a round trip, and
 * check object and band order. They also check the Italian reasons and line numbers for broken
 * input, the shipped StaDiff.frf, every truncation and random byte damage. File errors, failed
 * saves, short millimetre text and saves killed midway close the set.
 */
#include "report_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "errors.h"
#include "file_set_testkit.h"
#include "text.h"

using namespace plat;

namespace {

// A template that uses every property, with values unlike the defaults.
ReportTemplate fullTemplate() {
    ReportTemplate t;
    t.title = "Prova àè";
    t.page = {297, 210, 12.5, 8, 11.25, 9};
    // The bands are listed in a printing order that is not sorted by name (Band3 before Band2),
    // and Band5 names Band2 as its master, so a writer that reordered bands or lost the master
    // would fail the order checks.
    t.bands = {{"Band1", BandType::Title, 15, "", 1, false},
               {"Band3", BandType::PageHeader, 7.5, "", 1, false},
               {"Band2", BandType::Data, 9, "", 4, true},
               {"Band5", BandType::Data, 5, "Band2", 0, false},
               {"Band4", BandType::PageFooter, 6, "", 1, false}};
    ReportObject a;
    a.name = "Memo1";
    a.band = "Band1";
    a.left = 1.5;
    a.top = 2;
    a.width = 100.25;
    a.height = 9;
    a.font = {"Liberation Serif", 14.5, true, true, true, 0x102030};
    a.hAlign = HAlign::Center;
    a.vAlign = VAlign::Bottom;
    a.frame = {true, false, true, true, 0.35, 0xAABBCC};
    a.fill = 0x00FF00;
    a.wordWrap = false;
    a.visible = false;
    // The text mixes CR LF and bare LF, a backslash, a doubled bracket and trailing blanks, all of
    // which must survive being written as a one-line Text value and read back.
    a.text = "[titolo] del \\ giorno\r\nseconda riga\nterza [[x]  ";
    ReportObject b;
    b.name = "Memo21";
    b.band = "Band2";
    b.text = "[e0]";
    b.frame = {true, true, true, true, 0.2, 0};
    ReportObject c;
    c.name = "Memo5";
    c.band = "Band5";
    c.fill = 0;  // black is a colour, not "no fill"
    t.objects = {a, b, c};
    return t;
}

std::string validText(const std::string& body) {
    return "[Report]\nFormat=1\n[Band Band2]\nType=Data\nHeight=10\n" + body + "\n[End]\n";
}

}  // namespace

TEST(ReportFormat, RoundTripKeepsEveryProperty) {
    ReportTemplate t = fullTemplate();
    std::string text = serialiseReportTemplate(t);
    ReportTemplate back = parseReportTemplate(text);
    EXPECT_EQ(back, t);
    // Serialising the parsed copy must give byte-identical text, so the writer's output depends
    // only on the template.
    EXPECT_EQ(serialiseReportTemplate(back), text);
    // Every line ends with CR LF and the file ends with the closing line.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    // 7 is the length of "[End]\r\n", so nothing, not even a blank line, follows the closing line.
    EXPECT_EQ(text.substr(text.size() - 7), "[End]\r\n");
}

TEST(ReportFormat, SavingKeepsTheDrawingOrderOfTheObjects) {
    // Objects of two bands, interleaved as a designer leaves them: the later one is drawn over
    // the earlier where they overlap, so reading back must give the same order.
    ReportTemplate t = fullTemplate();
    // over is Memo1 copied into Band1 and under is Memo5 moved to Band3; the resulting list visits
    // Band5, Band1, Band2, Band3, Band1, so Band1's objects are not contiguous and a writer
    // grouping by band would change the order.
    ReportObject over = t.objects[0];
    over.name = "Memo9";
    over.fill = 0xFF0000;
    ReportObject under = t.objects[2];
    under.name = "Memo0";
    under.band = "Band3";
    t.objects = {t.objects[2], over, t.objects[1], under, t.objects[0]};
    ReportTemplate back = parseReportTemplate(serialiseReportTemplate(t));
    EXPECT_EQ(back, t);
    std::vector<std::string> names;
    for (const auto& o : back.objects) names.push_back(o.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Memo5", "Memo9", "Memo21", "Memo0", "Memo1"}));
    // Bands keep their printing order too, also the ones without objects.
    std::vector<std::string> bands;
    for (const auto& b : back.bands) bands.push_back(b.name);
    EXPECT_EQ(bands, (std::vector<std::string>{"Band1", "Band3", "Band2", "Band5", "Band4"}));
    // A template already grouped by band is written as before: each band, then its objects.
    const std::string grouped = serialiseReportTemplate(fullTemplate());
    EXPECT_LT(grouped.find("[Band Band1]"), grouped.find("[Object Memo1]"));
    EXPECT_LT(grouped.find("[Object Memo1]"), grouped.find("[Band Band3]"));
    EXPECT_LT(grouped.find("[Band Band2]"), grouped.find("[Object Memo21]"));
    EXPECT_LT(grouped.find("[Object Memo21]"), grouped.find("[Band Band5]"));
    EXPECT_LT(grouped.find("[Object Memo5]"), grouped.find("[Band Band4]"));
    // As read from a file written by hand: the title's frame drawn last, over the header.
    const std::string byHand =
        "[Report]\nFormat=1\n[Band T]\nType=Title\nHeight=10\n[Band H]\nType=PageHeader\n"
        "Height=10\n[Object Fondo]\nBand=H\nLeft=0\nTop=0\nWidth=50\nHeight=10\nFill=#FFFF00\n"
        "[Object Cornice]\nBand=T\nLeft=0\nTop=5\nWidth=50\nHeight=10\nFrame=All\n[End]\n";
    // Fondo, in band H, comes before Cornice, in band T, although T is declared first, so saving
    // must keep object order rather than follow band order.
    ReportTemplate read = parseReportTemplate(byHand);
    ReportTemplate saved = parseReportTemplate(serialiseReportTemplate(read));
    EXPECT_EQ(saved, read);
    ASSERT_EQ(saved.objects.size(), 2u);
    EXPECT_EQ(saved.objects[0].name, "Fondo");
    EXPECT_EQ(saved.objects[1].name, "Cornice");
    // The shipped template comes back the same through a save.
    ReportTemplate shipped = readReportTemplate(std::string(INSTALL_SRC_DIR) + "/StaDiff.frf");
    EXPECT_EQ(parseReportTemplate(serialiseReportTemplate(shipped)), shipped);
}

TEST(ReportFormat, ErrorLinesCountBlankAndCommentLines) {
    struct Case {
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"; commento\r\n\r\n[Report]\r\nFormat=2\r\n[End]\r\n", "riga 4: versione"},
        {"[Report]\n\n\n# nota\n  \nFormat=1\n\t\n; x\nsenza uguale\n[End]\n",
         "riga 9: riga non valida"},
        {"[Report]\nFormat=1\n\n[Band B]\n; altezza\nType=Data\n\nHeight=abc\n[End]\n",
         "riga 8: valore non valido per \"Height\""},
        {"[Report]\nFormat=1\n\n; fine\n[End]\n\n;\n[Band B]\n", "riga 8: testo dopo"},
    };
    for (const auto& c : cases) {
        try {
            // A case passes only when parsing throws RuntimeError containing the reason; a quiet
            // parse is recorded as a failure.
            parseReportTemplate(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RuntimeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << "text: " << c.text << "\nreason: " << e.what();
        }
    }
}

TEST(ReportFormat, ReadsHandWrittenFileLeniently) {
    // LF line ends, comments, blanks, any case in keys and words, decimal comma.
    ReportTemplate t = parseReportTemplate(
        "; commento\n[Report]\nformat = 1\n\n[Band Band2]\ntype=data\nheight=10,5\nRECORDS=3\n"
        "[Object Memo1]\nband=band2\nleft=1\ntop=0\nwidth=20\nheight=5\nfontstyle=bold, italic\n"
        "frame=left,bottom\nfill=none\nalign=right\nText=  [e0] \\n x\n[End]\n");
    ASSERT_EQ(t.bands.size(), 1u);
    // "10,5" is read as 10.5: a comma stands for the decimal point.
    EXPECT_EQ(t.bands[0].height, 10.5);
    EXPECT_EQ(t.bands[0].records, 3);
    // Looked up in a case other than the header's "[Object Memo1]", and it must still be found.
    const ReportObject* o = t.findObject("MEMO1");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->font.bold && o->font.italic && !o->font.underline);
    EXPECT_TRUE(o->frame.left && o->frame.bottom && !o->frame.top && !o->frame.right);
    EXPECT_EQ(o->fill, kNoFill);
    EXPECT_EQ(o->hAlign, HAlign::Right);
    // The file's "\n" sequence becomes a real newline, and the blanks before and after the text
    // are not trimmed.
    EXPECT_EQ(o->text, "  [e0] \n x");  // the text keeps its blanks
}

TEST(ReportFormat, ShippedStaDiffHasTheHistoryBand) {
    ReportTemplate t = readReportTemplate(std::string(INSTALL_SRC_DIR) + "/StaDiff.frf");
    const ReportBand* b = t.findBand("Band2");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, BandType::Data);
    EXPECT_EQ(b->master, "");
    EXPECT_EQ(t.page.width, 210);
    EXPECT_EQ(t.page.height, 297);
    std::string all;
    // The "|" between texts keeps a placeholder from being matched across the end of one text and
    // the start of the next.
    for (const auto& o : t.objects) all += o.text + "|";
    for (const char* name : {"[titolo]", "[e0]", "[e1]", "[e2]", "[e2a]", "[e3]", "[e3a]"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    ASSERT_NE(t.bandOfType(BandType::PageHeader), nullptr);
}

TEST(ReportFormat, BrokenTemplatesGiveTheirReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Reasons match as substrings, so each case pins only the telling part of the message. Two
    // Records values show the split between parsing and range: 2147483648 fails as a value,
    // 1000000 parses and fails 0..100000. An object named Band2 clashes with the band, so objects
    // and bands share one set of names. Master may name neither a missing band nor its own band.
    const std::vector<Case> cases = {
        {"", "il file è vuoto"},
        {"  \r\n\r\n", "il file è vuoto"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "dati binari"},
        {"MZ\x90\x03garbage", "non è un modello di stampa"},
        {"[Band Band2]\nType=Data\nHeight=1\n[End]\n", "la prima sezione non è [Report]"},
        {"Format=1\n", "non è un modello di stampa"},
        {"[Report]\nFormat=1\n[Band Band2]\nType=Data\nHeight=10\n", "manca la riga finale [End]"},
        {"[Report]\nFormat=2\n[End]\n", "riga 2: versione del formato non supportata"},
        {"[Report]\n[End]\n", "manca la chiave \"Format\""},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nTop=0\nWidth=5\nHeight=5\nColore=1"),
         "riga 12: chiave sconosciuta \"Colore\" in [Object M1]"},
        {validText("[Object M1]\nBand=Band2\nLeft=abc\nTop=0\nWidth=5\nHeight=5"),
         "riga 8: valore non valido per \"Left\": \"abc\""},
        {validText(
             "[Object M1]\nBand=Band2\nLeft=99999999999999999999999\nTop=0\nWidth=5\nHeight=5"),
         "riga 8: \"Left\" fuori dall'intervallo 0..2000"},
        {validText("[Object M1]\nBand=Band2\nLeft=1e308\nTop=0\nWidth=5\nHeight=5"),
         "valore non valido"},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nTop=0\nWidth=-5\nHeight=5"),
         "fuori dall'intervallo"},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nTop=0\nWidth=5"),
         "manca la chiave \"Height\""},
        {validText("[Object M1]\nBand=Band9\nLeft=0\nTop=0\nWidth=5\nHeight=5"),
         "la banda \"Band9\", che non esiste"},
        {validText("[Object Band2]\nBand=Band2\nLeft=0\nTop=0\nWidth=5\nHeight=5"),
         "\"Band2\" è usato due volte"},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nTop=0\nWidth=5\nHeight=5\nFill=verde"),
         "colore non valido"},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nLeft=1\nTop=0\nWidth=5\nHeight=5"),
         "chiave \"Left\" ripetuta"},
        {validText("[Object M1]\nBand=Band2\nLeft=0\nTop=0\nWidth=5\nHeight=5\nAlign=giustificato"),
         "(Left, Center, Right)"},
        {validText("[Object 1x]"), "nome non valido"},
        {validText("[Oggetto M1]"), "sezione sconosciuta"},
        {validText("Records=2147483648"), "valore non valido per \"Records\""},
        {validText("Records=1000000"), "\"Records\" fuori dall'intervallo 0..100000"},
        {validText("Master=Band7"), "\"Master\" deve nominare"},
        {validText("Master=Band2"), "\"Master\" deve nominare"},
        {validText("[Band T1]\nType=Title\nHeight=5\n[Band T2]\nType=Title\nHeight=5"),
         "entrambe di tipo Title"},
        {validText("[Band T1]\nType=PageHeader\nHeight=5\nRecords=1"),
         "vale solo per le bande di tipo Data"},
        {validText("[Band H]\nType=PageHeader\nHeight=270\n[Band F]\nType=PageFooter\nHeight=10"),
         "le bande fisse non lasciano spazio"},
        {validText("[Band B3]\nType=Data\nHeight=500"), "la banda \"B3\" è più alta dello spazio"},
        {"[Report]\nFormat=1\nPageHeight=30\nMarginTop=15\nMarginBottom=10\n[End]\n",
         "i margini non lasciano spazio"},
        {validText("senza uguale"), "riga 6: riga non valida"},
        {validText("[Object M1"), "intestazione di sezione non valida"},
        {validText("Type=Data\x01"), "carattere non valido"},
        {"[Report]\nFormat=1\n[End]\n[Band B]\n", "riga 4: testo dopo la riga finale [End]"},
    };
    for (const auto& c : cases) {
        try {
            parseReportTemplate(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RuntimeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << "text: " << c.text << "\nreason: " << e.what();
        }
    }
}

TEST(ReportFormat, EveryTruncationOfTheShippedTemplateIsRefused) {
    // Decoded from Windows-1252 first, because parseReportTemplate takes UTF-8 text.
    std::string full = fromCp1252(readFileBytes(std::string(INSTALL_SRC_DIR) + "/StaDiff.frf"));
    std::size_t end = full.rfind("[End]");
    ASSERT_NE(end, std::string::npos);
    // 5 is the length of "[End]", so each prefix tried lacks at least part of the closing line and
    // must throw; the prefix ending right after "[End]" is accepted, so a final line end is not
    // required.
    for (std::size_t n = 0; n < end + 5; ++n)
        EXPECT_THROW(parseReportTemplate(full.substr(0, n)), RuntimeError) << "length " << n;
    EXPECT_NO_THROW(parseReportTemplate(full.substr(0, end + 5)));
}

TEST(ReportFormat, DamagedBytesGiveAnErrorOrATemplateNeverACrash) {
    std::string full = readFileBytes(std::string(INSTALL_SRC_DIR) + "/StaDiff.frf");
    uint32_t seed = 12345;
    // A fixed seed makes the damaged inputs the same on every run.
    auto rnd = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string s = full;
        // Each of the 3000 copies gets 1 to 4 bytes overwritten, at random positions with random
        // values.
        int hits = 1 + rnd() % 4;
        for (int k = 0; k < hits; ++k) s[rnd() % s.size()] = static_cast<char>(rnd() & 0xFF);
        try {
            ReportTemplate t = parseReportTemplate(fromCp1252(s));
            validateReportTemplate(t);  // what was accepted is a sound template
        } catch (const RuntimeError&) {
            ++refused;
        }
    }
    // Copies that still parse must pass validation; at least one must be refused, so the damage
    // does reach checked parts of the file.
    EXPECT_GT(refused, 0);
}

TEST(ReportFormat, FileErrorsNameTheTemplate) {
    namespace fs = std::filesystem;
    // The process id in the name keeps parallel runs apart, and the directory is wiped first to
    // drop leftovers of an earlier run.
    fs::path dir = fs::temp_directory_path() / ("report_format_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    try {
        readReportTemplate((dir / "StaDiff.frf").string());
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(
            e.what(),
            "Impossibile caricare il modello di stampa \"StaDiff.frf\": il file non esiste.");
    }
    // An empty file on disk gives the same "il file è vuoto" reason as empty text does, wrapped in
    // the file message.
    writeFileBytes((dir / "Vuoto.frf").string(), "");
    try {
        readReportTemplate((dir / "Vuoto.frf").string());
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(),
                     "Impossibile caricare il modello di stampa \"Vuoto.frf\": il file è vuoto.");
    }
    // Written in Windows-1252 and read back the same; a failed write leaves the old file.
    ReportTemplate t = fullTemplate();
    std::string path = (dir / "Pieno.frf").string();
    writeReportTemplate(path, t);
    std::string bytes = readFileBytes(path);
    // "\xE0\xE8" are the Windows-1252 bytes for "àè" in the title, so the file is written in that
    // encoding rather than UTF-8.
    EXPECT_NE(bytes.find("Title=Prova \xE0\xE8\r\n"), std::string::npos);
    EXPECT_EQ(readReportTemplate(path), t);
    ReportTemplate bad = t;
    bad.objects[0].band = "Nessuna";
    // The object names a band that does not exist, so validation refuses the save, and the bytes
    // of the earlier save must still be there.
    EXPECT_THROW(writeReportTemplate(path, bad), RuntimeError);
    EXPECT_EQ(readFileBytes(path), bytes);
    try {
        // The directory "manca" is never created, so the save fails on the file itself, and the
        // message carries only the file's bare name.
        writeReportTemplate((dir / "manca" / "X.frf").string(), t);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        // The cause in Italian, as the rest of the message.
        EXPECT_STREQ(e.what(),
                     "Impossibile salvare il modello di stampa \"X.frf\": file non trovato.");
    }
    fs::remove_all(dir);
}

TEST(ReportFormat, MillimetresAreWrittenShort) {
    EXPECT_EQ(mmText(12), "12");
    EXPECT_EQ(mmText(12.5), "12.5");
    EXPECT_EQ(mmText(0.25), "0.25");
    // 0.004 rounds to 0.00 at two decimals; dropping the trailing zeros and the point leaves "0".
    EXPECT_EQ(mmText(0.004), "0");
}

// A template saved and killed at any step: the next loading finds the old or the new file and
// nothing beside it.
TEST(ReportFormat, TheLoadingAfterAKilledSaveFindsOneWholeTemplate) {
    // The trailing "/" lets file paths be built by plain concatenation below.
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("report_format_kill_" + std::to_string(::getpid())))
                                .string() +
                            "/";
    // Before each attempt the directory is rebuilt holding only an old template titled "Vecchio",
    // written with writeFileBytes rather than through writeReportTemplate.
    auto setup = [&] {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ReportTemplate vecchio = fullTemplate();
        vecchio.title = "Vecchio";
        writeFileBytes(dir + "Stampa.frf", toCp1252(serialiseReportTemplate(vecchio)));
    };
    // The read lambda loads the file and throws on anything that is not a whole template, so a
    // save interrupted at a bad point would show up as a failed read.
    fstest::killEverySaveThenRead(
        dir, setup, [&] { writeReportTemplate(dir + "Stampa.frf", fullTemplate()); },
        [&] { readReportTemplate(dir + "Stampa.frf"); });
    std::filesystem::remove_all(dir);
}

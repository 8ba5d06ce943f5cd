#include "report_layout.h"

#include <gtest/gtest.h>

#include <map>

#include "errors.h"
#include "report_format.h"

using namespace plat;

namespace {

ReportObject textObject(const std::string& name, const std::string& band, const std::string& text,
                        double left = 0) {
    ReportObject o;
    o.name = name;
    o.band = band;
    o.left = left;
    o.width = 20;
    o.height = 5;
    o.text = text;
    return o;
}

// A 100 x 100 mm sheet with 10 mm margins: 80 mm for the bands. Title, header and footer are
// 10 mm each, a row 10 mm: 5 rows on the first page, 6 on the others.
ReportTemplate smallTemplate() {
    ReportTemplate t;
    t.page = {100, 100, 10, 10, 10, 10};
    t.bands = {{"Band1", BandType::Title, 10, "", 1, false},
               {"Band3", BandType::PageHeader, 10, "", 1, false},
               {"Band2", BandType::Data, 10, "", 1, false},
               {"Band4", BandType::PageFooter, 10, "", 1, false}};
    t.objects = {textObject("Memo1", "Band1", "[titolo]"),
                 textObject("Memo2", "Band3", "Estrazione"), textObject("Memo10", "Band2", "[e0]"),
                 textObject("Memo11", "Band2", "<[e1]>", 30),
                 textObject("Memo20", "Band4", "Pagina [#pagina] di [#pagine]")};
    return t;
}

// A window's side: a row counter moved by first/next, values read from a table of rows, and a
// log of every call in order.
class GridHost : public ReportHost {
  public:
    explicit GridHost(int rows) : rows_(rows) {}
    std::optional<int> recordCount(const std::string& band) override {
        log.push_back("count " + band);
        if (band == "Band2") return rows_;
        return std::nullopt;
    }
    void first(const std::string& band) override {
        log.push_back("first " + band);
        if (band == "Band2") staX = 1;
    }
    void next(const std::string& band) override {
        log.push_back("next " + band);
        if (band == "Band2") ++staX;
    }
    void finish(const std::string& band) override { log.push_back("finish " + band); }
    std::string value(const std::string& name) override {
        log.push_back("value " + name);
        if (name == "titolo") return "Numeri Spia";
        if (name == "e0") return "riga " + std::to_string(staX);
        if (name == "e1") return std::to_string(staX * 10);
        return {};
    }
    int staX = 0;
    std::vector<std::string> log;

  private:
    int rows_;
};

std::vector<std::string> bandNames(const PreparedPage& p) {
    std::vector<std::string> out;
    for (const auto& b : p.bands) out.push_back(b.name);
    return out;
}

int rowsOn(const PreparedPage& p, const std::string& band = "Band2") {
    int n = 0;
    for (const auto& b : p.bands) n += b.name == band;
    return n;
}

const PlacedObject* objectOn(const PreparedPage& p, const std::string& name, int nth = 0) {
    for (const auto& o : p.objects)
        if (o.object.name == name && nth-- == 0) return &o;
    return nullptr;
}

}  // namespace

TEST(ReportLayout, RecordProtocolMovesTheCounterBeforeValuesAreAsked) {
    ReportTemplate t = smallTemplate();
    GridHost host(3);
    PreparedReport r = prepareReport(t, &host);
    const std::vector<std::string> expected = {
        "value titolo",                                         // title
        "count Band2",  "first Band2", "value e0", "value e1",  //
        "next Band2",   "value e0",    "value e1",              //
        "next Band2",   "value e0",    "value e1",              //
        "finish Band2",  // the footer's only names are the report's own
    };
    EXPECT_EQ(host.log, expected);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].texts(),
              (std::vector<std::string>{"Numeri Spia", "Estrazione", "riga 1", "<10>", "riga 2",
                                        "<20>", "riga 3", "<30>", "Pagina 1 di 1"}));
}

TEST(ReportLayout, RecordCounts) {
    struct Case {
        std::optional<int> hostRows;  // nullopt: no host at all
        int templateRecords;
        int printed;
    };
    for (const Case& c : std::vector<Case>{
             {std::nullopt, 1, 1}, {std::nullopt, 4, 4}, {0, 4, 0}, {-5, 4, 0}, {7, 0, 7}}) {
        ReportTemplate t = smallTemplate();
        t.findBand("Band2")->records = c.templateRecords;
        GridHost host(c.hostRows.value_or(0));
        PreparedReport r = prepareReport(t, c.hostRows ? &host : nullptr);
        int printed = 0;
        for (const auto& p : r.pages) printed += rowsOn(p);
        EXPECT_EQ(printed, c.printed) << c.templateRecords;
        if (c.hostRows && *c.hostRows <= 0) {
            // No record: the counter is never moved, the band still ends.
            EXPECT_EQ(host.log,
                      (std::vector<std::string>{"value titolo", "count Band2", "finish Band2"}));
        }
    }
    // A band the host leaves to the report keeps the template's count.
    ReportTemplate t = smallTemplate();
    t.bands.insert(t.bands.begin() + 3, {"Band7", BandType::Data, 5, "", 2, false});
    GridHost host(1);
    PreparedReport r = prepareReport(t, &host);
    EXPECT_EQ(rowsOn(r.pages[0], "Band7"), 2);
}

TEST(ReportLayout, PagesBreakWithHeaderAndFooterOnEach) {
    ReportTemplate t = smallTemplate();
    GridHost host(17);
    PreparedReport r = prepareReport(t, &host);
    ASSERT_EQ(r.pages.size(), 3u);  // 5 + 6 + 6
    EXPECT_EQ(rowsOn(r.pages[0]), 5);
    EXPECT_EQ(rowsOn(r.pages[1]), 6);
    EXPECT_EQ(rowsOn(r.pages[2]), 6);
    EXPECT_EQ(bandNames(r.pages[0]).front(), "Band1");  // the title comes first,
    EXPECT_EQ(bandNames(r.pages[0])[1], "Band3");       // the page header under it
    for (std::size_t i = 0; i < r.pages.size(); ++i) {
        const PreparedPage& p = r.pages[i];
        EXPECT_EQ(rowsOn(p, "Band1"), i == 0 ? 1 : 0);
        EXPECT_EQ(rowsOn(p, "Band3"), 1);
        ASSERT_EQ(p.bands.back().name, "Band4");
        EXPECT_DOUBLE_EQ(p.bands.back().top, 80);  // the footer sits on the bottom margin
        EXPECT_EQ(objectOn(p, "Memo20")->object.text, "Pagina " + std::to_string(i + 1) + " di 3");
        for (const auto& b : p.bands) EXPECT_LE(b.top + b.height, 90 + 1e-9) << b.name;
    }
    // Records continue across pages in order, at absolute positions.
    EXPECT_EQ(r.pages[1].bands[1].record, 6);
    EXPECT_DOUBLE_EQ(r.pages[1].bands[1].top, 20);
    const PlacedObject* first = objectOn(r.pages[1], "Memo11");
    EXPECT_EQ(first->object.text, "<60>");
    EXPECT_DOUBLE_EQ(first->object.left, 40);
    EXPECT_DOUBLE_EQ(first->object.top, 20);
}

TEST(ReportLayout, ExactFitStaysOnThePage) {
    ReportTemplate t = smallTemplate();
    GridHost host(11);
    PreparedReport r = prepareReport(t, &host);
    EXPECT_EQ(r.pages.size(), 2u);
}

TEST(ReportLayout, HostChangesObjectsWhileAnswering) {
    // The fill of a cell follows the colour of its row, set by name while values are asked, even
    // for an object drawn before the one whose value sets it; hiding and moving work the same.
    ReportTemplate t = smallTemplate();
    t.objects.insert(t.objects.begin() + 2, textObject("Memo21", "Band2", "cella"));
    class ColourHost : public GridHost {
      public:
        ColourHost(ReportTemplate& t) : GridHost(4), t_(t) {}
        std::string value(const std::string& name) override {
            ReportObject* m = t_.findObject("memo21");
            m->fill = staX % 2 ? 0x00FF00 : 0xFFFF00;
            m->visible = staX != 3;
            m->left = staX * 2;
            t_.findObject("Memo10")->text = "[e0] bis";
            return GridHost::value(name);
        }
        ReportTemplate& t_;
    } host(t);
    PreparedReport r = prepareReport(t, &host);
    const PreparedPage& p = r.pages[0];
    EXPECT_EQ(objectOn(p, "Memo21", 0)->object.fill, 0x00FF00u);
    EXPECT_EQ(objectOn(p, "Memo21", 1)->object.fill, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(objectOn(p, "Memo21", 1)->object.left, 10 + 4);
    EXPECT_EQ(objectOn(p, "Memo21", 2)->object.fill, 0xFFFF00u);  // row 4; row 3 is hidden
    EXPECT_EQ(objectOn(p, "Memo21", 3), nullptr);
    // A text replaced while answering prints at once, its own names resolved.
    EXPECT_EQ(objectOn(p, "Memo10", 0)->object.text, "riga 1 bis");
}

TEST(ReportLayout, MasterBandRunsItsDetailForEveryRecord) {
    ReportTemplate t = smallTemplate();
    t.bands[2].newPage = true;
    t.bands.insert(t.bands.begin() + 3, {"Band5", BandType::Data, 10, "Band2", 1, false});
    t.objects.push_back(textObject("Memo30", "Band5", "[b01]"));
    class PartsHost : public ReportHost {
      public:
        std::optional<int> recordCount(const std::string& band) override {
            log.push_back("count " + band);
            return band == "Band2" ? 2 : 3;
        }
        void first(const std::string& band) override {
            (band == "Band2" ? staY : staX) = band == "Band2" ? 1 : 3;
        }
        void next(const std::string& band) override { ++(band == "Band2" ? staY : staX); }
        std::string value(const std::string& name) override {
            if (name == "b01") return std::to_string(staY) + "/" + std::to_string(staX);
            return {};
        }
        int staX = 0, staY = 0;
        std::vector<std::string> log;
    } host;
    PreparedReport r = prepareReport(t, &host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"count Band2", "count Band5", "count Band5"}));
    ASSERT_EQ(r.pages.size(), 2u);  // the second part starts its own page
    EXPECT_EQ(bandNames(r.pages[1]),
              (std::vector<std::string>{"Band3", "Band2", "Band5", "Band5", "Band5", "Band4"}));
    EXPECT_EQ(objectOn(r.pages[0], "Memo30", 0)->object.text, "1/3");
    EXPECT_EQ(objectOn(r.pages[0], "Memo30", 2)->object.text, "1/5");
    EXPECT_EQ(objectOn(r.pages[1], "Memo30", 0)->object.text, "2/3");
}

TEST(ReportLayout, NoRunawayReports) {
    // Header and footer leave less room than a row: one row per page, cut, and the report ends.
    ReportTemplate t = smallTemplate();
    t.bands[1].height = 35;
    t.bands[2].height = 30;
    t.bands[3].height = 30;
    GridHost host(4);
    EXPECT_EQ(prepareReport(t, &host).pages.size(), 4u);
    // A count no window could mean stops with an error instead of filling the memory.
    GridHost huge(2000000000);
    EXPECT_THROW(prepareReport(t, &huge), RuntimeError);
}

TEST(ReportLayout, PlaceholdersAndLiteralBrackets) {
    struct Echo : ReportHost {
        std::string value(const std::string& n) override { return "<" + n + ">"; }
    } host;
    EXPECT_EQ(expandText("[a] e [b c]", &host), "<a> e <b c>");
    EXPECT_EQ(expandText("[[a]] [] [x", &host), "[a]] [] [x");
    EXPECT_EQ(expandText("[a\r\nb]", &host), "[a\r\nb]");
    EXPECT_EQ(expandText("[[e2]", &host), "[e2]");
    EXPECT_EQ(expandText("[e2]", nullptr), "");
}

TEST(ReportLayout, WindowHandlersAsHost) {
    // The two handlers of a window, as it writes them, counting the rows of a grid of 3.
    int staX = 0;
    std::vector<std::string> ops;
    ReportEvents events(
        [&](const std::string& parName, std::string& parValue) {
            EXPECT_EQ(parValue, "");
            if (parName == "titolo") parValue = "Differenze";
            if (parName == "e0") parValue = "r" + std::to_string(staX);
        },
        [&](const std::string& bandName, int& recordCount, DataSetOperation op) {
            ops.push_back(bandName + " " + std::to_string(static_cast<int>(op)));
            if (bandName != "Band2") return;  // other bands are left to the report
            if (op == DataSetOperation::Init) recordCount = 3;
            if (op == DataSetOperation::First) staX = 1;
            if (op == DataSetOperation::Next) ++staX;
        });
    ReportTemplate t = smallTemplate();
    t.bands.insert(t.bands.begin() + 3, {"Band7", BandType::Data, 5, "", 2, false});
    PreparedReport r = prepareReport(t, &events);
    EXPECT_EQ(rowsOn(r.pages[0]), 3);
    EXPECT_EQ(rowsOn(r.pages[0], "Band7"), 2);
    EXPECT_EQ(objectOn(r.pages[0], "Memo1")->object.text, "Differenze");
    EXPECT_EQ(objectOn(r.pages[0], "Memo10", 2)->object.text, "r3");
    EXPECT_EQ(ops, (std::vector<std::string>{"Band2 0", "Band2 1", "Band2 2", "Band2 2", "Band2 3",
                                             "Band7 0", "Band7 1", "Band7 2", "Band7 3"}));
}

TEST(ReportLayout, MemoryIsBoundedWhateverTheCountsAndTexts) {
    // A 0.1 mm data band of many objects: 2770 records a page, so the page limit is far away
    // while the objects alone would take gigabytes.
    auto thin = [](int objects) {
        ReportTemplate t;
        t.page = {210, 297, 10, 10, 10, 10};
        t.bands = {{"Band2", BandType::Data, 0.1, "", 1, false}};
        for (int i = 0; i < objects; ++i)
            t.objects.push_back(textObject("Memo" + std::to_string(i), "Band2", "[e0]", i));
        return t;
    };
    struct Big : ReportHost {
        Big(int n, std::size_t textSize) : n(n), text(textSize, 'x') {}
        std::optional<int> recordCount(const std::string&) override { return n; }
        void first(const std::string&) override { ++moves; }
        void next(const std::string&) override { ++moves; }
        std::string value(const std::string&) override { return text; }
        int n;
        std::string text;
        int moves = 0;
    };
    struct Case {
        const char* what;
        int objects, records;
        std::size_t textSize;
        bool refused;
        int maxMoves;  // records laid out before the refusal, at most
    };
    const std::vector<Case> cases = {
        {"100 objects, 100000 records", 100, 100000, 3, true, 0},
        {"1 object, 30000 records", 1, 30000, 3, false, 30000},
        {"long texts", 1, 400, 1 << 20, true, 257},
        {"8000 records of 5", 5, 8000, 3, false, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTemplate t = thin(c.objects);
        Big host(c.records, c.textSize);
        if (!c.refused) {
            PreparedReport r = prepareReport(t, &host);
            std::size_t placed = 0;
            for (const auto& p : r.pages) placed += p.objects.size();
            EXPECT_EQ(placed, static_cast<std::size_t>(c.objects) * c.records);
            continue;
        }
        try {
            prepareReport(t, &host);
            ADD_FAILURE() << "laid out";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "La stampa richiede più di 256 MB di memoria.");
        }
        EXPECT_LE(host.moves, c.maxMoves);
    }
}

#include "report_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "report_layout.h"

using namespace plat;

namespace {

ReportObject cellObject(const std::string& name, const std::string& band, const std::string& text,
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

// A grid's table: headings in row 0, then rows of texts "r<row>c<col>", coloured by row.
CellTable grid(int cols, int rows) {
    CellTable t;
    t.resize(cols, rows + 1);
    const uint32_t colours[] = {clWhite, clLime, clYellow, clAqua};
    for (int c = 0; c < cols; ++c) {
        t.at(c, 0).text = "H" + std::to_string(c);
        for (int r = 1; r <= rows; ++r) {
            t.at(c, r).text = "r" + std::to_string(r) + "c" + std::to_string(c);
            t.at(c, r).colour = colours[(r + c) % 4];
        }
    }
    return t;
}

ReportTemplate page(std::vector<ReportBand> bands, std::vector<ReportObject> objects) {
    ReportTemplate t;
    t.page = {210, 297, 10, 10, 10, 10};
    t.bands = std::move(bands);
    t.objects = std::move(objects);
    return t;
}

// The texts of one object, in printing order over every page.
std::vector<std::string> texts(const PreparedReport& r, const std::string& object) {
    std::vector<std::string> out;
    for (const auto& p : r.pages)
        for (const auto& o : p.objects)
            if (o.object.name == object) out.push_back(o.object.text);
    return out;
}

std::vector<uint32_t> fills(const PreparedReport& r, const std::string& object) {
    std::vector<uint32_t> out;
    for (const auto& p : r.pages)
        for (const auto& o : p.objects)
            if (o.object.name == object) out.push_back(o.object.fill);
    return out;
}

using Texts = std::vector<std::string>;

}  // namespace

TEST(CellReportHost, ValuesComeFromTheirDeclaredSources) {
    int staX = -7;
    CellReportHost host;
    host.computed("titolo", [] { return std::string("Numeri Spia"); }).text("autore", "io");
    host.band("Band2")
        .rows(1)
        .counter(&staX)
        .column("e0", 0)
        .column("e1", 1)
        .column("fuori", 9)
        .text("fisso", "-")
        .computed("e2", [](const CellTable& t, int row) {
            return t.at(2, row).text + "/" + std::to_string(row);
        });
    host.band("Band2").table(grid(3, 3));
    ReportTemplate t = page(
        {{"Band1", BandType::Title, 10, "", 1, false}, {"Band2", BandType::Data, 10, "", 1, false}},
        {cellObject("Memo1", "Band1", "[titolo] [autore] <[e0]>"),
         cellObject("Memo10", "Band2", "[e0] [e1] [e2] [fisso]"),
         cellObject("Memo11", "Band2", "[fuori][E0][Titolo][nessuno]")});
    PreparedReport r = prepareReport(t, &host);
    // The title is laid out before the band's first record: the row above it, the headings.
    EXPECT_EQ(texts(r, "Memo1"), Texts{"Numeri Spia io <H0>"});
    EXPECT_EQ(texts(r, "Memo10"),
              (Texts{"r1c0 r1c1 r1c2/1 -", "r2c0 r2c1 r2c2/2 -", "r3c0 r3c1 r3c2/3 -"}));
    // Columns outside the table and names no one declared, exact case included, are empty.
    EXPECT_EQ(texts(r, "Memo11"), (Texts{"", "", ""}));
    EXPECT_EQ(staX, 3);
    EXPECT_EQ(host.band("band2").row(), 3);  // band names match without regard to case
    // A name declared again replaces the earlier one; a new table prints at the next layout.
    host.band("Band2").column("e1", 0).table(grid(3, 1));
    r = prepareReport(t, &host);
    EXPECT_EQ(texts(r, "Memo10"), Texts{"r1c0 r1c0 r1c2/1 -"});
    EXPECT_EQ(staX, 1);
}

TEST(CellReportHost, RowRangesAndCounts) {
    struct Case {
        const char* what;
        int tableRows;    // data rows under the headings
        int first, last;  // rows(first, last)
        bool declared;    // the band declared at all
        Texts printed;
    };
    const std::vector<Case> cases = {
        {"headings only", 0, 1, -1, true, {}},
        {"all rows", 3, 1, -1, true, {"r1c0", "r2c0", "r3c0"}},
        {"a slice", 4, 2, 3, true, {"r2c0", "r3c0"}},
        {"with headings", 2, 0, -1, true, {"H0", "r1c0", "r2c0"}},
        {"past the table", 1, 1, 3, true, {"r1c0", "", ""}},
        {"backwards", 3, 3, 2, true, {}},
        // Band2 left to the template's count; its values belong to a band that never starts and
        // so stays above its first row.
        {"not declared", 3, 1, -1, false, {"H0", "H0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellReportHost host;
        if (c.declared) host.band("Band2").rows(c.first, c.last).column("e0", 0);
        host.band(c.declared ? "Band2" : "Altra").table(grid(1, c.tableRows)).column("e0", 0);
        ReportTemplate t = page({{"Band2", BandType::Data, 10, "", 2, false}},
                                {cellObject("Memo10", "Band2", "[e0]")});
        EXPECT_EQ(texts(prepareReport(t, &host), "Memo10"), c.printed);
    }
}

TEST(CellReportHost, FillsFollowTheCellColours) {
    CellReportHost host;
    auto& b = host.band("Band2").rows(1).table(grid(5, 4)).column("e0", 0);
    for (int c = 0; c < 5; ++c) b.fill("Memo2" + std::to_string(c + 1), c);
    b.fill("Memo30", 7);  // no such column: the template's fill stays
    b.fill("Memo99", 0);  // no such object: nothing to do
    std::vector<ReportObject> objects;
    for (int c = 0; c < 5; ++c)
        objects.push_back(cellObject("Memo2" + std::to_string(c + 1), "Band2", "[e0]", c * 20));
    objects.push_back(cellObject("Memo30", "Band2", "x", 100));
    objects.back().fill = 0x123456;
    ReportTemplate t = page({{"Band2", BandType::Data, 10, "", 1, false}}, objects);
    PreparedReport r = prepareReport(t, &host);
    const CellTable& g = host.band("Band2").cells();
    for (int c = 0; c < 5; ++c) {
        std::vector<uint32_t> expected;
        for (int row = 1; row <= 4; ++row) expected.push_back(g.at(c, row).colour);
        EXPECT_EQ(fills(r, "Memo2" + std::to_string(c + 1)), expected) << c;
    }
    EXPECT_EQ(fills(r, "Memo30"), (std::vector<uint32_t>(4, 0x123456)));
    // Once the layout is over the host no longer touches the template.
    t.findObject("Memo21")->fill = kNoFill;
    host.first("Band2");
    host.next("Band2");
    EXPECT_EQ(t.findObject("Memo21")->fill, kNoFill);
    // Row 1, column 0 is lime and column 1 yellow: the colours differ cell by cell.
    EXPECT_EQ(fills(r, "Memo21")[0], static_cast<uint32_t>(clLime));
    EXPECT_EQ(fills(r, "Memo22")[0], static_cast<uint32_t>(clYellow));
}

TEST(CellReportHost, TwoBandsAndADetailUnderItsMaster) {
    // Two bands of their own, each with its table; then a detail band whose rows depend on the
    // master's row: master row m prints detail rows 1..m.
    CellReportHost host;
    host.band("Band2").rows(1).table(grid(2, 2)).column("a", 0);
    host.band("Band3").rows(1).table(grid(2, 3)).column("b", 1);
    auto& master = host.band("Band4").rows(1).table(grid(1, 3)).column("m", 0);
    host.band("Band5")
        .table(grid(1, 3))
        .rows([&master] {
            return std::pair{1, master.row()};
        })
        .computed("d", [&master](const CellTable& t, int row) {
            return std::to_string(master.row()) + ":" + t.at(0, row).text;
        });
    ReportTemplate t = page({{"Band2", BandType::Data, 5, "", 1, false},
                             {"Band3", BandType::Data, 5, "", 1, false},
                             {"Band4", BandType::Data, 5, "", 1, false},
                             {"Band5", BandType::Data, 5, "Band4", 1, false}},
                            {cellObject("M2", "Band2", "[a]"), cellObject("M3", "Band3", "[b]"),
                             cellObject("M4", "Band4", "[m]"), cellObject("M5", "Band5", "[d]")});
    PreparedReport r = prepareReport(t, &host);
    EXPECT_EQ(texts(r, "M2"), (Texts{"r1c0", "r2c0"}));
    EXPECT_EQ(texts(r, "M3"), (Texts{"r1c1", "r2c1", "r3c1"}));
    EXPECT_EQ(texts(r, "M4"), (Texts{"r1c0", "r2c0", "r3c0"}));
    EXPECT_EQ(texts(r, "M5"), (Texts{"1:r1c0", "2:r1c0", "2:r2c0", "3:r1c0", "3:r2c0", "3:r3c0"}));
}

TEST(CellReportHost, ObjectsShownHiddenMovedAndWrittenByName) {
    // Rows 3 and 4 hide "Cell" and move "Mark" away; the other rows put them back. The title's
    // text is written as each print starts.
    CellReportHost host;
    std::vector<int> seen;
    auto& b = host.band("Band2").rows(1).table(grid(1, 5)).column("a", 0);
    b.onRecord([&](int row) {
        seen.push_back(row);
        const bool filler = row >= 3 && row <= 4;
        EXPECT_TRUE(host.setVisible("Cell", !filler));
        EXPECT_TRUE(host.setLeft("Mark", filler ? 150 : 40));
    });
    host.onBegin([&] { EXPECT_TRUE(host.setText("Title", "Totali")); });
    EXPECT_FALSE(host.setVisible("Cell", false));  // no print running
    EXPECT_FALSE(host.setText("Title", "x"));
    ReportTemplate t = page(
        {{"Band1", BandType::Title, 5, "", 1, false}, {"Band2", BandType::Data, 5, "", 1, false}},
        {cellObject("Title", "Band1", "-"), cellObject("Cell", "Band2", "[a]"),
         cellObject("Mark", "Band2", "x", 40)});
    PreparedReport r = prepareReport(t, &host);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(texts(r, "Title"), (Texts{"Totali"}));
    EXPECT_EQ(texts(r, "Cell"), (Texts{"r1c0", "r2c0", "r5c0"}));
    std::vector<double> lefts;
    for (const auto& o : r.pages.at(0).objects)
        if (o.object.name == "Mark") lefts.push_back(o.object.left - t.page.marginLeft);
    EXPECT_EQ(lefts, (std::vector<double>{40, 40, 150, 150, 40}));
    // A name the template lacks changes nothing.
    host.band("Band2").onRecord([&](int) { EXPECT_FALSE(host.setVisible("Nessuno", false)); });
    prepareReport(t, &host);
}

TEST(CellReportHost, RowsMadeAsThePrintAsksPrintWhatTheWholeTableDoes) {
    // The same grid once held whole and once made row by row: every range, the heading row read
    // before the first record, rows past the table, fills and computed values print alike, and
    // the made band holds one row at a time, each made once per print.
    struct Case {
        const char* what;
        int tableRows;
        int first, last;
    };
    const Case cases[] = {{"all rows", 4, 1, -1},
                          {"with headings", 3, 0, -1},
                          {"a slice", 5, 2, 3},
                          {"past the table", 2, 1, 4},
                          {"headings only", 0, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellTable g = grid(4, c.tableRows);
        ReportTemplate t = page(
            {{"Band1", BandType::Title, 5, "", 1, false},
             {"Band2", BandType::Data, 5, "", 1, false}},
            {cellObject("Memo1", "Band1", "[e0]"), cellObject("Memo10", "Band2", "[e0] [e3] [x]"),
             cellObject("Memo11", "Band2", "[e9]", 30)});
        int counted[2] = {-9, -9};
        auto declare = [&](CellReportHost& host, int* row) -> CellReportHost::Band& {
            return host.band("Band2")
                .rows(c.first, c.last)
                .counter(row)
                .column("e0", 0)
                .column("e3", 3)
                .column("e9", 9)
                .computed("x", [](const CellTable& tab, int r) { return tab.at(1, r).text + "!"; })
                .fill("Memo11", 2);
        };
        CellReportHost whole;
        declare(whole, &counted[0]).table(g);
        const PreparedReport expected = prepareReport(t, &whole);

        CellReportHost made;
        std::vector<int> asked;
        declare(made, &counted[1]).table(g.rowCount(), [&](int row, std::vector<Cell>& cells) {
            asked.push_back(row);
            cells = g.rows.at(static_cast<std::size_t>(row));
        });
        for (int print = 0; print < 2; ++print) {
            asked.clear();
            const PreparedReport r = prepareReport(t, &made);
            for (const char* o : {"Memo1", "Memo10", "Memo11"})
                EXPECT_EQ(texts(r, o), texts(expected, o)) << o;
            EXPECT_EQ(fills(r, "Memo11"), fills(expected, "Memo11"));
            EXPECT_EQ(counted[1], counted[0]);
            EXPECT_LE(made.band("Band2").cells().rowCount(), 1);
            std::vector<int> once = asked;
            std::sort(once.begin(), once.end());
            EXPECT_EQ(std::unique(once.begin(), once.end()), once.end());
        }
    }
}

TEST(CellReportHost, AMakerThatFailsLeavesNoRowMadeAndATableReplacesTheMaker) {
    CellReportHost host;
    bool fail = true;
    auto& b = host.band("Band2").rows(1).column("e0", 0);
    b.table(3, [&](int row, std::vector<Cell>& cells) {
        cells.assign(1, Cell{"half"});
        if (fail) throw std::runtime_error("no");
        cells[0].text = "m" + std::to_string(row);
    });
    ReportTemplate t =
        page({{"Band2", BandType::Data, 5, "", 1, false}}, {cellObject("Memo10", "Band2", "[e0]")});
    EXPECT_THROW(prepareReport(t, &host), std::runtime_error);
    fail = false;
    EXPECT_EQ(texts(prepareReport(t, &host), "Memo10"), (Texts{"m1", "m2"}));
    b.table(grid(1, 1));
    EXPECT_EQ(texts(prepareReport(t, &host), "Memo10"), Texts{"r1c0"});
}

#pragma once
// The report host of a window that prints tables of cells (the tables its grids show): the
// window declares once which value names it prints and where each comes from, and hands the
// tables over before printing; the host answers the report's values and data bands, so the window
// writes no value-by-value handler of its own.
//
//     plat::CellReportHost host;
//     host.computed("titolo", [this] { return plat::us(windowTitle()); });  // outside the bands
//     host.band("Band2")                    // a data band of the template
//         .rows(1)                          // table rows 1..last (row 0 holds the headings)
//         .counter(&StaX)                   // the window's row counter follows the band
//         .column("e0", 0)                  // a cell's text
//         .text("e9", "fisso")              // a fixed text
//         .computed("e2", [](const plat::CellTable& t, int row) { return ...; })
//         .fill("Memo21", 0);               // the object's fill follows the cell's colour
//     ...
//     host.band("Band2").onRecord([&](int row) {  // objects shown, hidden, moved by name
//         host.setVisible("Memo5", row < last);
//     });
//     host.band("Band2").table(grid2_->table());  // before each print
//     report.setHost(&host);
//     report.showPreview(this);
//
// A table too long to hold whole is made row by row as the band prints it
// (band("Band5").table(rowCount, [&](int row, std::vector<Cell>& cells) { ... })).
// Several data bands each print their own table; a band under a master band takes its rows from
// a function that reads the master's current row (band("Band5").rows([&] { ... })). Value names
// are matched exactly and belong to one band (or to none); a name declared again replaces the
// earlier declaration. A band's values read its current row: before its first record that is the
// row above the first (a grid's heading row), after its last record it stays on the last. A
// name nobody declared, a row outside the table and a column outside it give the empty text.
// Band names match without regard to case, as in the template; bands not declared are left to
// the template's own count.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cells.h"
#include "report_host.h"

namespace plat {

struct ReportObject;

class CellReportHost : public ReportHost {
  public:
    // A value computed from the band's table and its current row (a valid row of the table).
    using RowValue = std::function<std::string(const CellTable& table, int row)>;
    // The first and last table rows a band prints; none when last < first.
    using RowRange = std::function<std::pair<int, int>()>;
    // Writes every cell of table row `row` into `cells` (which may hold the row made before, so
    // that its memory serves again).
    using RowMaker = std::function<void(int row, std::vector<Cell>& cells)>;

    class Band {
      public:
        explicit Band(std::string name) : name_(std::move(name)) {}
        const std::string& name() const { return name_; }

        // The table the band prints; kept by the host until replaced.
        Band& table(CellTable t);
        // A table of rowCount rows made row by row as the band stands on them, for a table too
        // long to hold whole: only the row being printed is held, and cells() and the band's
        // computed values see it as a table of that one row (row 0).
        Band& table(int rowCount, RowMaker make);
        const CellTable& cells() const { return table_; }
        // Rows first..last of the table; last < 0 stands for the table's last row.
        Band& rows(int first, int last = -1);
        // Rows asked each time the band starts (under a master band: at each master record).
        Band& rows(RowRange range);
        // Kept equal to the table row being printed.
        Band& counter(int* row);

        Band& column(const std::string& name, int col);
        Band& text(const std::string& name, std::string fixed);
        Band& computed(const std::string& name, RowValue f);
        // The fill colour of the template's object `objectName` follows the colour of the cell in
        // column `col` of each record's row.
        Band& fill(const std::string& objectName, int col);
        // Called at each record, once the band stands on its row (counter and fills set) and
        // before the record's values are asked: what the window changes in the template here
        // applies to this record and to what follows.
        Band& onRecord(std::function<void(int row)> f);

        // The table row the band stands on.
        int row() const { return row_; }

      private:
        friend class CellReportHost;
        std::pair<int, int> range() const;
        int rowCount() const { return make_ ? madeRows_ : table_.rowCount(); }
        // The band's current row as its values read it: the table and the row in it; false
        // outside the table.
        bool current(const CellTable*& t, int& row);
        void moveTo(int row, ReportTemplate* t);

        std::string name_;
        CellTable table_;
        RowMaker make_;
        int madeRows_ = 0;
        int made_ = -1;  // the row table_ holds, of a table made row by row
        int first_ = 1, last_ = -1;
        RowRange range_;
        int* counter_ = nullptr;
        int row_ = 0;
        std::vector<std::pair<std::string, int>> fills_;
        std::function<void(int row)> onRecord_;
        CellReportHost* host_ = nullptr;
    };

    CellReportHost() = default;
    CellReportHost(const CellReportHost&) = delete;
    CellReportHost& operator=(const CellReportHost&) = delete;

    // Values that belong to no band.
    CellReportHost& text(const std::string& name, std::string fixed);
    CellReportHost& computed(const std::string& name, std::function<std::string()> f);
    // Called as each print starts, before anything is laid out.
    CellReportHost& onBegin(std::function<void()> f);

    // Changes to an object of the template being laid out, found by name: false, and nothing
    // changed, when no print runs or the template has no such object.
    bool setVisible(const std::string& objectName, bool visible);
    bool setLeft(const std::string& objectName, double left);
    bool setText(const std::string& objectName, std::string text);

    // The data band of that name, declared on first use.
    Band& band(const std::string& bandName);
    // nullptr when no band of that name was declared.
    Band* findBand(const std::string& bandName);

    // ReportHost
    void begin(ReportTemplate& t) override;
    void end() override { template_ = nullptr; }
    std::string value(const std::string& name) override;
    std::optional<int> recordCount(const std::string& bandName) override;
    void first(const std::string& bandName) override;
    void next(const std::string& bandName) override;

  private:
    struct Source {
        Band* band = nullptr;                // nullptr: a value of no band
        int col = -1;                        // a column, or
        std::string fixed;                   // a fixed text, or
        RowValue fromRow;                    // computed from the row, or
        std::function<std::string()> plain;  // computed from nothing
    };
    void declare(const std::string& name, Source s);
    ReportObject* object(const std::string& objectName);

    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::pair<std::string, Source>> values_;
    std::function<void()> onBegin_;
    ReportTemplate* template_ = nullptr;  // while a layout runs
};

}  // namespace plat

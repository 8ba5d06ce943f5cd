/*
 * Answers a report layout's value and record questions from tables of cells. Every declared name
 * goes into one list of sources, each tied to a band or to none; a Band's chained setters store
 * its table or row maker, row range, counter, fills and record callback. During a layout, begin
 * puts each band above its first row; recordCount reads the range again and resets the row; first
 * and next move the band through moveTo; value reads the band's row through current. end clears
 * the template, so later moves change no object.
 */
#include "report_cells.h"

#include "report_template.h"

namespace plat {

// A whole table drops any row maker, so rowCount and current read this table again.
CellReportHost::Band& CellReportHost::Band::table(CellTable t) {
    table_ = std::move(t);
    make_ = nullptr;
    return *this;
}

// made_ = -1 makes current build the first row it is asked for; rowCount then answers madeRows_
// rather than the emptied table.
CellReportHost::Band& CellReportHost::Band::table(int rowCount, RowMaker make) {
    table_ = {};
    make_ = std::move(make);
    madeRows_ = rowCount;
    made_ = -1;
    return *this;
}

// Clearing range_ puts range() back on first_ and last_; rows(RowRange) leaves them alone because
// range_ takes precedence while it is set.
CellReportHost::Band& CellReportHost::Band::rows(int first, int last) {
    first_ = first;
    last_ = last;
    range_ = nullptr;
    return *this;
}

CellReportHost::Band& CellReportHost::Band::rows(RowRange range) {
    range_ = std::move(range);
    return *this;
}

CellReportHost::Band& CellReportHost::Band::counter(int* row) {
    counter_ = row;
    return *this;
}

CellReportHost::Band& CellReportHost::Band::column(const std::string& name, int col) {
    Source s;
    s.band = this;
    s.col = col;
    host_->declare(name, std::move(s));
    return *this;
}

CellReportHost::Band& CellReportHost::Band::text(const std::string& name, std::string fixed) {
    Source s;
    s.band = this;
    s.fixed = std::move(fixed);
    host_->declare(name, std::move(s));
    return *this;
}

CellReportHost::Band& CellReportHost::Band::computed(const std::string& name, RowValue f) {
    Source s;
    s.band = this;
    s.fromRow = std::move(f);
    host_->declare(name, std::move(s));
    return *this;
}

// A second fill for the same object name, compared as band names are, moves it to the new column
// instead of adding another entry.
CellReportHost::Band& CellReportHost::Band::fill(const std::string& objectName, int col) {
    for (auto& f : fills_)
        if (sameReportName(f.first, objectName)) {
            f.second = col;
            return *this;
        }
    fills_.emplace_back(objectName, col);
    return *this;
}

CellReportHost::Band& CellReportHost::Band::onRecord(std::function<void(int row)> f) {
    onRecord_ = std::move(f);
    return *this;
}

std::pair<int, int> CellReportHost::Band::range() const {
    if (range_) return range_();
    // With headings plus 3 rows (rowCount 4), rows(1) gives {1, 3}; rows(2, 3) on a longer table
    // gives {2, 3} unchanged.
    return {first_, last_ < 0 ? rowCount() - 1 : last_};
}

// Repeated reads on one row call the maker once: made_ remembers which row table_ holds.
bool CellReportHost::Band::current(const CellTable*& t, int& row) {
    t = &table_;
    if (row_ < 0 || row_ >= rowCount()) return false;
    if (!make_) {
        row = row_;
        return true;
    }
    if (made_ != row_) {
        made_ = -1;  // a maker that throws leaves no row made
        // Resizing to one row keeps the earlier row's vector, whose memory the maker may reuse.
        table_.rows.resize(1);
        make_(row_, table_.rows[0]);
        // The column count comes from whatever the maker wrote, so a short row narrows the table.
        table_.cols = static_cast<int>(table_.rows[0].size());
        made_ = row_;
    }
    row = 0;
    return true;
}

// The counter follows the row even with no template, which is how moves after end still update it.
void CellReportHost::Band::moveTo(int row, ReportTemplate* t) {
    row_ = row;
    if (counter_) *counter_ = row;
    if (!t) return;
    const CellTable* table = nullptr;
    int at = 0;
    // current runs only when there are fills; for a made table this is where the record's row is
    // first built, before onRecord sees it.
    const bool inTable = !fills_.empty() && current(table, at);
    for (const auto& [object, col] : fills_) {
        ReportObject* o = t->findObject(object);
        if (!o) continue;
        // A row or column outside the table leaves the object as the template has it.
        if (inTable && col >= 0 && col < table->cols) o->fill = table->at(col, at).colour;
    }
    if (onRecord_) onRecord_(row);
}

CellReportHost& CellReportHost::text(const std::string& name, std::string fixed) {
    Source s;
    s.fixed = std::move(fixed);
    declare(name, std::move(s));
    return *this;
}

CellReportHost& CellReportHost::computed(const std::string& name, std::function<std::string()> f) {
    Source s;
    s.plain = std::move(f);
    declare(name, std::move(s));
    return *this;
}

CellReportHost& CellReportHost::onBegin(std::function<void()> f) {
    onBegin_ = std::move(f);
    return *this;
}

ReportObject* CellReportHost::object(const std::string& objectName) {
    return template_ ? template_->findObject(objectName) : nullptr;
}

bool CellReportHost::setVisible(const std::string& objectName, bool visible) {
    ReportObject* o = object(objectName);
    if (o) o->visible = visible;
    return o != nullptr;
}

bool CellReportHost::setLeft(const std::string& objectName, double left) {
    ReportObject* o = object(objectName);
    if (o) o->left = left;
    return o != nullptr;
}

bool CellReportHost::setText(const std::string& objectName, std::string text) {
    ReportObject* o = object(objectName);
    if (o) o->text = std::move(text);
    return o != nullptr;
}

// Names match exactly; a repeated name replaces its source in place, so it may move to another
// band or to none.
void CellReportHost::declare(const std::string& name, Source s) {
    for (auto& v : values_)
        if (v.first == name) {
            v.second = std::move(s);
            return;
        }
    values_.emplace_back(name, std::move(s));
}

// Bands are held by unique_ptr, so the Band& handed out and each Source::band pointer stay valid
// as more bands are added.
CellReportHost::Band& CellReportHost::band(const std::string& bandName) {
    if (Band* b = findBand(bandName)) return *b;
    bands_.push_back(std::make_unique<Band>(bandName));
    bands_.back()->host_ = this;
    return *bands_.back();
}

CellReportHost::Band* CellReportHost::findBand(const std::string& bandName) {
    for (auto& b : bands_)
        if (sameReportName(b->name(), bandName)) return b.get();
    return nullptr;
}

// The template is set before onBegin runs, so setText and the other object setters succeed inside
// it.
void CellReportHost::begin(ReportTemplate& t) {
    template_ = &t;
    // Every print starts above each band's first row, and makes its rows anew.
    for (auto& b : bands_) {
        b->made_ = -1;
        // One above the first row: for rows(1) that is row 0, the heading row the title reads.
        b->row_ = b->range().first - 1;
        if (b->counter_) *b->counter_ = b->row_;
    }
    if (onBegin_) onBegin_();
}

// Checks run in order: no-band computed, no-band fixed, band fixed text, then the band's row; a
// row outside the table or a column past it gives "".
std::string CellReportHost::value(const std::string& name) {
    for (const auto& [n, s] : values_) {
        if (n != name) continue;
        if (s.plain) return s.plain();
        if (!s.band) return s.fixed;
        if (s.col < 0 && !s.fromRow) return s.fixed;
        const CellTable* t = nullptr;
        int row = 0;
        if (!s.band->current(t, row)) return {};
        if (s.fromRow) return s.fromRow(*t, row);
        return s.col < t->cols ? t->at(s.col, row).text : std::string();
    }
    return {};
}

// An undeclared band returns nullopt, leaving its count to the template. Rows 2..3 give 2; a
// backwards range such as 3..2 gives 0.
std::optional<int> CellReportHost::recordCount(const std::string& bandName) {
    Band* b = findBand(bandName);
    if (!b) return std::nullopt;
    const auto [first, last] = b->range();
    b->row_ = first - 1;
    if (b->counter_) *b->counter_ = b->row_;
    return last >= first ? last - first + 1 : 0;
}

void CellReportHost::first(const std::string& bandName) {
    // range() is asked again here, so a RowRange that reads a master's row sees the master's
    // current record.
    if (Band* b = findBand(bandName)) b->moveTo(b->range().first, template_);
}

void CellReportHost::next(const std::string& bandName) {
    if (Band* b = findBand(bandName)) b->moveTo(b->row_ + 1, template_);
}

}  // namespace plat

#include "hgrid.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <array>
#include <cstring>

#include "cell_model.h"
#include "qt_dialogs.h"

namespace plat {

HGrid::HGrid(QWidget* parent) : QTableView(parent), model_(new CellModel(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setMinimumSectionSize(18);
    verticalHeader()->setDefaultSectionSize(20);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
            });
    connect(this, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& i) { emit cellPressed(i.row(), i.column()); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

HGrid::~HGrid() = default;

// A change in the number of columns starts the header again: the columns that stay keep their
// widths, as the windows set them once.
template <typename F>
void HGrid::keepingWidths(F&& change) {
    std::vector<int> widths(static_cast<std::size_t>(columnCount()));
    for (int c = 0; c < columnCount(); ++c) widths[static_cast<std::size_t>(c)] = columnWidth(c);
    const int before = columnCount();
    change();
    if (columnCount() == before) return;
    for (int c = 0; c < columnCount() && c < before; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void HGrid::setSize(int cols, int rows) {
    const int before = model_->rowCount();
    const bool reset = cols != columnCount();
    keepingWidths([&] { model_->setSize(cols, rows); });
    // Rows made here have the height they had before a load changed the header's default.
    if (addedRowHeight_ >= 0 && addedRowHeight_ != verticalHeader()->defaultSectionSize())
        for (int r = reset ? 0 : before; r < model_->rowCount(); ++r)
            setRowHeight(r, addedRowHeight_);
}

void HGrid::setFixed(int fc, int fr) {
    model_->setFixed(fc, fr);
}
int HGrid::fixedCols() const {
    return model_->fixedCols();
}
int HGrid::fixedRows() const {
    return model_->fixedRows();
}

int HGrid::rowCount() const {
    return model_->rowCount();
}
int HGrid::columnCount() const {
    return model_->columnCount();
}
void HGrid::setRowCount(int rows) {
    setSize(columnCount(), rows);
}
void HGrid::setColumnCount(int cols) {
    setSize(cols, rowCount());
}

void HGrid::setCurrentCell(int row, int col) {
    setCurrentIndex(model_->index(row, col));
}
int HGrid::currentRow() const {
    return currentIndex().row();
}
int HGrid::currentColumn() const {
    return currentIndex().column();
}

QString HGrid::cell(int col, int row) const {
    const Cell* c = model_->cell(col, row);
    return c ? qs(c->text) : QString();
}

void HGrid::setCell(int col, int row, const QString& text) {
    model_->setText(col, row, us(text));
}

void HGrid::setCell(int col, int row, const QString& text, uint32_t colour) {
    setCell(col, row, text);
    setCellColour(col, row, colour);
}

uint32_t HGrid::cellColour(int col, int row) const {
    const Cell* c = model_->cell(col, row);
    return c ? c->colour : clWhite;
}

void HGrid::setCellColour(int col, int row, uint32_t colour) {
    model_->setColour(col, row, colour);
}

void HGrid::load(const CellTable& t) {
    load(CellTable(t));
}

void HGrid::load(CellTable&& t) {
    setUpdatesEnabled(false);
    // Most rows of a long table share one height: the header makes its rows that high from the
    // start, and only the others are set one by one (each setting is a signal and a repaint).
    // The grid is emptied first: with no rows, a new default resizes none, and the columns are
    // there to measure on.
    keepingWidths([&] { model_->setTable(CellTable{t.cols, {}}); });
    std::vector<int> heights = lineHeights(t);
    QHeaderView* header = verticalHeader();
    const int usual = mostCommon(heights, model_->fixedRows());
    if (usual > 0 && usual != header->defaultSectionSize()) {
        if (addedRowHeight_ < 0) addedRowHeight_ = header->defaultSectionSize();
        header->setDefaultSectionSize(usual);
    }
    model_->setTable(std::move(t));
    applyHeights(heights);
    setUpdatesEnabled(true);
}

const CellTable& HGrid::table() const {
    return model_->table();
}

void HGrid::clearCells() {
    model_->clearCells();
}

void HGrid::setRowHeights(int fixedRowHeight, int minRowHeight) {
    fixedRowHeight_ = fixedRowHeight;
    minRowHeight_ = minRowHeight;
}

void HGrid::setColAlignment(int col, Qt::Alignment alignment) {
    model_->setColAlignment(col, alignment);
}

void HGrid::fitRows() {
    std::vector<int> heights = lineHeights(model_->table());
    applyHeights(heights);
}

int HGrid::mostCommon(const std::vector<int>& heights, int fixedRows) {
    std::vector<std::pair<int, int>> counts;  // (height, rows), few distinct heights
    for (std::size_t r = static_cast<std::size_t>(std::max(fixedRows, 0)); r < heights.size();
         ++r) {
        const int h = heights[r];
        if (h <= 0) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [h](auto& c) { return c.first == h; });
        if (it == counts.end())
            counts.emplace_back(h, 1);
        else
            ++it->second;
    }
    int best = 0, rows = 0;
    for (const auto& [h, n] : counts)
        if (n > rows) best = h, rows = n;
    return best;
}

void HGrid::applyHeights(std::vector<int>& heights) {
    // The cells whose lines wrap are measured now that the model holds them.
    for (std::size_t r = 0; r < heights.size(); ++r)
        if (heights[r] < 0) heights[r] = wrappedRowHeight(static_cast<int>(r), -heights[r]);
    for (int r = 0; r < static_cast<int>(heights.size()) && r < model_->rowCount(); ++r) {
        const int h = heights[static_cast<std::size_t>(r)];
        if (rowHeight(r) != h) setRowHeight(r, h);
    }
}

HGrid::Misure HGrid::misure() const {
    Misure m;
    const QFontMetrics fm(font());
    for (int ch = 32; ch < 256; ++ch) {
        m.advance[static_cast<std::size_t>(ch)] = fm.horizontalAdvance(QChar(ch));
        m.widest = std::max(m.widest, m.advance[static_cast<std::size_t>(ch)]);
    }
    m.grid = showGrid() ? 1 : 0;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.rect = QRect(0, 0, 1000, 1000);
    auto probe = [&](const QString& text) {
        opt.text = text;
        return style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), this).height();
    };
    const int one = probe(QStringLiteral("X"));
    m.lineHeight = std::max(1, probe(QStringLiteral("X") + QChar::LineSeparator + "X") - one);
    m.pad = one - m.lineHeight + m.grid;
    m.margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return m;
}

namespace {

// Whether a line surely fits in `width` by the sum of its characters' advances; unknown
// characters are left to the full measurement.
bool fits(const HGrid::Misure& m, const char* p, std::size_t n, int width) {
    if (static_cast<long long>(n) * m.widest <= width) return true;
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        int cp = b;
        if (b >= 0x80) {
            if ((b & 0xE0) != 0xC0 || i + 1 >= n) return false;
            cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(p[i + 1]) & 0x3F);
            ++i;
        }
        if (cp < 32) return false;
        sum += m.advance[static_cast<std::size_t>(cp)];
        // Kerning may differ a pixel or two from the sum.
        if (sum > width - 2) return false;
    }
    return true;
}

// The lines of a cell's text (a CR, or CR LF, breaks them); `wraps` when one may not fit.
int lines(const HGrid::Misure& m, const std::string& s, int room, bool& wraps) {
    int n = 0;
    wraps = false;
    const char* p = s.data();
    const char* end = p + s.size();
    while (p <= end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
        const char* stop = cr ? cr : end;
        const char* lineEnd = stop;
        if (lineEnd > p && lineEnd[-1] == '\n') --lineEnd;
        ++n;
        if (!wraps && !fits(m, p, static_cast<std::size_t>(lineEnd - p), room)) wraps = true;
        if (!cr) break;
        p = cr + 1;
        if (p < end && *p == '\n') ++p;
    }
    return n;
}

}  // namespace

int HGrid::room(const Misure& m, int col) const {
    return columnWidth(col) - m.grid - 2 * m.margin;
}

// The height of each row from the line counts of its cells; a row with a cell whose line
// wraps gets minus the height of its other cells, which the full measurement of the wrapping
// ones may raise (applyHeights).
std::vector<int> HGrid::lineHeights(const CellTable& t) const {
    std::vector<int> heights(static_cast<std::size_t>(t.rowCount()));
    if (t.rowCount() == 0) return heights;
    const Misure m = misure();
    std::vector<int> rooms(static_cast<std::size_t>(t.cols));
    for (int c = 0; c < t.cols; ++c) rooms[static_cast<std::size_t>(c)] = room(m, c);
    for (int r = 0; r < t.rowCount(); ++r) {
        int h = m.lineHeight + m.pad;
        bool wrapped = false;
        if (r < model_->fixedRows() && fixedRowHeight_ > 0) {
            h = fixedRowHeight_;
        } else {
            const auto& row = t.rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < t.cols && c < static_cast<int>(row.size()); ++c) {
                const std::string& s = row[static_cast<std::size_t>(c)].text;
                if (s.empty()) continue;
                bool wraps = false;
                const int n = lines(m, s, rooms[static_cast<std::size_t>(c)], wraps);
                if (wraps)
                    wrapped = true;
                else
                    h = std::max(h, m.pad + n * m.lineHeight);
            }
            h = std::max(h, minRowHeight_);
        }
        heights[static_cast<std::size_t>(r)] = wrapped ? -h : h;
    }
    return heights;
}

// The full measurement of the cells of row r whose text wraps: the item delegate's own, on
// their column; at least `least`.
int HGrid::wrappedRowHeight(int r, int least) {
    const CellTable& t = model_->table();
    const Misure m = misure();
    QStyleOptionViewItem misura;
    initViewItemOption(&misura);
    int h = least;
    const auto& row = t.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < t.cols; ++c) {
        const std::string& s = row[static_cast<std::size_t>(c)].text;
        if (s.empty()) continue;
        bool wraps = false;
        lines(m, s, room(m, c), wraps);
        if (!wraps) continue;
        misura.rect = QRect(columnViewportPosition(c), 0, columnWidth(c), 1);
        const QModelIndex i = model_->index(r, c);
        h = std::max(h, itemDelegateForIndex(i)->sizeHint(misura, i).height() + m.grid);
    }
    return std::max(h, minRowHeight_);
}

}  // namespace plat

#include "hgrid.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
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
    keepingWidths([&] { model_->setSize(cols, rows); });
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
    keepingWidths([&] { model_->setTable(std::move(t)); });
    fitRows();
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
    const CellTable& t = model_->table();
    if (t.rowCount() == 0) return;
    const QFontMetrics fm(font());
    // The advances of the Latin-1 characters, so most lines are measured by a sum.
    std::array<int, 256> advance{};
    int widest = 0;
    for (int ch = 32; ch < 256; ++ch) {
        advance[static_cast<std::size_t>(ch)] = fm.horizontalAdvance(QChar(ch));
        widest = std::max(widest, advance[static_cast<std::size_t>(ch)]);
    }
    // What the item delegate makes of one line and of two: the height of a row of n lines
    // follows, and the grid line below it.
    const int grid = showGrid() ? 1 : 0;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.rect = QRect(0, 0, 1000, 1000);
    auto probe = [&](const QString& text) {
        opt.text = text;
        return style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), this).height();
    };
    const int one = probe(QStringLiteral("X"));
    const int lineHeight =
        std::max(1, probe(QStringLiteral("X") + QChar::LineSeparator + "X") - one);
    const int pad = one - lineHeight + grid;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    std::vector<int> room(static_cast<std::size_t>(t.cols));
    for (int c = 0; c < t.cols; ++c)
        room[static_cast<std::size_t>(c)] = columnWidth(c) - grid - 2 * margin;

    // Fits when the line surely fits; unknown characters are left to the full measurement.
    auto fits = [&](const char* p, std::size_t n, int width) {
        if (static_cast<long long>(n) * widest <= width) return true;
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
            sum += advance[static_cast<std::size_t>(cp)];
            // Kerning may differ a pixel or two from the sum.
            if (sum > width - 2) return false;
        }
        return true;
    };

    // The full measurement of a cell whose text wraps: the item delegate's own, on the column.
    QStyleOptionViewItem misura;
    initViewItemOption(&misura);
    auto wrappedHeight = [&](int r, int c) {
        misura.rect = QRect(columnViewportPosition(c), 0, columnWidth(c), 1);
        const QModelIndex i = model_->index(r, c);
        return itemDelegateForIndex(i)->sizeHint(misura, i).height() + grid;
    };

    for (int r = 0; r < t.rowCount(); ++r) {
        int h = lineHeight + pad;
        if (r < model_->fixedRows() && fixedRowHeight_ > 0) {
            h = fixedRowHeight_;
        } else {
            const auto& row = t.rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < t.cols; ++c) {
                const std::string& s = row[static_cast<std::size_t>(c)].text;
                if (s.empty()) continue;
                int lines = 0;
                bool wraps = false;
                const char* p = s.data();
                const char* end = p + s.size();
                while (p <= end) {
                    const char* cr = static_cast<const char*>(std::memchr(p, '\r', end - p));
                    const char* stop = cr ? cr : end;
                    const char* lineEnd = stop;
                    if (lineEnd > p && lineEnd[-1] == '\n') --lineEnd;
                    ++lines;
                    if (!wraps && !fits(p, static_cast<std::size_t>(lineEnd - p),
                                        room[static_cast<std::size_t>(c)]))
                        wraps = true;
                    if (!cr) break;
                    p = cr + 1;
                    if (p < end && *p == '\n') ++p;
                }
                h = std::max(h, wraps ? wrappedHeight(r, c) : pad + lines * lineHeight);
            }
            h = std::max(h, minRowHeight_);
        }
        if (rowHeight(r) != h) setRowHeight(r, h);
    }
}

}  // namespace plat

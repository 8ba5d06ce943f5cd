/*
 * Backs a grid with a CellTable held by value. Reads go through cell(), which returns null outside
 * the table; each writer goes through at() and then emits dataChanged for just the roles it
 * touched. Size changes pick their notification: a full reset when the width changes, row insert
 * or remove signals otherwise. Fixed rows and columns paint in one grey and cannot be selected.
 * Alignment is stored per column, apart from the table, so it can be set before the column exists.
 */
#include "cell_model.h"

#include <QBrush>
#include <QColor>

namespace plat {

namespace {
// The background of every fixed cell, whatever colour the cell itself stores.
const QColor kFixedColour(0xF0, 0xF0, 0xF0);

// A CR (or CR LF) breaks the line; the item views break at LF.
QString shown(const std::string& raw) {
    // Cell texts are stored as UTF-8 bytes.
    QString s = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    if (s.contains(QChar('\r'))) {
        // CR LF must become LF before lone CRs are replaced: the other order would turn "\r\n"
        // into "\n\n", a blank line. Example: "a\r\nb\rc" becomes "a\nb\nc".
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QChar('\r'), QChar('\n'));
    }
    return s;
}
}  // namespace

int CellModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent would be an item, and items have no children.
    return parent.isValid() ? 0 : table_.rowCount();
}

int CellModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.cols;
}

const Cell* CellModel::cell(int col, int row) const {
    // Negative or past-the-end coordinates give null, which data() and flags() treat as no cell.
    if (col < 0 || row < 0 || col >= table_.cols || row >= table_.rowCount()) return nullptr;
    return &table_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

Cell* CellModel::at(int col, int row) {
    // Both lookups share one bounds check; the const is cast away from a cell of table_, which
    // this non-const method may modify.
    return const_cast<Cell*>(std::as_const(*this).cell(col, row));
}

QVariant CellModel::data(const QModelIndex& index, int role) const {
    const Cell* c = cell(index.column(), index.row());
    if (!c) return {};
    switch (role) {
        case Qt::DisplayRole:
            // The display text has its CRs turned into line breaks; RawTextRole below keeps them
            // as stored.
            return shown(c->text);
        case RawTextRole:
            return QString::fromUtf8(c->text.data(), qsizetype(c->text.size()));
        case ColourRole:
            return QVariant::fromValue<uint>(c->colour);
        case Qt::BackgroundRole:
            // Fixed cells ignore their stored colour and always paint kFixedColour.
            return QBrush(isFixed(index.column(), index.row()) ? kFixedColour
                                                               : QColor(QRgb(c->colour)));
        case Qt::TextAlignmentRole: {
            const auto col = static_cast<std::size_t>(index.column());
            // A column past the end of alignment_, or one given an empty alignment, falls back to
            // left and vertically centred.
            const Qt::Alignment a = col < alignment_.size() ? alignment_[col] : Qt::Alignment();
            return QVariant::fromValue(a ? a : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
        default:
            return {};
    }
}

Qt::ItemFlags CellModel::flags(const QModelIndex& index) const {
    // An index outside the table gets no flags at all, so it is neither enabled nor selectable.
    if (!cell(index.column(), index.row())) return Qt::NoItemFlags;
    // Fixed cells can be made current but never selected.
    if (isFixed(index.column(), index.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CellModel::setTable(CellTable table) {
    // Pads or trims every incoming row to cols, so the table stays rectangular even if the caller
    // built ragged rows; a negative width counts as 0.
    for (auto& r : table.rows) r.resize(static_cast<std::size_t>(std::max(table.cols, 0)));
    // The reset brackets the swap so that views drop every index they cached from the old table.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

void CellModel::setSize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    // Same width and a different row count: only rows change, through insert or remove signals, so
    // views keep state for the rows that remain.
    if (cols != table_.cols) {
        // A change of width is rare (set-up): the whole model starts again.
        beginResetModel();
        table_.cols = cols;
        for (auto& r : table_.rows) r.resize(static_cast<std::size_t>(cols));
        // Rows added during a width change are built at the new width.
        table_.rows.resize(static_cast<std::size_t>(rows),
                           std::vector<Cell>(static_cast<std::size_t>(cols)));
        endResetModel();
        return;
    }
    const int old = table_.rowCount();
    if (rows < old) {
        // Example: going from 5 rows to 3 removes rows 3 to 4; going from 3 to 5 inserts rows 3 to
        // 4, empty and white.
        beginRemoveRows({}, rows, old - 1);
        table_.rows.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    } else if (rows > old) {
        beginInsertRows({}, old, rows - 1);
        table_.rows.resize(static_cast<std::size_t>(rows),
                           std::vector<Cell>(static_cast<std::size_t>(cols)));
        endInsertRows();
    }
}

void CellModel::setFixed(int fc, int fr) {
    // Unchanged counts emit nothing; otherwise the whole table is reported, since the background
    // and flags of any cell may change.
    if (fc == fixedCols_ && fr == fixedRows_) return;
    fixedCols_ = fc;
    fixedRows_ = fr;
    // An empty table has no valid corner indexes, so the signal is skipped.
    if (table_.rowCount() > 0 && table_.cols > 0)
        emit dataChanged(index(0, 0), index(table_.rowCount() - 1, table_.cols - 1));
}

void CellModel::setText(int col, int row, std::string text) {
    Cell* c = at(col, row);
    // Writes outside the table are dropped silently.
    if (!c) return;
    c->text = std::move(text);
    // Qt's index() takes the row first, the reverse of this class's (col, row) order.
    const QModelIndex i = index(row, col);
    // Emits even when the text is unchanged, unlike setColour.
    emit dataChanged(i, i, {Qt::DisplayRole, RawTextRole});
}

void CellModel::setColour(int col, int row, uint32_t colour) {
    Cell* c = at(col, row);
    // Setting the same colour emits nothing.
    if (!c || c->colour == colour) return;
    c->colour = colour;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::BackgroundRole, ColourRole});
}

void CellModel::clearCells() {
    for (auto& r : table_.rows)
        for (Cell& c : r) c = Cell{};
    if (table_.rowCount() > 0 && table_.cols > 0)
        emit dataChanged(index(0, 0), index(table_.rowCount() - 1, table_.cols - 1));
}

void CellModel::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0) return;
    // Grows alignment_ to cover col; entries added in between are empty and so use the default
    // alignment.
    if (static_cast<std::size_t>(col) >= alignment_.size())
        alignment_.resize(static_cast<std::size_t>(col) + 1);
    alignment_[static_cast<std::size_t>(col)] = alignment;
    // A column not yet in the table only stores its alignment; views hear of it once that column
    // exists.
    if (col < table_.cols && table_.rowCount() > 0)
        emit dataChanged(index(0, col), index(table_.rowCount() - 1, col), {Qt::TextAlignmentRole});
}

}  // namespace plat

#include "hgrid.h"

#include <QHeaderView>

#include "qt_dialogs.h"

namespace plat {

namespace {
constexpr int kRawRole = Qt::UserRole + 1;
constexpr int kColourRole = Qt::UserRole + 2;

QString shown(const QString& raw) {
    QString s = raw;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}
}  // namespace

HGrid::HGrid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setMinimumSectionSize(18);
    verticalHeader()->setDefaultSectionSize(20);
}

void HGrid::setSize(int cols, int rows) {
    setColumnCount(cols);
    setRowCount(rows);
}

void HGrid::setFixed(int fc, int fr) {
    fixedCols_ = fc;
    fixedRows_ = fr;
}

QTableWidgetItem* HGrid::item(int col, int row) {
    QTableWidgetItem* it = QTableWidget::item(row, col);
    if (!it) {
        it = new QTableWidgetItem();
        it->setData(kColourRole, QVariant::fromValue<uint>(clWhite));
        styleFixed(col, row, it);
        setItem(row, col, it);
    }
    return it;
}

void HGrid::styleFixed(int col, int row, QTableWidgetItem* it) {
    if (col < fixedCols_ || row < fixedRows_) {
        it->setBackground(QColor(0xF0, 0xF0, 0xF0));
        it->setFlags(it->flags() & ~Qt::ItemIsSelectable);
    } else {
        it->setBackground(Qt::white);
    }
}

QString HGrid::cell(int col, int row) const {
    const QTableWidgetItem* it = QTableWidget::item(row, col);
    return it ? it->data(kRawRole).toString() : QString();
}

void HGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
    QTableWidgetItem* it = item(col, row);
    it->setData(kRawRole, text);
    it->setText(shown(text));
}

void HGrid::setCell(int col, int row, const QString& text, uint32_t colour) {
    setCell(col, row, text);
    setCellColour(col, row, colour);
}

uint32_t HGrid::cellColour(int col, int row) const {
    const QTableWidgetItem* it = QTableWidget::item(row, col);
    return it ? it->data(kColourRole).toUInt() : clWhite;
}

void HGrid::setCellColour(int col, int row, uint32_t colour) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
    QTableWidgetItem* it = item(col, row);
    it->setData(kColourRole, QVariant::fromValue<uint>(colour));
    if (col < fixedCols_ || row < fixedRows_)
        styleFixed(col, row, it);
    else
        it->setBackground(QColor(QRgb(colour)));
}

void HGrid::load(const CellTable& t) {
    setUpdatesEnabled(false);
    clearContents();
    setSize(t.cols, t.rowCount());
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < t.cols; ++c) {
            const Cell& cell = t.at(c, r);
            setCell(c, r, qs(cell.text), cell.colour);
        }
    fitRows();
    setUpdatesEnabled(true);
}

CellTable HGrid::table() const {
    CellTable t;
    t.resize(columnCount(), rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) t.at(c, r) = {us(cell(c, r)), cellColour(c, r)};
    return t;
}

void HGrid::clearCells() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidget::item(r, c)) setCell(c, r, QString(), clWhite);
}

void HGrid::fitRows() {
    resizeRowsToContents();
}

}  // namespace plat

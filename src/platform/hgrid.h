#pragma once
// The result grid: a table whose cells carry their own colour and whose texts may hold a CR that
// breaks the line; rows grow to fit their text. Cells are addressed (column, row) from 0, fixed
// rows and columns included, as the windows address them.
#include <QTableWidget>

#include "cells.h"

namespace plat {

class HGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit HGrid(QWidget* parent = nullptr);

    void setSize(int cols, int rows);
    void setFixed(int fixedCols, int fixedRows);
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void setCell(int col, int row, const QString& text, uint32_t colour);
    uint32_t cellColour(int col, int row) const;
    void setCellColour(int col, int row, uint32_t colour);

    // Fills the grid from a table: size, texts and colours; fixed cells keep the fixed look.
    void load(const CellTable& table);
    CellTable table() const;
    void clearCells();
    // Grows every row to the height its texts need.
    void fitRows();

    void setColWidth(int col, int width) { setColumnWidth(col, width); }

  private:
    QTableWidgetItem* item(int col, int row);
    void styleFixed(int col, int row, QTableWidgetItem* it);
    int fixedCols_ = 0;
    int fixedRows_ = 0;
};

}  // namespace plat

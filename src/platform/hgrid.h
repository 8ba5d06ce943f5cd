#pragma once
// The result grid: a table of cells whose cells carry their own colour and whose texts may hold
// a CR that breaks the line; rows grow to fit their text. Cells are addressed (column, row) from
// 0, fixed rows and columns included, as the windows address them. The grid is a view over a
// CellModel, which holds the one copy of the table that the window shows and reads back.
#include <QTableView>
#include <array>
#include <vector>

#include "cells.h"

namespace plat {

class CellModel;

class HGrid : public QTableView {
    Q_OBJECT
  public:
    explicit HGrid(QWidget* parent = nullptr);
    ~HGrid() override;

    void setSize(int cols, int rows);
    void setFixed(int fixedCols, int fixedRows);
    int fixedCols() const;
    int fixedRows() const;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    void setCell(int col, int row, const QString& text, uint32_t colour);
    uint32_t cellColour(int col, int row) const;
    void setCellColour(int col, int row, uint32_t colour);

    // Fills the grid from a table: size, texts and colours, then the row heights, once; fixed
    // cells keep the fixed look and the columns keep their widths.
    void load(const CellTable& table);
    void load(CellTable&& table);
    const CellTable& table() const;
    void clearCells();
    // Grows every row to the height its texts need: a row of n lines is n lines high, and only
    // a line wider than its column is measured with the line breaking.
    void fitRows();
    // The height of fixed rows (0: as their text needs) and the least height of the others.
    void setRowHeights(int fixedRowHeight, int minRowHeight);

    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    // The alignment of a whole column; left and centred vertically when none is given.
    void setColAlignment(int col, Qt::Alignment alignment);

    CellModel* cellModel() const { return model_; }

    // The table widget's calls that the windows use.
    int rowCount() const;
    int columnCount() const;
    void setRowCount(int rows);
    void setColumnCount(int cols);
    void setCurrentCell(int row, int col);
    int currentRow() const;
    int currentColumn() const;

  signals:
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void cellPressed(int row, int col);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);

  public:
    // What the row heights are measured with: the font's advances of the Latin-1 characters,
    // the height of a line and what a cell adds to its lines.
    struct Misure {
        std::array<int, 256> advance{};
        int widest = 0;
        int lineHeight = 1, pad = 0, grid = 0, margin = 0;
    };

  private:
    template <typename F>
    void keepingWidths(F&& change);
    Misure misure() const;
    int room(const Misure& m, int col) const;
    std::vector<int> lineHeights(const CellTable& t) const;
    int wrappedRowHeight(int r, int least);
    void applyHeights(std::vector<int>& heights);
    static int mostCommon(const std::vector<int>& heights, int fixedRows);
    CellModel* model_;
    int fixedRowHeight_ = 0;
    int minRowHeight_ = 0;
    int addedRowHeight_ = -1;  // of new rows, once a load has changed the header's default
};

}  // namespace plat

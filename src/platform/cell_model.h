#pragma once
// A table of cells as a Qt item model: the grid shows it and the window reads it back, so the
// texts and colours live in one place. Rows and columns from 0, fixed ones included.
#include <QAbstractTableModel>
#include <vector>

#include "cells.h"

namespace plat {

class CellModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The raw text of a cell, CRs included.
    static constexpr int RawTextRole = Qt::UserRole + 1;
    // The stored colour as 0xRRGGBB.
    static constexpr int ColourRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const CellTable& table() const { return table_; }
    // Replaces the whole table at once.
    void setTable(CellTable table);
    // Keeps the cells of the rows and columns that remain; new cells are empty and white.
    void setSize(int cols, int rows);
    void setFixed(int fixedCols, int fixedRows);
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    bool isFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

    // Out-of-range cells read as empty and white and are never written.
    const Cell* cell(int col, int row) const;
    void setText(int col, int row, std::string text);
    void setColour(int col, int row, uint32_t colour);
    // Every cell empty and white; the size stays.
    void clearCells();
    void setColAlignment(int col, Qt::Alignment alignment);

  private:
    Cell* at(int col, int row);
    CellTable table_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    std::vector<Qt::Alignment> alignment_;
};

}  // namespace plat

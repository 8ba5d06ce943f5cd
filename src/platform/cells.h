#pragma once
// A table of cells ready for a grid, a report or a web page: text plus background colour.
// Texts may hold a CR, which breaks the line when the cell is shown.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Background colours as 0xRRGGBB, named as the grids use them.
enum Colour : uint32_t {
    clWhite = 0xFFFFFF,
    clLime = 0x00FF00,
    clYellow = 0xFFFF00,
    clAqua = 0x00FFFF,
    clSilver = 0xC0C0C0,
    clRed = 0xFF0000,
    clBtnFace = 0xF0F0F0,
};

struct Cell {
    std::string text;
    uint32_t colour = clWhite;
    bool operator==(const Cell&) const = default;
};

// cells[row][col]; every row as wide as `cols`.
struct CellTable {
    int cols = 0;
    std::vector<std::vector<Cell>> rows;

    void resize(int nCols, int nRows) {
        cols = nCols;
        rows.assign(static_cast<std::size_t>(nRows),
                    std::vector<Cell>(static_cast<std::size_t>(nCols)));
    }
    int rowCount() const { return static_cast<int>(rows.size()); }
    Cell& at(int col, int row) {
        return rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
    }
    const Cell& at(int col, int row) const {
        return rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
    }
    bool operator==(const CellTable&) const = default;
};

}  // namespace plat

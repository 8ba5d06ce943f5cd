#include "hgrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "cell_model.h"

namespace {

QFont carattere() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    return f;
}

TEST(HGrid, CellsKeepTextColourAndLineBreaks) {
    plat::HGrid g;
    g.setSize(3, 3);
    g.setFixed(0, 1);
    g.setCell(0, 0, "Titolo");
    g.setCell(1, 1, "uno\rdue", plat::clLime);
    g.setCell(2, 2, "a\r\nb");
    g.setCell(5, 5, "fuori", plat::clYellow);  // out of range: ignored
    EXPECT_EQ(g.cell(1, 1), "uno\rdue");
    EXPECT_EQ(g.cellColour(1, 1), plat::clLime);
    EXPECT_EQ(g.cellColour(2, 1), plat::clWhite);
    EXPECT_EQ(g.cell(5, 5), "");
    const QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->index(1, 1).data().toString(), "uno\ndue");
    EXPECT_EQ(m->index(2, 2).data().toString(), "a\nb");
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    // The fixed heading keeps its look whatever colour is stored, and cannot be selected.
    g.setCellColour(0, 0, plat::clRed);
    EXPECT_EQ(g.cellColour(0, 0), plat::clRed);
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xF0, 0xF0, 0xF0));
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(m->flags(m->index(1, 1)) & Qt::ItemIsSelectable);

    plat::CellTable t = g.table();
    EXPECT_EQ(t.at(1, 1), (plat::Cell{"uno\rdue", plat::clLime}));
    // Fewer rows keep the cells of the rows that stay; new ones are empty and white.
    g.setRowCount(2);
    g.setRowCount(4);
    EXPECT_EQ(g.cell(1, 1), "uno\rdue");
    EXPECT_EQ(g.cell(2, 2), "");
    EXPECT_EQ(g.rowCount(), 4);
    g.clearCells();
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cellColour(1, 1), plat::clWhite);
}

TEST(HGrid, LoadShowsTheTableAndKeepsTheColumnWidths) {
    plat::HGrid g;
    g.setSize(2, 2);
    g.setColWidth(0, 80);
    g.setColWidth(1, 60);
    g.setColAlignment(1, Qt::AlignCenter);
    plat::CellTable t;
    t.resize(3, 4);
    t.at(2, 3) = {"x", plat::clYellow};
    g.load(t);
    EXPECT_EQ(g.table(), t);
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.columnWidth(0), 80);
    EXPECT_EQ(g.columnWidth(1), 60);
    EXPECT_EQ(g.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);
    EXPECT_EQ(g.model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    plat::CellTable u;
    u.resize(3, 2);
    u.at(0, 1).text = "y";
    g.load(std::move(u));
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 1), "y");
    EXPECT_EQ(g.columnWidth(0), 80);
}

// The heights the grid computes from line counts agree with the item delegate's own measurement
// of every cell, wrapped lines included.
TEST(HGrid, RowHeightsFollowTheLinesOfTheCells) {
    plat::HGrid g;
    g.setFont(carattere());
    plat::CellTable t;
    t.resize(3, 9);
    t.at(0, 0).text = "Estrazione";
    t.at(1, 1).text = "BA-NA";
    t.at(2, 2).text = "Ambo-Terno: \r12.34.56.78.90.1.2.3.4.5";
    t.at(2, 3).text = "uno\r\ndue\rtre";
    t.at(0, 4).text = "Bari Ambo 12. 34., Terno  1.  2.  3., Quaterna 4. 5. 6. 7., 3° colpo.";
    t.at(2, 5).text = "corto\r" + std::string(60, 'W');  // a word wider than its column
    t.at(1, 6).text = "città\rè";
    t.at(0, 7).text = "";
    t.at(0, 8).text = "\r";
    g.setSize(3, 1);
    const int larghezze[3] = {120, 60, 140};
    for (int c = 0; c < 3; ++c) g.setColWidth(c, larghezze[c]);
    g.load(t);
    // Qt's own measurement of every cell, on a second view of the same cells.
    QTableView qt;
    qt.setFont(carattere());
    qt.setModel(g.model());
    qt.setWordWrap(true);
    qt.verticalHeader()->setMinimumSectionSize(18);
    for (int c = 0; c < 3; ++c) qt.setColumnWidth(c, larghezze[c]);
    qt.resizeRowsToContents();
    for (int r = 0; r < t.rowCount(); ++r)
        EXPECT_EQ(g.rowHeight(r), qt.rowHeight(r)) << "row " << r;
    EXPECT_GT(g.rowHeight(2), g.rowHeight(1));
    EXPECT_GT(g.rowHeight(3), g.rowHeight(2));
    EXPECT_GT(g.rowHeight(4), g.rowHeight(1));  // wrapped

    // The heading's height and the others' least height are the window's.
    g.setFixed(0, 1);
    g.setRowHeights(25, 20);
    g.fitRows();
    EXPECT_EQ(g.rowHeight(0), 25);
    EXPECT_EQ(g.rowHeight(1), 20);
    EXPECT_EQ(g.rowHeight(7), 20);
    EXPECT_GT(g.rowHeight(2), 24);
}

// A long table, most of whose rows share one height, gets the heights Qt itself measures; rows
// added afterwards have the height new rows always had.
TEST(HGrid, LongTableGetsTheMeasuredHeights) {
    plat::HGrid g;
    g.setFont(carattere());
    g.setSize(2, 1);
    g.setColWidth(0, 80);
    g.setColWidth(1, 90);
    const int nuova = g.verticalHeader()->defaultSectionSize();
    plat::CellTable t;
    t.resize(2, 400);
    for (int r = 0; r < t.rowCount(); ++r) {
        t.at(0, r).text = " 4/ 5/2010";
        if (r % 50 == 7) t.at(1, r).text = "uno\rdue";
        if (r % 90 == 11) t.at(1, r).text = "Venezia Terno: 12.34.56 (3° colpo)";  // wraps
    }
    g.load(t);
    QTableView qt;
    qt.setFont(carattere());
    qt.setModel(g.model());
    qt.setWordWrap(true);
    qt.verticalHeader()->setMinimumSectionSize(18);
    qt.setColumnWidth(0, 80);
    qt.setColumnWidth(1, 90);
    qt.resizeRowsToContents();
    for (int r = 0; r < t.rowCount(); ++r)
        ASSERT_EQ(g.rowHeight(r), qt.rowHeight(r)) << "row " << r;
    EXPECT_GT(g.rowHeight(7), g.rowHeight(1));
    EXPECT_GT(g.rowHeight(11), g.rowHeight(1));

    g.setRowCount(403);
    EXPECT_EQ(g.rowHeight(401), nuova);
    EXPECT_EQ(g.rowHeight(7), qt.rowHeight(7));
    // A change of width starts the rows again at that height, as it always did.
    g.setColumnCount(3);
    EXPECT_EQ(g.rowHeight(7), nuova);
    EXPECT_EQ(g.rowHeight(1), nuova);
}

TEST(HGrid, SelectionSignalsOfTheTableWidget) {
    plat::HGrid g;
    g.setSize(3, 4);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    std::vector<std::pair<int, int>> corrente, premuta;
    QObject::connect(&g, &plat::HGrid::currentCellChanged,
                     [&](int r, int c, int, int) { corrente.emplace_back(r, c); });
    QObject::connect(&g, &plat::HGrid::cellPressed,
                     [&](int r, int c) { premuta.emplace_back(r, c); });
    g.setCurrentCell(2, 1);
    EXPECT_EQ(corrente, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), 1);
    const QPoint p = g.visualRect(g.model()->index(3, 2)).center();
    QMouseEvent e(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
    EXPECT_EQ(premuta, (std::vector<std::pair<int, int>>{{3, 2}}));
    // Fewer rows move the current cell back, as the table widget did.
    g.setCurrentCell(3, 0);
    corrente.clear();
    g.setRowCount(2);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_FALSE(corrente.empty());
}

}  // namespace

#pragma once
#include <QAbstractItemModel>
#include <QFont>
#include <QPointer>
#include <QString>

#include <vector>

class QTableView;

namespace cq::ui::print {

// One column as the grid shows it.
struct PrintColumn {
    int section = 0; // the model's column
    qreal width = 0; // screen pixels
    QString caption;
};

// What of the grid goes on paper: the columns it shows, in their order and
// width, its rows in their order, its row and heading heights and its font.
// Lengths are the grid's own screen pixels; the cells themselves (texts,
// colours, fonts, ball pictures) are read from the model when painted.
struct GridPrintTable {
    QPointer<QAbstractItemModel> model;
    std::vector<PrintColumn> columns;
    std::vector<int> rows; // model rows, in print order
    qreal rowHeight = 27;
    qreal headingHeight = 24;
    QFont font; // with a pixel size

    qreal width() const;

    // The grid as it is now. The empty row at the end, into which the grid
    // takes a new entry, is not part of the print.
    static GridPrintTable FromGrid(const QTableView& grid);
};

// The font for paper: its size in screen pixels (96 to the inch), so that
// it scales with the rest of the table on any device, and a family that
// has the Chinese characters itself. Text that needs a fallback font for
// part of it is placed unevenly in print previews.
QFont PrintFont(const QFont& font);

} // namespace cq::ui::print

#pragma once
#include "GridPrintTable.h"

#include "ui/grid/BallPictures.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;

namespace cq::ui::print {

// The words around the table on every page.
struct PageDecor {
    QString header;
    QString footer; // "\p" the page number, "\P" the page count
    int headerPoint = 10;
    int footerPoint = 9;
};

// How the table falls into the pages of one device. Lengths are points.
struct PrintPageGeometry {
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    qreal headerBand = 0;  // the page header and the space below it
    qreal footerBand = 0;  // the space above the page footer and the footer
    qreal tableScale = 1;  // points per screen pixel of the grid
    int rowsPerPage = 1;
    int pageCount = 1;
};

// Paints the grid's table page by page onto any paint device (a printer, a
// PDF file, the preview): the page header, the column headings, the rows of
// the page with their colours and ball pictures, the page footer with the
// page number. A table wider than the page is scaled down to fit it.
class GridPrintRenderer {
public:
    GridPrintRenderer(GridPrintTable table, PageDecor decor);

    const GridPrintTable& table() const { return table_; }
    const PageDecor& decor() const { return decor_; }

    // Geometry of a page whose printable area is width × height points.
    PrintPageGeometry geometryFor(qreal width, qreal height) const;
    // Geometry of the device's printable area.
    PrintPageGeometry geometryFor(const QPaintDevice& device) const;
    int pageCount(const QPaintDevice& device) const { return geometryFor(device).pageCount; }

    // The rows (positions in table().rows) page 1 … pageCount holds: [first, first + count).
    struct RowSpan {
        int first = 0;
        int count = 0;
    };
    RowSpan rowsOfPage(const PrintPageGeometry& geometry, int page) const;

    // Paints page 1 … pageCount onto the painter's device.
    void paintPage(QPainter& painter, int page) const;

    // Paints the pages one to a sheet in the order given; nextSheet starts
    // a new sheet and goOn, asked after each page, may stop the run.
    // Returns how many pages were painted.
    int printPages(QPainter& painter, const std::vector<int>& pages, const std::function<bool()>& nextSheet,
                   const std::function<bool()>& goOn = {}) const;
    // The same onto a printer or PDF writer; -1 when it cannot be opened.
    int print(QPagedPaintDevice& device, const std::vector<int>& pages, const std::function<bool()>& goOn = {}) const;

    // Every page number, 1 … pageCount.
    static std::vector<int> AllPages(int pageCount);

private:
    void paintHeadings(QPainter& painter) const;
    void paintRow(QPainter& painter, int row, qreal top) const;
    void paintGridLines(QPainter& painter, int rowCount) const;
    // A cell's font made fit for paper, made once per font.
    const QFont& printFont(const QFont& cellFont) const;

    GridPrintTable table_;
    PageDecor decor_;
    mutable grid::BallPictures pictures_;
    mutable QHash<QString, QFont> printFonts_;
};

} // namespace cq::ui::print

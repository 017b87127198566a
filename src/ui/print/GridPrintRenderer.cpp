/*
 * Lays the grid's table out on pages measured in points and paints them onto any paint device.
 * geometryFor converts the device size to points and derives the header and footer bands, a scale
 * that shrinks a table wider than the page, the rows per page and the page count. paintPage
 * recomputes that geometry from the painter's own device, draws header and footer in points, then
 * scales to the grid's screen pixels for the headings, the page's rows and the grid lines.
 * printPages and print run a list of pages through paintPage, one to a sheet, while mutable caches
 * of print fonts and ball pictures let the const painting reuse them.
 */
#include "GridPrintRenderer.h"

#include "PreviewTexts.h"

#include "ui/grid/GridStyle.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace cq::ui::print {

namespace {
// The grid is laid out in screen pixels, 96 to the inch; a page in points.
constexpr qreal pointsPerScreenPixel = 72.0 / 96.0;
constexpr qreal bandGap = 6; // points between the header or footer and the table
const QColor headingBack(224, 224, 224);
const QColor gridLine(150, 150, 150);
// A ball picture needs no more pixels than this, whatever the device.
constexpr int largestBallPixels = 160;

// Accepts a brush or a colour from the model; any other type or an invalid colour yields the
// fallback, so a cell without a background role paints white.
QColor colourOf(const QVariant& value, const QColor& fallback)
{
    QColor colour;
    if (value.userType() == QMetaType::QBrush)
        colour = value.value<QBrush>().color();
    else if (value.userType() == QMetaType::QColor)
        colour = value.value<QColor>();
    return colour.isValid() ? colour : fallback;
}

// Sets a pixel size because painter units are points here; qMax keeps a zero or negative size at
// 1, a size setPixelSize accepts.
QFont pointFont(const QFont& family, int points)
{
    // One painter unit is one point here, so a point is one "pixel".
    QFont font = family;
    font.setPixelSize(qMax(1, points));
    return font;
}

qreal lineHeight(const QFont& font)
{
    return QFontMetricsF(font).height();
}
} // namespace

GridPrintRenderer::GridPrintRenderer(GridPrintTable table, PageDecor decor)
    : table_(std::move(table)), decor_(std::move(decor))
{
}

std::vector<int> GridPrintRenderer::AllPages(int pageCount)
{
    std::vector<int> pages;
    for (int p = 1; p <= pageCount; ++p)
        pages.push_back(p);
    return pages;
}

PrintPageGeometry GridPrintRenderer::geometryFor(qreal width, qreal height) const
{
    PrintPageGeometry g;
    g.pageWidth = width;
    g.pageHeight = height;
    // Each band is one line of its font plus the gap, so the table starts below the header and
    // stops above the footer.
    g.headerBand = lineHeight(pointFont(table_.font, decor_.headerPoint)) + bandGap;
    g.footerBand = lineHeight(pointFont(table_.font, decor_.footerPoint)) + bandGap;
    const qreal tableWidth = table_.width();
    g.tableScale = pointsPerScreenPixel;
    // Example: an 800 px table is 600 pt at the default 0.75; on a 540 pt page the scale drops to
    // 540 / 800 = 0.675. The tableWidth > 0 test keeps an empty table from dividing by zero.
    if (tableWidth * g.tableScale > width && tableWidth > 0)
        g.tableScale = width / tableWidth;
    // Room for rows in grid pixels below the headings, e.g. (770 − 20 − 20) / 0.75 − 24 ≈ 949.3,
    // which gives floor(949.3 / 27) = 35 rows per page.
    const qreal room = (height - g.headerBand - g.footerBand) / g.tableScale - table_.headingHeight;
    // At least one row per page, so the page count below never divides by zero.
    g.rowsPerPage = qMax(1, static_cast<int>(std::floor(room / table_.rowHeight)));
    const int rows = static_cast<int>(table_.rows.size());
    // Ceiling division: 100 rows at 35 a page gives (100 + 34) / 35 = 3 pages; an empty table
    // still has one page.
    g.pageCount = qMax(1, (rows + g.rowsPerPage - 1) / g.rowsPerPage);
    return g;
}

PrintPageGeometry GridPrintRenderer::geometryFor(const QPaintDevice& device) const
{
    // Device pixels become points through the logical DPI; qMax guards a device reporting zero
    // DPI.
    return geometryFor(device.width() * 72.0 / qMax(1, device.logicalDpiX()),
                       device.height() * 72.0 / qMax(1, device.logicalDpiY()));
}

GridPrintRenderer::RowSpan GridPrintRenderer::rowsOfPage(const PrintPageGeometry& geometry, int page) const
{
    const int rows = static_cast<int>(table_.rows.size());
    if (page < 1 || page > geometry.pageCount)
        return {};
    const int first = (page - 1) * geometry.rowsPerPage;
    // Example: 100 rows, 35 a page, page 3 starts at 70 and holds qBound(0, 30, 35) = 30 rows.
    return {first, qBound(0, rows - first, geometry.rowsPerPage)};
}

void GridPrintRenderer::paintPage(QPainter& painter, int page) const
{
    QPaintDevice* device = painter.device();
    if (!device)
        return;
    // The geometry comes from whatever device is painted, so the same page number follows that
    // device's page size.
    const PrintPageGeometry g = geometryFor(*device);
    if (page < 1 || page > g.pageCount)
        return;

    // save and restore return the caller's transform, font and pen unchanged after the page.
    painter.save();
    // From here one painter unit is one point.
    painter.scale(device->logicalDpiX() / 72.0, device->logicalDpiY() / 72.0);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QFont headerFont = pointFont(table_.font, decor_.headerPoint);
    painter.setFont(headerFont);
    painter.setPen(Qt::black);
    const qreal headerLine = lineHeight(headerFont);
    painter.drawText(QRectF(0, 0, g.pageWidth, headerLine), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(headerFont).elidedText(decor_.header, Qt::ElideRight, g.pageWidth));

    const QFont footerFont = pointFont(table_.font, decor_.footerPoint);
    painter.setFont(footerFont);
    const qreal footerLine = lineHeight(footerFont);
    const QString footer = PageFooterText(decor_.footer, page, g.pageCount);
    painter.drawText(QRectF(0, g.pageHeight - footerLine, g.pageWidth, footerLine), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(footerFont).elidedText(footer, Qt::ElideRight, g.pageWidth));

    // Translate first, in points, then scale, so the table's origin sits below the header and all
    // later coordinates are grid pixels.
    painter.translate(0, g.headerBand);
    painter.scale(g.tableScale, g.tableScale);
    paintHeadings(painter);
    const RowSpan span = rowsOfPage(g, page);
    for (int i = 0; i < span.count; ++i)
        paintRow(painter, table_.rows[static_cast<std::size_t>(span.first + i)],
                 table_.headingHeight + i * table_.rowHeight);
    // Lines are drawn after the cells so the cell fills do not cover them.
    paintGridLines(painter, span.count);
    painter.restore();
}

void GridPrintRenderer::paintHeadings(QPainter& painter) const
{
    painter.setFont(table_.font);
    const QFontMetricsF metrics(table_.font);
    qreal x = 0;
    for (const PrintColumn& c : table_.columns) {
        const QRectF cell(x, 0, c.width, table_.headingHeight);
        painter.fillRect(cell, headingBack);
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, metrics.elidedText(c.caption, Qt::ElideRight, c.width - 2));
        x += c.width;
    }
}

void GridPrintRenderer::paintRow(QPainter& painter, int row, qreal top) const
{
    const QAbstractItemModel* model = table_.model;
    // The model pointer becomes null if the model is destroyed, and rows may have been removed
    // since the table was built; either way the row is skipped.
    if (!model || row < 0 || row >= model->rowCount())
        return;
    qreal x = 0;
    for (const PrintColumn& c : table_.columns) {
        const QRectF cell(x, top, c.width, table_.rowHeight);
        // x advances before painting because the ball and empty-text branches leave the loop body
        // early.
        x += c.width;
        const QModelIndex index = model->index(row, c.section);
        painter.fillRect(cell, colourOf(index.data(Qt::BackgroundRole), Qt::white));

        const QVariant ball = index.data(grid::BallRole);
        if (ball.isValid()) {
            // As on screen: the ball fills the cell's shorter side but for a pixel each way.
            const qreal diameter = qMax<qreal>(4, qMin(cell.width(), cell.height()) - 2);
            // The diameter in grid pixels times the horizontal world scale gives device pixels,
            // bounded to 8…160; e.g. a 25 px ball at scale 2.81 needs ceil(70.3) = 71 pixels.
            const int pixels = qBound(8, static_cast<int>(std::ceil(diameter * painter.worldTransform().m11())),
                                      largestBallPixels);
            const QPixmap& picture = pictures_.picture(ball.toInt(), pixels, 1.0);
            const QRectF target(cell.center().x() - diameter / 2, cell.center().y() - diameter / 2, diameter,
                                diameter);
            painter.drawPixmap(target, picture, QRectF(picture.rect()));
            // A ball cell shows its picture and no text.
            continue;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QVariant fontValue = index.data(Qt::FontRole);
        const QFont font = fontValue.isValid() ? printFont(fontValue.value<QFont>()) : table_.font;
        const QVariant alignValue = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment align = alignValue.isValid() ? Qt::Alignment(alignValue.toInt())
                                                         : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        painter.setFont(font);
        painter.setPen(colourOf(index.data(Qt::ForegroundRole), Qt::black));
        const QRectF inner = cell.adjusted(2, 0, -2, 0);
        painter.drawText(inner, align, QFontMetricsF(font).elidedText(text, Qt::ElideRight, inner.width()));
    }
}

void GridPrintRenderer::paintGridLines(QPainter& painter, int rowCount) const
{
    // Width 0 makes a cosmetic pen, one device pixel thick at any scale.
    painter.setPen(QPen(gridLine, 0));
    const qreal width = table_.width();
    const qreal bottom = table_.headingHeight + rowCount * table_.rowHeight;
    painter.drawLine(QPointF(0, 0), QPointF(width, 0));
    // i = 0 draws the line under the headings and i = rowCount the bottom of the last row.
    for (int i = 0; i <= rowCount; ++i) {
        const qreal y = table_.headingHeight + i * table_.rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
    qreal x = 0;
    painter.drawLine(QPointF(0, 0), QPointF(0, bottom));
    for (const PrintColumn& c : table_.columns) {
        x += c.width;
        painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
    }
}

const QFont& GridPrintRenderer::printFont(const QFont& cellFont) const
{
    // Fonts are cached by QFont::key, so each distinct cell font goes through PrintFont only once.
    const QString key = cellFont.key();
    auto it = printFonts_.find(key);
    if (it == printFonts_.end())
        it = printFonts_.insert(key, PrintFont(cellFont));
    return *it;
}

int GridPrintRenderer::printPages(QPainter& painter, const std::vector<int>& pages,
                                  const std::function<bool()>& nextSheet, const std::function<bool()>& goOn) const
{
    if (!painter.device())
        return 0;
    const int pageCount = geometryFor(*painter.device()).pageCount;
    int painted = 0;
    for (int page : pages) {
        // Pages outside 1…pageCount are skipped and not counted; a page listed twice is painted
        // twice.
        if (page < 1 || page > pageCount)
            continue;
        // nextSheet runs only between painted pages, so the first goes on the sheet the device
        // already has; a failing nextSheet ends the run.
        if (painted > 0 && !nextSheet())
            break;
        paintPage(painter, page);
        ++painted;
        // An empty goOn never stops the run.
        if (goOn && !goOn())
            break;
    }
    return painted;
}

int GridPrintRenderer::print(QPagedPaintDevice& device, const std::vector<int>& pages,
                             const std::function<bool()>& goOn) const
{
    QPainter painter;
    // -1 separates a device that cannot be opened from a run that painted zero pages.
    if (!painter.begin(&device))
        return -1;
    const int painted = printPages(painter, pages, [&device] { return device.newPage(); }, goOn);
    painter.end();
    return painted;
}

} // namespace cq::ui::print

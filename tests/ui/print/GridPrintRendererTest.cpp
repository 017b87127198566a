// The pages of the grid's print: headings on every page, every row once and
// in the grid's order, colours and ball pictures, nothing past the page.
#include "PrintFixture.h"
#include "RecordingDevice.h"

#include "ui/grid/DistributionModel.h"
#include "ui/grid/GridStyle.h"
#include "ui/print/GridPrintRenderer.h"
#include "ui/print/PreviewTexts.h"
#include "ui/print/ShowPrintPreview.h"

#include <QPainter>
#include <QSqlQuery>
#include <QTableView>

#include <cmath>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;
namespace print = cq::ui::print;

namespace {

// The printable area of an A4 sheet with 12 mm margins, in points.
constexpr qreal a4Width = 595.28 - 68.03, a4Height = 841.89 - 68.03;
// The recording device's resolution; rowPixels converts the table's points with the device's
// logical DPI.
constexpr int dpi = 300;
// The address put into every footer template, so each expected footer is built from the same
// values.
const QString contact = QStringLiteral("print@example.com");

// Works on the grid panel, view list, store and session set up by PrintFixture.
class GridPrint : public PrintFixture {
protected:
    // Builds the renderer from whatever view the grid shows now, with the header from that view's
    // print title and the same footer template the tests compare against.
    print::GridPrintRenderer rendererOfGrid() const
    {
        print::PageDecor decor;
        decor.header = print::PageHeaderText(print::PrintTitleOf(panel->currentView()));
        decor.footer = print::PageFooterTemplate(contact, QStringLiteral("澄穹 9.9.9"));
        return print::GridPrintRenderer(print::GridPrintTable::FromGrid(*panel->grid()), decor);
    }

    // Paints every page onto a recording device.
    static void paintAll(const print::GridPrintRenderer& renderer, RecordingDevice& device)
    {
        // Pages are numbered from 1; startPage opens a fresh recorded page and each page gets its
        // own painter, which ends when the loop body ends.
        const int pages = renderer.pageCount(device);
        for (int page = 1; page <= pages; ++page) {
            device.startPage();
            QPainter painter(&device);
            renderer.paintPage(painter, page);
        }
    }

    // The texts of a page's table rows (after the header, the footer and
    // the column headings), one list per row, grouped by their base line.
    using Row = std::vector<RecordingDevice::Text>;
    // Skips the first 2 + headingCount texts, taken as header, footer and column headings in that
    // order. A text joins the current row unless its base lies more than half a row from that
    // row's base: with 40-pixel rows, a text 3 pixels lower stays in the row, one 40 lower starts
    // a new row. rowBase starts far off so the first text always opens a row.
    static std::vector<Row> tableRows(const RecordingDevice::Page& page, int headingCount, qreal rowPixels)
    {
        std::vector<Row> rows;
        qreal rowBase = -1e9;
        for (std::size_t i = 2 + static_cast<std::size_t>(headingCount); i < page.texts.size(); ++i) {
            const auto& t = page.texts[i];
            if (std::abs(t.at.y() - rowBase) > rowPixels / 2) {
                rows.emplace_back();
                rowBase = t.at.y();
            }
            rows.back().push_back(t);
        }
        return rows;
    }

    static qreal rowPixels(const print::GridPrintRenderer& renderer, const RecordingDevice& device)
    {
        // rowHeight is in points, scaled by tableScale, then times dpi / 72: a 20-point row at
        // scale 1 on this 300-dpi device is about 83 pixels.
        return renderer.table().rowHeight * renderer.geometryFor(device).tableScale * device.logicalDpiY() / 72.0;
    }

    // Every text and picture lies on the page; the table ends above the footer.
    static void expectInsidePage(const RecordingDevice& device, int page)
    {
        // Page indexes are zero-based; the messages add 1.
        const auto& p = device.pages[static_cast<std::size_t>(page)];
        const QRectF sheet(0, 0, device.width(), device.height());
        for (const auto& t : p.texts)
            EXPECT_TRUE(sheet.contains(t.at)) << "page " << page + 1 << ": " << t.text.toStdString();
        for (const QRectF& r : p.pictures)
            EXPECT_TRUE(sheet.contains(r)) << "page " << page + 1;
        // Texts[1] is the footer, and every text after it must have its base above the footer's.
        const qreal footerBase = p.texts.at(1).at.y();
        for (std::size_t i = 2; i < p.texts.size(); ++i)
            EXPECT_LT(p.texts[i].at.y(), footerBase) << "page " << page + 1 << ": " << p.texts[i].text.toStdString();
    }
};

TEST_F(GridPrint, HistoryPagesRepeatTheHeadingsAndHoldEveryDrawOnceInOrder)
{
    list->selectView(grid::GridViewList::History);
    const print::GridPrintRenderer renderer = rendererOfGrid();
    std::vector<int> periods;
    {
        QSqlQuery q = store->main().exec(QStringLiteral("SELECT 总期数 FROM 历史记录 ORDER BY 总期数"));
        while (q.next())
            periods.push_back(q.value(0).toInt());
    }
    // The store's 3493 draws in ascending order, to be compared with what is printed.
    ASSERT_EQ(periods.size(), 3493u);
    ASSERT_EQ(renderer.table().rows.size(), periods.size()) << "the empty entry row is not printed";

    RecordingDevice device(a4Width, a4Height, dpi);
    paintAll(renderer, device);
    const print::PrintPageGeometry g = renderer.geometryFor(device);
    ASSERT_GT(g.pageCount, 10);
    // Ceiling division: with 60 rows a page, (3493 + 59) / 60 gives 59 pages, since 58 pages hold
    // only 3480 rows.
    EXPECT_EQ(g.pageCount, (3493 + g.rowsPerPage - 1) / g.rowsPerPage);
    ASSERT_EQ(device.pages.size(), static_cast<std::size_t>(g.pageCount));

    const QStringList captions = {QStringLiteral("总期数"), QStringLiteral("期数"),  QStringLiteral("红球A"),
                                  QStringLiteral("红球B"),  QStringLiteral("红球C"), QStringLiteral("红球D"),
                                  QStringLiteral("红球E"),  QStringLiteral("红球F"), QStringLiteral("蓝球")};
    const QString header = QStringLiteral("欢迎使用--") + print::PrintTitleOf(grid::GridPanel::HistoryView) +
                           QStringLiteral("     祝您中大奖！！");
    std::vector<int> printed;
    for (int i = 0; i < g.pageCount; ++i) {
        const auto& page = device.pages[static_cast<std::size_t>(i)];
        const std::vector<QString> texts = page.strings();
        ASSERT_GT(texts.size(), 2u + captions.size());
        EXPECT_EQ(texts[0], header) << "page " << i + 1;
        EXPECT_EQ(texts[1], print::PageFooterText(print::PageFooterTemplate(contact, QStringLiteral("澄穹 9.9.9")),
                                                  i + 1, g.pageCount));
        EXPECT_EQ(QStringList(texts.begin() + 2, texts.begin() + 2 + captions.size()), captions) << "page " << i + 1;
        EXPECT_FALSE(page.has(QStringLiteral("码和"))) << "hidden columns stay off the paper";

        const auto rows = tableRows(page, static_cast<int>(captions.size()), rowPixels(renderer, device));
        // Every page is full except the last, which holds the rest: with 60 rows a page, 3493 - 58
        // * 60 = 13.
        const int expectedRows = i + 1 < g.pageCount ? g.rowsPerPage : 3493 - i * g.rowsPerPage;
        ASSERT_EQ(static_cast<int>(rows.size()), expectedRows) << "page " << i + 1;
        for (const Row& row : rows) {
            // Only the two period columns are texts; the seven numbers are drawn as pictures,
            // counted below.
            ASSERT_EQ(row.size(), 2u) << "总期数 and 期数 as text, the numbers as balls";
            printed.push_back(row[0].text.toInt());
            EXPECT_EQ(row[0].colour, QColor(0, 64, 64)) << "总期数 in its own colour";
        }
        EXPECT_EQ(static_cast<int>(page.pictures.size()), 7 * expectedRows) << "six red balls and a blue one a row";
        expectInsidePage(device, i);
    }
    // Equal lists prove every draw was printed exactly once, in the store's order.
    EXPECT_EQ(printed, periods);
}

TEST_F(GridPrint, DistributionIsScaledToThePageWithZoneColoursAndBalls)
{
    list->selectView(grid::GridViewList::Distribution);
    auto* model = qobject_cast<grid::DistributionModel*>(panel->grid()->model());
    ASSERT_NE(model, nullptr);
    const print::GridPrintRenderer renderer = rendererOfGrid();
    ASSERT_EQ(renderer.table().columns.size(), 50u);

    // Width and height swapped give a landscape sheet.
    RecordingDevice device(a4Height, a4Width, dpi); // across a landscape sheet
    const print::PrintPageGeometry g = renderer.geometryFor(device);
    EXPECT_LT(g.tableScale, 0.75) << "1400 screen pixels do not fit a sheet at their own size";
    paintAll(renderer, device);

    int drawRows = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        drawRows += model->isSpecialRow(r) ? 0 : 1;
    std::size_t pictures = 0;
    std::set<QRgb> fills;
    for (std::size_t i = 0; i < device.pages.size(); ++i) {
        const auto& page = device.pages[i];
        // Texts 2 to 51 must be the 50 column headings, on every page.
        for (int c = 0; c < 50; ++c)
            EXPECT_EQ(page.texts.at(2 + c).text, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) << "page " << i + 1;
        pictures += page.pictures.size();
        fills.insert(page.fills.begin(), page.fills.end());
        expectInsidePage(device, static_cast<int>(i));
    }
    EXPECT_EQ(pictures, static_cast<std::size_t>(7 * drawRows)) << "every draw's seven numbers as balls";
    // Any column from 1 to 49 whose first row has a background must find that colour among the
    // page fills.
    for (int c = 1; c <= 49; ++c) {
        const QVariant back = model->index(0, c).data(Qt::BackgroundRole);
        if (back.isValid()) {
            EXPECT_TRUE(fills.count(back.value<QColor>().rgb())) << "zone colour of column " << c;
        }
    }
    EXPECT_TRUE(fills.count(grid::DefaultZoneColour(2).rgb())) << "zone B is among the default zones";
    const auto& last = device.pages.back();
    // The two special rows are looked for on the last page only.
    EXPECT_TRUE(last.has(QStringLiteral("本期")) && last.has(QStringLiteral("区间"))) << "the two special rows close the print";
}

TEST_F(GridPrint, LogRowsPrintInTheGridsOrderWithoutTheEntryRow)
{
    const int period = session->currentPeriod();
    // 150 scored tickets for the current draw fill the log view.
    addScoredTickets(period, 150);
    list->selectView(grid::GridViewList::Log);
    waitIdle();
    QAbstractItemModel* model = panel->grid()->model();
    ASSERT_EQ(model->rowCount(), 151) << "150 tickets and the entry row";
    const print::GridPrintRenderer renderer = rendererOfGrid();

    RecordingDevice device(a4Width, a4Height, dpi);
    paintAll(renderer, device);
    ASSERT_GE(device.pages.size(), 2u);
    const int headings = static_cast<int>(renderer.table().columns.size());
    // Of the log's columns, 13 are printed, the last two being the prize level and prize money.
    ASSERT_EQ(headings, 13) << "ID and 缩水标记 are hidden; checked tickets show their prize";
    EXPECT_EQ(renderer.table().columns[11].caption, QStringLiteral("奖级"));
    EXPECT_EQ(renderer.table().columns[12].caption, QStringLiteral("奖金"));

    QStringList printed, shown;
    for (int r = 0; r < 150; ++r)
        shown << model->index(r, 0).data().toString() + QLatin1Char('/') + model->index(r, 9).data().toString();
    for (const auto& page : device.pages) {
        EXPECT_EQ(page.texts.at(0).text,
                  print::PageHeaderText(print::PrintTitleOf(grid::GridPanel::LogView)));
        for (const Row& row : tableRows(page, headings, rowPixels(renderer, device))) {
            ASSERT_EQ(row.size(), 13u);
            printed << row[0].text + QLatin1Char('/') + row[9].text;
            for (std::size_t c = 0; c < row.size(); ++c) {
                const int section = renderer.table().columns[c].section;
                // Each printed cell's colour must equal the foreground of the model's first row in
                // that column's section, which holds only if a column's colour is the same in
                // every row.
                EXPECT_EQ(row[c].colour, model->index(0, section).data(Qt::ForegroundRole).value<QColor>())
                    << "column " << section;
            }
        }
    }
    EXPECT_EQ(printed, shown) << "best scores first, as the grid shows them";
}

TEST_F(GridPrint, ChosenPagesGoOneToASheetAndStopWhenAsked)
{
    list->selectView(grid::GridViewList::History);
    const print::GridPrintRenderer renderer = rendererOfGrid();
    RecordingDevice device(a4Width, a4Height, dpi);
    const int count = renderer.pageCount(device);
    const struct {
        std::vector<int> pages;
        // A nonzero value stops the print after that many pages.
        int stopAfter; // 0: never
        std::vector<int> footers;
    } cases[] = {
        {{2, 5}, 0, {2, 5}},
        {{count}, 0, {count}},
        {{0, 3, count + 1}, 0, {3}},
        {print::GridPrintRenderer::AllPages(count), 2, {1, 2}},
    };
    for (const auto& c : cases) {
        device.pages.clear();
        // The first sheet is opened here; the renderer's new-page callback opens each following
        // one.
        device.startPage();
        int asked = 0;
        QPainter painter(&device);
        const int painted = renderer.printPages(
            painter, c.pages, [&device] { device.startPage(); return true; },
            [&] { return c.stopAfter == 0 || ++asked < c.stopAfter; });
        painter.end();
        // The return value is the number of pages painted, which must match the recorded sheets.
        ASSERT_EQ(painted, static_cast<int>(c.footers.size()));
        ASSERT_EQ(device.pages.size(), c.footers.size());
        for (std::size_t i = 0; i < c.footers.size(); ++i)
            EXPECT_EQ(device.pages[i].texts.at(1).text,
                      print::PageFooterText(print::PageFooterTemplate(contact, QStringLiteral("澄穹 9.9.9")),
                                            c.footers[i], count));
    }
}

} // namespace

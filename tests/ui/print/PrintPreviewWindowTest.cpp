// The preview window over the grid: its texts, the grid made read-only,
// turning pages and zooming, printing all, the current or chosen pages,
// saving as PDF, stopping a print run.
#include "PdfPages.h"
#include "PrintFixture.h"

#include "ui/print/GridPrintPreview.h"
#include "ui/print/PreviewTexts.h"
#include "ui/print/ShowPrintPreview.h"
#include "ui/shell/ProductText.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace cq;
using namespace cq::test;
namespace grid = cq::ui::grid;
namespace print = cq::ui::print;
using Preview = print::GridPrintPreview;

namespace {

// Texts of the given actions in order, with separators skipped, so menus and toolbars compare as
// plain lists.
QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* a : actions) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

// The page numbers in the footers of a PDF, in page order; nothing without pdftotext.
std::optional<std::vector<int>> footerPages(const QString& pdf)
{
    // Without pdftotext the caller gets nullopt and skips its footer check rather than failing.
    const std::optional<QString> text = PdfText(pdf);
    if (!text)
        return std::nullopt;
    // The text tool may give 页 as a radical look-alike; 码 comes through.
    // The footer names the program's version (digits and dots) before the page.
    static const QRegularExpression footer(QStringLiteral("\\d+\\.\\d+\\.\\d+.*码:\\s*(\\d+)"));
    std::vector<int> pages;
    // One number per footer match, in text order; a page whose footer the regex misses adds
    // nothing, so the list can be shorter than the PDF.
    for (auto it = footer.globalMatch(*text); it.hasNext();)
        pages.push_back(it.next().captured(1).toInt());
    return pages;
}

// Opens the preview window over one view of the grid fixture and sends its print runs into PDF
// files of the scratch folder.
class PreviewWindow : public PrintFixture {
protected:
    // The view is chosen and the event loop drained first, so the preview is built from the grid
    // that view shows; the window is also kept in preview for the other helpers.
    Preview* open(int view)
    {
        list->selectView(view);
        waitIdle();
        preview = print::ShowPrintPreview(*panel, prompts);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        return preview;
    }
    // Sends the printer's pages into a PDF file of the scratch folder.
    // Waits until the print run in progress has put out its last page.
    void waitPrinted()
    {
        // Done when the window is gone or idle; a window closed mid-run turns the QPointer null,
        // so it still ends the wait. Fails after 60 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !preview || !preview->isPrinting(); }, 60'000));
    }
    // Only sets where the printer writes; nothing is written until a print command runs, so a
    // cancelled command leaves no file at the returned path.
    QString printIntoPdf(const QString& name)
    {
        const QString path = scratchFile(name);
        preview->printer().setOutputFormat(QPrinter::PdfFormat);
        preview->printer().setOutputFileName(path);
        return path;
    }
    // Paints page 1 through the renderer onto a fixed-size white image, so two previews can be
    // compared pixel for pixel.
    QImage firstPage() const
    {
        QImage image(620, 877, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        preview->renderer().paintPage(painter, 1);
        return image;
    }
    // Guarded pointer: it becomes null once the closed window is deleted, which several tests
    // check.
    QPointer<Preview> preview;
};

TEST_F(PreviewWindow, MenusToolTipsAndWindow)
{
    open(grid::GridViewList::History);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(preview->windowModality(), Qt::ApplicationModal) << "the grid stays as printed while the preview is open";

    const QList<QAction*> menus = preview->menuBar()->actions();
    // Asserted so that menus[1] is only read when both menus exist.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("文件"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("预览"));
    EXPECT_EQ(actionTexts(menus[0]->menu()->actions()),
              (QStringList{QStringLiteral("打印全部"), QStringLiteral("打印当前页"), QStringLiteral("选页打印"),
                           QStringLiteral("打开"), QStringLiteral("另存为"), QStringLiteral("页面设置"),
                           QStringLiteral("退出")}));
    EXPECT_EQ(actionTexts(menus[1]->menu()->actions()),
              (QStringList{QStringLiteral("放    大"), QStringLiteral("缩    小"), QStringLiteral("全局预览"),
                           QStringLiteral("第一页"), QStringLiteral("前一页"), QStringLiteral("下一页"),
                           QStringLiteral("最后一页")}));

    QStringList tips;
    // Only actions with a widget count, and separators are left out; the empty QString in the
    // expected list holds the page-count label's place.
    for (QAction* a : preview->toolBar()->actions()) {
        if (QWidget* w = preview->toolBar()->widgetForAction(a); w && !a->isSeparator())
            tips << w->toolTip();
    }
    EXPECT_EQ(tips, (QStringList{QStringLiteral("打开"), QStringLiteral("另存为.."), QStringLiteral("页面设置"),
                                 QStringLiteral("打印"), QStringLiteral("放大"), QStringLiteral("缩小"),
                                 QStringLiteral("全局预览"), QStringLiteral("缩放设置"), QStringLiteral("第一页"),
                                 QStringLiteral("前一页"), QStringLiteral("当前页"), QString(),
                                 QStringLiteral("下一页"), QStringLiteral("最后一页"), QStringLiteral("停止")}))
        << "the page count beside the current page has no tip of its own";
    // Every tool button must show an icon; the boxes on the toolbar are other widgets and are not
    // checked.
    for (QAction* a : preview->toolBar()->actions()) {
        QWidget* w = preview->toolBar()->widgetForAction(a);
        if (w && w->inherits("QToolButton")) {
            EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
        }
    }
}

TEST_F(PreviewWindow, EachViewPrintsWithItsTitleAndItsRows)
{
    const int period = session->currentPeriod();
    // Forty scored tickets give the log view rows to print.
    addScoredTickets(period, 40);
    const struct {
        int entry;
        grid::GridPanel::View view;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {grid::GridViewList::History, grid::GridPanel::HistoryView, QPageLayout::Portrait},
        {grid::GridViewList::Distribution, grid::GridPanel::DistributionView, QPageLayout::Landscape},
        {grid::GridViewList::Log, grid::GridPanel::LogView, QPageLayout::Portrait},
    };
    for (const auto& c : cases) {
        open(c.entry);
        const QAbstractItemModel* model = panel->grid()->model();
        // The distribution view prints every model row; for the other two views the printed table
        // has one row fewer than the model.
        const int shownRows = c.view == grid::GridPanel::DistributionView ? model->rowCount() : model->rowCount() - 1;
        EXPECT_EQ(static_cast<int>(preview->renderer().table().rows.size()), shownRows) << c.entry;
        EXPECT_EQ(preview->renderer().decor().header,
                  QStringLiteral("欢迎使用--") + print::PrintTitleOf(c.view) + QStringLiteral("     祝您中大奖！！"));
        // No placeholder address: the program's name and version stand in its place.
        EXPECT_EQ(preview->renderer().decor().footer, QStringLiteral("      作者: 柯 岩   ") +
                                                          ui::ProductNameAndVersion() +
                                                          QStringLiteral("   页  码: \\p"));
        EXPECT_FALSE(preview->renderer().decor().footer.contains(QLatin1Char('@')));
        EXPECT_EQ(preview->renderer().decor().headerPoint, 10);
        EXPECT_EQ(preview->printer().pageLayout().orientation(), c.orientation) << c.entry;
        // The window's page count must agree with the renderer laying the table out for the same
        // printer.
        EXPECT_EQ(preview->pageCount(), preview->renderer().pageCount(preview->printer())) << c.entry;
        // Closed before the next case opens its own window.
        preview->close();
    }
}

TEST_F(PreviewWindow, TheGridStaysReadOnlyUntilAViewIsChosenAgain)
{
    list->selectView(grid::GridViewList::History);
    QTableView* table = panel->grid();
    const QModelIndex cell = table->model()->index(0, 2);
    const QString before = cell.data().toString();
    // Opening from the preview entry keeps the history the grid held, as the row count shows.
    open(grid::GridViewList::PrintPreview);
    EXPECT_EQ(static_cast<int>(preview->renderer().table().rows.size()), table->model()->rowCount() - 1)
        << "the preview shows the history the grid held";
    preview->close();

    // Focus and the current index are set so the typed key reaches that cell; an editable grid
    // would open an editor there.
    table->setFocus();
    table->setCurrentIndex(cell);
    QTest::keyClicks(table, QStringLiteral("7"));
    EXPECT_EQ(table->indexWidget(cell), nullptr) << "typing opens no editor";
    EXPECT_EQ(cell.data().toString(), before);

    // Choosing a view again is what restores editing.
    list->selectView(grid::GridViewList::History);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 2));
    QTest::keyClicks(table, QStringLiteral("7"));
    EXPECT_NE(table->indexWidget(table->model()->index(0, 2)), nullptr) << "the history view edits again";
}

TEST_F(PreviewWindow, PreviewingTwiceGivesTheSamePreview)
{
    open(grid::GridViewList::History);
    const int pages = preview->pageCount();
    const QImage first = firstPage();
    const QStringList tips = actionTexts(preview->toolBar()->actions());
    preview->close();
    // Runs the deferred deletion now; a null pointer then shows the window is destroyed on close,
    // not only hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull()) << "the closed preview is gone";

    // The second preview comes from the preview entry, not a view, and must still match the first.
    open(grid::GridViewList::PrintPreview);
    EXPECT_EQ(preview->pageCount(), pages);
    EXPECT_EQ(actionTexts(preview->toolBar()->actions()), tips);
    EXPECT_TRUE(firstPage() == first);
}

TEST_F(PreviewWindow, TurningPagesAndZooming)
{
    open(grid::GridViewList::History);
    QPrintPreviewWidget* widget = preview->previewWidget();
    const int count = preview->pageCount();
    // More than three pages keep pages 1, 2, count - 1 and count apart, and make page 3 exist for
    // the box below.
    ASSERT_GT(count, 3);
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_FALSE(preview->action(Preview::FirstPage)->isEnabled());
    EXPECT_FALSE(preview->action(Preview::PreviousPage)->isEnabled());

    const struct {
        Preview::Command command;
        int page;
    } steps[] = {{Preview::LastPage, count}, {Preview::PreviousPage, count - 1}, {Preview::NextPage, count},
                 {Preview::FirstPage, 1},    {Preview::NextPage, 2}};
    // Traced: last gives count, previous count - 1, next count again, first 1, next 2; the widget
    // and the page box must both follow each step.
    for (const auto& s : steps) {
        preview->action(s.command)->trigger();
        EXPECT_EQ(widget->currentPage(), s.page) << s.command;
        EXPECT_EQ(preview->pageBox()->value(), s.page) << s.command;
    }
    EXPECT_FALSE(preview->action(Preview::NextPage)->isEnabled() && widget->currentPage() == count);
    preview->pageBox()->setValue(3);
    EXPECT_EQ(widget->currentPage(), 3) << "typed into the current-page box";
    preview->action(Preview::LastPage)->trigger();
    EXPECT_FALSE(preview->action(Preview::NextPage)->isEnabled());
    EXPECT_FALSE(preview->action(Preview::LastPage)->isEnabled());

    // Zoom starts at 1.0 so each step is known: in gives 1.25, out returns to 1.0.
    widget->setZoomFactor(1.0);
    preview->action(Preview::ZoomIn)->trigger();
    EXPECT_NEAR(widget->zoomFactor(), 1.25, 1e-6);
    EXPECT_EQ(preview->zoomBox()->currentText(), QStringLiteral("125%"));
    preview->action(Preview::ZoomOut)->trigger();
    EXPECT_NEAR(widget->zoomFactor(), 1.0, 1e-6);
    // Setting the text alone changes nothing; the zoom is read when editingFinished is emitted, as
    // on pressing Enter.
    preview->zoomBox()->lineEdit()->setText(QStringLiteral("200%"));
    Q_EMIT preview->zoomBox()->lineEdit()->editingFinished();
    EXPECT_NEAR(widget->zoomFactor(), 2.0, 1e-6);
    preview->action(Preview::WholePage)->trigger();
    EXPECT_EQ(widget->zoomMode(), QPrintPreviewWidget::FitInView);
}

TEST_F(PreviewWindow, PrintingAllTheCurrentOrTheChosenPages)
{
    open(grid::GridViewList::History);
    const int count = preview->pageCount();
    // At least six pages, so pages 4 and 5 exist.
    ASSERT_GT(count, 5);
    std::optional<std::vector<int>> chosen;
    int chooserAskedWith = 0;
    // The chooser hands back whatever chosen holds when it is called, and records the page count
    // it was asked with.
    preview->setPageChooser([&](QWidget*, int pageCount) {
        chooserAskedWith = pageCount;
        return chosen;
    });
    const struct {
        const char* name;
        Preview::Command command;
        int currentPage;
        std::optional<std::vector<int>> chosen;
        std::vector<int> printed; // empty: no file
    } cases[] = {
        {"all", Preview::PrintAll, 1, std::nullopt, print::GridPrintRenderer::AllPages(count)},
        {"current", Preview::PrintCurrent, 4, std::nullopt, {4}},
        {"chosen", Preview::PrintChosen, 1, std::vector<int>{2, 5}, {2, 5}},
        {"chosen last", Preview::PrintChosen, 1, std::vector<int>{count}, {count}},
        {"cancelled", Preview::PrintChosen, 1, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // A new file per case, so an earlier case's file cannot pass the existence check.
        const QString pdf = printIntoPdf(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        // The current case expects page 4 printed because that page is current when the command is
        // triggered.
        preview->previewWidget()->setCurrentPage(c.currentPage);
        // Set before the trigger; the lambda reads it by reference, and nullopt stands for a
        // cancelled choice.
        chosen = c.chosen;
        preview->action(c.command)->trigger();
        waitPrinted();
        // A cancelled choice must leave no file at all.
        if (c.printed.empty()) {
            EXPECT_FALSE(QFileInfo::exists(pdf)) << c.name;
            continue;
        }
        EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(c.printed.size())) << c.name;
        // Footer pages are checked only when pdftotext is there.
        if (const auto footers = footerPages(pdf)) {
            EXPECT_EQ(*footers, c.printed) << c.name;
        }
    }
    // The chooser was offered the whole page count.
    EXPECT_EQ(chooserAskedWith, count);
    // No prompt came up in any case.
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(PreviewWindow, SaveAsWritesEveryPageIntoAPdfFile)
{
    open(grid::GridViewList::History);
    QString suggested;
    const QString chosen = scratchFile(QStringLiteral("历史数据"));
    // The chooser returns a name without a suffix; the save must add .pdf to it.
    preview->setSaveFileChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return chosen;
    });
    preview->action(Preview::SaveAs)->trigger();
    waitPrinted();
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(".pdf")));
    const QString pdf = chosen + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << "the PDF suffix is added";
    EXPECT_EQ(PdfPageCount(pdf), preview->pageCount());
    if (const auto footers = footerPages(pdf)) {
        EXPECT_EQ(*footers, print::GridPrintRenderer::AllPages(preview->pageCount()));
    }
    EXPECT_TRUE(prompts.asked.empty());

    // The next save suggests the file saved last; a folder that is not there is told.
    const QString nowhere = scratchFile(QStringLiteral("missing/folder/p.pdf"));
    preview->setSaveFileChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return nowhere;
    });
    preview->action(Preview::SaveAs)->trigger();
    // The second save suggests the path written by the first.
    EXPECT_EQ(suggested, pdf);
    // The folder is not created; the failure is told by one information prompt naming the path in
    // native separators.
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, ui::InfoTitle);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("无法保存文件：") + QDir::toNativeSeparators(nowhere));
}

TEST_F(PreviewWindow, WithoutAPrinterTheUserIsToldToSaveAsPdf)
{
    open(grid::GridViewList::History);
    // A PDF printer with no output file name is the printer-less case this test sets up.
    preview->printer().setOutputFormat(QPrinter::PdfFormat);
    preview->printer().setOutputFileName(QString());
    preview->action(Preview::PrintAll)->trigger();
    // Printing all then only tells the user, with one information prompt.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, ui::InfoTitle);
    EXPECT_EQ(prompts.asked[0].text,
              QStringLiteral("没有找到可用的打印机！可以用“另存为”把要打印的页保存为PDF文件。"));
}

TEST_F(PreviewWindow, StopEndsAPrintRunAfterThePageInHand)
{
    open(grid::GridViewList::History);
    // More than two pages, so a run stopped after one page is visibly short.
    ASSERT_GT(preview->pageCount(), 2);
    EXPECT_FALSE(preview->action(Preview::Stop)->isEnabled()) << "nothing to stop";

    const QString stopped = printIntoPdf(QStringLiteral("stopped.pdf"));
    // Pressed while the first page is going out: the run serves the window between pages.
    preview->action(Preview::PrintAll)->trigger();
    EXPECT_TRUE(preview->isPrinting());
    EXPECT_TRUE(preview->action(Preview::Stop)->isEnabled());
    // Queued, the trigger runs only when the run serves the event loop between pages, so just the
    // first page is out by then.
    QMetaObject::invokeMethod(preview->action(Preview::Stop), &QAction::trigger, Qt::QueuedConnection);
    waitPrinted();
    EXPECT_EQ(PdfPageCount(stopped), 1);
    EXPECT_FALSE(preview->isPrinting());
    EXPECT_FALSE(preview->action(Preview::Stop)->isEnabled());
    // After the stop, Stop is off again and printing can start anew.
    EXPECT_TRUE(preview->action(Preview::PrintAll)->isEnabled());

    // Closing the window during a run stops it; the window closes after.
    const QString closed = printIntoPdf(QStringLiteral("closed.pdf"));
    preview->action(Preview::PrintAll)->trigger();
    // The close is queued the same way, so it lands during the run and the PDF keeps one page.
    QMetaObject::invokeMethod(preview, &QWidget::close, Qt::QueuedConnection);
    waitPrinted();
    EXPECT_EQ(PdfPageCount(closed), 1);
    // Lets the deferred close finish, then runs the deletion so the pointer can turn null.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
}

} // namespace

TEST_F(PreviewWindow, HasASizeOfItsOwnAndEscapeClosesIt)
{
    open(grid::GridViewList::History);
    // Without a window manager nothing maximises it: its own size must already be proper.
    preview->showNormal();
    // At least half the available screen each way, and wholly inside it.
    const QRect screen = preview->screen()->availableGeometry();
    EXPECT_GE(preview->width(), screen.width() / 2);
    EXPECT_GE(preview->height(), screen.height() / 2);
    EXPECT_TRUE(screen.contains(preview->geometry()));

    QTest::keyClick(preview, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome passes: Escape may delete the window or only hide it.
    EXPECT_TRUE(preview.isNull() || !preview->isVisible());
}

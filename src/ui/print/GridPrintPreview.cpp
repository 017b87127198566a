/*
 * Shows a grid table as printed pages in its own window and prints them or saves them as a PDF
 * file. A QPrintPreviewWidget draws every page through the renderer, while menu and toolbar
 * actions drive zoom, page turning, page setup, printing and saving. A print run goes one page per
 * event-loop turn: startPrint opens a painter on the target and stores the page queue, and
 * printNextPage prints a page and reschedules itself until the queue ends or Stop is pressed. It
 * then releases the painter and any PDF printer and emits printFinished. While printing_ is set,
 * refreshControls turns the file commands off, and closeEvent puts closing off until the run ends.
 */
#include "GridPrintPreview.h"

#include "PageChoice.h"
#include "PreviewIcons.h"
#include "PreviewTexts.h"

#include "ui/PromptService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <cmath>

namespace cq::ui::print {

namespace {
// Shown when the printer's output is PDF with no file name, which printPages takes to mean no
// printer is there.
const QString noPrinterMessage =
    QStringLiteral("没有找到可用的打印机！可以用“另存为”把要打印的页保存为PDF文件。");
const QString cannotSaveMessage = QStringLiteral("无法保存文件：");
const QString cannotPrintMessage = QStringLiteral("无法打印！请检查打印机。");
const QString pdfFilter = QStringLiteral("PDF (*.pdf)");
// The percentages listed in the zoom box; applyZoomText also accepts any other typed value from 1
// to 1000.
const int zoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 400};

QString chooseSaveFileByDialog(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, PreviewText::SaveAsMenu, suggested, pdfFilter);
}

QString chooseOpenFileByDialog(QWidget* parent, const QString& suggested)
{
    // The open dialog starts in the folder of the suggested file, which after a save is the last
    // saved PDF.
    return QFileDialog::getOpenFileName(parent, PreviewText::OpenMenu, QFileInfo(suggested).path(), pdfFilter);
}
} // namespace

GridPrintPreview::GridPrintPreview(GridPrintRenderer renderer, PromptService& prompts, QWidget* parent)
    : QMainWindow(parent, Qt::Window), renderer_(std::move(renderer)), prompts_(prompts),
      printer_(QPrinter::HighResolution), choosePages_(&PageChoiceDialog::Ask),
      chooseSaveFile_(&chooseSaveFileByDialog), chooseOpenFile_(&chooseOpenFileByDialog)
{
    setObjectName(QStringLiteral("GridPrintPreview"));
    setWindowTitle(PreviewText::WindowTitle);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder, or home when the system reports none; a save that starts replaces this
    // suggestion.
    suggestedFileName_ = QDir(documents.isEmpty() ? QDir::homePath() : documents)
                             .filePath(PreviewText::WindowTitle + QStringLiteral(".pdf"));

    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    printer_.setDocName(PreviewText::WindowTitle);
    // Must follow the page size and margins, because it measures the portrait paint rectangle
    // those give.
    fitOrientationToTable();

    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        // Laying out thousands of rows takes a moment: say so with the cursor.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The preview always renders every page, counted by the renderer for the target's current
        // layout.
        renderer_.print(*target, GridPrintRenderer::AllPages(renderer_.pageCount(*target)));
        QGuiApplication::restoreOverrideCursor();
    });
    // previewChanged keeps the page box, page total and zoom text in step when the preview lays
    // itself out again, as after page setup.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &GridPrintPreview::refreshControls);
    setCentralWidget(preview_);

    buildActions();
    buildMenus();
    buildToolBar();
    refreshControls();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    placeOnScreen();
}

void GridPrintPreview::placeOnScreen()
{
    // A size of its own, so that without a window manager to maximise it the
    // preview is still a proper window: nine tenths of the screen, centred.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // For example, an available area of 1920 by 1040 gives a 1728 by 936 window centred in it.
    const QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

GridPrintPreview::~GridPrintPreview() = default;

void GridPrintPreview::fitOrientationToTable()
{
    // A table wider than a portrait page is printed across a landscape one.
    const QRectF portrait = printer_.pageLayout().paintRect(QPageLayout::Point);
    // For example, a table 900 wide scales to 675, more than the roughly 527 points of an A4
    // portrait width inside 12 mm margins, so the page turns landscape. This is checked only once,
    // at construction.
    const qreal tableWidth = renderer_.table().width() * 0.75;
    if (tableWidth > portrait.width())
        printer_.setPageOrientation(QPageLayout::Landscape);
}

void GridPrintPreview::buildActions()
{
    // One row per command; where no separate tip exists the menu text serves as the tip, and
    // commands without an icon stay off the toolbar.
    struct Spec {
        Command command;
        QString text;
        QString tip;
        std::optional<PreviewIcon> icon;
    };
    using namespace PreviewText;
    const Spec specs[] = {
        {PrintAll, PrintAllMenu, PrintTip, PreviewIcon::Print},
        {PrintChosen, PrintChosenMenu, PrintChosenMenu, std::nullopt},
        {PrintCurrent, PrintCurrentMenu, PrintCurrentMenu, std::nullopt},
        {Open, OpenMenu, OpenTip, PreviewIcon::Open},
        {SaveAs, SaveAsMenu, SaveAsTip, PreviewIcon::SaveAs},
        {PageSetup, PageSetupMenu, PageSetupTip, PreviewIcon::PageSetup},
        {Exit, ExitMenu, ExitMenu, std::nullopt},
        {ZoomIn, ZoomInMenu, ZoomInTip, PreviewIcon::ZoomIn},
        {ZoomOut, ZoomOutMenu, ZoomOutTip, PreviewIcon::ZoomOut},
        {WholePage, WholePageMenu, WholePageTip, PreviewIcon::WholePage},
        {FirstPage, FirstPageMenu, FirstPageTip, PreviewIcon::FirstPage},
        {PreviousPage, PreviousPageMenu, PreviousPageTip, PreviewIcon::PreviousPage},
        {NextPage, NextPageMenu, NextPageTip, PreviewIcon::NextPage},
        {LastPage, LastPageMenu, LastPageTip, PreviewIcon::LastPage},
        {Stop, StopTip, StopTip, PreviewIcon::Stop},
    };
    for (const Spec& s : specs) {
        auto* a = new QAction(s.text, this);
        a->setToolTip(s.tip);
        if (s.icon)
            a->setIcon(PreviewIconFor(*s.icon));
        // actions_ is indexed by the Command value, and action(c) reads it from there, so each
        // Command needs exactly one row above.
        actions_[static_cast<std::size_t>(s.command)] = a;
    }
    connect(action(PrintAll), &QAction::triggered, this, [this] { printPages(GridPrintRenderer::AllPages(pageCount())); });
    connect(action(PrintChosen), &QAction::triggered, this, &GridPrintPreview::printChosenPages);
    connect(action(PrintCurrent), &QAction::triggered, this, [this] { printPages({currentPage()}); });
    connect(action(Open), &QAction::triggered, this, &GridPrintPreview::openChosenFile);
    connect(action(SaveAs), &QAction::triggered, this, &GridPrintPreview::saveAsChosenFile);
    connect(action(PageSetup), &QAction::triggered, this, &GridPrintPreview::setUpPage);
    connect(action(Exit), &QAction::triggered, this, &QWidget::close);
    // The preview widget tells of no zoom but its own fitting.
    connect(action(ZoomIn), &QAction::triggered, this, [this] {
        // Each step multiplies or divides the zoom by 1.25: 100% becomes 125%, then about 156%.
        preview_->zoomIn(1.25);
        refreshControls();
    });
    connect(action(ZoomOut), &QAction::triggered, this, [this] {
        preview_->zoomOut(1.25);
        refreshControls();
    });
    connect(action(WholePage), &QAction::triggered, preview_, &QPrintPreviewWidget::fitInView);
    connect(action(FirstPage), &QAction::triggered, this, [this] { goToPage(1); });
    // refreshControls turns these off at the first and last page, so from the controls the target
    // stays within 1 to pageCount.
    connect(action(PreviousPage), &QAction::triggered, this, [this] { goToPage(currentPage() - 1); });
    connect(action(NextPage), &QAction::triggered, this, [this] { goToPage(currentPage() + 1); });
    connect(action(LastPage), &QAction::triggered, this, [this] { goToPage(pageCount()); });
    // Stop only sets a flag; printNextPage checks it before each page, so the page being printed
    // is finished first.
    connect(action(Stop), &QAction::triggered, this, [this] { stopRequested_ = true; });
}

void GridPrintPreview::buildMenus()
{
    QMenu* file = menuBar()->addMenu(PreviewText::FileMenu);
    file->addAction(action(PrintAll));
    file->addAction(action(PrintCurrent));
    file->addAction(action(PrintChosen));
    file->addSeparator();
    file->addAction(action(Open));
    file->addAction(action(SaveAs));
    file->addAction(action(PageSetup));
    file->addSeparator();
    file->addAction(action(Exit));

    QMenu* view = menuBar()->addMenu(PreviewText::ViewMenu);
    view->addAction(action(ZoomIn));
    view->addAction(action(ZoomOut));
    view->addAction(action(WholePage));
    view->addSeparator();
    view->addAction(action(FirstPage));
    view->addAction(action(PreviousPage));
    view->addAction(action(NextPage));
    view->addAction(action(LastPage));
}

void GridPrintPreview::buildToolBar()
{
    toolBar_ = addToolBar(PreviewText::WindowTitle);
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->addAction(action(Open));
    toolBar_->addAction(action(SaveAs));
    toolBar_->addAction(action(PageSetup));
    toolBar_->addSeparator();
    toolBar_->addAction(action(PrintAll));
    toolBar_->addSeparator();
    toolBar_->addAction(action(ZoomIn));
    toolBar_->addAction(action(ZoomOut));
    toolBar_->addAction(action(WholePage));

    zoomBox_ = new QComboBox(toolBar_);
    zoomBox_->setEditable(true);
    // Typed values are not added to the list; picking an item and finishing an edit both go
    // through applyZoomText.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setToolTip(PreviewText::ZoomSettingTip);
    for (int step : zoomSteps)
        zoomBox_->addItem(QStringLiteral("%1%").arg(step));
    zoomBox_->setMinimumContentsLength(5);
    connect(zoomBox_, &QComboBox::textActivated, this, &GridPrintPreview::applyZoomText);
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { applyZoomText(zoomBox_->lineEdit()->text()); });
    toolBar_->addWidget(zoomBox_);
    toolBar_->addSeparator();

    toolBar_->addAction(action(FirstPage));
    toolBar_->addAction(action(PreviousPage));
    pageBox_ = new QSpinBox(toolBar_);
    pageBox_->setToolTip(PreviewText::CurrentPageTip);
    // Without keyboard tracking, typing 12 does not first jump to page 1; the value changes once
    // editing ends.
    pageBox_->setKeyboardTracking(false);
    pageBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pageBox_->setAlignment(Qt::AlignRight);
    // refreshControls sets the value with signals blocked, so this runs only for the user's own
    // input, and only when it names another page.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            goToPage(page);
    });
    toolBar_->addWidget(pageBox_);
    pageTotal_ = new QLabel(toolBar_);
    pageTotal_->setContentsMargins(4, 0, 4, 0);
    toolBar_->addWidget(pageTotal_);
    toolBar_->addAction(action(NextPage));
    toolBar_->addAction(action(LastPage));
    toolBar_->addSeparator();
    toolBar_->addAction(action(Stop));
}

int GridPrintPreview::pageCount() const
{
    return preview_->pageCount();
}

int GridPrintPreview::currentPage() const
{
    return preview_->currentPage();
}

void GridPrintPreview::goToPage(int page)
{
    // The preview widget tells of pages turned by scrolling only.
    preview_->setCurrentPage(page);
    refreshControls();
}

void GridPrintPreview::refreshControls()
{
    const int count = pageCount();
    const int page = currentPage();
    // Blocked so that setting the range and value here is not taken as the user turning a page.
    pageBox_->blockSignals(true);
    // The range is 0 to 0 when there are no pages, otherwise 1 to count.
    pageBox_->setRange(count > 0 ? 1 : 0, count);
    pageBox_->setValue(page);
    pageBox_->blockSignals(false);
    pageTotal_->setText(QStringLiteral("/ %1").arg(count));
    // Text the user is typing is not overwritten.
    if (!zoomBox_->lineEdit()->hasFocus())
        zoomBox_->lineEdit()->setText(QStringLiteral("%1%").arg(std::lround(preview_->zoomFactor() * 100)));

    const bool idle = !printing_;
    // While printing, all seven commands are off, Exit included; when idle, Open and Exit stay on
    // with no pages, and the rest need at least one.
    for (Command c : {PrintAll, PrintChosen, PrintCurrent, Open, SaveAs, PageSetup, Exit})
        action(c)->setEnabled(idle && (c == Open || c == Exit || count > 0));
    action(FirstPage)->setEnabled(page > 1);
    action(PreviousPage)->setEnabled(page > 1);
    action(NextPage)->setEnabled(page < count);
    action(LastPage)->setEnabled(page < count);
    action(Stop)->setEnabled(printing_);
}

void GridPrintPreview::applyZoomText(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const double percent = digits.trimmed().toDouble(&ok);
    // "150%" and " 150 " both give a factor of 1.5; text out of range or not a number leaves the
    // zoom alone, and refreshControls puts back the shown percentage.
    if (ok && percent >= 1 && percent <= 1000)
        preview_->setZoomFactor(percent / 100.0);
    refreshControls();
}

bool GridPrintPreview::printPages(const std::vector<int>& pages)
{
    // A second run is refused while one is going; an empty page list does nothing.
    if (printing_ || pages.empty())
        return false;
    // Without a printer the page would go into a PDF file of no name.
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
        prompts_.inform(this, InfoTitle, noPrinterMessage, PromptIcon::Information);
        return false;
    }
    // The list may hold numbers outside 1 to the page count; printNextPage skips them.
    return startPrint(printer_, pages, cannotPrintMessage);
}

bool GridPrintPreview::saveAsPdf(const QString& path)
{
    if (printing_)
        return false;
    // pdf_ owns the PDF printer for the whole run, because pages print across later event-loop
    // turns. It copies printer_'s layout so the file paginates like the preview.
    pdf_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf_->setOutputFormat(QPrinter::PdfFormat);
    pdf_->setOutputFileName(path);
    pdf_->setPageLayout(printer_.pageLayout());
    pdf_->setDocName(printer_.docName());
    pdf_->setCreator(AppTitle);
    return startPrint(*pdf_, GridPrintRenderer::AllPages(renderer_.pageCount(*pdf_)),
                      cannotSaveMessage + QDir::toNativeSeparators(path));
}

bool GridPrintPreview::startPrint(QPrinter& target, const std::vector<int>& pages, const QString& failure)
{
    // Kept as a member because the painter must outlive this call and serve each queued
    // printNextPage.
    printPainter_ = std::make_unique<QPainter>();
    // On failure, such as a file that cannot be written, painter and PDF printer are dropped
    // before the message, so a later attempt starts clean.
    if (!printPainter_->begin(&target)) {
        printPainter_.reset();
        pdf_.reset();
        prompts_.inform(this, InfoTitle, failure, PromptIcon::Warning);
        return false;
    }
    // The run state is set before refreshControls so that it already turns the commands off and
    // Stop on.
    printing_ = true;
    stopRequested_ = false;
    printTarget_ = &target;
    printQueue_ = pages;
    printNext_ = 0;
    printed_ = 0;
    refreshControls();
    // One page at a time, each from the event queue, so 停止 and the window
    // are served between pages.
    QTimer::singleShot(0, this, &GridPrintPreview::printNextPage);
    return true;
}

void GridPrintPreview::printNextPage()
{
    if (!printing_)
        return;
    // Counted again for the run's target, whose layout may differ from the preview's.
    const int pageCount = renderer_.pageCount(*printTarget_);
    while (!stopRequested_ && printNext_ < printQueue_.size()) {
        const int page = printQueue_[printNext_++];
        if (page < 1 || page > pageCount)
            continue;
        // A new page comes before each printed page but the first, so skipped numbers leave no
        // blank sheets; if newPage fails, the run ends.
        if (printed_ > 0 && !printTarget_->newPage())
            break;
        printed_ += renderer_.printPages(*printPainter_, {page}, [] { return true; });
        // Queue {2, 5, 9} with 6 pages: the first call prints 2 and reschedules, the second prints
        // 5 and reschedules, and the third skips 9 and leaves the loop to finish with printed_ at
        // 2.
        if (printNext_ < printQueue_.size()) {
            QTimer::singleShot(0, this, &GridPrintPreview::printNextPage);
            return;
        }
    }
    // Ending the painter completes the print job, which for a PDF target finishes the file.
    printPainter_->end();
    printPainter_.reset();
    pdf_.reset();
    printTarget_ = nullptr;
    printing_ = false;
    refreshControls();
    Q_EMIT printFinished(printed_);
    // Queued so that close runs after this call returns, when closeEvent sees printing_ false and
    // lets the window go.
    if (closeWhenDone_)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void GridPrintPreview::printChosenPages()
{
    // An empty optional means the page choice was cancelled, and nothing prints.
    const std::optional<std::vector<int>> pages = choosePages_(this, pageCount());
    if (pages)
        printPages(*pages);
}

void GridPrintPreview::saveAsChosenFile()
{
    QString path = chooseSaveFile_(this, suggestedFileName_);
    if (path.isEmpty())
        return;
    // The extension is checked without regard to case, so "table.PDF" is kept as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Only a save that started becomes the next suggestion, even though later pages could still
    // fail.
    if (saveAsPdf(path))
        suggestedFileName_ = path;
}

void GridPrintPreview::openChosenFile()
{
    // A saved print is opened by the desktop's own PDF viewer.
    const QString path = chooseOpenFile_(this, suggestedFileName_);
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void GridPrintPreview::setUpPage()
{
    QPageSetupDialog dialog(&printer_, this);
    // The new layout is in printer_, used by the preview and by later PDF saves; the preview
    // redraws to show it.
    if (dialog.exec() == QDialog::Accepted)
        preview_->updatePreview();
}

void GridPrintPreview::closeEvent(QCloseEvent* event)
{
    // A print run in progress is stopped first; the window closes after it.
    if (printing_) {
        stopRequested_ = true;
        closeWhenDone_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace cq::ui::print

#pragma once
#include "GridPrintRenderer.h"

#include <QMainWindow>
#include <QPrinter>

class QPainter;

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;
class QToolBar;

namespace cq::ui { class PromptService; }

namespace cq::ui::print {

// The preview window of a grid print: the pages as they will print, the
// menus 文件 and 预览 and a tool bar to zoom, turn the pages, print all,
// the current or chosen pages, set up the page and save the pages as PDF.
class GridPrintPreview : public QMainWindow {
    Q_OBJECT
public:
    enum Command { PrintAll, PrintChosen, PrintCurrent, Open, SaveAs, PageSetup, Exit, ZoomIn, ZoomOut, WholePage,
                   FirstPage, PreviousPage, NextPage, LastPage, Stop, CommandCount };

    GridPrintPreview(GridPrintRenderer renderer, PromptService& prompts, QWidget* parent = nullptr);
    ~GridPrintPreview() override;

    QAction* action(Command command) const { return actions_.at(static_cast<std::size_t>(command)); }
    QPrintPreviewWidget* previewWidget() const { return preview_; }
    QComboBox* zoomBox() const { return zoomBox_; }
    QSpinBox* pageBox() const { return pageBox_; }
    QToolBar* toolBar() const { return toolBar_; }
    const GridPrintRenderer& renderer() const { return renderer_; }
    // The printer the pages print on; its page layout is the one previewed.
    QPrinter& printer() { return printer_; }

    int pageCount() const;
    int currentPage() const;

    // Starts printing pages (1 … pageCount) on the printer, one page from
    // each turn of the event queue; false (and the user told) when it cannot
    // start. printFinished tells the end.
    bool printPages(const std::vector<int>& pages);
    // Starts writing every page into a PDF file the same way; false (and the
    // user told) when it cannot be written.
    bool saveAsPdf(const QString& path);
    bool isPrinting() const { return printing_; }

    // Where the choices come from; the dialogs by default.
    using PageChooser = std::function<std::optional<std::vector<int>>(QWidget* parent, int pageCount)>;
    using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setPageChooser(PageChooser chooser) { choosePages_ = std::move(chooser); }
    void setSaveFileChooser(FileChooser chooser) { chooseSaveFile_ = std::move(chooser); }
    void setOpenFileChooser(FileChooser chooser) { chooseOpenFile_ = std::move(chooser); }
    // The file name the save-as dialog suggests.
    void setSuggestedFileName(const QString& name) { suggestedFileName_ = name; }

Q_SIGNALS:
    // A print run has ended (done or stopped) with so many pages printed.
    void printFinished(int printed);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void fitOrientationToTable();
    void placeOnScreen();
    void refreshControls();
    void goToPage(int page);
    void applyZoomText(const QString& text);
    void printChosenPages();
    void saveAsChosenFile();
    void openChosenFile();
    void setUpPage();
    // Starts printing onto a device; failure is told when it cannot begin.
    bool startPrint(QPrinter& target, const std::vector<int>& pages, const QString& failure);
    // Paints the next page of the run in progress, or ends it.
    void printNextPage();

    GridPrintRenderer renderer_;
    PromptService& prompts_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    std::array<QAction*, CommandCount> actions_{};
    PageChooser choosePages_;
    FileChooser chooseSaveFile_;
    FileChooser chooseOpenFile_;
    QString suggestedFileName_;
    bool printing_ = false;
    bool stopRequested_ = false;
    std::unique_ptr<QPrinter> pdf_; // the target of a save as PDF
    std::unique_ptr<QPainter> printPainter_;
    QPrinter* printTarget_ = nullptr;
    std::vector<int> printQueue_;
    std::size_t printNext_ = 0;
    int printed_ = 0;
    bool closeWhenDone_ = false;
};

} // namespace cq::ui::print

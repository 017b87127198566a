#pragma once
#include "GridPrintRenderer.h"

#include <QMainWindow>
#include <QPrinter>

#include <array>
#include <functional>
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

    // Prints pages (1 … pageCount) on the printer; false when nothing was printed.
    bool printPages(const std::vector<int>& pages);
    // Writes every page into a PDF file; false (and the user told) when it cannot be written.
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
    // Prints onto a device, serving events between pages so that 停止 can be pressed.
    int runPrint(QPrinter& target, const std::vector<int>& pages);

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
    bool closeWhenDone_ = false;
};

} // namespace cq::ui::print

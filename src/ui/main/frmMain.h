#pragma once
#include "SkinLayout.h"
#include "ui/Session.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QWindow;

namespace cq::ui {

class LedNumberCTL;
class OptionsMenu;
class PictureButtonStrip;
class SelectionPanel;
class SkinPiece;
class cSysTray_ro;
class frmTipBusy;
class GoCommand;
namespace chart { class ChartArea; class ChartList; class ZoneList; }
namespace grid { class GridPanel; class GridViewList; }

// The main window: the picture frame, the number panel or chart on the upper
// left, the grid below it, and on the right the LED with the period buttons,
// the chart, zone and view lists, the options menu and the command buttons.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(Session& session, QWidget* parent = nullptr);
    ~frmMain() override;

    // The draw being worked on: the LED, the panel caption and the log box follow it.
    void showCurrentPeriod(int period);

    // Shows the product title on the bottom bar and as the tray tooltip.
    void setProductTitle(const QString& title);
    // Tells something on the bottom bar in place of the title for a while
    // (the start-up update's outcome), without a dialog.
    void showStatus(const QString& text);
    QString statusText() const;
    static constexpr int StatusMs = 30'000;
    // Tells, where a user looks (the LED and the bottom title), the newest
    // draw of the history and how many draws it probably lacks.
    void showFreshness();

    // Moves the current period one complete draw back or forward.
    void stepPeriod(int direction);

    // The questions every way of closing asks (a running search, changed
    // settings, else whether to end), saving changed settings when wanted.
    // Returns true when the program is to end.
    bool confirmExit();
    // A run, the busy notice or a dialog holds the window: of its controls
    // only the exit button takes input, so that closing works at any moment.
    bool inputHeld() const;

    // The other game's session in place of this one (the options menu's
    // switch, Ctrl+G): asks what closing asks of a run and of changed
    // settings, stops what runs, then asks the program for the switch.
    void requestGameSwitch();

    void hideToTray();
    void showSelectionPanel();
    void openHelpFile();
    void showAbout();

    LedNumberCTL* led() const { return led_; }
    SelectionPanel* selectionPanel() const { return selectionPanel_; }
    chart::ChartArea* chartArea() const { return chartArea_; }
    chart::ChartList* chartList() const { return chartList_; }
    chart::ZoneList* zoneList() const { return zoneList_; }
    grid::GridPanel* gridPanel() const { return gridPanel_; }
    grid::GridViewList* viewList() const { return viewList_; }
    QComboBox* optionsMenu() const { return optionsMenu_; }
    OptionsMenu* options() const { return options_; }
    PictureButtonStrip* buttons() const { return buttons_; }
    cSysTray_ro* tray() const { return tray_; }
    frmTipBusy* busy() const { return busy_.get(); }
    GoCommand* goCommand() const { return go_; }
    QLabel* titleLabel() const { return titleLabel_; }
    const SkinLayout& skinLayout() const { return layout_; }

Q_SIGNALS:
    // The window closed, by the exit command or any other way: the program ends.
    void closed();
    // The player chose the other game and everything was asked: the program
    // opens it in place of this window.
    void gameSwitchRequested();

protected:
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab go along keyboardOrder_.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSkin();
    void buildControls();
    void layOut();
    // The order Tab goes in, the keys the widgets keep, the first focus.
    void setKeyboardPath();
    // After a dialog or a run: the keyboard back to the window and the focus
    // back where it was.
    void takeFocusBack();
    bool isKeyboardStop(const QWidget* w) const;
    void onButtonReleased(int index);
    bool askExitQuestions();
    bool askSwitchQuestions();
    // The busy notice follows the run.
    void followRun(Session::Run run);
    // Held: every control but the exit button stops taking input; let go:
    // they take it again as they were.
    void holdInput(bool held);

    Session& session_;
    SkinLayout layout_;
    std::vector<SkinPiece*> pieces_;
    LedNumberCTL* led_ = nullptr;
    PictureButtonStrip* buttons_ = nullptr;
    SelectionPanel* selectionPanel_ = nullptr;
    chart::ChartList* chartList_ = nullptr;
    chart::ZoneList* zoneList_ = nullptr;
    chart::ChartArea* chartArea_ = nullptr;
    grid::GridViewList* viewList_ = nullptr;
    grid::GridPanel* gridPanel_ = nullptr;
    QComboBox* optionsMenu_ = nullptr;
    OptionsMenu* options_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* titleShadow_ = nullptr;
    cSysTray_ro* tray_ = nullptr;
    std::unique_ptr<frmTipBusy> busy_;
    GoCommand* go_ = nullptr;
    QString productTitle_;
    QTimer statusTimer_;
    std::vector<QWidget*> keyboardOrder_;
    QPointer<QWidget> lastFocus_;
    QPointer<QWindow> lastFocusWindow_;
    bool hadFocusWindow_ = false;
    bool keyboardOrphaned_ = false;
    bool dialogLeft_ = false;
    bool exitConfirmed_ = false;
    bool askingExit_ = false;
    bool askingSwitch_ = false;
    bool switchConfirmed_ = false;
    std::vector<QPointer<QWidget>> heldControls_;
    Qt::FocusPolicy exitFocusPolicy_ = Qt::StrongFocus;
};

} // namespace cq::ui

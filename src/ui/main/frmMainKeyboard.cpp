// The main window's keyboard path: the order Tab walks, which controls are
// stops, and where the keyboard goes back to after a dialog or a run.
#include "frmMain.h"

#include "OptionsMenu.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/select/NumberBox.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/PagingKeys.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace cq::ui {

void frmMain::setKeyboardPath()
{
    // Tab goes as the eye does: the number panel (or the chart drawn in its
    // place), the grid and the log commands beside it, then the right-hand
    // column from the period steps down to the bottom bar's buttons, and
    // round again.
    std::vector<QWidget*>& order = keyboardOrder_;
    // Every number of the game: its fronts, then its backs.
    const GameShape& shape = selectionPanel_->game().shape;
    for (int i = 0; i < shape.frontMax; ++i)
        order.push_back(selectionPanel_->box(i));
    for (int i = 0; i < shape.backMax; ++i)
        order.push_back(selectionPanel_->box(SelectionPanel::FirstBlueIndex + i));
    // The chart in the panel's place, when it is drawn there.
    order.push_back(chartArea_->canvas());
    order.push_back(gridPanel_->grid());
    grid::LogCommandPanel* log = gridPanel_->logPanel();
    for (int i = grid::LogCommandPanel::ShowAll; i <= grid::LogCommandPanel::CheckDraw; ++i)
        order.push_back(log->button(i));
    order.push_back(log->periodBox());
    order.push_back(log->button(grid::LogCommandPanel::Export));
    order.push_back(buttons_->button(PictureButtonStrip::Back));
    order.push_back(buttons_->button(PictureButtonStrip::Forward));
    for (QWidget* w : std::initializer_list<QWidget*>{chartList_, zoneList_, viewList_, optionsMenu_})
        order.push_back(w);
    for (int i = PictureButtonStrip::Go; i <= PictureButtonStrip::Last; ++i)
        order.push_back(buttons_->button(i));

    // The widgets that page with PageUp and PageDown keep them; elsewhere
    // they step the period.
    for (QWidget* w : std::initializer_list<QWidget*>{chartList_, zoneList_, viewList_, optionsMenu_, chartArea_,
                                                      chartArea_->canvas()})
        KeepPagingKeys(w);

    // Go has the focus when the window comes up: Enter or Space starts a run.
    buttons_->button(PictureButtonStrip::Go)->setFocus(Qt::OtherFocusReason);
    // Where the focus was is where it comes back after a dialog or a run,
    // which disable the window and so take the focus from it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && isAncestorOf(now))
            lastFocus_ = now;
    });
    // A dialog that had the keyboard closes: the window takes it back.
    qApp->installEventFilter(this);
    // The window that had the keyboard went away (a dialog closed, hidden or
    // gone) and left it with nobody.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        keyboardOrphaned_ = !now && hadFocusWindow_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
        lastFocusWindow_ = now;
        hadFocusWindow_ = now != nullptr;
        if (keyboardOrphaned_)
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
    });
}

bool frmMain::isKeyboardStop(const QWidget* w) const
{
    // Hidden, disabled and passed-over controls (the number boxes but the
    // one last visited) are not stops, nor the chart under the number panel.
    if (w == chartArea_->canvas() && selectionPanel_->isVisibleTo(this))
        return false;
    return w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus);
}

bool frmMain::focusNextPrevChild(bool next)
{
    // Where the focus is: a control of the path, or inside one (a cell
    // being typed into belongs to the grid).
    const auto from = std::find_if(keyboardOrder_.begin(), keyboardOrder_.end(), [](const QWidget* w) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    });
    if (from == keyboardOrder_.end())
        return QWidget::focusNextPrevChild(next);
    const auto count = static_cast<std::ptrdiff_t>(keyboardOrder_.size());
    std::ptrdiff_t at = from - keyboardOrder_.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        at = (at + (next ? 1 : count - 1)) % count;
        QWidget* w = keyboardOrder_[static_cast<std::size_t>(at)];
        if (isKeyboardStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void frmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // Once whatever enabled the window has settled (a command's
            // buttons come back after the run's end).
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
        }
    }
    QWidget::changeEvent(event);
}

void frmMain::takeFocusBack()
{
    if (!isEnabled() || inputHeld() || !isVisible() || isMinimized())
        return;
    // Without a window manager nobody gives the window the keyboard back
    // when the dialog that had it goes: it takes it itself. Not when the
    // user went to another program, whose window then has the keyboard.
    // (A window destroyed with the keyboard may leave no word of it.)
    const QWindow* keys = QGuiApplication::focusWindow();
    const bool lastGone = hadFocusWindow_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
    if (keys ? !keys->isVisible() : keyboardOrphaned_ || lastGone || dialogLeft_)
        activateWindow();
    dialogLeft_ = false;
    if (focusWidget() && focusWidget()->isEnabled() && focusWidget()->isVisible())
        return;
    QWidget* target = lastFocus_;
    if (!target || !isKeyboardStop(target)) {
        // A control that is not usable now hands the focus to the next one that is.
        const auto it = std::find(keyboardOrder_.begin(), keyboardOrder_.end(), target);
        target = nullptr;
        for (std::size_t step = 1; it != keyboardOrder_.end() && step < keyboardOrder_.size() && !target; ++step) {
            QWidget* w =
                keyboardOrder_[(static_cast<std::size_t>(it - keyboardOrder_.begin()) + step) % keyboardOrder_.size()];
            if (isKeyboardStop(w))
                target = w;
        }
    }
    if (!target)
        target = buttons_->button(PictureButtonStrip::Go);
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace cq::ui

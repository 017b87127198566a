#pragma once
#include "PictureButton.h"

#include <QObject>

#include <array>
#include <functional>

class QKeySequence;
class QWidget;

namespace cq::ui {

// The main window's six command buttons 12..17 (back one period, forward one
// period, Go, to the tray, help, exit) and the rules that pick their
// pictures: one hover picture at a time, a pressed picture that stays until
// the pointer passes over the frame, a list or the grid.
class PictureButtonStrip : public QObject {
    Q_OBJECT
public:
    static constexpr int First = 12;
    static constexpr int Last = 17;
    static constexpr int Back = 12, Forward = 13, Go = 14, ToTray = 15, Help = 16, Exit = 17;

    // The buttons are created as children of parent; the caller places them.
    explicit PictureButtonStrip(QWidget* parent);

    PictureButton* button(int index) const;
    // The accelerator of a button, which also presses it (F5 Go, PageUp and
    // PageDown the period steps …); the tooltips name it.
    static QKeySequence keyOf(int index);

    // Decides Go's tooltip each time the pointer moves over it: whether the
    // number-selection panel is visible.
    void setSelectionPanelVisible(std::function<bool()> visible);

    // Moving over these widgets (frame pieces, the right-hand lists, the
    // grid) puts every button back to its normal picture.
    void watchRestoreArea(QWidget* widget);

    // Set on a button-down, cleared after every release and by Go.
    bool pressedFlag() const { return pressedFlag_; }
    void clearPressedFlag() { pressedFlag_ = false; }

public Q_SLOTS:
    void restoreAll();
    // A press from the keyboard (Space or Enter on the button, or its
    // accelerator): the command of the entry, as a click runs it. Nothing
    // while the button is disabled or hidden.
    void press(int index);

Q_SIGNALS:
    // A button released over itself, or pressed from the keyboard (button
    // Qt::NoButton): the command of its entry. The pressed
    // flag is cleared once every receiver has run.
    void released(int index, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onMoved(int index, Qt::MouseButtons held);
    void onPressed(int index);
    void onReleased(int index, Qt::MouseButton button, bool inside);
    void showOnly(int index, art::ButtonLook look);

    std::array<PictureButton*, Last - First + 1> buttons_{};
    std::function<bool()> selectionPanelVisible_;
    QWidget* window_ = nullptr; // the window holding the buttons
    bool pressedFlag_ = false;
};

} // namespace cq::ui

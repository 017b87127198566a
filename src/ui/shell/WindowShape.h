#pragma once

class QWidget;

// Window-shaping operations shared by the main window and the small dialogs.
namespace cq::ui {

// Toggle -1 puts the window in the topmost band, any other value takes it
// out; position, size and visibility are kept. Result 0.
int AlwaysOnTop(QWidget* window, int toggle);

// Gives the window an outline of its own size whose corners are cut by an
// ellipse arcPixels wide and high. Result -1 when applied, 0 when the window
// cannot be shaped (it then keeps its rectangular outline).
int MakeRectangleWindow(QWidget* window, int arcPixels);

// Lets the window system move the window with the mouse from now until the
// button is released. Returns false where the platform cannot do it.
bool StartSystemMove(QWidget* window);

} // namespace cq::ui

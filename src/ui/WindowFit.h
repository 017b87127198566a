#pragma once
#include <QSize>

class QWidget;

namespace cq::ui {

// Sizes a resizable window as it was last closed in this run of the program
// (or at its preferred size the first time), never larger than the screen
// it opens on leaves free, and places it wholly on that screen.
void FitToScreen(QWidget& window, QSize preferred);

// Remembers the window's size for its next opening (by its object name).
void RememberSize(const QWidget& window);

} // namespace cq::ui

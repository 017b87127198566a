#pragma once

class QWidget;

namespace cq::ui {

// PageUp and PageDown belong to the widget that has the focus when it pages
// with them itself (the grid, the chart, the lists): the main window's
// accelerators for the same keys (the period steps) then leave them to it.
// Elsewhere in the window the accelerators take them.
void KeepPagingKeys(QWidget* widget);

} // namespace cq::ui

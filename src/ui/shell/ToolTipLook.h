#pragma once
#include <QPalette>

namespace cq::ui {

// The colours of every tooltip of the program: near-black text on a pale
// yellow ground, whatever the desktop's theme brings. The one place they are
// set; widgets that colour themselves do it through their palette or through
// style rules that name them, never through a rule a tooltip would inherit.
QPalette ToolTipPalette();
// Gives the application's tooltips that palette. Called once at start.
void ApplyToolTipLook();

} // namespace cq::ui

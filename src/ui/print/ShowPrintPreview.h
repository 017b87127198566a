#pragma once
#include "ui/grid/GridPanel.h"

namespace cq::ui { class PromptService; }

namespace cq::ui::print {

class GridPrintPreview;

// The title the page header gives a print of the grid's view.
QString PrintTitleOf(grid::GridPanel::View view);

// ShowPrintPreview: the print preview of whatever the grid shows (history,
// distribution or log). The grid becomes read-only until a view is chosen
// again; the preview window opens maximised over the grid's window, which
// it keeps from input while it is open, and deletes itself when closed.
GridPrintPreview* ShowPrintPreview(grid::GridPanel& panel, PromptService& prompts);

} // namespace cq::ui::print

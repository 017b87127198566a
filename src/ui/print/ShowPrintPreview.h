#pragma once
#include "core/Game.h"
#include "ui/grid/GridPanel.h"

namespace cq::ui { class PromptService; }

namespace cq::ui::print {

class GridPrintPreview;

// The title the page header gives a print of the grid's view in the game
// ("澄穹 大乐透分析·历史数据").
QString PrintTitleOf(grid::GridPanel::View view, const Game& game = SsqGame());

// ShowPrintPreview: the print preview of whatever the grid shows (history,
// distribution or log). The grid becomes read-only until a view is chosen
// again; the preview window opens maximised over the grid's window, which
// it keeps from input while it is open, and deletes itself when closed.
// The pages are headed with the game's title.
GridPrintPreview* ShowPrintPreview(grid::GridPanel& panel, PromptService& prompts, const Game& game = SsqGame());

} // namespace cq::ui::print

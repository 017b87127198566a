#pragma once
#include "core/Game.h"
#include "ui/shell/FocusFramedList.h"

namespace cq::ui::chart {

// The parameter list `ListMenu`: one entry per parameter kind, in kind order.
// Selecting an entry draws its chart (the chart area listens); a list with no
// selection means a zone chart is up.
class ChartList : public FocusFramedList {
    Q_OBJECT
public:
    explicit ChartList(QWidget* parent = nullptr);

    // The kind 1..8 of the selected entry, 0 when nothing is selected.
    int selectedKind() const;
    // Selects the entry of a kind (1..8); 0 clears the selection.
    void selectKind(int kind);
    // Names the entries as the game names its kinds (the back numbers'
    // chart: " 蓝码走势图", " 后区走势图"); the selection stays.
    void nameKinds(const Game& game);
};

} // namespace cq::ui::chart

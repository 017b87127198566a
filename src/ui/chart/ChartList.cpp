/*
 * A single-selection list whose rows follow kind order, so row r and kind r + 1 map to each other
 * both ways.
 */
#include "ChartList.h"

#include "analysis/Settings.h"

namespace cq::ui::chart {

ChartList::ChartList(QWidget* parent) : FocusFramedList(parent)
{
    setObjectName(QStringLiteral("ListMenu"));
    setToolTip(QStringLiteral("参数"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    addItems(analysis::ChartListEntries());
}

int ChartList::selectedKind() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? 0 : row(items.front()) + 1;
}

void ChartList::selectKind(int kind)
{
    // Any kind outside 1 to count(), 0 included, clears the selection.
    if (kind >= 1 && kind <= count())
        setCurrentRow(kind - 1, QItemSelectionModel::ClearAndSelect);
    else
        clearSelection();
}

void ChartList::nameKinds(const Game& game)
{
    const QStringList entries = analysis::ChartListEntries(game);
    // Stops at the shorter of the two, leaving the texts of any further rows as they were.
    for (int i = 0; i < count() && i < entries.size(); ++i)
        item(i)->setText(entries[i]);
}

} // namespace cq::ui::chart

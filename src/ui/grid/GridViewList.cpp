/*
 * Lists the grid's four views and turns each choice into viewSelected, carrying the entry its text
 * stands for. A change of current row announces through currentRowChanged. A click on the row that
 * was already current, and selectView on the current row, announce directly, since neither fires a
 * row change.
 */
#include "GridViewList.h"

#include <QMouseEvent>

namespace cq::ui::grid {

GridViewList::GridViewList(QWidget* parent) : FocusFramedList(parent)
{
    setObjectName(QStringLiteral("ListMenuText"));
    setToolTip(QStringLiteral("表格显示项目"));
    addItems({QStringLiteral("  号码分布"), QStringLiteral("  历史数据"), QStringLiteral("  日  志"),
              QStringLiteral("  打印预览")});
    connect(this, &QListWidget::currentRowChanged, this, &GridViewList::announce);
    // A click on the entry already chosen shows its view again (and so reloads it).
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // rowBeforePress_ is saved in mousePressEvent before the base class moves the current row,
        // so a click that changes the row announces only once, through currentRowChanged.
        const int clicked = row(item);
        if (clicked == rowBeforePress_)
            announce(clicked);
    });
}

int GridViewList::EntryOfText(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("号码分布"))
        return Distribution;
    if (t == QStringLiteral("历史数据"))
        return History;
    if (t == QStringLiteral("日  志"))
        return Log;
    if (t == QStringLiteral("打印预览"))
        return PrintPreview;
    return -1;
}

void GridViewList::selectView(int entry)
{
    if (entry < 0 || entry >= count())
        return;
    if (currentRow() != entry)
        setCurrentRow(entry); // announced through currentRowChanged
    else
        announce(entry);
}

void GridViewList::mousePressEvent(QMouseEvent* event)
{
    rowBeforePress_ = currentRow();
    QListWidget::mousePressEvent(event);
}

void GridViewList::announce(int row)
{
    if (row < 0 || row >= count())
        return;
    // The entry is taken from the row's text, not its position, so a row whose text matches no
    // entry emits nothing.
    const int entry = EntryOfText(item(row)->text());
    if (entry >= 0)
        Q_EMIT viewSelected(entry);
}

} // namespace cq::ui::grid

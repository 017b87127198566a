/*
 * Builds the printable snapshot of a QTableView and the fonts used for paper. FromGrid keeps the
 * model pointer, not the cell contents, and records the shown columns in visual order with their
 * widths and captions, the shown rows in visual order, the heights and a print font. PrintFont
 * swaps the family for one with Chinese characters and turns a point size into screen pixels.
 */
#include "GridPrintTable.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace cq::ui::print {

namespace {
// Only the printed columns are checked; a row counts as empty when each of their display texts is
// empty.
bool isEmptyRow(const QAbstractItemModel& model, int row, const std::vector<PrintColumn>& columns)
{
    for (const PrintColumn& c : columns) {
        const QModelIndex index = model.index(row, c.section);
        if (!index.data(Qt::DisplayRole).toString().isEmpty())
            return false;
    }
    return true;
}
} // namespace

qreal GridPrintTable::width() const
{
    qreal total = 0;
    for (const PrintColumn& c : columns)
        total += c.width;
    return total;
}

namespace {
QString chineseFamily(const QString& preferred)
{
    // Both statics are computed once on first call, so fonts installed later are not seen.
    static const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    static const QString best = [] {
        // Named families are tried first, then the first Chinese family with "Sans" and without
        // "Mono", then the first Chinese family, else an empty name.
        for (const char* name : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "Source Han Sans SC", "Noto Sans SC",
                                 "Microsoft YaHei UI", "SimSun"}) {
            if (chinese.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        }
        for (const QString& f : chinese) {
            if (f.contains(QStringLiteral("Sans")) && !f.contains(QStringLiteral("Mono")))
                return f;
        }
        return chinese.isEmpty() ? QString() : chinese.front();
    }();
    // The preferred family stays when it already is a Chinese family or when no Chinese family
    // exists.
    return chinese.contains(preferred) || best.isEmpty() ? preferred : best;
}
} // namespace

QFont PrintFont(const QFont& font)
{
    QFont f = font;
    f.setFamilies({chineseFamily(QFontInfo(font).family())});
    // Point sizes become pixels at 96 per inch, e.g. 9 pt gives 12 px; a font without a point size
    // gets 9 pt; fonts already sized in pixels keep their size.
    if (font.pixelSize() <= 0) {
        const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
        f.setPixelSize(qMax(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    }
    return f;
}

GridPrintTable GridPrintTable::FromGrid(const QTableView& grid)
{
    GridPrintTable table;
    table.model = grid.model();
    table.font = PrintFont(grid.font());
    const QHeaderView* header = grid.horizontalHeader();
    const QHeaderView* side = grid.verticalHeader();
    // The default section size is used for every row, so rows resized one by one print at the
    // default height.
    table.rowHeight = qMax(1, side->defaultSectionSize());
    table.headingHeight = qMax(header->sizeHint().height(), QFontMetrics(table.font).height() + 6);
    if (!table.model)
        return table;
    // Every row of the view is printed, also those the grid has not read yet.
    while (table.model->canFetchMore({}))
        table.model->fetchMore({});
    const QAbstractItemModel& model = *table.model;

    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        // Visual positions map to model columns; hidden, zero-width and unmapped sections are left
        // out.
        if (section < 0 || grid.isColumnHidden(section) || grid.columnWidth(section) <= 0)
            continue;
        table.columns.push_back({section, static_cast<qreal>(grid.columnWidth(section)),
                                 model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()});
    }
    const int rowCount = model.rowCount();
    table.rows.reserve(static_cast<std::size_t>(rowCount));
    for (int visual = 0; visual < rowCount; ++visual) {
        const int row = side->logicalIndex(visual);
        if (row >= 0 && !grid.isRowHidden(row))
            table.rows.push_back(row);
    }
    // Only an empty last model row that also comes last in print order is dropped.
    if (!table.rows.empty() && table.rows.back() == rowCount - 1 && isEmptyRow(model, rowCount - 1, table.columns))
        table.rows.pop_back();
    return table;
}

} // namespace cq::ui::print

/*
 * Turns a column's ColumnStyle into the values of Qt's style roles for the grid's models, and
 * gives the grid's ten default zone colours.
 */
#include "GridStyle.h"

#include <QFont>

namespace cq::ui::grid {

QVariant ColumnStyleData(const ColumnStyle& style, int role)
{
    switch (role) {
    // AlignVCenter is always added, so every cell is vertically centred whatever the column sets.
    case Qt::TextAlignmentRole: return static_cast<int>(style.alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: return style.fore ? QVariant(*style.fore) : QVariant();
    case Qt::BackgroundRole: return style.back ? QVariant(*style.back) : QVariant();
    case Qt::FontRole:
        if (style.fontPoint > 0) {
            QFont font;
            font.setPointSize(style.fontPoint);
            return font;
        }
        return {};
    default: return {};
    }
}

QColor DefaultZoneColour(int zone)
{
    static const QColor colours[10] = {
        {255, 255, 192}, {192, 255, 192}, {192, 255, 255}, {192, 192, 255}, {255, 224, 192},
        {255, 255, 128}, {128, 255, 128}, {128, 255, 255}, {128, 128, 255}, {255, 192, 128},
    };
    // Zones outside 1..10 give an invalid QColor; zone 3 (C) gives the third entry.
    return zone >= 1 && zone <= 10 ? colours[zone - 1] : QColor();
}

} // namespace cq::ui::grid

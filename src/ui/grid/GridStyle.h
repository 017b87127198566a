#pragma once
#include <QColor>
#include "ui/Twips.h"
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace cq::ui::grid {

// Screen lengths of the grid are given in twips: 15 twips make one pixel.
constexpr int Twips(int twips) { return TwipsToPixels(twips); }

// Roles the grid's models add to Qt's own.
enum GridRole : int {
    // The ball picture a cell shows instead of its text: the red number
    // or front number (1..33, 1..35), or BlueBallBase + the blue or back
    // number (1..16, 1..12).
    BallRole = Qt::UserRole + 1,
};
inline constexpr int BlueBallBase = 100;

// How one column of the grid looks.
struct ColumnStyle {
    QString caption;
    int width = 0; // pixels
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<QColor> fore;
    std::optional<QColor> back;
    int fontPoint = 0; // 0: the grid's own font size
    bool hidden = false;
    bool locked = false; // never edited, whatever the view allows
    QString sample;      // the widest value the column must show whole
};

// The value of a style role for a cell of the column; invalid for other roles.
QVariant ColumnStyleData(const ColumnStyle& style, int role);

// The colour of zone 1..10 (A..J) as the grid paints it.
QColor DefaultZoneColour(int zone);

} // namespace cq::ui::grid

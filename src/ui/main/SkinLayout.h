#pragma once
#include <QRect>
#include <QSize>

#include <array>

namespace cq::ui {

// The sizes the skin pictures and controls bring; everything else of the main
// window's layout follows from them (all in pixels).
struct SkinMetrics {
    QSize window{780, 600};
    QRect panel{13, 6, 505, 183};     // number panel and chart area share this place
    int leftWidth = 68;               // the left column (its pieces' width)
    int topHeight = 6;                // row 0 (top edge)
    int bandHeight = 28;              // row 2 (middle band under the panel)
    int bottomHeight = 40;            // row 4 (bottom bar)
    int dividerWidth = 14;            // right divider column
    int rightEdgeWidth = 86;          // right edge column (its top piece)
    int rightTopHeight = 150;         // right edge row 0
    int rightBottomHeight = 40;       // right edge row 2
    int comboHeight = 24;             // the zone drop-down's height
    int listRowHeight = 18;           // one entry of the chart and view lists, frame included once
    QSize led{101, 36};
    QSize stepButton{28, 28};         // buttons 12 and 13
    QSize goButton{96, 40};           // button 14
    QSize smallButton{40, 40};        // buttons 15, 16, 17
    QSize titleLabel{300, 22};
};

// Where everything of the main window goes. Rows are indexed 0..4 (top edge,
// upper stretch, middle band, lower stretch, bottom bar); buttons 12..17 are
// held at indexes 0..5.
struct SkinLayout {
    std::array<QRect, 5> left, centre, divider;
    std::array<QRect, 3> rightPanel, rightEdge;
    QRect grid;
    QRect titleLabel, titleShadow;
    QRect chartList, zoneList, viewList, optionsMenu;
    QRect led;
    std::array<QRect, 6> buttons;
    std::array<int, 4> bottomLineY{}; // the dark decorative lines; each light one lies 2% of the bar lower
    int lightLineOffset = 0;
};

SkinLayout ComputeSkinLayout(const SkinMetrics& m);

} // namespace cq::ui

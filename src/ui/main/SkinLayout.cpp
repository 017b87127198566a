#include "SkinLayout.h"

#include <algorithm>
#include <cmath>

namespace cq::ui {

namespace {
constexpr double Twip = 1.0 / 15.0; // lengths given in twips, as pixels

int px(double twips)
{
    return static_cast<int>(std::lround(twips * Twip));
}
} // namespace

SkinLayout ComputeSkinLayout(const SkinMetrics& m)
{
    SkinLayout l;
    const int W = m.window.width();
    const int H = m.window.height();
    const QRect& panel = m.panel;

    // Left column: top edge, upper stretch down to the band, the band just
    // under the panel, lower stretch down to the bottom bar, bottom bar.
    const int bandTop = panel.bottom() + 1 - px(50);
    const int bottomTop = H - m.bottomHeight;
    l.left[0] = QRect(0, 0, m.leftWidth, m.topHeight);
    l.left[1] = QRect(0, m.topHeight, m.leftWidth, bandTop - m.topHeight);
    l.left[2] = QRect(0, bandTop, m.leftWidth, m.bandHeight);
    l.left[3] = QRect(0, bandTop + m.bandHeight, m.leftWidth, bottomTop - bandTop - m.bandHeight);
    l.left[4] = QRect(0, bottomTop, m.leftWidth, m.bottomHeight);

    // The grid sits in the band's lower part and runs down into the bottom bar.
    const int gridTop = bandTop + static_cast<int>(0.65 * m.bandHeight);
    l.grid = QRect(static_cast<int>(0.19 * m.leftWidth), gridTop, px(7810),
                   H - static_cast<int>(0.83 * m.bottomHeight) - gridTop);

    // Right divider just inside the panel's right edge.
    const int dividerLeft = panel.right() + 1 - px(100);

    // Centre column: rows at the left rows' tops; the band reaches the
    // divider, so that no bare window shows between the panel and the grid.
    for (int k = 0; k < 5; ++k)
        l.centre[k] = QRect(m.leftWidth, l.left[k].top(), W - m.leftWidth, l.left[k].height());
    l.centre[2].setRight(dividerLeft - 1);

    // Right edge: top and bottom pieces, the middle stretched between them.
    const int edgeLeft = W - m.rightEdgeWidth;
    l.rightEdge[0] = QRect(edgeLeft, 0, m.rightEdgeWidth, m.rightTopHeight);
    l.rightEdge[2] = QRect(edgeLeft, H - m.rightBottomHeight, m.rightEdgeWidth, m.rightBottomHeight);
    l.rightEdge[1] = QRect(edgeLeft, m.rightTopHeight, m.rightEdgeWidth, H - m.rightBottomHeight - m.rightTopHeight);

    // The right panel between divider and edge.
    for (int k = 0; k < 5; ++k)
        l.divider[k] = QRect(dividerLeft, l.left[k].top(), m.dividerWidth, l.left[k].height());
    const int rightPanelLeft = dividerLeft + m.dividerWidth;
    for (int k = 0; k < 3; ++k)
        l.rightPanel[k] = QRect(rightPanelLeft, l.rightEdge[k].top(), edgeLeft - rightPanelLeft,
                                l.rightEdge[k].height());

    // Right-hand controls.
    const int listLeft = dividerLeft + px(330);
    const int listWidth = W - listLeft - px(288);
    // Lists as high as their entries take, never lower than the fixed rhythm.
    const int chartListHeight = std::max(static_cast<int>(8 * 0.72 * m.comboHeight), 8 * m.listRowHeight + 4);
    const int viewListHeight = std::max(static_cast<int>(4 * 0.72 * m.comboHeight), 4 * m.listRowHeight + 4);
    const int ledWidth = static_cast<int>(1.18 * m.rightEdgeWidth);
    const int ledLeft = listLeft + (listWidth - ledWidth) / 2;
    const int ledTop = m.topHeight + 8;
    l.led = QRect(ledLeft, ledTop, ledWidth, m.led.height());

    // Even gaps from the LED down to the buttons above the bottom bar.
    const int buttonsTop = bottomTop - static_cast<int>(0.55 * m.smallButton.height());
    const int gap = (buttonsTop - ledTop - m.led.height() - chartListHeight - m.comboHeight - viewListHeight
                     - m.comboHeight - m.goButton.height())
                  / 6;
    int y = ledTop + m.led.height() + gap;
    l.chartList = QRect(listLeft, y, listWidth, chartListHeight);
    y += chartListHeight + gap;
    l.zoneList = QRect(listLeft, y, listWidth, m.comboHeight);
    y += m.comboHeight + gap;
    l.viewList = QRect(listLeft, y, listWidth, viewListHeight);
    y += viewListHeight + gap;
    l.optionsMenu = QRect(listLeft, y, listWidth, m.comboHeight);
    y += m.comboHeight + gap;
    l.buttons[2] = QRect(listLeft + (listWidth - m.goButton.width()) / 2, y, m.goButton.width(), m.goButton.height());

    // The step buttons either side of the LED, vertically centred on it.
    const int g2 = (ledLeft - (dividerLeft + m.dividerWidth / 2) - m.stepButton.width()) / 2;
    const int stepTop = ledTop + (m.led.height() - m.stepButton.height()) / 2;
    l.buttons[0] = QRect(ledLeft - g2 - m.stepButton.width(), stepTop, m.stepButton.width(), m.stepButton.height());
    l.buttons[1] = QRect(ledLeft + ledWidth + g2, stepTop, m.stepButton.width(), m.stepButton.height());

    // Tray, help and exit on the bottom bar's upper edge.
    const QSize s = m.smallButton;
    l.buttons[3] = QRect(listLeft + px(30), buttonsTop, s.width(), s.height());
    l.buttons[5] = QRect(listLeft + listWidth - px(30) - s.width(), buttonsTop, s.width(), s.height());
    l.buttons[4] = QRect((l.buttons[3].right() + 1 + l.buttons[5].left() - s.width()) / 2, buttonsTop, s.width(),
                         s.height());

    // Title on the bottom bar, its shadow a little lower.
    const int titleTop = bottomTop + px(40) + (m.bottomHeight - m.titleLabel.height()) / 2;
    l.titleLabel = QRect(QPoint(l.grid.left() + 4, titleTop), m.titleLabel);
    l.titleShadow = l.titleLabel.translated(0, px(15));

    l.bottomLineY = {bottomTop + m.bottomHeight / 2, bottomTop + m.bottomHeight / 2,
                     bottomTop + m.bottomHeight / 2 + static_cast<int>(0.16 * m.bottomHeight),
                     bottomTop + m.bottomHeight / 2 + static_cast<int>(0.16 * m.bottomHeight)};
    l.lightLineOffset = std::max(1, static_cast<int>(0.02 * m.bottomHeight));
    return l;
}

} // namespace cq::ui

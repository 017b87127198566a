#pragma once
#include "TrendChartRenderer.h"

#include <QWidget>

#include <optional>

namespace cq::ui::chart {

// The canvas `PictureShow`: the curve, the reference line and the connectors
// of a trend chart, painted from the chart data whenever a part is exposed.
// It is wider than the viewport when there are many draws and is moved
// sideways to scroll.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    ChartCanvas(const TrendChart& chart, QWidget* parent);

Q_SIGNALS:
    void mouseMoved();
    void doubleClicked();
    // The left button held down and moved by this many pixels sideways.
    void dragged(int dx);
    // The wheel turned by this many eighths of a degree (120 a notch).
    void wheelTurned(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const TrendChart& chart_;
    std::optional<int> dragX_; // where the last drag step ended, in global pixels
};

} // namespace cq::ui::chart

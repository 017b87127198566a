#pragma once
#include "TrendChartRenderer.h"

#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const TrendChart& chart_;
};

} // namespace cq::ui::chart

#include "ChartCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace cq::ui::chart {

ChartCanvas::ChartCanvas(const TrendChart& chart, QWidget* parent) : QWidget(parent), chart_(chart)
{
    setObjectName(QStringLiteral("PictureShow"));
    setToolTip(QStringLiteral("走势图(双击这里返回选号窗口)"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void ChartCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Paint in twips; the canvas's pixel size is the twips size rounded.
    const double scale = static_cast<double>(width()) / chart_.canvasWidth;
    p.scale(scale, static_cast<double>(height()) / CanvasHeight);
    const TrendChartRenderer renderer(chart_);
    renderer.paintCurve(p, event->rect().left() / scale, event->rect().right() / scale);
    renderer.paintReferenceLine(p);
    renderer.paintConnectors(p);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT mouseMoved();
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

} // namespace cq::ui::chart

/*
 * Paints the shared TrendChart in twips and turns mouse input on it into signals. Left-button
 * moves become sideways drag steps, a wheel turn becomes one delta, and every move and each
 * double-click are reported for the chart area to act on. The chart is held by reference, so it
 * must outlive the canvas, and each repaint shows its current contents.
 */
#include "ChartCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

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
    // A stop of the keyboard path: Home, End and the page keys move the chart.
    setFocusPolicy(Qt::StrongFocus);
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

void ChartCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragX_ = qRound(event->globalPosition().x());
    QWidget::mousePressEvent(event);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT mouseMoved();
    // Only a press on this canvas arms a drag, and each dx is the move since the last step, so the
    // steps add up to the whole drag.
    if (dragX_ && (event->buttons() & Qt::LeftButton)) {
        const int x = qRound(event->globalPosition().x());
        if (x != *dragX_) {
            const int dx = x - *dragX_;
            dragX_ = x;
            Q_EMIT dragged(dx);
        }
    }
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    dragX_.reset();
    QWidget::mouseReleaseEvent(event);
}

void ChartCanvas::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    const int delta = turn.x() != 0 ? turn.x() : turn.y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT wheelTurned(delta);
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

} // namespace cq::ui::chart

#include "WindowShape.h"

#include "ui/PromptService.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace cq::ui {

int AlwaysOnTop(QWidget* window, int toggle)
{
    if (!window)
        return 0;
    QWidget* top = window->window();
    const bool wanted = toggle == -1;
    if (top->testAttribute(Qt::WA_WState_Created) && bool(top->windowFlags() & Qt::WindowStaysOnTopHint) == wanted) {
        // An open question stays above every window of the program.
        if (wanted && top->isVisible() && !QuestionStacking::QuestionOpen())
            top->raise();
        return 0;
    }
    // Changing window flags hides a top-level window; put it back as it was.
    const bool visible = top->isVisible();
    const QRect geometry = top->geometry();
    top->setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
    if (visible) {
        top->setGeometry(geometry);
        top->show();
        if (wanted && !QuestionStacking::QuestionOpen())
            top->raise();
    }
    return 0;
}

int MakeRectangleWindow(QWidget* window, int arcPixels)
{
    if (!window || window->width() <= 0 || window->height() <= 0 || arcPixels < 0)
        return 0;
    // A 1-bit mask keeps the cut corners exact (no half-covered pixels).
    QBitmap mask(window->size());
    mask.fill(Qt::color0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::color1);
    const double radius = arcPixels / 2.0;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, window->width(), window->height()), radius, radius);
    p.drawPath(outline);
    p.end();
    window->setMask(mask);
    return -1;
}

bool StartSystemMove(QWidget* window)
{
    if (!window)
        return false;
    QWidget* top = window->window();
    if (QWindow* handle = top->windowHandle())
        return handle->startSystemMove();
    return false;
}

} // namespace cq::ui

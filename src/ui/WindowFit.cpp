/*
 * Sizes and places windows, keeping each window's last size by object name in a process-wide hash
 * that FitToScreen reads and RememberSize writes.
 */
#include "WindowFit.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace cq::ui {

namespace {
QHash<QString, QSize>& rememberedSizes()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

// Room the window manager's frame takes around the window: a title bar and borders.
constexpr int FrameWidth = 16, FrameHeight = 48;
} // namespace

void FitToScreen(QWidget& window, QSize preferred)
{
    // A missing entry gives an invalid size, so the preferred size is used; windows sharing an
    // object name share one entry.
    const QSize last = rememberedSizes().value(window.objectName());
    QSize size = last.isValid() ? last : preferred;
    const QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(size);
        return;
    }
    const QRect free = screen->availableGeometry();
    // For example, with 1920x1040 free, 2000x1100 becomes 1904x992. It is then raised to the
    // minimum size hint, but never beyond the free area.
    size = size.boundedTo(QSize(free.width() - FrameWidth, free.height() - FrameHeight));
    size = size.expandedTo(window.minimumSizeHint()).boundedTo(free.size());
    window.resize(size);
    // Centred on the parent's window when there is one, otherwise at the free area's top left.
    QRect placed(anchor ? anchor->geometry().center() - QPoint(size.width() / 2, size.height() / 2) : free.topLeft(),
                 size);
    placed.moveLeft(qBound(free.left(), placed.left(), free.right() - size.width() - FrameWidth / 2));
    placed.moveTop(qBound(free.top(), placed.top(), free.bottom() - size.height() - FrameHeight + FrameWidth / 2));
    window.move(placed.topLeft());
}

void RememberSize(const QWidget& window)
{
    rememberedSizes().insert(window.objectName(), window.size());
}

} // namespace cq::ui

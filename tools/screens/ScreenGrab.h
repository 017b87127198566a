#pragma once
// What the picture tools share: letting the windows settle, and saving the
// part of the screen around a window (top-level windows over it included).
#include <QApplication>
#include <QEventLoop>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>

#include <cstdio>

namespace cq::tools {

// Serves events for the given time.
inline void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Saves the screen around the area, with a small margin, and prints the path.
inline void SaveScreenAround(const QRect& area, const QString& path)
{
    // Kept on the screen: some systems (Wine's) give a black picture for an
    // area that reaches past its edge.
    QScreen* screen = QApplication::primaryScreen();
    const QRect r = area.adjusted(-10, -10, 10, 10).intersected(screen->geometry());
    screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace cq::tools

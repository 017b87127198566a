/*
 * Throttles event processing inside a long loop: serve calls serveNow only once intervalMs_ has
 * passed since the last one.
 */
#include "EventPacer.h"

#include <QCoreApplication>

namespace cq::ui {

EventPacer::EventPacer(int intervalMs) : intervalMs_(intervalMs)
{
    since_.start();
}

void EventPacer::serve()
{
    if (since_.elapsed() >= intervalMs_)
        serveNow();
}

void EventPacer::serveNow()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    since_.restart();
}

} // namespace cq::ui

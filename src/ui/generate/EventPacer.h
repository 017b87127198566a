#pragma once
#include <QElapsedTimer>

namespace cq::ui {

// Serves the event queue from inside a long run, but not more often than
// every few milliseconds: the run polls far more often than that.
class EventPacer {
public:
    static constexpr int DefaultIntervalMs = 10;

    explicit EventPacer(int intervalMs = DefaultIntervalMs);
    // Serves the pending events when the interval has passed since the last time.
    void serve();
    // Serves them now.
    void serveNow();

private:
    int intervalMs_;
    QElapsedTimer since_;
};

} // namespace cq::ui

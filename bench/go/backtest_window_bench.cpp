// Times the 回测 window on the real program: from the start of a replay of
// the last N complete draws (shipped settings) to its end, and the longest
// the window's thread went without serving a 10 ms timer meanwhile. Median
// of the runs and the peak memory of the process.
// usage: backtest_window_bench [RUNS] [DRAWS]   (under xvfb-run, or QT_QPA_PLATFORM=offscreen)
#include "GoDriver.h"

#include "ui/backtest/BacktestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int draws = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    cq::bench::RunningProgram program;
    if (!program.start()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    cq::ui::backtest::BacktestWindow window(program.session(), &program.main());
    window.show();
    cq::bench::Settle(200);

    std::vector<qint64> times, stalls;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock, sinceTick;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.restart());
        });
        QEventLoop loop;
        QObject::connect(&window, &cq::ui::backtest::BacktestWindow::finished, &loop, &QEventLoop::quit);
        clock.start();
        sinceTick.start();
        tick.start();
        window.start(draws);
        loop.exec();
        tick.stop();
        times.push_back(clock.elapsed());
        stalls.push_back(longest);
        std::printf("run %d: %lld ms, longest gap between timer ticks %lld ms (%s)\n", run + 1,
                    static_cast<long long>(times.back()), static_cast<long long>(longest),
                    qPrintable(window.status()->text()));
    }
    std::sort(times.begin(), times.end());
    std::sort(stalls.begin(), stalls.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("| 回测 window, %d draws | median %lld ms | median longest tick gap %lld ms | peak %ld MB |\n", draws,
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(stalls[stalls.size() / 2]),
                usage.ru_maxrss / 1024);
    return 0;
}

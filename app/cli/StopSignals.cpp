#include "StopSignals.h"

#include <csignal>

namespace cq::cli {

namespace {
std::atomic<bool> stopFlag{false};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "set from a signal handler");

extern "C" void onStopSignal(int signal)
{
    stopSignal.store(signal);
    stopFlag.store(true);
    // The next one is not caught: a user who presses Ctrl+C twice gets out at once.
    std::signal(signal, SIG_DFL);
}
} // namespace

void CatchStopSignals()
{
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

const std::atomic<bool>& StopFlag()
{
    return stopFlag;
}

bool StopWanted()
{
    return stopFlag.load();
}

int StopExitCode()
{
    return 128 + stopSignal.load();
}

} // namespace cq::cli

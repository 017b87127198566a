#pragma once
#include <atomic>

namespace cq::cli {

// SIGINT and SIGTERM ask the running command to stop: it gives up its work
// (the store stays as it was before the command) or, past the point of no
// return, finishes it whole, and the program ends with 128 + the signal's
// number. A second signal ends the program at once.
void CatchStopSignals();
// Set by the first SIGINT or SIGTERM; long commands look at it.
const std::atomic<bool>& StopFlag();
bool StopWanted();
// 130 after SIGINT, 143 after SIGTERM.
int StopExitCode();

} // namespace cq::cli

#pragma once
// What the process needs before this layer's work runs on worker threads, the
// system's own way: WorkerThreadsPosix.cpp here, WorkerThreadsWindows.cpp on
// Windows. Called once by each program, before any other work.

namespace cq::history {

void PrepareWorkerThreads();

} // namespace cq::history

#!/usr/bin/env bash
# The desktop program's start on a log of ROWS tickets (700000 by default)
# against an empty log: median milliseconds to the main window shown, offline,
# on the offscreen platform. Not part of the tests. The window serves 双色球
# alone so far: CQ_GAME=dlt is refused.
# usage: [CQ_GAME=ssq] [CQ_JOBS=N] scripts/bench-startup.sh [ROWS [RUNS]]
set -euo pipefail
if [ "${CQ_GAME:-ssq}" != ssq ]; then
    echo "bench-startup: the window serves 双色球 (ssq) alone so far" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target startup_bench
QT_QPA_PLATFORM=offscreen build/release/bench/startup/startup_bench "${1:-700000}" "${2:-5}"

#!/usr/bin/env bash
# How long the window's thread goes without serving a 10 ms timer during the
# start-up's rebuild of the distribution table, 显示全部 (and scrolling it)
# and 删除记录, on a log of ROWS tickets (700000 by default): the median and
# the largest of RUNS rounds (3 by default), offscreen, a Markdown table.
# Not part of the tests. The window serves 双色球 alone so far: CQ_GAME=dlt
# is refused.
# usage: [CQ_GAME=ssq] scripts/bench-stall.sh [ROWS [RUNS]]
set -euo pipefail
if [ "${CQ_GAME:-ssq}" != ssq ]; then
    echo "bench-stall: the window serves 双色球 (ssq) alone so far" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j1 --target stall_bench
QT_QPA_PLATFORM=offscreen build/release/bench/stall/stall_bench "${1:-700000}" "${2:-3}"

#!/usr/bin/env bash
# The two reductions side by side — kept rows in row order and least rows, the
# time of each, the level the guarantee check verified — for n fronts with one
# set of backs (n = 10 … 20), the log of a search and the large log (双色球
# 20 reds × 16 blues, 大乐透 18 fronts × 12 backs) of the game CQ_GAME (ssq
# by default, or dlt). A Markdown table. Not part of the tests. Arguments go to
# least_bench (e.g. --levels 6 --no-large).
# Usage: [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-least.sh [ARGUMENTS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target least_bench
build/release/bench/least_bench --game "${CQ_GAME:-ssq}" "$@"

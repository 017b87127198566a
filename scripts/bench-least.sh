#!/usr/bin/env bash
# The two reductions side by side — kept rows in row order and least rows, the
# time of each, the level the guarantee check verified — for n reds × 1 blue
# (n = 10 … 20), the log of a search and 20 reds × 16 blues. A Markdown table.
# Not part of the tests. Arguments go to least_bench (e.g. --levels 6 --no-large).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j2 --target least_bench
build/release/bench/least_bench "$@"

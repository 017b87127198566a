#!/usr/bin/env bash
# Engine benchmarks on this machine: a release build, the kernels against
# their plain forms (both games), then whole commands of the game CQ_GAME
# (ssq by default, or dlt) with their peak memory. Not part of the tests.
# Usage: [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-engine.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target kernel_bench chengqiong-cli
echo "== kernels (kernel_bench)"
build/release/bench/kernel_bench
echo "== whole commands (chengqiong-cli --game ${CQ_GAME:-ssq})"
python3 scripts/bench_engine.py build/release/app/cli/chengqiong-cli "${1:-5}" "${CQ_GAME:-ssq}"

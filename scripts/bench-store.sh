#!/usr/bin/env bash
# Store benchmarks on this machine: a release build, then in-process medians
# and whole-program medians with peak memory, on the store of the game
# CQ_GAME (ssq by default, or dlt). Not part of the tests.
# Usage: [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-store.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${CQ_GAME:-ssq}"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target store_bench chengqiong-cli
echo "== in-process (store_bench $game)"
build/release/bench/store/store_bench "$game"
echo "== whole program (chengqiong-cli --game $game)"
python3 scripts/bench_process.py build/release/app/cli/chengqiong-cli "resources/$game-history.txt" "${1:-7}" "$game"

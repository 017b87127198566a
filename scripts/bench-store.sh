#!/usr/bin/env bash
# Store benchmarks on this machine: a release build, then in-process medians
# and whole-program medians with peak memory. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Release -DCQ_BUILD_BENCH=ON
echo "== in-process (store_bench)"
build/release/bench/store/store_bench
echo "== whole program (chengqiong-cli)"
python3 scripts/bench_process.py build/release/app/cli/chengqiong-cli resources/ssq-history.txt "${1:-7}"

#!/usr/bin/env bash
# Engine benchmarks on this machine: a release build, the kernels against
# their plain forms, then whole commands with their peak memory. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Release -DCQ_BUILD_BENCH=ON
echo "== kernels (kernel_bench)"
build/release/bench/kernel_bench
echo "== whole commands (chengqiong-cli)"
python3 scripts/bench_engine.py build/release/app/cli/chengqiong-cli "${1:-5}"

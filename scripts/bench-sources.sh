#!/usr/bin/env bash
# Peak memory and time of `chengqiong-cli import FILE` on hostile bodies of
# every source format (16 MB and 64 MB, or the sizes given), in a release
# build and a scratch data folder, into the store of the game CQ_GAME (ssq by
# default, or dlt). Not part of the tests.
#
#   [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-sources.sh [MB …]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target source_bench chengqiong-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/bench/source_bench build/release/app/cli/chengqiong-cli "$work/data" --game "${CQ_GAME:-ssq}" "$@"

#!/usr/bin/env bash
# Peak memory and time of `chengqiong-cli import FILE` on hostile bodies of
# every source format (16 MB and 64 MB, or the sizes given), in a release
# build and a scratch data folder. Not part of the tests.
#
#   scripts/bench-sources.sh [MB …]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Release -DCQ_BUILD_BENCH=ON
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/bench/source_bench build/release/app/cli/chengqiong-cli "$work/data" "$@"

#!/usr/bin/env bash
# Configures and builds into build/<type> (Debug by default, or the type given
# as $1); further arguments go to cmake (e.g. -DCQ_BUILD_BENCH=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
type="${1:-Debug}"
dir="build/${type,,}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${@:2}" >/dev/null
cmake --build "$dir" -j2

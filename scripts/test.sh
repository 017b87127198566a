#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Debug
QT_QPA_PLATFORM=offscreen ctest --test-dir build/debug --output-on-failure -j2

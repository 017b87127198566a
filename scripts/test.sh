#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then builds the layers
# below the window again with the address and undefined-behaviour sanitizers
# (build/asan) and runs their tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Debug
QT_QPA_PLATFORM=offscreen ctest --test-dir build/debug --output-on-failure -j2

# Any report of the sanitizers (leaks included) fails the test it came from;
# chengqiong-cli, which the cli tests run, is built with them too.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCQ_SANITIZE=ON -DCQ_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j2 --target chengqiong-cli test_core test_store test_history test_analysis test_log \
  test_cli test_help
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen ctest --test-dir build/asan --output-on-failure -j2 -L layers

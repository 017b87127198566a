#!/usr/bin/env bash
# Builds the history-text parser with libFuzzer, AddressSanitizer and UBSan
# (clang) and fuzzes it for the given number of seconds (default 300).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds="${1:-300}"
out=build/fuzz
mkdir -p "$out/corpus"
cp -n fuzz/corpus/* "$out/corpus/" 2>/dev/null || true
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc \
  fuzz/DrawTextFuzz.cpp src/core/DrawText.cpp -o "$out/draw_text_fuzz"
"$out/draw_text_fuzz" -max_total_time="$seconds" -max_len=4096 "$out/corpus"

#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, AddressSanitizer and UBSan (clang)
# and fuzzes them.
#
#   scripts/fuzz.sh [SECONDS] [TARGET]
#
# SECONDS (default 300) is the whole budget, split evenly among the targets;
# with TARGET (draw_text, source_read) only that one runs, for all of it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds="${1:-300}"
only="${2:-}"
out=build/fuzz

# Each target: its fuzz source and the core sources it needs.
declare -A sources=(
  [draw_text]="fuzz/DrawTextFuzz.cpp src/core/DrawText.cpp src/core/Game.cpp"
  [source_read]="fuzz/SourceReadFuzz.cpp src/core/CivilDate.cpp src/core/JsonValue.cpp src/core/SourceDraw.cpp
    src/core/SourceFields.cpp src/core/SourceReading.cpp src/core/IssuerJsonReader.cpp
    src/core/DrawListXmlReader.cpp src/core/PlainTextTableReader.cpp src/core/DltTableReader.cpp
    src/core/DailyCsvReader.cpp src/core/MirrorTextReader.cpp src/core/DrawText.cpp src/core/Game.cpp"
)
# The libraries each target links beside its sources.
declare -A libraries=(
  [draw_text]=""
  [source_read]="-lpugixml"
)
targets=(draw_text source_read)
if [ -n "$only" ]; then
  if [ -z "${sources[$only]+set}" ]; then
    echo "unknown fuzz target: $only (targets: ${targets[*]})" >&2
    exit 2
  fi
  targets=("$only")
fi
each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1

for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  cp -n fuzz/corpus/"$target"/* "$out/corpus/$target/" 2>/dev/null || true
  # shellcheck disable=SC2086 # the source list is split on purpose
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc \
    ${sources[$target]} ${libraries[$target]} -o "$out/${target}_fuzz"
  echo "== $target: $each s"
  "$out/${target}_fuzz" -max_total_time="$each" -max_len=4096 "$out/corpus/$target"
done

#!/usr/bin/env bash
# The reductions on the large log of the game CQ_GAME (ssq: 20 reds × 16 blues,
# 620,160 rows; dlt: 18 fronts × 12 backs, 565,488 rows), one process a run:
# the least-rows reduction at levels 6, 5 and 4, and the reduction in row
# order at level 6 with its guarantee check; then the rows the least-rows
# reduction keeps of 20 fronts with one set of backs at level 6. Median wall
# time and peak memory of RUNS runs (3 by default), a Markdown table. Not part
# of the tests.
# Usage: [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-shrink.sh [RUNS] [LEVELS]   (LEVELS: 654 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
levels="${2:-654}"
game="${CQ_GAME:-ssq}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_BUILD_BENCH=ON >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target least_bench >/dev/null
bench="$PWD/build/release/bench/least_bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One case RUNS times: "median-wall-s peak-MB" and the table row of the median run in $work/row.
measure() {
    : >"$work/runs"
    for ((r = 0; r < runs; r++)); do
        /usr/bin/time -f '%e %M' -o "$work/time" "$bench" --game "$game" "$@" >"$work/out"
        printf '%s %s\n' "$(cat "$work/time")" "$(tail -n 1 "$work/out")" >>"$work/runs"
    done
    sort -n "$work/runs" | awk -v n="$runs" 'NR == int((n + 1) / 2)' >"$work/median"
    cut -d' ' -f3- "$work/median" >"$work/row"
    awk '{printf "%s %d", $1, $2 / 1024}' "$work/median"
}

# The row's fields: | name | rows | level | kept in order | ms | kept least | ms | move cap | verified | check ms |
printf '| work | median wall s | peak MB | kept | reduction ms | check ms | verified |\n|---|---|---|---|---|---|---|\n'
for ((i = 0; i < ${#levels}; i++)); do
    level="${levels:i:1}"
    read -r wall mb <<<"$(measure --only-large --large-levels "$level" --only least)"
    IFS='|' read -r _ name count _ _ _ kept ms _ verified check _ <"$work/row"
    printf '| least rows, %s (%s rows), level %s | %s | %s | %s | %s | %s | %s |\n' "$(echo $name)" "${count// /}" \
        "$level" "$wall" "$mb" "${kept// /}" "${ms// /}" "${check// /}" "${verified// /}"
done
read -r wall mb <<<"$(measure --only-large --large-levels 6 --only order)"
IFS='|' read -r _ name count _ kept ms _ _ _ verified check _ <"$work/row"
printf '| in row order, %s (%s rows), level 6, checked | %s | %s | %s | %s | %s | %s |\n' "$(echo $name)" \
    "${count// /}" "$wall" "$mb" "${kept// /}" "${ms// /}" "${check// /}" "${verified// /}"
read -r wall mb <<<"$(measure --levels 6 --min-reds 20 --max-reds 20 --no-large --only least)"
IFS='|' read -r _ name _ _ _ _ kept ms _ verified check _ <"$work/row"
printf '| least rows, %s, level 6 | %s | %s | %s | %s | %s | %s |\n' "$(echo $name)" "$wall" "$mb" \
    "${kept// /}" "${ms// /}" "${check// /}" "${verified// /}"

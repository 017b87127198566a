#!/usr/bin/env bash
# Backtest timing on this machine (Release build): the last 100 draws and
# every complete draw, with the shipped filter settings (nearly the whole
# space passes: the widest realistic count) and with narrowed ones. Median
# wall time of the runs and the peak memory. Not part of the tests.
# Usage: [CQ_GAME=ssq|dlt] [CQ_JOBS=N] scripts/bench-backtest.sh [RUNS]   (双色球 and 3 runs by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
game="${CQ_GAME:-ssq}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice cmake --build build/release -j"${CQ_JOBS:-2}" --target chengqiong-cli >/dev/null
cli="$PWD/build/release/app/cli/chengqiong-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
on() { "$cli" --game "$game" --data-dir "$work/$1" "${@:2}"; }

on shipped current >/dev/null
on narrow current >/dev/null
case "$game" in
ssq)
    # Narrowed: sums 79-127, spans 19-30, odd 2-4, blues 1-8, reds 01 and 33 excluded.
    for slot in 1 2 3 4 5 6 14 15 16 17 18 19 20; do on narrow settings slot 1 $slot off; done
    for slot in 1 8 9 10 11 12 13 14; do on narrow settings slot 2 $slot off; done
    for slot in 1 2 6 7; do on narrow settings slot 3 $slot off; done
    for slot in 1 2 3 4 5 6 7 8; do on narrow settings slot 8 $slot off; done
    for n in 1 33; do on narrow settings mark $n ×; done
    ;;
dlt)
    # Narrowed: sums 62-110, spans 19-30, odd 2-4, backs 1-6, fronts 01 and 35 excluded.
    for slot in 1 2 3 4 5 6 7 15 16 17 18 19 20; do on narrow settings slot 1 $slot off; done
    for slot in 1 2 9 10 11 12 13 14 15 16; do on narrow settings slot 2 $slot off; done
    for slot in 1 5 6; do on narrow settings slot 3 $slot off; done
    for slot in 1 2 3 4 5 6; do on narrow settings slot 8 $slot off; done
    for n in 1 35; do on narrow settings mark $n ×; done
    ;;
*)
    echo "CQ_GAME is ssq or dlt" >&2
    exit 2
    ;;
esac

all="$(on shipped --porcelain history | awk '$17 == "Y"' | wc -l)"
printf '| settings | draws | median wall s | peak MB | tickets counted | all tests kept |\n|---|---|---|---|---|---|\n'
for folder in shipped narrow; do
    for n in 100 "$all"; do
        times=()
        for ((r = 0; r < runs; r++)); do
            /usr/bin/time -f '%e %M' -o "$work/time" "$cli" --game "$game" --data-dir "$work/$folder" --porcelain \
                backtest --last "$n" >"$work/out"
            times+=("$(cat "$work/time")")
        done
        median="$(printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2)')"
        tickets="$(awk '$1 == "total" {print $2}' "$work/out")"
        kept="$(awk '$1 == "all" {print $2 "/" $3}' "$work/out")"
        printf '| %s | %s | %s | %s | %s | %s |\n' "$folder" "$n" "${median%% *}" \
            "$(( ${median##* } / 1024 ))" "$tickets" "$kept"
    done
done

#!/usr/bin/env python3
"""Times the engine commands of chengqiong-cli on scratch copies of a data
folder: median wall time and peak memory of whole runs, for either game.

usage: bench_engine.py CLI [RUNS] [ssq|dlt]
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

# Per game: the store file, a past period (its draw is known), the current
# period, and a selection of over 600,000 tickets.
GAMES = {
    "ssq": {"store": "chengqiong.db", "past": "3000", "current": "3494", "rows": "620,160",
            "select": ["--reds", ",".join(str(n) for n in range(1, 21)), "--blues", ",".join(str(n) for n in range(1, 17))],
            "selection": "20 reds x 16 blues"},
    "dlt": {"store": "chengqiong-dlt.db", "past": "2900", "current": "2914", "rows": "637,560",
            "select": ["--fronts", ",".join(str(n) for n in range(1, 25)), "--backs", ",".join(str(n) for n in range(1, 7))],
            "selection": "24 fronts x 6 backs"},
}


def run(args):
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    out = proc.stdout.read().decode()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}: {proc.stderr.read().decode()}")
    return elapsed * 1000, usage.ru_maxrss / 1024, out.strip()


def main():
    cli = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    key = sys.argv[3] if len(sys.argv) > 3 else "ssq"
    if key not in GAMES:
        sys.exit(f"unknown game {key}: ssq or dlt")
    game = GAMES[key]
    past, current, rows = game["past"], game["current"], game["rows"]
    cli_game = [cli, "--game", key]
    tmp = tempfile.mkdtemp()
    try:
        base = os.path.join(tmp, "base")
        run(cli_game + ["--data-dir", base, "current"])

        # A log of over 600,000 rows for a past period (its draw is known),
        # and a 50,001-row log from a search that hit the limit.
        big = os.path.join(tmp, "big")
        shutil.copytree(base, big)
        run(cli_game + ["--data-dir", big, "generate", "--period", past] + game["select"])
        limit = os.path.join(tmp, "limit")
        shutil.copytree(base, limit)
        run(cli_game + ["--data-dir", limit, "generate", "--period", current, "--search"])
        with sqlite3.connect(os.path.join(limit, game["store"])) as db:
            db.execute("DELETE FROM 日志表 WHERE 总期数=? AND 序号>50001", (int(current),))

        counter = [0]

        def copy_of(src):
            counter[0] += 1
            d = os.path.join(tmp, f"run{counter[0]}")
            shutil.copytree(src, d)
            return d

        scenarios = [
            ("generate --search (run ends at the 50000 limit)", base,
             ["generate", "--period", current, "--search"]),
            (f"generate {game['selection']} ({rows} rows)", base,
             ["generate", "--period", past] + game["select"]),
            ("shrink 50,001 rows, all ten filters, level 6", limit,
             ["shrink", "--period", current, "--level", "6"]),
            (f"shrink {rows} rows, all ten filters, level 6", big,
             ["shrink", "--period", past, "--level", "6"]),
            (f"check {rows} rows", big, ["check", "--period", past]),
            (f"export {rows} rows", big, ["export", "--period", past, "--out", os.path.join(tmp, "out.txt")]),
        ]
        for name, source, args in scenarios:
            times, peaks, outs = [], [], set()
            for _ in range(runs):
                d = copy_of(source)
                ms, mib, out = run(cli_game + ["--data-dir", d, "--porcelain"] + args)
                times.append(ms)
                peaks.append(mib)
                outs.add(out.splitlines()[0] if out else "")
                shutil.rmtree(d)
            print(f"{name:<48} median {statistics.median(times):8.1f} ms   peak {max(peaks):6.1f} MiB"
                  f"   ({runs} runs; printed {' | '.join(sorted(outs))[:40]})")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()

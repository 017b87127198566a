#!/usr/bin/env python3
"""Times whole runs of chengqiong-cli: median wall time and peak memory, for
either game.

usage: bench_process.py CLI HISTORY_TEXT [RUNS] [ssq|dlt]
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time


def run(args):
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}: {proc.stderr.read().decode()}")
    return elapsed * 1000, usage.ru_maxrss / 1024  # ms, MiB


def scenario(name, runs, prepare, command):
    times, peaks = [], []
    for i in range(runs):
        args = prepare(i)
        ms, mib = run(command(args))
        times.append(ms)
        peaks.append(mib)
    print(f"{name:<52} median {statistics.median(times):8.1f} ms   peak {max(peaks):6.1f} MiB  ({runs} runs)")


def main():
    cli, text = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    game = sys.argv[4] if len(sys.argv) > 4 else "ssq"
    store = {"ssq": "chengqiong.db", "dlt": "chengqiong-dlt.db"}.get(game)
    if store is None:
        sys.exit(f"unknown game {game}: ssq or dlt")
    cli = [cli, "--game", game]
    with tempfile.TemporaryDirectory() as tmp:
        template = os.path.join(tmp, "template")
        run(cli + ["--data-dir", template, "current"])

        def fresh(i):
            return os.path.join(tmp, f"fresh{i}")

        def existing(i):
            d = os.path.join(tmp, f"existing{i}")
            shutil.copytree(template, d)
            return d

        def empty_history(i):
            d = existing(100 + i)
            with sqlite3.connect(os.path.join(d, store)) as db:
                db.execute("DELETE FROM 历史记录")
            return d

        scenario("new data folder: lay down + start (current)", runs, fresh,
                 lambda d: cli + ["--data-dir", d, "current"])
        scenario("start on an existing store (current, with compaction)", runs, existing,
                 lambda d: cli + ["--data-dir", d, "current"])
        scenario("import the full history text into an empty store", runs, empty_history,
                 lambda d: cli + ["--data-dir", d, "import", text])


if __name__ == "__main__":
    main()

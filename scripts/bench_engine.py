#!/usr/bin/env python3
"""Times the engine commands of chengqiong-cli on scratch copies of a data
folder: median wall time and peak memory of whole runs.

usage: bench_engine.py CLI [RUNS]
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

REDS20 = ",".join(str(n) for n in range(1, 21))
BLUES = ",".join(str(n) for n in range(1, 17))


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
    tmp = tempfile.mkdtemp()
    try:
        base = os.path.join(tmp, "base")
        run([cli, "--data-dir", base, "current"])

        # A 620,160-row log for a past period (its draw is known), and a
        # 50,001-row log from a search that hit the limit.
        big = os.path.join(tmp, "big")
        shutil.copytree(base, big)
        run([cli, "--data-dir", big, "generate", "--period", "3000", "--reds", REDS20, "--blues", BLUES])
        limit = os.path.join(tmp, "limit")
        shutil.copytree(base, limit)
        run([cli, "--data-dir", limit, "generate", "--period", "3494", "--search"])
        with sqlite3.connect(os.path.join(limit, "chengqiong.db")) as db:
            db.execute("DELETE FROM 日志表 WHERE 总期数=3494 AND 序号>50001")

        counter = [0]

        def copy_of(src):
            counter[0] += 1
            d = os.path.join(tmp, f"run{counter[0]}")
            shutil.copytree(src, d)
            return d

        scenarios = [
            ("generate --search (run ends at the 50000 limit)", base,
             ["generate", "--period", "3494", "--search"]),
            ("generate 20 reds x 16 blues (620,160 rows)", base,
             ["generate", "--period", "3000", "--reds", REDS20, "--blues", BLUES]),
            ("shrink 50,001 rows, all ten filters, level 6", limit,
             ["shrink", "--period", "3494", "--level", "6"]),
            ("shrink 620,160 rows, all ten filters, level 6", big,
             ["shrink", "--period", "3000", "--level", "6"]),
            ("check 620,160 rows", big, ["check", "--period", "3000"]),
            ("export 620,160 rows", big, ["export", "--period", "3000", "--out", os.path.join(tmp, "out.txt")]),
        ]
        for name, source, args in scenarios:
            times, peaks, outs = [], [], set()
            for _ in range(runs):
                d = copy_of(source)
                ms, mib, out = run([cli, "--data-dir", d, "--porcelain"] + args)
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

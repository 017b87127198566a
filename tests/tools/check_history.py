#!/usr/bin/env python3
"""Independent check of a laid-down history.

Computes every draw's seven parameters from the CSV form of the shipped history
(a second source, read with a second implementation) and compares them with
what `chengqiong-cli history` prints for a fresh data folder.
usage: check_history.py CLI CSV
"""
import csv
import subprocess
import sys
import tempfile


def parameters(ticket, earlier):
    """earlier[0] is the draw just before; each entry is a list of six reds."""
    prev = earlier[0] if earlier else []
    total = sum(ticket)
    span = max(ticket) - min(ticket)
    odd = sum(1 for a in ticket if a % 2)
    repeats = sum(1 for a in ticket if a in prev)
    diagonals = sum(1 for a in ticket if (a - 1) in prev or (a + 1) in prev)
    temp1 = sum(1 for a in ticket for draw in earlier[:5] if a in draw)
    temp2 = sum(1 for a in ticket for draw in earlier[:10] if a in draw)
    return [total, span, odd, repeats, diagonals, temp1, temp2]


def main():
    cli, csv_path = sys.argv[1], sys.argv[2]
    with open(csv_path, newline="") as f:
        rows = list(csv.DictReader(f))
    expected = []
    draws = []
    for i, row in enumerate(rows):
        reds = [int(row[f"r{k}"]) for k in range(1, 7)]
        blue = int(row["blue"])
        earlier = list(reversed(draws[-10:]))
        if not earlier:
            # The very first draw: an empty previous draw counts as 0, one below red 01.
            p = parameters(reds, [])
            p[4] = sum(1 for a in reds if a == 1)
        else:
            p = parameters(reds, earlier)
        expected.append([i + 1, int(row["label"])] + reds + [blue] + p + ["Y"])
        draws.append(reds)

    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([cli, "--data-dir", tmp + "/data", "--porcelain", "history"], check=True,
                             capture_output=True, text=True).stdout
    got = [line.split() for line in out.splitlines()]
    want = [[str(v) for v in row] for row in expected]
    if len(got) != len(want):
        print(f"row count {len(got)}, expected {len(want)}")
        return 1
    bad = [(g, w) for g, w in zip(got, want) if g != w]
    for g, w in bad[:10]:
        print("got     ", " ".join(g))
        print("expected", " ".join(w))
    if bad:
        print(f"{len(bad)} rows differ")
        return 1
    print(f"{len(got)} draws match")
    return 0


if __name__ == "__main__":
    sys.exit(main())

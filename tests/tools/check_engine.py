#!/usr/bin/env python3
"""Independent check of the engine commands of chengqiong-cli.

A second implementation of generation (search and selected numbers), the log view
order, shrinking (filters and greedy reduction), the draw check with its prize levels
and winnings, and the text export, kept in plain Python. Every scenario starts from a fresh data folder, runs a list of
cli commands and mirrors each one in the model below; after every command the cli's
output, exit status and the whole log (`log --period 0`) are compared with the model,
row by row.

Inputs come only from the cli's own read-outs: `history` for the draws and
`settings show` for the shipped settings; every later settings change is applied to
the model by this script and compared back with `settings show`. Prize tables come
from the source files a scenario imports, read here on their own.

usage: check_engine.py CLI
"""
import itertools
import json
import os
import struct
import subprocess
import sys
import tempfile
import time

MUST, EXCLUDE = "\u221a", "\u00d7"  # √ ×
SLOTS = 20
ZONE_LETTERS = "ABCDEFGHIJ"

# Slot bands of the eight parameter kinds: slot s → (low, high); slot 1 is the highest band.
BAND_COUNT = {1: 20, 2: 14, 3: 7, 4: 6, 5: 5, 6: 15, 7: 16, 8: 16}


def band(kind, s):
    if s > BAND_COUNT[kind]:
        return (0, 0)  # slots beyond a kind's count keep 0
    if kind == 1:
        return (163 - 7 * (s - 1), 169 - 7 * (s - 1))
    if kind == 2:
        return (31 - 2 * (s - 1), 32 - 2 * (s - 1))
    top = {3: 7, 4: 6, 5: 5, 6: 16, 7: 21, 8: 17}[kind]
    return (top - s, top - s)


class Mismatch(Exception):
    pass


# ---------------------------------------------------------------- settings

class Settings:
    def __init__(self, show_text):
        self.kind = {}      # kind → [None, sel1 … sel20]
        self.zone = {}      # letter → [None, sel1 … sel20]
        self.letter = {}    # number index 1 … 49 → zone letter or ""
        self.option = {}    # number index 1 … 49 → "√", "×" or ""
        self.enabled_shown = {}
        for line in show_text.splitlines():
            w = line.split()
            if w[0] == "kind":
                self.kind[int(w[1])] = [None] + [c == "1" for c in w[2]]
            elif w[0] == "zone":
                self.zone[w[1]] = [None] + [c == "1" for c in w[2]]
                self.enabled_shown[w[1]] = w[3] == "enabled"
            elif w[0] == "number":
                self.letter[int(w[1])] = "" if w[2] == "-" else w[2]
                self.option[int(w[1])] = "" if w[3] == "-" else w[3]
        if len(self.kind) != 8 or len(self.zone) != 10 or len(self.letter) != 49:
            raise Mismatch("settings show: unexpected layout")

    def enabled(self, letter):
        return any(self.letter[i] == letter for i in range(1, 50))

    def differences(self, other):
        diffs = []
        for k in range(1, 9):
            if self.kind[k] != other.kind[k]:
                diffs.append(f"kind {k} slots")
        for z in ZONE_LETTERS:
            if self.zone[z] != other.zone[z]:
                diffs.append(f"zone {z} slots")
            if self.enabled(z) != other.enabled_shown[z]:
                diffs.append(f"zone {z} enabled: expected {self.enabled(z)}")
        for i in range(1, 50):
            if (self.letter[i], self.option[i]) != (other.letter[i], other.option[i]):
                diffs.append(f"number {i}: expected {self.letter[i] or '-'} {self.option[i] or '-'},"
                             f" got {other.letter[i] or '-'} {other.option[i] or '-'}")
        return diffs

    def allowed(self, kind):
        """Every value some selected slot of the kind admits."""
        values = set()
        for s in range(1, SLOTS + 1):
            if self.kind[kind][s]:
                lo, hi = band(kind, s)
                values.update(range(lo, hi + 1))
        return values

    def apply(self, words):
        action = words[0]
        if action == "slot":
            flags = self.kind[int(words[1])] if words[1].isdigit() else self.zone[words[1]]
            flags[int(words[2])] = words[3] == "on"
        elif action == "mark":
            self.option[int(words[1])] = "" if words[2] == "-" else words[2]
        elif action == "zone":
            self.letter[int(words[1])] = "" if words[2] == "-" else words[2]
        else:
            raise ValueError(action)


# ---------------------------------------------------------------- history and parameters

class History:
    def __init__(self, text):
        self.draws = {}  # 总期数 → (reds tuple, blue, complete)
        self.labels = {}  # 总期数 → 期数
        for line in text.splitlines():
            w = line.split()
            self.draws[int(w[0])] = (tuple(int(x) for x in w[2:8]), int(w[8]), w[16] == "Y")
            self.labels[int(w[0])] = int(w[1])

    def window(self, period):
        """The earlier draws' reds, newest first: those with 总期数 in P-10 … P-1."""
        return [set(self.draws[p][0]) for p in range(period - 1, period - 11, -1) if p in self.draws]

    def zone_values(self, settings, period):
        """Slot values of every zone for a period: slot s → count (0 where never computed)."""
        values = {}
        for z in ZONE_LETTERS:
            counts = []
            for p in range(1, period):
                if p not in self.draws:
                    continue
                reds, blue, _ = self.draws[p]
                counts.append(sum(1 for n in reds if settings.letter[n] == z)
                              + (settings.letter[blue + 33] == z))
            lo, hi = (min(counts), max(counts)) if counts else (0, 0)
            slot_value = [None] + [0] * SLOTS
            for s in range(1, hi - lo + 2):
                slot_value[s] = hi - s + 1
            values[z] = slot_value
        values["enabled"] = [z for z in ZONE_LETTERS if settings.enabled(z)]
        return values


class Parameters:
    """The seven parameters of six reds measured against the window of a period."""

    def __init__(self, window):
        prev = window[0] if window else set()
        self.prev = prev
        self.diag = {a for a in range(1, 34) if (a - 1) in prev or (a + 1) in prev}
        if not window:
            self.diag = {1}  # an empty previous draw counts as 0, one below red 01
        self.t1 = {a: sum(1 for d in window[:5] if a in d) for a in range(1, 34)}
        self.t2 = {a: sum(1 for d in window[:10] if a in d) for a in range(1, 34)}

    def values(self, reds):
        """Lazily, in test order: sum, span, odd, diagonals, repeats, temperature I, II."""
        yield sum(reds)
        yield max(reds) - min(reds)
        yield sum(1 for a in reds if a % 2)
        yield sum(1 for a in reds if a in self.diag)
        yield sum(1 for a in reds if a in self.prev)
        yield sum(self.t1[a] for a in reds)
        yield sum(self.t2[a] for a in reds)


def first_failing_parameter(params, allowed, reds):
    """0 when all seven tests pass, else the kind 1 … 7 of the first failing one."""
    for kind, value in enumerate(params.values(reds), start=1):
        if value not in allowed[kind]:
            return kind
    return 0


def pass_marks(settings, reds, blue):
    for n in range(1, 34):
        if settings.option[n] == MUST and n not in reds:
            return False
        if settings.option[n] == EXCLUDE and n in reds:
            return False
    for i in range(34, 50):
        if settings.option[i] == MUST and blue + 33 != i:
            return False
        if settings.option[i] == EXCLUDE and blue + 33 == i:
            return False
    return True


def pass_zones(settings, zone_values, reds, blue):
    count = {z: 0 for z in ZONE_LETTERS}
    for n in list(reds) + [blue + 33]:
        if settings.letter[n] in count:
            count[settings.letter[n]] += 1
    result = False
    for z in zone_values["enabled"]:
        result = any(settings.zone[z][s] and zone_values[z][s] == count[z] for s in range(1, 11))
        if not result:
            return False
    return result


# ---------------------------------------------------------------- prizes

FIXED_YUAN = {3: 3000, 4: 200, 5: 10, 6: 5}


def issuer_prize_tables(path):
    """label → {level: (winners, yuan or None)} from the issuer's draw-notice JSON."""
    with open(path, encoding="utf-8") as f:
        answer = json.load(f)
    tables = {}
    for draw in answer["result"]:
        table = {}
        for grade in draw["prizegrades"]:
            if grade["typenum"] == "" and grade["typemoney"] == "":
                continue  # a level this draw did not have
            table[int(grade["type"])] = (int(grade["typenum"] or 0),
                                         int(grade["typemoney"]) if grade["typemoney"] else None)
        tables[int(draw["code"])] = table
    return tables


def prize_level(red_hits, blue_hit, table):
    """The best level of a ticket; 7 (3+0) only where the draw's table lists it; 0 for none."""
    levels = {(6, 1): 1, (6, 0): 2, (5, 1): 3, (5, 0): 4, (4, 1): 4, (4, 0): 5, (3, 1): 5}
    if (red_hits, blue_hit) in levels:
        return levels[(red_hits, blue_hit)]
    if blue_hit:
        return 6
    if red_hits == 3 and 7 in table:
        return 7
    return 0


def prize_yuan(level, table):
    """Yuan per ticket, None for a floating amount the table does not give."""
    if level in FIXED_YUAN:
        return FIXED_YUAN[level]
    if level == 0:
        return 0
    winners, yuan = table.get(level, (0, None))
    return yuan if yuan else None


# ---------------------------------------------------------------- the model of the log and commands

def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Model:
    def __init__(self, history, settings):
        self.h = history
        self.s = settings
        self.rows = []  # dicts: id, serial, period, reds, blue, red_hits, blue_hit, mark
        self.param_stats = [0] * 8  # combinations reaching the tests: [0] passed, [k] failed at kind k
        self.ticket_rejects = 0
        self.prize_tables = {}  # label → {level: (winners, yuan or None)}
        self.levels_seen = set()

    def table_of(self, period):
        return self.prize_tables.get(self.h.labels.get(period), {})

    def period_rows(self, period):
        return [r for r in self.rows if r["period"] == period]

    def last_id(self):
        return max((r["id"] for r in self.rows), default=0)

    def append(self, period, tickets, base):
        # A period's tickets are numbered on from the last one it keeps.
        last = max((r["serial"] for r in self.period_rows(period)), default=0)
        for n, (reds, blue) in enumerate(tickets, start=1):
            self.rows.append(dict(id=base + n, serial=last + n, period=period, reds=tuple(reds), blue=blue,
                                  red_hits=None, blue_hit=None, mark=None))

    def drop_period(self, period):
        self.rows = [r for r in self.rows if r["period"] != period]

    # generate --search: every ticket passing every test, in ascending order
    def search(self, period, keep):
        if not keep:
            self.drop_period(period)
        base = self.last_id()  # taken after the period's old rows are removed
        s = self.s
        allowed = {k: s.allowed(k) for k in range(1, 9)}
        zones = self.h.zone_values(s, period)
        params = Parameters(self.h.window(period))
        reds_open = [n for n in range(1, 34) if s.option[n] != EXCLUDE]
        blues_open = [b for b in range(1, 17) if b in allowed[8] and s.option[b + 33] != EXCLUDE]
        tickets = []
        for reds in itertools.combinations(reds_open, 6):
            failed = first_failing_parameter(params, allowed, reds)
            self.param_stats[failed] += 1
            if failed:
                continue
            for b in blues_open:
                if pass_marks(s, reds, b) and pass_zones(s, zones, reds, b):
                    tickets.append((reds, b))
                else:
                    self.ticket_rejects += 1
        if len(tickets) > 50000:
            raise Mismatch("scenario too wide: the search would pass the 50000 limit")
        self.append(period, tickets, base)
        return 0, f"{len(tickets)}\n"

    # generate --reds --blues [--bankers]: every combination holding all bankers
    def combine(self, period, reds, blues, bankers, keep):
        if len(reds) < 6 or len(blues) < 1:
            return 1, ""
        base = self.last_id()  # taken before the period's old rows are removed
        if not keep:
            self.drop_period(period)
        tickets = [(c, m) for c in itertools.combinations(sorted(reds), 6) if set(bankers) <= set(c)
                   for m in range(1, 17) if m in blues]
        self.append(period, tickets, base)
        return 0, f"{len(tickets)}\n"

    def shrink(self, period, level, filters, delete):
        rows = sorted(self.period_rows(period), key=lambda r: r["id"])
        n = len(rows)
        if n == 0:
            return 0, "0.000000 0 0\n"
        s = self.s
        allowed = {k: s.allowed(k) for k in range(1, 9)}
        zones = self.h.zone_values(s, period)  # the cli's current period is the one it shrinks
        params = Parameters(self.h.window(period))
        earlier = {(d[0], d[1]) for p, d in self.h.draws.items() if p < period}
        mark = [0] * n
        for i, r in enumerate(rows):
            if 0 in filters and (r["reds"], r["blue"]) in earlier:
                mark[i] = -1
        for i, r in enumerate(rows):
            if mark[i] == -1:
                continue
            for kind, value in enumerate(params.values(r["reds"]), start=1):
                if kind in filters and value not in allowed[kind]:
                    mark[i] = -1
                    break
            if mark[i] == -1:
                continue
            if 8 in filters and r["blue"] not in allowed[8]:
                mark[i] = -1
            elif 9 in filters and not pass_zones(s, zones, r["reds"], r["blue"]):
                mark[i] = -1
        if level > 0:
            red_bits = [sum(1 << a for a in r["reds"]) for r in rows]
            blues = [r["blue"] for r in rows]
            for i in range(n):
                if mark[i] != 0:
                    continue
                mark[i] = 1
                for j in range(i + 1, n):
                    if mark[j] == 0:
                        points = (blues[j] == blues[i]) + (red_bits[j] & red_bits[i]).bit_count()
                        if points >= level:
                            mark[j] = -1
        removed = sum(1 for m in mark if m == -1)
        for r, m in zip(rows, mark):
            r["mark"] = -1 if m == -1 else 1
        if delete and 0 < removed < n:
            self.rows = [r for r in self.rows if not (r["period"] == period and r["mark"] == -1)]
            for k, r in enumerate(sorted(self.period_rows(period), key=lambda r: r["id"]), start=1):
                r["serial"] = k
        return 0, f"{f32(removed / n):.6f} {n - removed} {removed}\n"

    def check(self, period):
        rows = self.period_rows(period)
        draw = self.h.draws.get(period)
        if not rows or not draw or not draw[2]:
            return 1, ""
        reds, blue, _ = draw
        table = self.table_of(period)
        winners, won = {}, 0
        for r in rows:
            r["blue_hit"] = 1 if r["blue"] == blue else 0
            r["red_hits"] = sum(1 for a in r["reds"] if a in reds)
            level = prize_level(r["red_hits"], r["blue_hit"], table)
            if level:
                winners[level] = winners.get(level, 0) + 1
        text = f"{len(rows)}\n"
        for level in sorted(winners):
            self.levels_seen.add(level)
            yuan = prize_yuan(level, table)
            text += f"{level} {winners[level]} {'-' if yuan is None else winners[level] * yuan}\n"
            won += 0 if yuan is None else winners[level] * yuan
        return 0, text + f"total {2 * len(rows)} {won}\n"

    def export(self, period, fields):
        text = ""
        rows = sorted(self.period_rows(period), key=lambda r: (r["serial"], r["id"]))
        for count, r in enumerate(rows, start=1):
            line = ""
            if "serial" in fields:
                line = str(r["serial"]).ljust(8)
            if "period" in fields:
                line += f"{r['period']} "
            if "numbers" in fields:
                for a in r["reds"]:
                    line += f"{a:02d} "
                if "plus" in fields:
                    line = line.strip(" ") + f"+{r['blue']:02d} "
                else:
                    line += f"{r['blue']:02d} "
            text += line.strip(" ") + "\r\n"
            if "separator" in fields and count % 5 == 0:
                text += "\r\n"
        return (text + "\r\n").encode("ascii")

    def log_lines(self, period, mark, prizes=False):
        rows = [r for r in self.rows if (period < 1 or r["period"] == period) and (mark < 1 or r["mark"] == mark)]
        # 总期数 ASC, 红球中 DESC, 蓝球中 DESC, ID ASC, 序号 ASC; an empty hit sorts below every value
        rows.sort(key=lambda r: (r["period"],
                                 -(r["red_hits"] if r["red_hits"] is not None else -1),
                                 -(r["blue_hit"] if r["blue_hit"] is not None else -1),
                                 r["id"], r["serial"]))
        opt = lambda v: "-" if v is None else str(v)

        def prize_fields(r):
            if r["red_hits"] is None:
                return ["-", "-"]
            table = self.table_of(r["period"])
            level = prize_level(r["red_hits"], r["blue_hit"], table)
            return ["-" if level == 0 else str(level), opt(prize_yuan(level, table))]

        return [" ".join([str(r["serial"]), str(r["period"])] + [str(a) for a in r["reds"]]
                         + [str(r["blue"]), opt(r["red_hits"]), opt(r["blue_hit"]), str(r["id"]), opt(r["mark"])]
                         + (prize_fields(r) if prizes else []))
                for r in rows]


# ---------------------------------------------------------------- driver

def numbers(text):
    return [int(x) for x in text.split(",") if x]


def option(words, name, default=None):
    return words[words.index(name) + 1] if name in words else default


class Runner:
    def __init__(self, cli, folder):
        self.cli, self.folder = cli, folder

    def run(self, words):
        p = subprocess.run([self.cli, "--data-dir", self.folder, "--porcelain"] + words, capture_output=True, text=True)
        return p.returncode, p.stdout, p.stderr


def first_differences(label, got, want, limit=8):
    lines = [f"{label}: {len(got)} rows, expected {len(want)}"] if len(got) != len(want) else [label]
    shown = 0
    for i in range(max(len(got), len(want))):
        g = got[i] if i < len(got) else "(none)"
        w = want[i] if i < len(want) else "(none)"
        if g != w:
            lines.append(f"  row {i + 1}: got      {g}\n  row {i + 1}: expected {w}")
            shown += 1
            if shown == limit:
                break
    return "\n".join(lines)


def run_scenario(cli, tmp, history, scenario):
    folder = os.path.join(tmp, scenario["name"])
    runner = Runner(cli, folder)
    rc, shown, _ = runner.run(["settings", "show"])
    model = Model(history, Settings(shown))
    settings_dirty = False
    commands = 0
    for step in scenario["steps"]:
        words = step(history) if callable(step) else step
        words = [str(w) for w in words]
        commands += 1
        where = f"[{scenario['name']}] chengqiong-cli {' '.join(words)}"
        if words[0] == "settings":
            model.s.apply(words[1:])
            rc, out, err = runner.run(words)
            if rc != 0:
                raise Mismatch(f"{where}: exit {rc}: {err.strip()}")
            settings_dirty = True
            continue
        if settings_dirty:
            rc, out, _ = runner.run(["settings", "show"])
            diffs = model.s.differences(Settings(out))
            if diffs:
                raise Mismatch(f"{where}: settings read back differ: " + "; ".join(diffs[:8]))
            settings_dirty = False

        period = int(option(words, "--period", 0))
        expected_file = None
        out_path = None
        if words[0] == "generate":
            keep = "--keep" in words
            if "--search" in words:
                want = model.search(period, keep)
            else:
                want = model.combine(period, numbers(option(words, "--reds")), numbers(option(words, "--blues")),
                                     numbers(option(words, "--bankers", "")), keep)
        elif words[0] == "shrink":
            digits = option(words, "--filters")
            filters = set(range(10)) if digits is None else {int(c) for c in digits}
            want = model.shrink(period, int(option(words, "--level")), filters, "--delete" in words)
        elif words[0] == "check":
            want = model.check(period)
        elif words[0] == "export":
            fields = set(option(words, "--fields", "numbers,plus").split(","))
            out_path = os.path.join(tmp, f"{scenario['name']}-export-{commands}.txt")
            words += ["--out", out_path]
            expected_file = model.export(period, fields)
            want = (0, out_path + "\n")
        elif words[0] == "log":
            want = (0, "".join(line + "\n" for line in model.log_lines(period, int(option(words, "--mark", 0)),
                                                                        "--prizes" in words)))
        elif words[0] == "import":
            model.prize_tables.update(issuer_prize_tables(words[1]))
            rc, out, err = runner.run(words)
            if rc != 0:
                raise Mismatch(f"{where}: exit {rc}: {err.strip()}")
            continue
        else:
            raise ValueError(words[0])

        rc, out, err = runner.run(words)
        if rc != want[0]:
            raise Mismatch(f"{where}: exit {rc}, expected {want[0]} ({err.strip()})")
        if rc == 0 and out != want[1]:
            raise Mismatch(first_differences(f"{where}: output differs", out.splitlines(), want[1].splitlines()))
        if expected_file is not None:
            with open(out_path, "rb") as f:
                got_bytes = f.read()
            if got_bytes != expected_file:
                raise Mismatch(first_differences(f"{where}: export file differs (lines split at LF)",
                                                 [repr(x) for x in got_bytes.split(b"\n")],
                                                 [repr(x) for x in expected_file.split(b"\n")]))
        if words[0] in ("generate", "shrink", "check"):
            rc, out, _ = runner.run(["log", "--period", "0"])
            want_lines = model.log_lines(0, 0)
            if out.splitlines() != want_lines:
                raise Mismatch(first_differences(f"{where}: whole log afterwards differs", out.splitlines(),
                                                 want_lines))
    for requirement in scenario.get("require", []):
        problem = requirement(model)
        if problem:
            raise Mismatch(f"[{scenario['name']}] scenario does not exercise what it should: {problem}")
    return model, commands


# ---------------------------------------------------------------- scenarios

def settings_steps(*groups):
    """("slot", 1, [1, 2], "off") → one settings command per slot; ("mark", [3, 5], "×") likewise."""
    steps = []
    for g in groups:
        if g[0] == "slot":
            steps += [["settings", "slot", g[1], s, g[3]] for s in g[2]]
        else:
            steps += [["settings", g[0], n, g[2]] for n in g[1]]
    return steps


def csv(values):
    return ",".join(str(v) for v in sorted(set(values)))


def spare(h, period):
    """The smallest red not drawn in the period."""
    return min(n for n in range(1, 34) if n not in h.draws[period][0])


def each_test_rejects(model):
    names = ["sum", "span", "odd", "diagonals", "repeats", "temperature I", "temperature II"]
    missing = [names[k - 1] for k in range(1, 8) if model.param_stats[k] == 0]
    if model.param_stats[0] == 0:
        missing.append("no combination passes")
    if model.ticket_rejects == 0:
        missing.append("no ticket rejected by the marks or zones")
    return ", ".join(missing)


def rows_written(model):
    return "" if model.rows else "the log stayed empty"


def every_prize_level(model):
    missing = sorted(set(range(1, 7)) - model.levels_seen)
    return f"levels never reached: {missing}" if missing else ""


ISSUER_ANSWER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sources",
                             "issuer-findDrawNotice-2025062-2025063.json")


SCENARIOS = [
    {   # A middle period: narrowed parameter slots, red √ and ×, blue range and ×, zone slots
        "name": "search-3000",
        "steps": settings_steps(
            ("mark", [2, 6, 9, 11, 13, 16, 19, 21, 26, 29, 31], EXCLUDE),
            ("mark", [23, 5], MUST),
            ("mark", [36], EXCLUDE),                    # blue 3
            ("slot", 1, [1, 2, 3, 4, 5, 6, 18, 19, 20], "off"),
            ("slot", 2, [1, 13, 14, 15, 16, 17, 18, 19, 20], "off"),
            ("slot", 3, [1, 7], "off"),
            ("slot", 4, [1, 2], "off"),
            ("slot", 5, [1, 2, 3], "off"),
            ("slot", 6, [1, 2, 3, 4, 5, 6, 7, 8], "off"),
            ("slot", 7, [1, 2, 3, 4, 14, 15, 16], "off"),
            ("slot", 8, [1, 2, 3, 4, 5, 6], "off"),      # blues 11 … 16
            ("slot", "A", [1, 2], "off"),
            ("slot", "B", [1, 6], "off"),
        ) + [
            ["generate", "--period", 3000, "--search"],
            ["log", "--period", 3000, "--mark", 1],
            *settings_steps(("mark", [5], "-"), ("mark", [10], MUST), ("slot", 1, [5, 6], "on"), ("slot", 8, [6], "on")),
            ["generate", "--period", 3000, "--search", "--keep"],
            *settings_steps(("slot", 2, [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "off")),  # no span allowed
            ["generate", "--period", 3000, "--search", "--keep"],
            *settings_steps(("slot", 2, [3, 10], "on"), ("slot", 3, [2], "off")),
            ["generate", "--period", 3000, "--search"],
            ["export", "--period", 3000, "--fields", "serial,period,numbers,separator"],
        ],
        "require": [each_test_rejects, rows_written],
    },
    {   # B current period: zone letters moved (a blue joins zone A, a new zone E), zone slot edges
        "name": "search-3494-zones",
        "steps": settings_steps(
            ("mark", [1, 3, 5, 8, 10, 12, 14, 15, 17, 20, 21, 24, 26, 27, 29], EXCLUDE),
            ("slot", 3, [1, 2, 6, 7], "off"),
            ("zone", [38], "A"),                        # blue 5 counts in zone A
            ("zone", [49], "-"),                        # blue 16 in no zone
            ("zone", [31, 32, 33], "E"),
            ("zone", [2], "-"),
            ("mark", [30], MUST),
            ("slot", "D", [2, 3, 4, 5, 6, 7, 8, 9, 10], "off"),   # zone D count 0 allowed only by slots 11 … 20
            ("slot", "E", [1, 4], "off"),
            ("slot", "A", [3], "off"),
            ("slot", 2, [1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20], "off"),
            ("slot", 1, [1, 2, 3, 4, 5, 17, 18, 19, 20], "off"),
            ("slot", 7, [1, 2, 3], "off"),
            ("slot", 8, [15, 16], "off"),               # blues 1, 2
        ) + [
            ["generate", "--period", 3494, "--search"],
            ["shrink", "--period", 3494, "--level", 0, "--filters", "9"],
            ["shrink", "--period", 3494, "--level", 6, "--filters", "12"],
            ["log", "--period", 3494, "--mark", 1],
            *settings_steps(("slot", "E", [2], "off"), ("slot", 3, [3], "off")),
            ["shrink", "--period", 3494, "--level", 4, "--filters", "39"],
            ["shrink", "--period", 3494, "--level", 5, "--filters", "0123456789", "--delete"],
            ["log", "--period", 3494, "--mark", 1],
            ["check", "--period", 3494],                 # no draw yet
            ["export", "--period", 3494, "--fields", "serial,numbers,plus"],
        ],
        "require": [rows_written],
    },
    {   # C blue √, several red √, otherwise the shipped slot selection (including slots beyond a kind's range)
        "name": "search-2500-blue-must",
        "steps": settings_steps(
            ("mark", [n for n in range(1, 34) if n not in (3, 7, 8, 12, 15, 19, 22, 26, 30, 31, 33)], EXCLUDE),
            ("mark", [7, 12], MUST),
            ("mark", [42], MUST),                       # blue 9
            ("mark", [12], "-"),
        ) + [
            ["generate", "--period", 2500, "--search"],
            ["generate", "--period", 2500, "--search", "--keep"],
            ["check", "--period", 2500],
            ["log", "--period", 2500],
            ["shrink", "--period", 2500, "--level", 5, "--filters", ""],
        ],
        "require": [rows_written],
    },
    {   # D selected numbers holding two real draws, bankers, shrinking at every level, check, export
        "name": "selected-3000",
        "steps": [
            lambda h: ["generate", "--period", 3000, "--reds", csv(h.draws[2999][0] + h.draws[3000][0] + (1,)),
                       "--blues", csv([h.draws[2999][1], h.draws[3000][1], 16])],
            ["generate", "--period", 3000, "--reds", "1,2,3,4,5", "--blues", "1"],   # too few reds: nothing changes
            ["shrink", "--period", 3000, "--level", 0, "--filters", "0"],
            ["shrink", "--period", 3000, "--level", 6, "--filters", ""],
            ["shrink", "--period", 3000, "--level", 5, "--filters", "1234567"],
            ["shrink", "--period", 3000, "--level", 4, "--filters", "89"],
            ["shrink", "--period", 3000, "--level", 6],
            ["log", "--period", 3000, "--mark", 1],
            *settings_steps(("slot", 1, [1, 2, 3, 4, 5, 12, 13, 14], "off"), ("slot", 6, [1, 2, 3, 4, 5, 6], "off"),
                            ("slot", 8, [3], "off"), ("slot", "B", [1], "off")),
            ["shrink", "--period", 3000, "--level", 0, "--filters", "0123456789"],
            ["shrink", "--period", 3000, "--level", 5, "--filters", "0169", "--delete"],
            ["export", "--period", 3000],
            ["export", "--period", 3000, "--fields", "numbers"],
            ["export", "--period", 3000, "--fields", "serial,period,numbers,plus,separator"],
            ["export", "--period", 3000, "--fields", "serial,period"],
            ["export", "--period", 3000, "--fields", "period,plus"],
            ["export", "--period", 3000, "--fields", "separator"],
            ["export", "--period", 3000, "--fields", ""],
            ["export", "--period", 2999],                # no rows: one empty line
            ["check", "--period", 3000],
            ["check", "--period", 2999],                 # no log rows
            lambda h: ["generate", "--period", 3001, "--reds", csv(h.draws[3001][0] + (spare(h, 3001),)),
                       "--blues", h.draws[3001][1], "--bankers", csv(h.draws[3001][0])],
            ["shrink", "--period", 3001, "--level", 6, "--filters", "0"],   # the draw of the same period stays
            lambda h: ["generate", "--period", 3001, "--reds", csv(h.draws[2990][0] + (spare(h, 2990),)),
                       "--blues", h.draws[2990][1], "--bankers", csv(h.draws[2990][0]), "--keep"],
            ["shrink", "--period", 3001, "--level", 0, "--filters", "0", "--delete"],
            ["generate", "--period", 3002, "--reds", "1,2,3,4,5,6,7", "--blues", "1,2"],
            ["shrink", "--period", 3002, "--level", 5, "--delete"],          # every sum too small: all removed
            ["log", "--period", 3002, "--mark", 1],
            lambda h: ["generate", "--period", 3000, "--reds", csv(h.draws[3000][0] + (2, 5)),
                       "--blues", csv([h.draws[3000][1], 1]), "--bankers", csv(h.draws[3000][0][:2]), "--keep"],
            ["log", "--period", 3000],                   # scored rows first, unscored after them
            ["check", "--period", 3000],
            ["shrink", "--period", 3000, "--level", 4, "--filters", "5", "--delete"],
            ["shrink", "--period", 3100, "--level", 6],  # no rows
            ["log", "--period", 0],
            # the period holds the highest IDs: the new rows continue after them, although they are deleted
            lambda h: ["generate", "--period", 3000, "--reds", csv(h.draws[2998][0] + (7,)),
                       "--blues", "1,2", "--bankers", csv(h.draws[2998][0][3:])],
        ],
        "require": [rows_written],
    },
    {   # E prize levels against the real prize tables of 2025062 and 2025063 (总期数 3308, 3309), a period
        # without a table (floating levels unknown), and log --prizes before and after the check
        "name": "prizes-real-tables",
        "steps": [
            ["import", ISSUER_ANSWER],
            lambda h: ["generate", "--period", 3309, "--reds", csv(h.draws[3309][0] + (1, 3)),
                       "--blues", csv([h.draws[3309][1], 16])],
            ["log", "--period", 3309, "--prizes"],        # unchecked: - -
            ["check", "--period", 3309],
            ["log", "--period", 3309, "--prizes"],
            lambda h: ["generate", "--period", 3308, "--reds", csv(h.draws[3308][0][:4] + (1, 2, 3, 4)),
                       "--blues", csv([h.draws[3308][1], 2])],
            ["check", "--period", 3308],
            ["log", "--period", 0, "--prizes"],
            lambda h: ["generate", "--period", 3000, "--reds", csv(h.draws[3000][0] + (2,)),
                       "--blues", csv([h.draws[3000][1], 1])],
            ["check", "--period", 3000],                 # no stored table: 一等奖 and 二等奖 unknown
            ["log", "--period", 3000, "--prizes"],
        ],
        "require": [rows_written, every_prize_level],
    },
]


def main():
    if len(sys.argv) != 2:
        print("usage: check_engine.py CLI", file=sys.stderr)
        return 2
    cli = sys.argv[1]
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([cli, "--data-dir", os.path.join(tmp, "history"), "--porcelain", "history"], check=True,
                             capture_output=True, text=True).stdout
        history = History(out)
        for scenario in SCENARIOS:
            start = time.monotonic()
            try:
                model, commands = run_scenario(cli, tmp, history, scenario)
            except Mismatch as e:
                print(f"MISMATCH {e}")
                failed = True
                continue
            periods = sorted({r["period"] for r in model.rows})
            print(f"ok {scenario['name']}: {commands} commands, {len(model.rows)} log rows at the end "
                  f"(periods {periods}), {sum(model.param_stats)} six-red combinations tested, "
                  f"{time.monotonic() - start:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

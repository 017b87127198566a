#!/usr/bin/env python3
"""Attacks the data folder the way a harsh machine and a hostile user would,
and checks after every trial that no complete draw and no log row was lost.

  scripts/attack.py [CLI] [--rounds N] [--seed S]

CLI defaults to build/release/app/cli/chengqiong-cli (else build/debug). Prints a
table of trials and outcomes; exits 1 when any trial lost data or left the
folder unusable. Root is needed for the full-disk and read-only trials (small
tmpfs mounts); without it those rows are skipped. Slow (minutes): not a test.
"""
import argparse
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HISTORY = os.path.join(ROOT, "resources", "ssq-history.txt")


def cli_path(given):
    if given:
        return given
    for kind in ("release", "debug"):
        p = os.path.join(ROOT, "build", kind, "app", "cli", "chengqiong-cli")
        if os.path.exists(p):
            return p
    sys.exit("build the command-line program first")


class Folder:
    """A data folder laid down once and copied for each trial."""

    def __init__(self, cli, base):
        self.cli = cli
        self.template = os.path.join(base, "template")
        self.run([self.template, "current"])
        # A log of one period, so that losing rows shows.
        self.run([self.template, "generate", "--period", "3494", "--reds", "1,2,3,4,5,6,7,8,9", "--blues", "1,2"])

    def run(self, args, timeout=120, check=True):
        r = subprocess.run([self.cli, "--porcelain", "--data-dir"] + args, capture_output=True, text=True,
                           timeout=timeout)
        if check and r.returncode != 0:
            raise RuntimeError(f"{args}: {r.returncode} {r.stderr.strip()}")
        return r

    def copy(self, path):
        shutil.rmtree(path, ignore_errors=True)
        shutil.copytree(self.template, path)
        return path

    def state(self, path):
        """(complete draws, log rows of 3494), or None when the folder cannot be opened."""
        h = self.run([path, "history"], check=False)
        if h.returncode != 0:
            return None
        draws = sum(1 for line in h.stdout.splitlines() if line.endswith(" Y"))
        log = self.run([path, "log", "--period", "3494"], check=False)
        return draws, len(log.stdout.splitlines()) if log.returncode == 0 else -1


def kill_trials(folder, work, rng, rounds, results):
    """kill -9 at a random moment of every command that writes."""
    with open(HISTORY, "rb") as f:
        text = f.read()
    source = os.path.join(work, "history.txt")
    with open(source, "wb") as f:
        f.write(text)
    commands = {
        "current": ["current"],
        "import": ["import", source],
        "generate": ["generate", "--period", "3494", "--reds", "1,2,3,4,5,6,7,8,9,10,11,12,13", "--blues",
                     "1,2,3,4,5,6,7,8"],
        "shrink": ["shrink", "--period", "3494", "--level", "5", "--delete"],
        "check": ["check", "--period", "3494"],
        "export": ["export", "--period", "3494", "--out", os.path.join(work, "out.txt")],
        "settings": ["settings", "mark", "3", "√"],
    }
    for name, args in commands.items():
        outcome = {"trials": 0, "kept": 0, "lost": 0}
        for _ in range(rounds):
            path = folder.copy(os.path.join(work, "kill"))
            before = folder.state(path)
            p = subprocess.Popen([folder.cli, "--porcelain", "--data-dir", path] + args, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, 0.25))
            p.send_signal(signal.SIGKILL)
            p.wait()
            after = folder.state(path)
            outcome["trials"] += 1
            # Draws never go; the log holds either its rows from before or a finished run's.
            if after is None or after[0] < before[0] or after[1] < 0 or (name != "generate" and name != "shrink"
                                                                           and after[1] != before[1]):
                outcome["lost"] += 1
            else:
                outcome["kept"] += 1
        results.append((f"kill -9 during {name}", outcome["trials"], f"{outcome['kept']} intact",
                        outcome["lost"]))


def damaged_files(folder, work, results):
    """Damaged and empty files of the folder, one start each."""
    def after_start(path):
        r = folder.run([path, "current"], check=False)
        return r, folder.state(path)

    cases = []

    def case(name, damage, keeps_latest=True):
        """keeps_latest: the newest backup survives, so nothing at all may be lost; otherwise an
        older generation serves and only the draws must all be there."""
        path = folder.copy(os.path.join(work, "damage"))
        folder.run([path, "current"])  # a start: the backups exist
        before = folder.state(path)
        damage(path)
        r, after = after_start(path)
        said = [line for line in r.stderr.strip().splitlines() if not line.startswith("最新开奖")]
        lost = after is None or (after != before if keeps_latest else after[0] != before[0])
        outcome = ("started" if r.returncode == 0 else "refused") + (": " + said[0][:70] if said else "")
        cases.append((name, 1, outcome, int(lost)))

    def truncate(name):
        return lambda p: open(os.path.join(p, name), "wb").close()

    def garbage(name):
        return lambda p: open(os.path.join(p, name), "wb").write(b"\x00garbage" * 100)

    case("0-byte store", truncate("chengqiong.db"))
    case("garbage store", garbage("chengqiong.db"))
    case("0-byte store and 0-byte newest backup", lambda p: (truncate("chengqiong.db")(p),
                                                              truncate("chengqiong.db.bak")(p)), keeps_latest=False)
    case("garbage 号码分布.mdb", garbage("号码分布.mdb"))
    case("0-byte lock", truncate("chengqiong.lock"))
    case("garbage lock", garbage("chengqiong.lock"))
    for row in cases:
        results.append(row)

    # Every store and backup damaged: refused, and nothing replaced.
    path = folder.copy(os.path.join(work, "damage"))
    folder.run([path, "current"])
    for name in os.listdir(path):
        if name.startswith("chengqiong.db"):
            open(os.path.join(path, name), "wb").write(b"garbage")
    r = folder.run([path, "current"], check=False)
    kept = open(os.path.join(path, "chengqiong.db"), "rb").read() == b"garbage"
    results.append(("store and every backup damaged", 1, "refused: " + r.stderr.strip()[:60],
                    int(r.returncode == 0 or not kept)))

    # A folder in the lock's place: named as such, not "in use".
    path = folder.copy(os.path.join(work, "damage"))
    os.remove(os.path.join(path, "chengqiong.lock")) if os.path.exists(os.path.join(path, "chengqiong.lock")) else None
    os.mkdir(os.path.join(path, "chengqiong.lock"))
    r = folder.run([path, "current"], check=False)
    results.append(("folder in the lock's place", 1, "refused: " + r.stderr.strip()[:60],
                    int(r.returncode == 0 or "另一个" in r.stderr)))


def mount_trials(folder, work, results):
    if os.geteuid() != 0:
        results.append(("full disk / read-only folder", 0, "skipped (needs root)", 0))
        return
    mnt = os.path.join(work, "mnt")
    os.makedirs(mnt, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=6m", "tmpfs", mnt], check=True)
    try:
        path = os.path.join(mnt, "d")
        folder.copy(path)
        folder.run([path, "current"])
        before = folder.state(path)
        with open(os.path.join(mnt, "filler"), "wb") as f:
            try:
                while True:
                    f.write(b"x" * 65536)
                    f.flush()
            except OSError:
                pass
        outcomes = []
        for args in (["current"], ["generate", "--period", "3495", "--reds", "1,2,3,4,5,6,7,8", "--blues", "1"],
                     ["settings", "mark", "5", "√"]):
            r = folder.run([path] + args, check=False)
            outcomes.append(r.stderr.strip().splitlines()[0][:40] if r.returncode else "ok")
        os.remove(os.path.join(mnt, "filler"))
        after = folder.state(path)
        results.append(("full disk: start, generate, settings", 3, "; ".join(outcomes), int(after != before)))

        subprocess.run(["mount", "-o", "remount,ro", mnt], check=True)
        r = folder.run([path, "current"], check=False)
        results.append(("read-only data folder", 1, "refused: " + r.stderr.strip()[:50], int(r.returncode == 0)))
        subprocess.run(["mount", "-o", "remount,rw", mnt], check=True)
        results.append(("after both, back to normal", 1, "intact" if folder.state(path) == before else "changed",
                        int(folder.state(path) != before)))
    finally:
        subprocess.run(["umount", "-l", mnt])


def two_programs(folder, work, rng, rounds, results):
    """Two programs on one folder: one is refused, or waits its turn; nothing is lost."""
    path = folder.copy(os.path.join(work, "two"))
    before = folder.state(path)
    refused = 0
    args = ["generate", "--period", "3495", "--reds", "1,2,3,4,5,6,7,8,9,10,11", "--blues", "1,2,3", "--keep"]
    for _ in range(rounds):
        a = subprocess.Popen([folder.cli, "--porcelain", "--data-dir", path] + args, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0, 0.05))
        b = subprocess.run([folder.cli, "--porcelain", "--data-dir", path] + args, capture_output=True, text=True)
        a.communicate()
        refused += int(b.returncode != 0 and "另一个" in b.stderr)
    after = folder.state(path)
    results.append(("two programs on one folder", rounds, f"{refused} refused as in use, others ran",
                    int(after is None or after[0] != before[0])))


def hanging_sources(folder, work, results):
    path = folder.copy(os.path.join(work, "hang"))
    fifo = os.path.join(work, "pipe")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)
    start = time.time()
    r = folder.run([path, "import", fifo], check=False, timeout=30)
    results.append(("import from a named pipe", 1, f"exit {r.returncode} in {time.time() - start:.1f} s: "
                    + r.stderr.strip()[:40], int(r.returncode != 1)))

    # A server that sends a byte a second: the whole transfer is limited.
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    port = server.getsockname()[1]

    def trickle():
        conn, _ = server.accept()
        conn.recv(4096)
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")
        try:
            for _ in range(200):
                conn.sendall(b"1")
                time.sleep(1)
        except OSError:
            pass

    threading.Thread(target=trickle, daemon=True).start()
    folder.run([path, "sources", "reset"])
    for _ in range(4):
        folder.run([path, "sources", "remove", "1"])
    folder.run([path, "sources", "add", f"http://127.0.0.1:{port}/slow.txt"])
    start = time.time()
    r = folder.run([path, "update"], check=False, timeout=200)
    took = time.time() - start
    results.append(("update from a trickling server", 1, f"exit {r.returncode} after {took:.0f} s: "
                    + r.stderr.strip()[:40], int(r.returncode != 1 or took > 110)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli", nargs="?")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--seed", type=int, default=20261213)
    parser.add_argument("--no-trickle", action="store_true", help="skip the 98 s trickling-server trial")
    a = parser.parse_args()
    rng = random.Random(a.seed)
    results = []
    with tempfile.TemporaryDirectory() as work:
        folder = Folder(cli_path(a.cli), work)
        kill_trials(folder, work, rng, a.rounds, results)
        damaged_files(folder, work, results)
        mount_trials(folder, work, results)
        two_programs(folder, work, rng, a.rounds, results)
        if not a.no_trickle:
            hanging_sources(folder, work, results)
    print("| trial | runs | outcome | data lost or folder unusable |")
    print("|---|---|---|---|")
    for name, runs, outcome, lost in results:
        print(f"| {name} | {runs} | {outcome} | {lost} |")
    return 1 if any(row[3] for row in results) else 0


if __name__ == "__main__":
    sys.exit(main())

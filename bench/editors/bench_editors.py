#!/usr/bin/env python3
"""Side-by-side benchmark of BootFlip's editor and the terminal editors people
compare it with (jstar, nano, vim), in one run on one machine.

Every run starts the editor afresh on a pristine copy of the test file, in an
80 x 25 tmux pane with an empty HOME; tmux pipe-pane records every byte the
editor writes to its terminal. Times are medians over several runs.

    bench_editors.py --bootflip build-bench/bootflip [--runs 3] [--lines 1000000]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_config_text  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PACE_S = 0.025
TYPED = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghi9ZQXJKWV"
assert len(TYPED) == 80
DOWNS = 500


class Pane:
    """One tmux server with one 80 x 25 pane running one editor."""

    def __init__(self, work, name, command, env):
        self.socket = f"bench-editors-{os.getpid()}-{name}"
        self.log = os.path.join(work, f"{name}.bytes")
        fifo = os.path.join(work, f"{name}.go")
        for stale in (self.log, fifo):
            if os.path.exists(stale):
                os.remove(stale)
        os.mkfifo(fifo)
        open(self.log, "wb").close()
        assignments = " ".join(f"{key}={shell_quote(value)}" for key, value in env.items())
        script = f"read _ < {shell_quote(fifo)}; exec env {assignments} {command}"
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25",
                  "-c", work, "sh", "-c", script)
        self.tmux("set", "-g", "status", "off")
        self.tmux("set", "-sg", "escape-time", "10")
        self.pid = int(self.tmux("display", "-p", "#{pane_pid}").strip())
        self.tmux("pipe-pane", "-o", f"cat >> {shell_quote(self.log)}")
        self.fifo = fifo

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=True,
                              capture_output=True, text=True).stdout

    def start(self):
        """Lets the waiting shell exec the editor; returns the start moment."""
        started = time.monotonic()
        with open(self.fifo, "w") as go:
            go.write("\n")
        return started

    def rows(self):
        return self.tmux("capture-pane", "-p").split("\n")[:25]

    def cursor_row(self):
        return int(self.tmux("display", "-p", "#{cursor_y}").strip())

    def keys(self, *keys):
        self.tmux("send-keys", *keys)

    def literal(self, text):
        self.tmux("send-keys", "-l", text)

    def bytes_written(self):
        return os.path.getsize(self.log)

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS

    def peak_memory_kb(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def shell_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


def wait_until(pane, condition, timeout=60.0, step=0.002):
    """Returns the moment condition() first holds; shows the screen and
    fails when it does not within the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return time.monotonic()
        time.sleep(step)
    print("\n".join(pane.rows()), file=sys.stderr)
    raise TimeoutError("the screen never showed what was expected")


def wait_quiet(pane, quiet=0.5, timeout=120.0):
    """Waits until neither output nor CPU time has changed for `quiet`
    seconds; returns the moment of the last change."""
    last_bytes, last_cpu = pane.bytes_written(), pane.cpu_seconds()
    last_change = time.monotonic()
    deadline = last_change + timeout
    while time.monotonic() < deadline:
        time.sleep(0.005)
        now_bytes, now_cpu = pane.bytes_written(), pane.cpu_seconds()
        now = time.monotonic()
        if now_bytes != last_bytes or now_cpu != last_cpu:
            last_bytes, last_cpu, last_change = now_bytes, now_cpu, now
        elif now - last_change >= quiet:
            return last_change
    raise TimeoutError("the editor never went quiet")


class Editor:
    def __init__(self, name, command, first_row, insert_keys=(), replace=None):
        self.name = name
        self.command = command        # with {file} for the file name
        self.first_row = first_row    # pane row (0-based) of the text's first line
        self.insert_keys = insert_keys
        self.replace = replace        # (keys before the confirming key, the confirming key)


def peer_editors():
    return [
        Editor("jstar", "jstar {file}", 1,
               replace=([["C-q", "a"], ["-l", "DEVICE"], ["Enter"], ["Enter"], ["-l", "DRIVER"],
                         ["Enter"]], ["-l", "r"])),
        Editor("nano", "nano {file}", 1,
               replace=([["C-\\"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"]],
                        ["-l", "a"])),
        Editor("vim", "vim {file}", 0, insert_keys=("i",),
               replace=([["Escape"], ["-l", ":%s/DEVICE/DRIVER/g"]], ["Enter"])),
    ]


def bootflip_editor(binary):
    return Editor("bootflip", shell_quote(binary) + " --edit {file}", 2,
                  replace=([["C-q", "a"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"],
                            ["-l", "GN"]], ["Enter"]))


class Bench:
    def __init__(self, work, source, lines):
        self.work = work
        self.source = source
        self.lines = lines
        self.home = os.path.join(work, "home")
        os.makedirs(self.home, exist_ok=True)
        self.serial = 0

    def fresh(self, editor):
        """A new pane on a pristine copy; returns (pane, start moment)."""
        self.serial += 1
        folder = os.path.join(self.work, f"run{self.serial}")
        os.makedirs(folder)
        shutil.copyfile(self.source, os.path.join(folder, "CONFIG.SYS"))
        env = {"HOME": self.home, "TERM": "tmux-256color", "BOOTFLIP_ROOT": folder,
               "LANG": os.environ.get("LANG", "C.UTF-8")}
        pane = Pane(folder, f"{editor.name}{self.serial}",
                    editor.command.format(file="CONFIG.SYS"), env)
        started = pane.start()
        return pane, started

    def screen_complete(self, pane, editor):
        """Whether the pane shows the text's first 15 lines on consecutive
        rows from the editor's first text row."""
        rows = pane.rows()
        for index in range(15):
            row = editor.first_row + index
            if row >= len(rows) or not rows[row].startswith(self.lines[index]):
                return False
        return True

    def open(self, editor):
        pane, started = self.fresh(editor)
        try:
            shown = wait_until(pane, lambda: self.screen_complete(pane, editor))
        except TimeoutError:
            pane.close()
            raise
        memory = pane.peak_memory_kb()
        return pane, shown - started, memory

    def ready(self, editor):
        pane, _, _ = self.open(editor)
        wait_quiet(pane, quiet=0.3)
        if editor.insert_keys:
            pane.keys(*editor.insert_keys)
            wait_quiet(pane, quiet=0.3)
        return pane

    def typing(self, editor, paced):
        pane = self.ready(editor)
        try:
            before = pane.bytes_written()
            if paced:
                for char in TYPED:
                    pane.literal(char)
                    time.sleep(PACE_S)
            else:
                pane.literal(TYPED)
            sent = time.monotonic()
            suffix = TYPED[-6:]
            shown = wait_until(pane, lambda: suffix in "".join(row.ljust(80) for row in pane.rows()))
            wait_quiet(pane)
            return (pane.bytes_written() - before) / len(TYPED), shown - sent
        finally:
            pane.close()

    def cursor_on_line(self, pane, number):
        """Whether the cursor row shows line `number` (1-based) between its
        neighbours, so that a repeated line elsewhere does not count."""
        rows = pane.rows()
        row = pane.cursor_row()
        want = self.lines[number - 1]
        if not rows[row].startswith(want) or not want:
            return False
        above, below = self.lines[number - 2], self.lines[number]
        return (row == 0 or rows[row - 1].startswith(above)) and \
               (row + 1 >= len(rows) or rows[row + 1].startswith(below) or not rows[row + 1].strip())

    def downs(self, editor, paced):
        pane = self.ready(editor)
        try:
            before = pane.bytes_written()
            if paced:
                for _ in range(DOWNS):
                    pane.keys("Down")
                    time.sleep(PACE_S)
            else:
                pane.keys(*(["Down"] * DOWNS))
            sent = time.monotonic()
            shown = wait_until(pane, lambda: self.cursor_on_line(pane, DOWNS + 1))
            wait_quiet(pane)
            return (pane.bytes_written() - before) / DOWNS, shown - sent
        finally:
            pane.close()

    def replace(self, editor):
        pane = self.ready(editor)
        try:
            keys, confirm = editor.replace
            for group in keys:
                pane.keys(*group)
                time.sleep(0.15)
            wait_quiet(pane, quiet=0.3)
            sent = time.monotonic()
            pane.keys(*confirm)
            finished = wait_quiet(pane, quiet=0.5)
            text = "\n".join(pane.rows())
            if "DEVICE=" in text or "DRIVER=" not in text:
                print(f"  warning: {editor.name}'s screen does not show the replacement", file=sys.stderr)
            return finished - sent
        finally:
            pane.close()

    def idle(self, editor):
        pane = self.ready(editor)
        try:
            time.sleep(1.0)
            before = pane.cpu_seconds()
            time.sleep(10.0)
            return pane.cpu_seconds() - before
        finally:
            pane.close()


def median(values):
    return statistics.median(values)


def measure(bench, editor, runs):
    result = {}
    opens, memories = [], []
    for _ in range(runs):
        pane, seconds, memory = bench.open(editor)
        pane.close()
        opens.append(seconds)
        memories.append(memory)
    result["open s"] = median(opens)
    result["open MB"] = max(memories) / 1024
    for paced, label in ((True, "paced"), (False, "burst")):
        runs_typing = [bench.typing(editor, paced) for _ in range(runs)]
        result[f"type {label} B/key"] = median(r[0] for r in runs_typing)
        result[f"type {label} shown s"] = median(r[1] for r in runs_typing)
        runs_down = [bench.downs(editor, paced) for _ in range(runs)]
        result[f"down {label} B/key"] = median(r[0] for r in runs_down)
        result[f"down {label} B all"] = median(r[0] for r in runs_down) * DOWNS
        result[f"down {label} shown s"] = median(r[1] for r in runs_down)
    result["replace s"] = median(bench.replace(editor) for _ in range(runs))
    result["idle cpu s"] = bench.idle(editor)
    return result


def print_table(results, ours):
    names = list(results)
    peers = [name for name in names if name != ours]
    figures = list(next(iter(results.values())))
    header = f"{'figure':<22}" + "".join(f"{name:>11}" for name in names)
    if ours in results and peers:
        header += f"{'ours/best':>11}"
    print(header)
    for figure in figures:
        row = f"{figure:<22}" + "".join(f"{results[name][figure]:>11.3f}" for name in names)
        if ours in results and peers:
            best = min(results[name][figure] for name in peers)
            row += f"{results[ours][figure] / best:>11.2f}" if best else f"{'-':>11}"
        print(row)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bootflip", help="the bootflip program to measure")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--only", help="comma-separated editor names")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="bench-editors-")
    source = os.path.join(work, "source.sys")
    sys.argv = ["make_config_text.py", source, str(args.lines)]
    make_config_text.main()
    with open(source, "rb") as text:
        lines = text.read().decode("ascii").split("\r\n")

    editors = []
    if args.bootflip:
        editors.append(bootflip_editor(os.path.abspath(args.bootflip)))
    for peer in peer_editors():
        if shutil.which(peer.command.split()[0]):
            editors.append(peer)
        else:
            print(f"{peer.name}: not installed, skipped")
    if args.only:
        wanted = args.only.split(",")
        editors = [editor for editor in editors if editor.name in wanted]

    bench = Bench(work, source, lines)
    results = {}
    try:
        for editor in editors:
            print(f"measuring {editor.name} ...", flush=True)
            results[editor.name] = measure(bench, editor, args.runs)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"\n{args.lines} lines, median of {args.runs} runs; machine: {os.uname().machine}, "
          f"{os.cpu_count()} processors")
    print_table(results, "bootflip")


if __name__ == "__main__":
    main()

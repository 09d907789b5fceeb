#!/usr/bin/env python3
"""Side-by-side benchmark of BootFlip's editor and the terminal editors people
compare it with (jstar, nano, vim --clean -n, mg, ne; those not installed are
skipped), in one run on one machine.

Every run starts the editor afresh on a pristine copy of the test file, in an
80 x 25 tmux pane with an empty HOME; tmux pipe-pane records every byte the
editor writes to its terminal. The editors take turns: each round measures
every editor once, in an order rotated from round to round, so that a slow
spell of the machine falls on all of them alike. Every figure is the median
of the rounds. The key tests run under TERM=tmux-256color, screen and
xterm-256color.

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
PACED_DOWNS = 100
TERMS = ("tmux-256color", "screen", "xterm-256color")
ABSENT = "QXZQXZ"
SMALL_LINES = 30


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
    def __init__(self, name, command, first_row, insert_keys=(), replace=None, save=(), leave=(),
                 find=None):
        self.name = name
        self.command = command        # with {file} for the file name
        self.first_row = first_row    # pane row (0-based) of the text's first line
        self.insert_keys = insert_keys
        self.replace = replace        # (keys before the confirming key, the confirming key)
        self.save = save              # (key groups before, the saving key, groups after to go on typing)
        self.leave = leave            # key groups that end the editor on an unchanged text
        self.find = find              # (key groups before the confirming key, the confirming key)


def peer_editors():
    return [
        Editor("jstar", "jstar {file}", 1,
               replace=([["C-q", "a"], ["-l", "DEVICE"], ["Enter"], ["Enter"], ["-l", "DRIVER"],
                         ["Enter"]], ["-l", "r"]),
               save=([["C-k", "s"]], ["Enter"], []), leave=[["C-k", "q"]],
               find=([["C-q", "f"], ["-l", ABSENT], ["Enter"]], ["Enter"])),
        Editor("nano", "nano {file}", 1,
               replace=([["C-\\"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"]],
                        ["-l", "a"]),
               save=([["C-o"]], ["Enter"], []), leave=[["C-x"]],
               find=([["C-w"], ["-l", ABSENT]], ["Enter"])),
        Editor("vim", "vim --clean -n {file}", 0, insert_keys=("i",),
               replace=([["Escape"], ["-l", ":%s/DEVICE/DRIVER/g"]], ["Enter"]),
               save=([["Escape"], ["-l", ":w"]], ["Enter"], [["-l", "i"]]),
               leave=[["Escape"], ["-l", ":q"], ["Enter"]],
               find=([["Escape"], ["-l", "/" + ABSENT]], ["Enter"])),
        Editor("mg", "mg {file}", 0,
               replace=([["M-%"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"]], ["-l", "!"]),
               save=([], ["C-x", "C-s"], []), leave=[["C-x", "C-c"]],
               # M-s: the search that waits for Enter (C-s searches as the word is typed).
               find=([["M-s"], ["-l", ABSENT]], ["Enter"])),
        Editor("ne", "ne {file}", 0,
               replace=([["C-r"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"]], ["-l", "a"]),
               save=([], ["C-s"], []), leave=[["C-q"]],
               find=([["C-f"], ["-l", ABSENT]], ["Enter"])),
    ]


def bootflip_editor(binary):
    return Editor("bootflip", shell_quote(binary) + " --edit {file}", 2,
                  replace=([["C-q", "a"], ["-l", "DEVICE"], ["Enter"], ["-l", "DRIVER"], ["Enter"],
                            ["-l", "GN"]], ["Enter"]),
                  save=([["C-k"]], ["s"], []), leave=[["C-k", "q"]],
                  find=([["C-q", "f"], ["-l", ABSENT], ["Enter"]], ["Enter"]))


class Bench:
    def __init__(self, work, sources, lines):
        self.work = work
        self.sources = sources        # file kind -> test file
        self.lines = lines            # file kind -> its lines
        self.home = os.path.join(work, "home")
        os.makedirs(self.home, exist_ok=True)
        self.serial = 0

    def fresh(self, editor, kind="short", term="tmux-256color"):
        """A new pane on a pristine copy of the file; returns (pane, start moment)."""
        self.serial += 1
        folder = os.path.join(self.work, f"run{self.serial}")
        os.makedirs(folder)
        self.file = os.path.join(folder, "CONFIG.SYS")
        shutil.copyfile(self.sources[kind], self.file)
        self.kind = kind
        env = {"HOME": self.home, "TERM": term, "BOOTFLIP_ROOT": folder,
               "LANG": os.environ.get("LANG", "C.UTF-8")}
        pane = Pane(folder, f"{editor.name}{self.serial}",
                    editor.command.format(file="CONFIG.SYS"), env)
        started = pane.start()
        return pane, started

    def screen_complete(self, pane, editor, count=15):
        """Whether the pane shows the text's first lines on consecutive
        rows from the editor's first text row."""
        rows = pane.rows()
        lines = self.lines[self.kind]
        for index in range(min(count, len(lines) - 1)):
            row = editor.first_row + index
            if row >= len(rows) or not rows[row].startswith(lines[index][:70]):
                return False
        return True

    def bytes_complete(self, pane):
        """Whether the bytes written so far hold the text's first lines (an
        editor's first screen writes each of them in one piece): seen sooner
        than in the pane's picture, which takes a tmux command to get."""
        with open(pane.log, "rb") as log:
            written = log.read()
        lines = self.lines[self.kind]
        return all(line[:70].encode("ascii") in written for line in lines[:min(15, len(lines) - 1)])

    def open(self, editor, kind="short", term="tmux-256color"):
        pane, started = self.fresh(editor, kind, term)
        checks = [0]

        def complete():
            checks[0] += 1
            if self.bytes_complete(pane):
                return True
            return checks[0] % 10 == 0 and self.screen_complete(pane, editor)
        try:
            shown = wait_until(pane, complete, step=0.0002)
        except TimeoutError:
            pane.close()
            raise
        memory = pane.peak_memory_kb()
        return pane, shown - started, memory

    def ready(self, editor, kind="short", term="tmux-256color"):
        pane, _, _ = self.open(editor, kind, term)
        wait_quiet(pane, quiet=0.3)
        if editor.insert_keys:
            pane.keys(*editor.insert_keys)
            wait_quiet(pane, quiet=0.3)
        return pane

    def typing(self, editor, paced, term):
        pane = self.ready(editor, term=term)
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
        neighbours (the one below may be hidden by status rows), so that a
        repeated line elsewhere does not count."""
        lines = self.lines[self.kind]
        rows = pane.rows()
        row = pane.cursor_row()
        want = lines[number - 1]
        if not rows[row].startswith(want) or not want:
            return False
        above, below = lines[number - 2], lines[number]
        return (row == 0 or rows[row - 1].startswith(above)) and \
               (row + 1 >= len(rows) - 2 or rows[row + 1].startswith(below) or not rows[row + 1].strip())

    def downs(self, editor, paced, term):
        pane = self.ready(editor, term=term)
        count = PACED_DOWNS if paced else DOWNS
        try:
            before = pane.bytes_written()
            if paced:
                for _ in range(count):
                    pane.keys("Down")
                    time.sleep(PACE_S)
            else:
                pane.keys(*(["Down"] * count))
            sent = time.monotonic()
            # A line whose text shows once on the screen: the cursor is there.
            shown = wait_until(pane, lambda: self.cursor_on_line(pane, count + 1))
            wait_quiet(pane)
            return (pane.bytes_written() - before) / count, shown - sent
        finally:
            pane.close()

    def keyed(self, pane, groups):
        for group in groups:
            pane.keys(*group)
            time.sleep(0.15)

    def replace(self, editor):
        pane = self.ready(editor)
        try:
            keys, confirm = editor.replace
            self.keyed(pane, keys)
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

    def find_absent(self, editor):
        """From the confirming key of a search for a word the text lacks to
        the editor's going quiet (it has read the whole text)."""
        pane = self.ready(editor)
        try:
            keys, confirm = editor.find
            self.keyed(pane, keys)
            wait_quiet(pane, quiet=0.3)
            sent = time.monotonic()
            pane.keys(*confirm)
            return wait_quiet(pane, quiet=0.5) - sent
        finally:
            pane.close()

    def save(self, editor):
        """After one character typed: from the save keys to the file on disk
        holding it, and to a key typed after them showing on the screen."""
        pane = self.ready(editor)
        try:
            pane.literal("#")
            wait_until(pane, lambda: any("#" in row for row in pane.rows()))
            wait_quiet(pane, quiet=0.3)
            stamp = os.stat(self.file).st_mtime_ns
            before, confirm, after = editor.save
            self.keyed(pane, before)
            sent = time.monotonic()
            pane.keys(*confirm)
            for group in after:
                pane.keys(*group)
            pane.literal("@")
            on_disk = wait_until(pane, lambda: self.saved(stamp), step=0.0005)
            answered = wait_until(pane, lambda: any("@" in row for row in pane.rows()), step=0.0005)
            wait_quiet(pane, quiet=0.3)
            return on_disk - sent, answered - sent
        finally:
            pane.close()

    def saved(self, stamp):
        try:
            status = os.stat(self.file)
        except FileNotFoundError:
            return False
        if status.st_mtime_ns == stamp:
            return False
        with open(self.file, "rb") as text:
            return b"#" in text.read(4096)

    def leave(self, editor):
        """From the last key that ends the editor (on the unchanged text) to
        its process being gone."""
        pane = self.ready(editor)
        try:
            for group in editor.leave[:-1]:
                pane.keys(*group)
                time.sleep(0.15)
            sent = time.monotonic()
            pane.keys(*editor.leave[-1])
            gone = wait_until(pane, lambda: process_gone(pane.pid), step=0.0005)
            return gone - sent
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


def process_gone(pid):
    """Whether the process has ended (a zombie counts)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return True


def median(values):
    return statistics.median(values)


def measure_round(bench, editor):
    """One of each figure for the editor; key tests under every TERM. A
    figure the editor never reaches (a timeout) is left out, with a warning."""
    result = {}

    def tried(what, measure):
        try:
            return measure()
        except TimeoutError as error:
            print(f"  warning: {editor.name}, {what}: {error}", file=sys.stderr, flush=True)
            return None

    for kind, label in (("short", "open"), ("long", "open long"), ("small", "start 30 lines")):
        opened = tried(label, lambda: bench.open(editor, kind))
        if opened is None:
            continue
        pane, seconds, memory = opened
        pane.close()
        result[f"{label} s"] = seconds
        if kind != "small":
            result[f"{label} MB"] = memory / 1024
    for term in TERMS:
        for paced, label in ((True, "paced"), (False, "burst")):
            typed = tried(f"{term} type {label}", lambda: bench.typing(editor, paced, term))
            if typed is not None:
                result[f"{term} type {label} B/key"] = typed[0]
                result[f"{term} type {label} shown s"] = typed[1]
            downs = tried(f"{term} down {label}", lambda: bench.downs(editor, paced, term))
            if downs is not None:
                result[f"{term} down {label} B/key"] = downs[0]
                result[f"{term} down {label} shown s"] = downs[1]
    result["replace s"] = tried("replace", lambda: bench.replace(editor))
    result["find absent s"] = tried("find", lambda: bench.find_absent(editor))
    saved = tried("save", lambda: bench.save(editor))
    if saved is not None:
        result["save on disk s"], result["save answered s"] = saved
    result["exit s"] = tried("exit", lambda: bench.leave(editor))
    return {figure: value for figure, value in result.items() if value is not None}


def print_table(results, ours, figures):
    names = list(results)
    peers = [name for name in names if name != ours]
    width = max(len(figure) for figure in figures) + 2
    header = f"{'figure':<{width}}" + "".join(f"{name:>10}" for name in names)
    if ours in results and peers:
        header += f"{'ours/best':>10}"
    print(header)
    for figure in figures:
        cells = [results[name].get(figure) for name in names]
        row = f"{figure:<{width}}" + "".join(f"{value:>10.3f}" if value is not None else f"{'-':>10}"
                                              for value in cells)
        if ours in results and peers:
            known = [results[name][figure] for name in peers if figure in results[name]]
            best = min(known) if known else None
            if best and figure in results[ours]:
                row += f"{results[ours][figure] / best:>10.2f}"
            else:
                row += f"{'-':>10}"
        print(row)


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{os.cpu_count()} processors ({model}), Linux {os.uname().release}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bootflip", help="the bootflip program to measure")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--only", help="comma-separated editor names")
    parser.add_argument("--no-idle", action="store_true", help="leave out the idle CPU figure")
    parser.add_argument("--terms", help="comma-separated TERM values for the key tests")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="bench-editors-")
    sources, lines = {}, {}
    for kind, count, extra in (("short", args.lines, []), ("long", args.lines, ["long"]),
                               ("small", SMALL_LINES, [])):
        sources[kind] = os.path.join(work, f"{kind}.sys")
        sys.argv = ["make_config_text.py", sources[kind], str(count), *extra]
        make_config_text.main()
        with open(sources[kind], "rb") as text:
            lines[kind] = text.read().decode("ascii").split("\r\n")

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

    global TERMS
    if args.terms:
        TERMS = tuple(args.terms.split(","))
    bench = Bench(work, sources, lines)
    rounds = {editor.name: [] for editor in editors}
    idle = {}
    try:
        for number in range(args.runs):
            # Rotated each round: no editor always goes first or last.
            shift = number % len(editors)
            order = editors[shift:] + editors[:shift]
            print(f"round {number + 1}: " + ", ".join(editor.name for editor in order), flush=True)
            for editor in order:
                started = time.monotonic()
                rounds[editor.name].append(measure_round(bench, editor))
                print(f"  {editor.name}: {time.monotonic() - started:.0f} s", flush=True)
        if not args.no_idle:
            for editor in editors:
                idle[editor.name] = bench.idle(editor)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    results, figures = {}, []
    for name, measured in rounds.items():
        results[name] = {}
        for r in measured:
            figures += [figure for figure in r if figure not in figures]
        for figure in figures:
            values = [r[figure] for r in measured if figure in r]
            if values:
                results[name][figure] = median(values)
        if name in idle:
            results[name]["idle cpu s"] = idle[name]
    if idle:
        figures.append("idle cpu s")
    print(f"\n{args.lines} lines (short ones, and of 10 to 90 characters), median of {args.runs} "
          f"interleaved rounds; {machine()}")
    print_table(results, "bootflip", figures)


if __name__ == "__main__":
    main()

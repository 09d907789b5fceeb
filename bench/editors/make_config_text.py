#!/usr/bin/env python3
"""Writes the editors' test file: CONFIG.SYS- and AUTOEXEC-like lines with
CR LF line ends (short ones, or with "long" ones of 10 to 90 characters), the same bytes on every run (a fixed linear congruential
generator, no library random numbers)."""

import sys

DRIVES = ["C:", "D:"]
FOLDERS = ["DOS", "WINDOWS", "UTIL", "NET", "MOUSE", "SB16", "CDROM", "QEMM", "TEMP", "GAMES"]
DRIVERS = ["HIMEM.SYS", "EMM386.EXE", "SETVER.EXE", "ANSI.SYS", "MSCDEX.EXE", "OAKCDROM.SYS",
           "CTMOUSE.EXE", "SBCD.SYS", "POWER.EXE", "DISPLAY.SYS"]
WORDS = ["BOOT", "MENU", "SOUND", "CARD", "MEMORY", "DRIVER", "GAME", "SETUP", "NETWORK", "OLD"]
VARIABLES = ["TEMP", "TMP", "BLASTER", "PROMPT", "DIRCMD", "COMSPEC", "MOUSE", "LANG"]


class Lcg:
    """Numerical Recipes' 32-bit generator: small, fast and portable."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) % n


def path(rng):
    return DRIVES[rng.below(2)] + "\\" + FOLDERS[rng.below(len(FOLDERS))]


def line(rng):
    kind = rng.below(100)
    if kind < 20:
        return "DEVICE=" + path(rng) + "\\" + DRIVERS[rng.below(len(DRIVERS))]
    if kind < 30:
        return "DEVICEHIGH=" + DRIVERS[rng.below(len(DRIVERS))]
    if kind < 46:
        return "REM " + " ".join(WORDS[rng.below(len(WORDS))] for _ in range(rng.below(3) + 1))
    if kind < 58:
        return "SET " + VARIABLES[rng.below(len(VARIABLES))] + "=" + path(rng)
    if kind < 66:
        return "PATH " + path(rng) + ";" + path(rng)
    if kind < 78:
        return "LH " + path(rng) + "\\" + DRIVERS[rng.below(len(DRIVERS))][:5] + ".COM"
    if kind < 86:
        return "FILES=" + str(20 + rng.below(40))
    if kind < 94:
        return "BUFFERS=" + str(10 + rng.below(30))
    return ""


def long_line(rng):
    """A line of 10 to 90 characters: a start-up line, words after it, cut
    to its length."""
    length = 10 + rng.below(81)
    text = line(rng) or "REM"
    while len(text) < length:
        text += " " + WORDS[rng.below(len(WORDS))]
    return text[:length].rstrip() or "REM"


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "long"):
        sys.exit("usage: make_config_text.py FILE LINES [long]")
    count = int(sys.argv[2])
    make = long_line if len(sys.argv) == 4 else line
    rng = Lcg(1989)
    devices = 0
    with open(sys.argv[1], "wb") as out:
        chunk = []
        for _ in range(count):
            text = make(rng)
            devices += text.count("DEVICE")
            chunk.append(text)
            if len(chunk) == 10000:
                out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))
                chunk = []
        if chunk:
            out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))
        size = out.tell()
    print(f"{sys.argv[1]}: {size} bytes, {count} lines, DEVICE {devices} times")


if __name__ == "__main__":
    main()

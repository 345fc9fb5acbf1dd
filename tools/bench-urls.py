#!/usr/bin/env python3
"""corvale-host urls on menus of 10 to 100,000 items, under Wine.

The Wine desktop process (wineserver) is started once and kept alive for the
whole run, so each timing is the command's own and not Wine's start-up. Each
size runs a few times; the best time and the time per item are printed, and
the ratio of the per-item time at the largest size to that at 1,000.

Usage: tools/bench-urls.py [BUILD_DIR]   (default build/win; the Wine prefix
is BUILD_DIR/wineprefix, the test prefix, unless WINEPREFIX is set)
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

SIZES = [10, 1000, 10000, 100000]
RUNS = 3


def text(s):
    units = s.encode("utf-16-le")
    return b"\xff\xfe\xff" + bytes([len(s)]) + units  # every text here is short


def project(count, settings):
    # "CVLH", format 1, rectangle, then the record: version, item list (one
    # link per item, every fifth item nesting one more), settings of a new
    # object.
    items = bytearray()
    made = 0
    top = 0
    while made < count:
        nested = made + 2 <= count and top % 5 == 4
        items += text("Item %d" % made) + text("./p%d.html" % made)
        items += text("") * 3 + struct.pack("<i", 1)
        made += 1
        if nested:
            items += struct.pack("<H", 1) + text("Sub %d" % made) + text("./s%d.html" % made)
            items += text("") * 3 + struct.pack("<i", 1) + struct.pack("<H", 0)
            made += 1
        else:
            items += struct.pack("<H", 0)
        top += 1
    counted = struct.pack("<H", top) if top < 0xFFFF else b"\xff\xff" + struct.pack("<I", top)
    record = struct.pack("<i", 102) + counted + items + settings
    return b"CVLH" + struct.pack("<iiiii", 1, 0, 0, 40, 40) + record


def settings_of_new_object(host, env, folder):
    path = os.path.join(folder, "new.cvlh")
    subprocess.run(["wine", host, "new", path], env=env, check=True)
    data = open(path, "rb").read()[24 + 4:]
    count = struct.unpack("<H", data[:2])[0]
    at = 2
    for _ in range(count):  # five texts, the flag, an empty nested list
        for _ in range(5):
            at += 4 + 2 * data[at + 3]
        at += 4 + 2
    return data[at:]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/win"
    host = os.path.join(build, "bin", "corvale-host.exe")
    prefix = os.environ.get("WINEPREFIX") or os.path.abspath(os.path.join(build, "wineprefix"))
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run(["wineserver", "-p"], env=env)  # answers 2 when one already runs
    subprocess.run(["wine", "cmd", "/c", "exit"], env=env, stdout=subprocess.DEVNULL)
    per_item = {}
    with tempfile.TemporaryDirectory() as folder:
        settings = settings_of_new_object(host, env, folder)
        for n in SIZES:
            path = os.path.join(folder, "menu%d.cvlh" % n)
            with open(path, "wb") as f:
                f.write(project(n, settings))
            best = None
            for _ in range(RUNS):
                start = time.perf_counter()
                out = subprocess.run(["wine", host, "urls", path], env=env, check=True,
                                     stdout=subprocess.PIPE).stdout
                elapsed = time.perf_counter() - start
                best = elapsed if best is None else min(best, elapsed)
            lines = out.count(b"\n")
            if lines != n:
                sys.exit("urls printed %d lines for %d items" % (lines, n))
            per_item[n] = best / n
            print("urls %7d items: %8.3f s  %9.2f us per item" % (n, best, per_item[n] * 1e6))
    # Start-up is a fixed cost in every run; beyond it the cost per item
    # must not grow with the menu.
    base = per_item[10] * 10
    for n in SIZES[2:]:
        growth = (per_item[n] * n - base) / n / ((per_item[1000] * 1000 - base) / 1000)
        print("per item beyond start-up, %d vs 1,000: %.2f x" % (n, growth))
    print("per item, 100,000 vs 1,000 (start-up included): %.2f x"
          % (per_item[100000] / per_item[1000]))


if __name__ == "__main__":
    main()

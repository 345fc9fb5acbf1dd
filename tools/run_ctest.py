#!/usr/bin/env python3
"""Runs ctest in the current build folder and shows progress as it happens.

Usage: run_ctest.py [CTEST ARGUMENTS...]

CTest alone prints a test's line only when the whole program ends, which for
the GUI test program under Wine is minutes. This runs ctest verbosely and
keeps from its stream, as they come: CTest's own start and result lines, and
GoogleTest's line for each finished test ("[       OK ]", "[  FAILED  ]",
"[  SKIPPED ]"), named by the CTest test that printed it. Everything else a
test prints is kept back; after the run comes the whole output of every test
that failed, then CTest's summary, unchanged, as the last lines.

The exit status is ctest's.
"""
import re
import subprocess
import sys

# "12: text": a line of test 12's output (ctest -V with -j prefixes them).
OUTPUT = re.compile(r"^(\d+): ?(.*)$")
# "      Start 12: gui_tests"
START = re.compile(r"^\s*Start\s+(\d+): (\S+)")
# " 3/12 Test #12: gui_tests ......   Passed   95.20 sec"
RESULT = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): (\S+) \.*\**\s*(.*)$")
# GoogleTest's line for a test that has finished.
FINISHED = re.compile(r"^\[\s+(OK|FAILED|SKIPPED)\s+\] \S+\.\S+")
# Where ctest's summary begins: it stays the last thing printed.
SUMMARY = re.compile(r"^(\d+% tests passed|No tests were found)")


def main():
    command = ["ctest", "--verbose"] + sys.argv[1:]
    names = {}  # test number -> name
    output = {}  # test number -> its lines
    failed = []  # numbers of the tests CTest reported as not passed
    summary = []
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, errors="replace", bufsize=1)
    for raw in process.stdout:
        line = raw.rstrip("\n")
        if summary or SUMMARY.match(line):
            summary.append(line)
            continue
        start = START.match(line)
        result = RESULT.match(line)
        out = OUTPUT.match(line)
        if start:
            names[start.group(1)] = start.group(2)
            print(line, flush=True)
        elif result:
            if not result.group(3).startswith("Passed"):
                failed.append(result.group(1))
            names.setdefault(result.group(1), result.group(2))
            print(line, flush=True)
        elif out:
            number, text = out.groups()
            output.setdefault(number, []).append(text)
            if FINISHED.match(text):
                print(f"        {names.get(number, number)}: {text}", flush=True)
    status = process.wait()

    for number in failed:
        name = names.get(number, number)
        print(f"\n==== output of {name}, which failed ====")
        for text in output.get(number, []):
            print(text)
        print(f"==== end of {name} ====")
    print()
    for line in summary:
        print(line)
    sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())

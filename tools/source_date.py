#!/usr/bin/env python3
"""Writes the date of the commit being built, in seconds since 1970 (UTC).

Usage: source_date.py OUT

The release's files carry this date instead of the clock's (the manual's
creation date, the zip's entry times), so that two builds of one commit
give the same bytes. SOURCE_DATE_EPOCH, when set, names the date instead
(a source tree without its git history). OUT is rewritten only when the
date changed, so that what depends on it is made again only then.
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def commit_date():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct", "HEAD"],
                             check=True, capture_output=True, text=True).stdout
        return int(out.strip())
    except (OSError, subprocess.CalledProcessError, ValueError):
        sys.exit("source_date: no commit date (no git history here); set SOURCE_DATE_EPOCH")


def main():
    out = sys.argv[1]
    text = f"{commit_date()}\n"
    try:
        with open(out, encoding="ascii") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out + ".tmp", "w", encoding="ascii") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()

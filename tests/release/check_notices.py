#!/usr/bin/env python3
"""The release's notices cover every component linked into its binaries.

Usage: check_notices.py ZIP MAP...

Reads the linker's maps of Corvale.uvlx and corvale-host.exe: every
library member and object file taken from outside the build (the
toolchain's static libraries and start-up files) must be named in
THIRD-PARTY-NOTICES.txt of the zip, in the section of the Debian package
that installs it, and that section must hold the package's copyright file.
"""
import os
import re
import subprocess
import sys
import zipfile

RULE = "=" * 72


def linked_files(map_path):
    """Absolute paths of the archives whose members the link took, and of
    the object files it loaded directly; the build's own are relative."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # The first part lists "archive(member)" for each member taken; the
    # memory map after it lists the LOADed inputs.
    taken = {m.group(1) for m in re.finditer(r"^(/\S+\.a)\([^)]*\)", text, re.M)}
    loaded = {m.group(1) for m in re.finditer(r"^LOAD (/\S+\.o(?:bj)?)$", text, re.M)}
    return {os.path.realpath(path) for path in taken | loaded}


def owner(path):
    out = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    return out.stdout.split(":", 1)[0].strip()


def sections(notices):
    """Package -> (names listed under "Linked from:", section text)."""
    found = {}
    for part in notices.split(RULE):
        package = re.search(r"^Debian package (\S+) ", part, re.M)
        listed = re.search(r"^Linked from:\n((?:  .*\n)+)", part, re.M)
        if package and listed:
            found[package.group(1)] = (set(listed.group(1).split()), part)
    return found


def main():
    zip_path, maps = sys.argv[1], sys.argv[2:]
    with zipfile.ZipFile(zip_path) as archive:
        name = next(n for n in archive.namelist() if n.endswith("/THIRD-PARTY-NOTICES.txt"))
        notices = archive.read(name).decode("utf-8").replace("\r\n", "\n")
    covered = sections(notices)
    problems = []
    count = 0
    for map_path in maps:
        files = linked_files(map_path)
        if not files:
            problems.append(f"{map_path}: no library of the toolchain found in the link map")
        for path in sorted(files):
            count += 1
            package = owner(path)
            base = os.path.basename(path)
            if package is None:
                problems.append(f"{base} ({path}) belongs to no Debian package")
            elif package not in covered:
                problems.append(f"{base}: its package {package} has no section in the notices")
            elif base not in covered[package][0]:
                problems.append(f"{base}: not named among the files linked from {package}")
            elif f"/usr/share/doc/{package}/copyright" not in covered[package][1]:
                problems.append(f"{package}: its section lacks the package's copyright file")
    if problems:
        print("release_notices: THIRD-PARTY-NOTICES.txt does not cover what is linked:",
              *problems, sep="\n  ", file=sys.stderr)
        return 1
    print(f"release_notices: the notices name all {count} linked files of the toolchain")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""No file includes one from a folder of a higher layer.

Usage: check_layers.py SOURCE_ROOT

The layers are the table "Folders by layer" of docs/code-layers.md. Every
#include "..." of the C++ sources and resource scripts is resolved as the
compilers resolve it (the including file's folder, then the repository's
root); a file may include files of its own folder and of folders of a lower
layer. Includes that name no file of the repository (system headers) are
not ours to check.
"""
import os
import re
import sys

SOURCES = (".cpp", ".h", ".rc")
SKIP = {"build", "node_modules", "out", "dist", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ROW = re.compile(r"^\|\s*(\d+)\s*\|(.*)\|\s*$")


def layers(root):
    """Folder -> layer, from the table of docs/code-layers.md."""
    with open(os.path.join(root, "docs", "code-layers.md"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("## Folders by layer"):]
    found = {}
    for line in table.splitlines():
        row = ROW.match(line)
        if row:
            for folder in re.findall(r"`([^`]+)`", row.group(2)):
                found[folder] = int(row.group(1))
    if not found:
        sys.exit("check_layers: docs/code-layers.md has no table of folders by layer")
    return found


def sources(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.relpath(os.path.join(folder, name), root)


def main():
    root = os.path.abspath(sys.argv[1])
    layer = layers(root)
    problems = []
    for path in sources(root):
        folder = os.path.dirname(path)
        if folder not in layer:
            problems.append(f"{path}: its folder {folder or '.'} has no layer in the table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for include in INCLUDE.findall(text):
            target = None
            for base in (folder, ""):
                candidate = os.path.normpath(os.path.join(base, include))
                if os.path.isfile(os.path.join(root, candidate)):
                    target = candidate
                    break
            if target is None:
                continue
            other = os.path.dirname(target)
            if other == folder:
                continue
            if other not in layer:
                problems.append(f"{path}: includes {target}, whose folder has no layer")
            elif layer[other] >= layer[folder]:
                problems.append(f"{path} (layer {layer[folder]}) includes {target} "
                                f"(layer {layer[other]})")
    if problems:
        print("include_layers: includes against the layers of docs/code-layers.md:",
              *problems, sep="\n  ", file=sys.stderr)
        return 1
    print("include_layers: every include goes to the file's own folder or a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())

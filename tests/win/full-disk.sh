#!/bin/sh
# Saves on a full disk through the real driver under Wine: a 64 KB file
# system (tmpfs) is filled up, then `set-url`, `new` and `publish` must fail
# with status 1 and the system's cause in words, the old project whole and
# no temporary file left. Mounting needs root: where it is not allowed the
# test is skipped (status 77).
# Usage: full-disk.sh WINE corvale-host.exe FOLDER
set -u
wine=$1
host=$2
dir=$3
mkdir -p "$dir"
if mountpoint -q "$dir"; then umount "$dir"; fi
if ! mount -t tmpfs -o size=64k corvale-full-disk "$dir" 2>/dev/null; then
    echo "skipped: a small file system cannot be mounted here"
    exit 77
fi
work=$(mktemp -d)
trap 'umount "$dir"; rm -rf "$work"' EXIT
win="Z:$(printf '%s' "$dir" | tr / '\\')"
failed=0

"$wine" "$host" new "$win\\p.cvlh" || { echo "new on the empty file system failed"; exit 1; }
cp "$dir/p.cvlh" "$work/before"
# Every block taken.
dd if=/dev/zero of="$dir/fill" bs=1k count=128 2>/dev/null

expect_full() {
    "$wine" "$host" "$@" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] ||
        ! grep -qx "corvale-host: .*: cannot write the file: there is not enough space on the disk" "$work/err"; then
        printf "FAILED: %s -> status %s, stdout '%s', stderr '%s'\n" "$*" "$status" \
            "$(cat "$work/out")" "$(cat "$work/err")"
        failed=1
    else
        printf 'ok: %s -> %s\n' "$*" "$(cat "$work/err")"
    fi
}
expect_full set-url "$win\\p.cvlh" 0 ./full.html
expect_full new "$win\\q.cvlh"
expect_full publish "$win\\p.cvlh" "$win\\out"

cmp -s "$dir/p.cvlh" "$work/before" || { echo "FAILED: the project changed"; failed=1; }
left=$(find "$dir" -name '*~corvale-*' -o -name 'q.cvlh')
[ -z "$left" ] || { printf 'FAILED: left behind: %s\n' "$left"; failed=1; }
[ "$failed" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$failed"

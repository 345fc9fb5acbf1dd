#!/bin/sh
# The release is reproducible: a second build of the same sources, in a
# fresh build folder of its own, gives a zip byte for byte the same as the
# build's own. Only what the zip holds is built again (the library, the
# driver, the manual, the zip), not the tests.
#   check-reproducible.sh SOURCE TOOLCHAIN WORK ZIP
# WORK is emptied first and removed when the zips agree.
set -e
source="$1" toolchain="$2" work="$3" zip="$4"
fail() {
    echo "release_reproducible: $*" >&2
    exit 1
}
[ -f "$zip" ] || fail "no zip $zip to compare with"
rm -rf "$work"
cmake -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" >"$work.log" 2>&1 || { cat "$work.log"; fail "configure failed"; }
cmake --build "$work" -j "$(nproc)" --target corvale_release >>"$work.log" 2>&1 ||
    { cat "$work.log"; fail "the second build failed"; }
again="$work/dist/$(basename "$zip")"
if ! cmp -s "$zip" "$again"; then
    # Name the entries that differ, and how.
    python3 - "$zip" "$again" <<'PY' >&2
import sys, zipfile
first, second = (zipfile.ZipFile(p) for p in sys.argv[1:3])
a = {i.filename: i for i in first.infolist()}
b = {i.filename: i for i in second.infolist()}
if list(a) != list(b):
    print("the entries differ in name or order:", list(a), list(b))
for name in a:
    if name in b:
        one, two = first.read(name), second.read(name)
        if one != two:
            # Where they first part, so that the cause can be seen.
            at = next((i for i in range(min(len(one), len(two))) if one[i] != two[i]),
                      min(len(one), len(two)))
            print(f"{name}: the contents differ, first at byte {at} of {len(one)} and {len(two)}:")
            print(f"  {one[max(0, at - 60):at + 60]!r}")
            print(f"  {two[max(0, at - 60):at + 60]!r}")
        elif a[name].date_time != b[name].date_time:
            print(f"{name}: dated {a[name].date_time} and {b[name].date_time}")
PY
    fail "two builds of the same sources gave different zips: $zip and $again"
fi
rm -rf "$work" "$work.log"
echo "release_reproducible: the second build's $(basename "$zip") is the same, byte for byte"

#!/bin/sh
# Takes the manual's pictures anew: runs the GUI tests under Wine, which save
# a PNG of every dialog state they reach, and the release test, which saves
# the demo page published from the release zip as headless Chromium shows it
# (closed, open, filtered), and copies the pictures the manual shows into
# docs/manual/images/ (committed, so that building the PDF needs no Wine).
# Every picture comes from a named PNG of a test; the table below says which.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sh tools/setup.sh

# test picture (build/win/artifacts)      manual picture (docs/manual/images)
pictures="
select-page-site.png                       select-page.png
release-page-closed.png                    page-closed.png
release-page-open.png                      page-open.png
release-page-filtered.png                  page-filtered.png
release-preview.png                        canvas-preview.png
"

. tools/xvfb.sh

cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build build/win -j "$(nproc)"
rm -rf build/win/artifacts
mkdir -p build/win/artifacts
(cd build/win && ctest --output-on-failure -R '^(gui_tests|release_zip)$')

mkdir -p docs/manual/images
echo "$pictures" | while read -r from to; do
    [ -n "$from" ] || continue
    if [ ! -f "build/win/artifacts/$from" ]; then
        echo "manual-screenshots: no picture $from from the tests" >&2
        exit 1
    fi
    python3 tools/compress_png.py "build/win/artifacts/$from" "docs/manual/images/$to"
    echo "docs/manual/images/$to <- $from"
done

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
sheet-general.png                          sheet-general.png
sheet-general-drag.png                     sheet-general-drag.png
sheet-style.png                            sheet-style.png
sheet-font-list.png                        sheet-font-list.png
sheet-palette.png                          sheet-palette.png
select-page-site.png                       select-page.png
add-pages-dialog.png                       add-pages.png
properties-add-pages.png                   general-add-pages.png
properties-mark-reason-by-keyboard.png     general-marked-links.png
item-dialog-page.png                       item-dialog-page.png
item-dialog-external.png                   item-dialog-external.png
item-dialog-email.png                      item-dialog-email.png
item-dialog-file.png                       item-dialog-file.png
item-dialog-smart-link.png                 item-dialog-smart-link.png
item-dialog-icon-list.png                  item-dialog-icon-list.png
release-page-closed.png                    page-closed.png
release-page-open.png                      page-open.png
release-page-filtered.png                  page-filtered.png
release-preview.png                        canvas-preview.png
"

. tools/xvfb.sh

cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
rm -rf build/win/artifacts
mkdir -p build/win/artifacts docs/manual/images

# Copies the pictures the tests have saved so far; with "all", every one
# must be there.
copy_pictures() {
    echo "$pictures" | while read -r from to; do
        [ -n "$from" ] || continue
        if [ -f "build/win/artifacts/$from" ]; then
            cp "build/win/artifacts/$from" "docs/manual/images/$to"
            echo "docs/manual/images/$to <- $from"
        elif [ "$1" = all ]; then
            echo "manual-screenshots: no picture $from from the tests" >&2
            exit 1
        fi
    done
}

# The dialogs first: they need no manual, and the manual needs their pictures.
cmake --build build/win -j "$(nproc)" --target Corvale corvale-host corvale_gui_tests
(cd build/win && ctest --output-on-failure -R '^gui_tests$')
copy_pictures
# Then the release with its manual, and the page published from it.
cmake --build build/win -j "$(nproc)"
(cd build/win && ctest --output-on-failure -R '^release_zip$')
copy_pictures all

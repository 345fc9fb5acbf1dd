#!/bin/sh
# The main job: builds the library and the driver, shows what the host reads
# from the library, writes the built-in demo project and publishes it to
# out/demo/ as the host publishes a page, then names the page to open.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sh tools/setup.sh
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build build/win -j "$(nproc)" --target Corvale corvale-host
export WINEPREFIX="$root/build/win/wineprefix" WINEDEBUG=-all
sh tools/wine-start.sh "$WINEPREFIX" >/dev/null
host="wine build/win/bin/corvale-host.exe"
mkdir -p out
$host info
# The demo project, with the local files its links point to beside it.
$host demo out/demo.cvlh --variant showcase
$host urls out/demo.cvlh
rm -rf out/demo
# The page's scripts and fonts come from node_modules (found above the driver).
$host publish out/demo.cvlh out/demo --breakpoints "-1;480" >/dev/null
echo "published page: $root/out/demo/index.html"

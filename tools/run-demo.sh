#!/bin/sh
# The main job: builds the library and the driver, shows what the host reads
# from the library, writes the built-in demo project and publishes it to
# out/demo/ as the host publishes a page, then names the page to open.
# A Wine server it starts for the prefix it stops when it ends; one that
# was running already (a test run's) it leaves alone.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sh tools/setup.sh
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build build/win -j "$(nproc)" --target Corvale corvale-host
export WINEPREFIX="$root/build/win/wineprefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# -p keeps the server running without clients; it answers 2 when one
# already runs for the prefix.
if wineserver -p </dev/null >/dev/null 2>&1; then
    trap 'wineserver -k 2>/dev/null || true' EXIT
fi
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

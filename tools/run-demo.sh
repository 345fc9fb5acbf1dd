#!/bin/sh
# The main job: builds the library and the driver, shows what the host reads
# from the library, and round-trips the demo project through a project file.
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
$host new out/demo.cvlh --rect 10,10,50,50
$host set-url out/demo.cvlh 0 index.html
$host urls out/demo.cvlh

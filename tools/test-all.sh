#!/bin/sh
# Builds and runs every test of both builds: the native build (sanitizers,
# fuzzers, benchmarks) and the Windows build under Wine on an Xvfb display.
# Each test's line shows as it finishes (tools/run_ctest.py); the output of
# the tests that failed follows each build's run, then CTest's summary.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sh tools/setup.sh

jobs=$(nproc)

. tools/xvfb.sh

echo "== native build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native -j "$jobs"
(cd build/native && python3 "$root/tools/run_ctest.py" -j "$jobs")

if [ -f fuzz/CMakeLists.txt ]; then
    echo "== fuzz build (libFuzzer)"
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCORVALE_FUZZ=ON -DCORVALE_BENCH=OFF >/dev/null
    cmake --build build/fuzz -j "$jobs"
    (cd build/fuzz && python3 "$root/tools/run_ctest.py" -L fuzz -j "$jobs")
fi

echo "== Windows build (mingw-w64), tests under Wine"
cmake -S . -B build/win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build build/win -j "$jobs"
(cd build/win && python3 "$root/tools/run_ctest.py" -j "$jobs")

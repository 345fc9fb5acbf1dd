#!/bin/sh
# Builds the release from a clean state and writes dist/Corvale-VERSION.zip:
# the plug-in with its manual, corvale-host.exe, the read-me, the licence
# notices and the page files. The version is the one of
# resources/ReleaseVersion.h. The zip is then tested as a user gets it:
# unpacked into an empty folder and used from there alone.
set -e
cd "$(dirname "$0")/.."
root=$(pwd)
sh tools/setup.sh
rm -rf build/release
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" >/dev/null
cmake --build build/release -j "$(nproc)" --target corvale_release
(cd build/release && ctest --output-on-failure -R '^release_zip$')
mkdir -p dist
for zip in build/release/dist/Corvale-*.zip; do
    cp "$zip" dist/
    echo "release: $root/dist/$(basename "$zip")"
done

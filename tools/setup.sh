#!/bin/sh
# Installs what the builds and tests need on Debian 12, when it is missing.
# Run as root. Packages are Debian's; the page's scripts and fonts and the
# browser driver come from npm, pinned by package-lock.json.
set -e
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ clang libclang-rt-14-dev python3 googletest libbenchmark-dev
 libpugixml-dev mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth chromium
 nodejs fonts-wine fonts-liberation2 fonts-dejavu-core"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
    echo "installing:$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

if [ -f package-lock.json ] && { [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; }; then
    npm ci --no-audit --no-fund --loglevel=error
fi

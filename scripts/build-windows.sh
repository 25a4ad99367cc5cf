#!/usr/bin/env bash
# Builds korvane.exe, tessarom.exe and quindola.exe for 64-bit Windows on a
# Linux machine (MinGW-w64, Debian package g++-mingw-w64-x86-64-posix) into
# build-windows/bin/. Each program is one statically linked .exe that needs no
# DLL beside it. Further arguments go to cmake, e.g. -DBUILD_TESTING=ON to
# build the tests that run under Wine as well.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "build-windows.sh: the MinGW-w64 cross compiler is missing;" \
        "install g++-mingw-w64-x86-64-posix (apt)" >&2
    exit 1
fi
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@"
cmake --build build-windows -j "$(nproc)"
echo "Windows programs: $(pwd)/build-windows/bin/"

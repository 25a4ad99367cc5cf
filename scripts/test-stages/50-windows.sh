#!/usr/bin/env bash
# The Windows programs: korvane.exe, tessarom.exe and quindola.exe cross-built
# with MinGW into build-windows/bin/, the platform's tests cross-built and run
# under Wine, then the native tests that run the .exe files under Wine: the
# written batch files in Wine's cmd.exe, with the real korvane.exe keeping
# the done list, and the programs' piped and pseudo-terminal tests once more
# with the .exe files under Wine. Needs the native build of scripts/test.sh
# (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/tests/CTestTestfile.cmake ] || {
    echo "50-windows: needs the native build with its tests in build/: run scripts/test.sh" >&2
    exit 1
}

SECONDS=0
bash scripts/build-windows.sh -DBUILD_TESTING=ON
echo "== windows build: ${SECONDS} s"
SECONDS=0
ctest --test-dir build-windows --output-on-failure --no-tests=error
echo "== windows platform tests under Wine: ${SECONDS} s"
SECONDS=0
unset DISPLAY WAYLAND_DISPLAY
# Names beyond ASCII pass between the tests and Wine (words, file names) as
# UTF-8, whatever locale the machine was set up with.
export LC_ALL=C.UTF-8
WINDOWS_PROGRAMS_DIR="$(pwd)/build-windows/bin" \
    ctest --test-dir build --output-on-failure --no-tests=error -R '^windows_loop_tests$'
echo "== windows programs in cmd.exe: ${SECONDS} s"
SECONDS=0
WINDOWS_PROGRAMS_DIR="$(pwd)/build-windows/bin" \
    ctest --test-dir build --output-on-failure --no-tests=error -R '^windows_.*_tests$' \
    -E '^windows_loop_tests$'
echo "== the programs' piped and terminal tests with the Windows programs under Wine: ${SECONDS} s"

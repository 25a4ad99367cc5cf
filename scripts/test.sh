#!/usr/bin/env bash
# Builds everything and runs every test: the native suite, then each further
# stage of scripts/test-stages/ in the order of its name. Each step says how
# long it took. The packages it needs come first, from
# scripts/install-test-packages.sh. Our own code builds with warnings as
# errors here, and the build folder holds compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."

# BUILD_TESTING is set on purpose: the demo builds the same folder without the
# tests, and a run that finds no tests must fail, not pass. The manual pages
# are demanded too, so that their test and the package's never go missing.
SECONDS=0
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBUILD_MANUAL_PAGES=ON \
    -DWARNINGS_AS_ERRORS=ON
cmake --build build -j "$(nproc)"
echo "== native build: ${SECONDS} s"
SECONDS=0
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"
echo "== native tests: ${SECONDS} s"

for stage in scripts/test-stages/*.sh; do
    [ -e "$stage" ] || continue
    SECONDS=0
    bash "$stage"
    echo "== $(basename "$stage" .sh): ${SECONDS} s"
done

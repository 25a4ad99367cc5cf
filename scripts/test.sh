#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds
# everything and runs every test: the native suite, then each further stage of
# scripts/test-stages/ in the order of its name. Each step says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(sed -e 's/#.*//' scripts/test-packages.txt | awk 'NF { print $1 }')
missing=()
for package in "${packages[@]}"; do
    # Only a package that is really installed counts (not one whose config files are left).
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
        missing+=("$package")
done
SECONDS=0
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "== packages: ${SECONDS} s"

# BUILD_TESTING is set on purpose: the demo builds the same folder without the
# tests, and a run that finds no tests must fail, not pass. The manual pages
# are demanded too, so that their test and the package's never go missing.
SECONDS=0
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBUILD_MANUAL_PAGES=ON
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

#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds
# everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make libgtest-dev libgmock-dev libvterm-dev pkg-config)
missing=()
for package in "${packages[@]}"; do
    # Only a package that is really installed counts (not one whose config files are left).
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# BUILD_TESTING is set on purpose: the demo builds the same folder without the
# tests, and a run that finds no tests must fail, not pass.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure --no-tests=error -j "$(nproc)"

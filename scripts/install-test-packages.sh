#!/usr/bin/env bash
# Installs the Debian packages that building and testing need
# (scripts/test-packages.txt), only those missing; as root or through sudo.
# CI runs it first, on a fresh machine (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(sed -e 's/#.*//' scripts/test-packages.txt | awk 'NF { print $1 }')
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
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

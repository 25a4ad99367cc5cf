#!/usr/bin/env bash
# The README's install steps: the packages its apt-get line names must be all
# the build needs, so its configure line runs with every package the tests
# bring (GoogleTest, pkg-config for libvterm) made unfindable; then its build
# line, and the install that the README offers beside the package, into a
# scratch root (DESTDIR) in place of /usr/local. The installed programs answer
# --version and their compressed manual pages show through man without a
# warning. The package line makes the package the README installs
# (40-debian-package.sh checks what it holds).
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

# The indented lines of the README's "Installing" section, up to its first
# paragraph of text.
steps=$(awk '/^## Installing$/ { on = 1; next } on && /^## / { exit }
             on && /^    / { sub(/^    /, ""); print; started = 1; next }
             on && started && NF { exit }' README.md)
apt_line=$(grep -m1 '^sudo apt-get install [a-z]' <<<"$steps") || fail "no apt-get line in the README"
configure=$(grep '^cmake -S \. -B build ' <<<"$steps") || fail "no configure line in the README"
# The demo builds build/ as the README does, so that running both builds once.
grep -qxF "$configure >/dev/null" scripts/demo.sh ||
    fail "scripts/demo.sh does not configure build/ with the README's line: $configure"
grep -qxF 'cmake --build build -j "$(nproc)"' <<<"$steps" || fail "no build line in the README"
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
grep -qxF 'cmake --build build --target package' <<<"$steps" || fail "no package line in the README"
grep -qxF "sudo apt-get install ./build/fractint-batch-tools_${version}_$(dpkg --print-architecture).deb" \
    <<<"$steps" || fail "the README installs no package of version $version"
grep -qF '`sudo cmake --install build`' README.md || fail "the README names no cmake --install"

read -ra named <<<"${apt_line#sudo apt-get install }"
for package in "${named[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
        fail "the README names $package, which is not installed"
done

# The configure line's own words, with a build folder of this stage's.
read -ra words <<<"${configure#cmake -S . -B build }"
build=$scratch/build
cmake -S . -B "$build" "${words[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON >/dev/null ||
    fail "the README's configure line (${words[*]}) needs more than ${named[*]}"
cmake --build "$build" -j "$(nproc)" >/dev/null || fail "the build failed"
DESTDIR=$scratch/root cmake --install "$build" >/dev/null || fail "the install failed"
cmake --build "$build" --target package >/dev/null || fail "the package line failed"
[ -f "$build/fractint-batch-tools_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package line made no fractint-batch-tools_${version} package"

prefix=$scratch/root/usr/local
for program in korvane tessarom quindola fractint-render; do
    [ "$("$prefix/bin/$program" --version)" = "$program $version" ] ||
        fail "the installed $program does not answer --version with \"$program $version\""
done
for page_name in korvane.1 tessarom.1 quindola.1 fractint-render.1 fractint-batch-tools.7; do
    page=$prefix/share/man/man${page_name##*.}/$page_name.gz
    [ -f "$page" ] || fail "no installed manual page $page_name.gz"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about the installed $page_name: $warnings"
done
echo "install: the README's steps build and install with ${named[*]} alone"

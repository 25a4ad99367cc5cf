#!/usr/bin/env bash
# The README's install steps, run as written: the packages its apt-get line
# names must be all the build needs, so the configure runs with every package
# the tests bring (GoogleTest, pkg-config for libvterm) made unfindable; then
# the build, and the install into a scratch root (DESTDIR) in place of
# /usr/local. The installed programs answer --version and their compressed
# manual pages show through man without a warning.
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
apt_line=$(grep '^sudo apt-get install ' <<<"$steps") || fail "no apt-get line in the README"
configure=$(grep '^cmake -S \. -B build ' <<<"$steps") || fail "no configure line in the README"
grep -qx 'cmake --build build -j' <<<"$steps" || fail "no build line in the README"
grep -qx 'sudo cmake --install build' <<<"$steps" || fail "no install line in the README"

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

prefix=$scratch/root/usr/local
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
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

#!/bin/sh
# Every ctest name of the build is short printable ASCII with no printed test
# parameter in it: a name that held a parameter's bytes (addresses among them)
# would change on every build, and `ctest -R NAME` would no longer find it.
# Usage: test_names_test.sh CTEST BUILD_FOLDER
set -eu
ctest=$1
build=$2
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "ctest listed no test in $build"; exit 1; }
bad=$(printf '%s\n' "$names" | LC_ALL=C grep -n -e '[^!-~]' -e 'GetParam' -e '^.\{121,\}' || true)
if [ -n "$bad" ]; then
    echo "test names with blanks, bytes outside printable ASCII, a printed parameter, or over 120 characters:"
    printf '%s\n' "$bad" | cut -c1-200
    exit 1
fi

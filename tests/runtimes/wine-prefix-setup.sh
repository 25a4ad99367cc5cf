#!/usr/bin/env bash
# Makes the Wine prefix that wine-cmd-run.sh needs, once (Wine's first start
# takes about 25 seconds); a prefix that is already complete is left as it is.
# Then makes sure a Wine server runs for it that outlives each run, so that
# each run of a test suite starts in about a second instead of five.
#
#   wine-prefix-setup.sh PREFIX
#
# Test runs may share the prefix at the same time (two ctest runs in one
# build folder): the prefix is made under a lock, a server that is already
# running is used as it is, and nothing ever stops the server while another
# run may use it. It stops by itself a minute after the last Wine process.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$prefix")"

# Its output into /dev/null: the server must hold no pipe of the caller's
# open. Status 2: a server for the prefix runs already.
start_server() {
    local status=0
    wineserver -p60 </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 2 ]
}

exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    start_server
    exit 0
fi
rm -rf "$prefix"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Output into a file, not a pipe: the Wine server that wineboot starts inherits it.
if ! timeout -k 5 600 wineboot -i </dev/null >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
wineserver -w >/dev/null 2>&1 || true
touch "$prefix/.complete"
start_server

#!/usr/bin/env bash
# Makes the Wine prefix that wine-cmd-run.sh needs, once (Wine's first start
# takes about 25 seconds); a prefix that is already complete is left as it is.
# Then starts a persistent Wine server for it, so that each run of a test
# suite starts in about a second instead of five; `WINEPREFIX=PREFIX
# wineserver -k` stops it (the ctest fixture does both).
#
#   wine-prefix-setup.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Its output into /dev/null: the server must hold no pipe of the caller's open.
start_server() { wineserver -p </dev/null >/dev/null 2>&1; }

if [ -f "$prefix/.complete" ]; then
    start_server
    exit 0
fi
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Output into a file, not a pipe: the Wine server that wineboot starts inherits it.
if ! timeout -k 5 300 wineboot -i </dev/null >"$log" 2>&1; then
    cat "$log" >&2
    wineserver -k >/dev/null 2>&1 || true
    exit 1
fi
wineserver -w >/dev/null 2>&1 || true
touch "$prefix/.complete"
start_server

#!/usr/bin/env bash
# Runs one command line headless in Wine's cmd.exe and prints what it wrote to
# the screen (stdout; cmd's own complaints go to stderr).
#
#   WINEPREFIX=PREFIX wine-cmd-run.sh [-t SECONDS] WORK_DIR TOOLS_DIR COMMAND...
#
# PREFIX must exist already (wine-prefix-setup.sh makes it once). WORK_DIR is
# the current folder of the run: hand over a scratch copy. TOOLS_DIR is put on
# cmd's PATH: the stub programs (FRACTINT.EXE, KORVANE.EXE) live there and
# write their log there (CALLS.LOG, see windows_stub.c). COMMAND runs as
# `cmd /c COMMAND`, its words split at blanks (never expanded by this shell).
#
# Exit status: cmd's own (its last error level), or 124 when the run took
# longer than SECONDS (default 60) and was stopped (its processes with it; the
# Wine server, which other runs may share, is left alone). Wine's output goes
# into files, never into a pipe, so a Wine server that outlives the run holds
# nothing open that a caller waits on: it ends by itself after the last run.
#
# Wine's cmd says "Can't recognize 'LINE' as an internal or external command"
# both when it finds no program for LINE and when Wine fails to start the
# program it found.
set -euo pipefail

seconds=60
if [ "${1:-}" = "-t" ]; then
    seconds=$2
    shift 2
fi
if [ $# -lt 3 ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "usage: WINEPREFIX=PREFIX wine-cmd-run.sh [-t SECONDS] WORK_DIR TOOLS_DIR COMMAND..." >&2
    exit 2
fi
work=$(cd "$1" && pwd)
tools=$(cd "$2" && pwd)
shift 2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wine-cmd-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Wine shows the Unix root as drive Z:.
export WINEPATH="Z:${tools//\//\\}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

status=0
set -f
# shellcheck disable=SC2048,SC2086  # the words, not one quoted argument
(cd "$work" && timeout -k 5 "$seconds" wine cmd /c $*) \
    </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"

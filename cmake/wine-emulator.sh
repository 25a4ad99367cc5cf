#!/bin/sh
# Runs a cross-built test program under Wine for ctest, headless and quiet
# (WINEPREFIX comes from the caller). Its output goes through files: helper
# processes that Wine starts may outlive the program, and would hold ctest's
# pipes open until its time-out.
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
status=0
wine "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit "$status"

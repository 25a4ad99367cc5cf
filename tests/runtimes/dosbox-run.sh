#!/usr/bin/env bash
# Runs one DOS command line headless in DOSBox and prints what it wrote to the
# screen.
#
#   dosbox-run.sh [-t SECONDS] [-w] DRIVE_C TOOLS_DIR COMMAND...
#
# DRIVE_C is mounted as C: and is the current drive: hand over a scratch copy,
# for the command changes it in place. TOOLS_DIR is mounted as D: and put on
# the PATH: the stub programs (FRACTINT.COM, KORVANE.COM) live there and write
# their log there (CALLS.LOG, see dos_stub.asm). COMMAND (its words joined by
# blanks) runs through a second COMMAND.COM, as a user's batch run does, with
# its output redirected into a file that is printed on stdout afterwards.
# With -call it runs as `CALL COMMAND` in the first shell instead: DOSBox
# 0.74's COMMAND /C stops at the end of the first batch file that a CALL
# starts, so a batch that CALLs others (NEWPARS.BAT) needs -call; its screen
# output is not captured then (DOSBox does not redirect a CALL).
#
# Exit status: 0 when DOSBox ended normally, 124 when it ran longer than
# SECONDS (default 60; 0 for no limit) and was stopped, else DOSBox's own
# status.
#
# Nothing of the user's is read: no display (SDL's dummy drivers), a complete
# generated configuration, and HOME in a scratch folder. With -w DOSBox shows
# its screen in a window on the user's display instead.
set -euo pipefail

seconds=60
window=no
call=no
while [ $# -gt 0 ]; do
    case $1 in
        -t) seconds=$2; shift 2 ;;
        -w) window=yes; shift ;;
        -call) call=yes; shift ;;
        *) break ;;
    esac
done
if [ $# -lt 3 ]; then
    echo "usage: dosbox-run.sh [-t SECONDS] [-w] [-call] DRIVE_C TOOLS_DIR COMMAND..." >&2
    exit 2
fi
drive_c=$(cd "$1" && pwd)
tools=$(cd "$2" && pwd)
shift 2
command_line="$*"
run_line="command /c $command_line > E:\\OUTPUT.TXT"
if [ "$call" = yes ]; then
    run_line="call $command_line"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/dosbox-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/e"

# E: is this run's own drive: the screen output lands there, outside C:.
# The configuration and the headless start are the render runner's own.
source "$(dirname "$0")/../../render/dosbox-conf.sh"
write_dosbox_conf "$scratch/dosbox.conf" "$scratch/e" \
    "mount c \"$drive_c\"" "mount d \"$tools\"" "mount e \"$scratch/e\"" \
    'c:' 'set PATH=D:\;Z:\' "$run_line" 'exit'

status=0
run_dosbox_headless "$scratch/dosbox.conf" "$scratch/home" "$seconds" "$scratch/dosbox.log" \
    "$([ "$window" = no ] || echo window)" || status=$?
if [ -f "$scratch/e/OUTPUT.TXT" ]; then
    cat "$scratch/e/OUTPUT.TXT"
fi
if [ "$status" -ne 0 ]; then
    echo "dosbox-run.sh: DOSBox ended with status $status" >&2
    cat "$scratch/dosbox.log" >&2
fi
exit "$status"

#!/usr/bin/env bash
# Renders with Fractint in DOSBox: runs a batch file that korvane, tessarom or
# quindola wrote, in its own folder, with the user's Fractint folder on the DOS
# PATH, and then reports the pictures (GIF files) that the run made.
#
#   FRACTINT_DIR=DIR render-in-dosbox.sh [--window] [--timeout SECONDS] FOLDER BATCH [ARGS...]
#
#   FRACTINT_DIR  the folder that holds FRACTINT.EXE (nothing of Fractint
#                 ships with this project). It is drive D: and comes first on
#                 the DOS PATH.
#   FOLDER        the folder of the batch file and its PAR files. It is drive
#                 C: and the current folder, so the pictures land in it.
#   BATCH         the batch file's DOS name (8.3; ".BAT" may be left out).
#   ARGS          the batch file's parameters, e.g. the video mode that
#                 tessarom's batch files take as %1 when none was set.
#   --window      show DOSBox's screen in a window; without it DOSBox runs
#                 headless (no display needed), e.g. overnight over ssh.
#   --timeout S   stop DOSBox after S seconds (default: no limit).
#
# What the batch file wrote to the DOS screen (ECHO lines, DOS's complaints) is
# printed when DOSBox ends, followed by the pictures that are new or changed.
# Exit status: 0 when DOSBox ended normally, 124 when --timeout stopped it, 2
# for a call this script refuses, else DOSBox's own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The same headless DOSBox runner that the tests run batch files with.
runner=$top/tests/runtimes/dosbox-run.sh

usage() {
    echo "usage: FRACTINT_DIR=DIR render-in-dosbox.sh [--window] [--timeout SECONDS] FOLDER BATCH [ARGS...]" >&2
    exit 2
}
refuse() {
    echo "render-in-dosbox.sh: $*" >&2
    exit 2
}

runner_options=(-t 0)
while [ $# -gt 0 ]; do
    case $1 in
        --window) runner_options+=(-w); shift ;;
        --timeout)
            [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] || refuse "--timeout takes a number of seconds"
            runner_options+=(-t "$2"); shift 2 ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -ge 2 ] || usage
folder=$1
batch=$2
shift 2

# Paths go into DOSBox's mount lines, which have no quoting of their own.
mountable() { [[ ! $1 =~ [\"[:cntrl:]] ]]; }

[ -n "${FRACTINT_DIR:-}" ] || refuse "set FRACTINT_DIR to the folder that holds FRACTINT.EXE"
[ -d "$FRACTINT_DIR" ] || refuse "FRACTINT_DIR $FRACTINT_DIR is not a folder"
mountable "$FRACTINT_DIR" || refuse "FRACTINT_DIR holds a double quote or a control character"
if [ -z "$(find "$FRACTINT_DIR" -maxdepth 1 -type f \( -iname fractint.exe -o -iname fractint.com \) -print -quit)" ]; then
    refuse "no FRACTINT.EXE in $FRACTINT_DIR"
fi
[ -d "$folder" ] || refuse "$folder is not a folder"
mountable "$folder" || refuse "the folder's path holds a double quote or a control character"

# The batch file: a DOS name, found in the folder in any letter case.
[[ $batch == *.* ]] || batch=$batch.BAT
[[ $batch =~ ^[][A-Za-z0-9_!#$%\&\'\(\)@^{}~-]{1,8}\.[A-Za-z0-9_!#$%\&\'\(\)@^{}~-]{1,3}$ ]] ||
    refuse "$batch is not a DOS file name (8.3)"
[ -n "$(find "$folder" -maxdepth 1 -type f -iname "$batch" -print -quit)" ] ||
    refuse "no $batch in $folder"
# Parameters reach COMMAND.COM's command line: <, > and | there would redirect
# or pipe, a control character would cut the line.
for argument in "$@"; do
    [[ ! $argument =~ [\<\>\|[:cntrl:]] ]] ||
        refuse "a parameter holds <, >, | or a control character: $argument"
done

# The pictures before the run: name, size and time of each GIF file.
pictures() {
    find "$folder" -maxdepth 1 -type f -iname '*.gif' -printf '%f\t%s\t%T@\n' | sort
}
before=$(pictures)

status=0
"$runner" "${runner_options[@]}" "$folder" "$FRACTINT_DIR" "$batch" "$@" || status=$?

made=$(comm -13 <(printf '%s\n' "$before") <(pictures) | cut -f1)
if [ -z "$made" ]; then
    echo "No picture was made in $folder."
else
    echo "$(wc -l <<<"$made") picture(s) made in $folder:"
    sed 's/^/  /' <<<"$made"
fi
[ $status -ne 124 ] || echo "render-in-dosbox.sh: stopped after the time limit" >&2
exit $status

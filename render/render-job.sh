#!/usr/bin/env bash
# One job of fractint-render: renders one picture (or runs one whole batch
# file) in a scratch folder of its own, and leaves the result in the job's
# folder. GNU parallel starts it once per job, on this machine or another.
#
#   render-job [--fractint DIR] [--native COMMAND [--renderer xfractint]]
#              [--dos-tools DIR] [--into FOLDER] [--timeout SECONDS]
#              [--runner PROGRAM] [--checker PROGRAM] [--no-sandbox] JOB_DIR
#   render-job --check-sandbox
#
# The renderer runs in the sandbox of sandbox.sh unless --no-sandbox is
# given; --check-sandbox only tries to make one (status 0 when it can, its
# reason on stderr when not).
#
# JOB_DIR holds what fractint-render prepared:
#   job     key=value lines: kind (line or batch), line (the DOS command line
#           of the job), picture (the picture a line job promises), video
#           (the line's video mode, which gives the picture's size)
#   in/     the files the line needs (PAR, map, formula, SSTOOLS.INI ...)
# and receives:
#   result  key=value lines: status (done or failed), level (Fractint's error
#           level), seconds, message, folder (the scratch folder used),
#           started and ended (seconds since 1970), host
#   started, and unrecorded when its result could not be written (a full
#           disk): empty marks
# or, from the runner, unmet (an empty mark) with its result: a picture the
# job loads was not made, and the job ends at once.
#   screen.txt  what the job wrote to the screen
#   the picture (a line job), or pictures/ (a batch job), until moved on.
#
# The scratch folder is JOB_DIR/work: C: (a copy of in/) and E: (this
# wrapper's drive) of DOSBox, or the current folder of the native renderer.
# It is removed at the end, and at the start when a killed run left it.
# With --checker (fractint-render), a line's picture is read before it counts
# as made: `PROGRAM --verify-picture JOB_DIR PICTURE` fails it with what
# differs from its line, and it is kept as JOB_DIR/rejected-PICTURE.
# With --into, a finished picture is moved into FOLDER, where the collection
# is (on this machine only; pictures of other machines come back in JOB_DIR).
#
# Exit status: 0 when the job is done (Fractint's level 0 and the picture
# there), 1 when it failed, 2 for a call this script refuses.
set -uo pipefail
source "$(dirname "$0")/sandbox.sh"

if [ "${1:-}" = --check-sandbox ]; then
    trial=$(mktemp -d) || exit 1
    sandbox_run "$trial" -- true
    status=$?
    rmdir "$trial"
    exit $status
fi

# The file named NAME in FOLDER in any letter case (DOS names).
find_named() { find "$1" -maxdepth 1 -type f -iname "$2" -print -quit 2>/dev/null; }

# --check-renderer: does the renderer start at all? Once per run, before any
# job, in the empty scratch folder WORK (removed at the end). A DOS Fractint
# in DOSBox gets a picture that takes it a moment: Fractint's default view
# at video mode F3 (320 x 200), 16 iterations, saved as FRCHECK.GIF; without a
# video mode DOS Fractint would wait on its credits screen for a key. It has
# started when it saved the picture or set an error level (level 1: a key
# its FRACTINT.CFG lacks, say). The native command gets "batch=yes" alone
# (the Unix port then draws its default view in its window and saves it).
# Status 0 when it started; otherwise 1, with why on the first line of
# stdout and what it printed after it.
#   render-job --check-renderer (--fractint DIR | --native COMMAND [--renderer xfractint])
#              [--no-sandbox] WORK
check_renderer() {
    local fractint= native= renderer= work
    while [ $# -gt 1 ]; do
        case $1 in
            --no-sandbox) sandbox_off=yes; shift ;;
            --fractint) fractint=$2; shift 2 ;;
            --native) native=$2; shift 2 ;;
            --renderer) renderer=$2; shift 2 ;;
            *) break ;;
        esac
    done
    work=$1
    mkdir -p "$work/c" "$work/d" "$work/e" "$work/home" || return 1
    if [ -n "$native" ]; then
        local program status
        program=$(command -v "$native") || program=$native
        if [ "$renderer" = xfractint ]; then
            source "$(dirname "$0")/xfractint-job.sh"
            run_xfractint "$program" "$work/c" 60 0 batch=yes >"$work/screen.txt" 2>&1 </dev/null
            status=$level
        else
            (cd "$work/c" && sandbox_run "$work/c" "$program" -- \
                timeout -k 5 60 "$program" batch=yes) >"$work/screen.txt" 2>&1 </dev/null
            status=$?
        fi
        # 126 and 127: the program could not be run (not executable, a
        # format or an interpreter the system lacks, a command not found).
        if [ "$status" -eq 126 ] || [ "$status" -eq 127 ]; then
            echo "it ended with status $status"
            head -c 2000 "$work/screen.txt"
            return 1
        fi
        return 0
    fi
    # Only Fractint's program and its video modes go into the check's D:, so
    # that nothing else of its folder is read, and nothing written there.
    local name copied=
    for name in FRACTINT.COM FRACTINT.EXE FRACTINT.CFG; do
        local file
        file=$(find_named "$fractint" "$name")
        [ -n "$file" ] && cp "$file" "$work/d/$name" || continue
        [ "$name" = FRACTINT.CFG ] || copied=$name
    done
    [ -n "$copied" ] || { echo "no FRACTINT.EXE in $fractint"; return 1; }
    # A DOS program file begins with "MZ"; DOS would run any other bytes
    # as machine code, which seldom ends.
    if [ "$copied" = FRACTINT.EXE ] && [ ! -f "$work/d/FRACTINT.COM" ] &&
        ! head -c 2 "$work/d/FRACTINT.EXE" | grep -q '^\(MZ\|ZM\)'; then
        if [ -s "$work/d/FRACTINT.EXE" ]; then
            local kind
            kind=$(file -b "$work/d/FRACTINT.EXE" 2>/dev/null)
            echo "FRACTINT.EXE is no DOS program (it does not begin with MZ)${kind:+: $kind}"
        else
            echo "FRACTINT.EXE is empty"
        fi
        return 1
    fi
    source "$(dirname "$0")/dosbox-conf.sh"
    printf '%s\r\n' '@echo off' 'FRACTINT batch=yes video=F3 maxiter=16 savename=FRCHECK > E:\SCREEN.TXT' 'IF ERRORLEVEL 1 GOTO RAN' \
        'ECHO 0 > E:\LEVEL.TXT' 'GOTO END' ':RAN' 'ECHO 1 > E:\LEVEL.TXT' ':END' >"$work/e/CHECK.BAT"
    write_dosbox_conf "$work/dosbox.conf" "$work/e" "mount c \"$work/c\"" "mount d \"$work/d\"" \
        "mount e \"$work/e\"" 'c:' 'set PATH=D:\;Z:\' 'call E:\CHECK.BAT' 'exit'
    dosbox_launcher=(sandbox_run "$work" --)
    run_dosbox_headless "$work/dosbox.conf" "$work/home" 60 "$work/dosbox.log"
    local dosbox_status=$? level
    level=$(cat "$work/e/LEVEL.TXT" 2>/dev/null | tr -dc 0-9)
    # Started: it set an error level, or saved a picture. A file DOS cannot
    # run leaves the level at 0 and nothing saved.
    if [ "$level" = 1 ] || [ -n "$(find "$work/c" -maxdepth 1 -iname '*.gif' -print -quit)" ]; then
        return 0
    fi
    if [ "$dosbox_status" -eq 124 ]; then
        echo "$copied did not end within 60 seconds of a start that Fractint ends at once"
    elif [ -z "$level" ]; then
        echo "DOSBox ended ($dosbox_status) before $copied did"
        grep -v '^[[:space:]]*$' "$work/dosbox.log" | tail -n 3
    else
        echo "$copied ended with level 0 and saved no picture$([ -s "$work/e/SCREEN.TXT" ] || echo ' and printed nothing')"
    fi
    [ ! -f "$work/e/SCREEN.TXT" ] || tr -d '\r' <"$work/e/SCREEN.TXT" | head -c 2000
    return 1
}
if [ "${1:-}" = --check-renderer ]; then
    shift
    check_renderer "$@"
    status=$?
    rm -rf "${!#}"
    exit $status
fi

fractint= native= renderer= dos_tools= into= seconds=0 checker= runner=fractint-render
while [ $# -gt 1 ]; do
    case $1 in
        --no-sandbox) sandbox_off=yes; shift ;;
        --fractint) fractint=$2; shift 2 ;;
        --native) native=$2; shift 2 ;;
        --renderer) renderer=$2; shift 2 ;;
        --dos-tools) dos_tools=$2; shift 2 ;;
        --into) into=$2; shift 2 ;;
        --timeout) seconds=$2; shift 2 ;;
        --checker) checker=$2; shift 2 ;;
        --runner) runner=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -eq 1 ] && [ -f "$1/job" ] || { echo "render-job: usage: render-job [OPTIONS] JOB_DIR" >&2; exit 2; }
job=$(cd "$1" && pwd)
setting() { sed -n "s/^$1=//p" "$job/job" | head -n 1; }
kind=$(setting kind)
line=$(setting line)
picture=$(setting picture)
made_as=$(setting made)
video=$(setting video)

# A picture finished earlier whose move was cut short goes on now.
move_into_collection() {
    [ -n "$into" ] || return 0
    if [ "$kind" = line ] && [ -f "$job/$picture" ]; then
        mv -f "$job/$picture" "$into/$picture"
    elif [ -d "$job/pictures" ]; then
        find "$job/pictures" -maxdepth 1 -type f -exec mv -f {} "$into/" \;
        rmdir "$job/pictures"
    fi
}
if [ "$(sed -n 's/^status=//p' "$job/result" 2>/dev/null)" = done ]; then
    move_into_collection
    exit 0
fi
# A picture this job loads was not made by its line: the runner wrote the
# result, and no renderer starts.
[ ! -f "$job/unmet" ] || exit 1

work=$job/work
rm -rf "$work" "$job/result" "$job/pictures" "$job/started" "$job/unrecorded" \
    "$job/rejected-$picture"
# Empty marks need no room on the disk: a job that ran is told from one
# that did not even when its result cannot be written.
: >"$job/started"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/c" "$work/e" "$work/home"
cp -p "$job/in/." "$work/c/" -R
started=$(date +%s.%N)

level=
status_message=
if [ "$sandbox_off" != yes ] && ! command -v bwrap >/dev/null; then
    level=2 status_message="no bubblewrap on $(hostname) to make the job's sandbox"
elif [ -n "$native" ]; then
    # The line's words after the program's name, as Fractint takes them.
    read -r -a words <<<"$line"
    program=$(command -v "$native")
    if [ "$renderer" = xfractint ]; then
        source "$(dirname "$0")/xfractint-job.sh"
        read -r -a words <<<"$(setting native-words)"
        run_xfractint "$program" "$work/c" "$seconds" "$(basename "$job")" "${words[@]}" \
            >"$job/screen.txt" 2>&1 </dev/null
        status_message=$port_message
    else
        (cd "$work/c" && sandbox_run "$work/c" "$program" -- \
            timeout -k 5 "$seconds" "$program" "${words[@]:1}") >"$job/screen.txt" 2>&1 </dev/null
        level=$?
    fi
    if [ "$level" -eq 124 ] || [ "$level" -eq 137 ]; then
        level=2 status_message="stopped after $seconds seconds"
    elif [ "$level" -gt 2 ]; then
        status_message="the renderer ended with status $level${status_message:+: $status_message}"
        level=1
    elif [ "$level" -eq 0 ] && [ -n "$status_message" ]; then
        # A picture saved after an error message is no picture of the line.
        level=1
    fi
else
    source "$(dirname "$0")/dosbox-conf.sh"
    # A wrapper inside DOS records Fractint's error level and its screen.
    if [ "$kind" = line ]; then
        printf '%s\r\n' '@echo off' "$line > E:\\SCREEN.TXT" \
            'IF ERRORLEVEL 2 GOTO TWO' 'IF ERRORLEVEL 1 GOTO ONE' \
            'ECHO 0 > E:\LEVEL.TXT' 'GOTO END' ':ONE' 'ECHO 1 > E:\LEVEL.TXT' 'GOTO END' \
            ':TWO' 'ECHO 2 > E:\LEVEL.TXT' ':END' >"$work/e/JOB.BAT"
    else
        # A whole batch file: its end reached is all DOS can tell.
        printf '%s\r\n' '@echo off' "CALL $line" 'ECHO 0 > E:\LEVEL.TXT' >"$work/e/JOB.BAT"
    fi
    path='D:\'
    mounts=("mount c \"$work/c\"" "mount d \"$fractint\"" "mount e \"$work/e\"")
    dosbox_launcher=(sandbox_run "$work" "$fractint")
    if [ -n "$dos_tools" ] && [ -d "$dos_tools" ]; then
        mounts+=("mount f \"$dos_tools\"")
        path='D:\;F:\'
        dosbox_launcher+=("$dos_tools")
    fi
    dosbox_launcher+=(--)
    write_dosbox_conf "$work/dosbox.conf" "$work/e" "${mounts[@]}" \
        'c:' "set PATH=$path;Z:\\" 'call E:\JOB.BAT' 'exit'
    run_dosbox_headless "$work/dosbox.conf" "$work/home" "$seconds" "$work/dosbox.log"
    dosbox_status=$?
    : >"$job/screen.txt"
    [ ! -f "$work/e/SCREEN.TXT" ] || tr -d '\r' <"$work/e/SCREEN.TXT" >"$job/screen.txt"
    level=$(cat "$work/e/LEVEL.TXT" 2>/dev/null | tr -dc 0-9)
    if [ "$dosbox_status" -eq 124 ]; then
        level=2 status_message="stopped after $seconds seconds"
    elif [ -z "$level" ]; then
        level=2 status_message="DOSBox ended ($dosbox_status) before the job did: $(tail -n 1 "$work/dosbox.log")"
    fi
fi

# Done only when the level is 0 and the picture is there, a whole GIF of
# the video mode's size (fractint-render --whole-gif, named by --runner).
status=failed
if [ "$kind" = line ]; then
    made=$(find_named "$work/c" "$made_as")
    if [ "$level" -eq 0 ] && [ -n "$made" ] && ! "$runner" --whole-gif "$made" "$video"; then
        status_message="$picture was saved, but is no whole GIF${video:+ of the size $video gives}"
    elif [ "$level" -eq 0 ] && [ -n "$made" ] && [ -n "$checker" ] &&
        ! problems=$("$checker" --verify-picture "$job" "$made" 2>&1); then
        mv -f "$made" "$job/rejected-$picture"
        status_message="$problems (kept as .fractint-render/jobs/$(basename "$job")/rejected-$picture)"
    elif [ "$level" -eq 0 ] && [ -n "$made" ]; then
        mv -f "$made" "$job/$picture"
        status=done
    elif [ "$level" -eq 0 ]; then
        status_message="no picture $picture was saved"
    fi
else
    # Every picture the batch made or changed, and the done list it kept.
    mkdir -p "$job/pictures"
    while IFS= read -r -d '' made; do
        name=$(basename "$made")
        cmp -s "$made" "$job/in/$name" 2>/dev/null || mv -f "$made" "$job/pictures/$name"
    done < <(find "$work/c" -maxdepth 1 -type f -iname '*.gif' -print0)
    dun=$(find_named "$work/c" KORVANE.DUN)
    if [ -n "$dun" ] && ! cmp -s "$dun" "$job/in/$(basename "$dun")"; then
        cp -p "$dun" "$job/pictures/"
    fi
    [ "$level" -eq 0 ] && status=done
fi
if [ -z "$status_message" ] && [ "$status" = failed ]; then
    # Fractint's last words on the screen are its reason.
    status_message=$(grep -v '^[[:space:]]*$' "$job/screen.txt" | tail -n 1)
    [ -n "$status_message" ] || status_message="Fractint ended with level $level"
fi

{
    echo "status=$status"
    echo "level=$level"
    echo "started=$started"
    echo "ended=$(date +%s.%N)"
    echo "folder=$work"
    echo "host=$(hostname)"
    echo "message=$(tr -d '\r\n' <<<"$status_message")"
} >"$job/result.new" 2>/dev/null
if [ "$(tail -n 1 "$job/result.new" 2>/dev/null | cut -c1-8)" != message= ]; then
    rm -f "$job/result.new"
    : >"$job/unrecorded"
    exit 1
fi
mv -f "$job/result.new" "$job/result"
[ "$status" = done ] || exit 1
move_into_collection
exit 0

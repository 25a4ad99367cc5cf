#!/usr/bin/env bash
# --native with a program named xfractint: the runner treats it as Fractint's
# Unix port. A stand-in of the port shows what it got (the job keeps its
# screen; the sandbox lets it write nowhere else): its words (lower-
# cased as DOS Fractint reads them, video=F3 made the size), its FRACTDIR
# (its own folder, when none is set) and its X display (one of xvfb-run's,
# when none is set). Like the port, it writes its messages into stopmsg.txt
# and still saves a picture and ends with 0: such a picture is a failure
# with that message. A picture another line makes reaches the port under
# the lower-case name its lower-cased entry reads.
source "$(dirname "$0")/render_test_lib.sh"

folder=$scratch/collection
port=$scratch/port
mkdir "$folder" "$port"
cat >"$port/xfractint" <<'STUB'
#!/bin/sh
name= missing=
for word; do
    case $word in
        savename=*) name=${word#savename=} ;;
        @*/missing) missing=yes ;;
    esac
done
echo "$* | $FRACTDIR | ${DISPLAY:+display} | $(ls | tr '\n' ' ')"
[ -z "$missing" ] || echo "'missing' file entry item not found" >>stopmsg.txt
convert -size 320x200 xc:blue "$name.gif"
STUB
chmod +x "$port/xfractint"
printf 'Rest { TYPE=MANDEL }\r\nZoom { FILENAME=ONE.GIF }\r\n' >"$folder/my.par"
printf '%s\r\n' 'FRACTINT VIDEO=F3 @MY.PAR/REST BATCH=YES SAVENAME=ONE' \
    'FRACTINT VIDEO=F3 @MY.PAR/missing BATCH=YES SAVENAME=TWO' \
    'FRACTINT VIDEO=F3 @MY.PAR/ZOOM BATCH=YES SAVENAME=THREE' >"$folder/RUN.BAT"

out=$(env -u DISPLAY -u FRACTDIR "$RENDER" --native "$port/xfractint" "$folder" RUN.BAT 2>&1)
check "status" 1 "$?"
check "the pictures" "ONE.GIF
THREE.GIF" "$(pictures_in "$folder")"
check "the failure: the port's message" \
    "  failed: TWO.GIF (MY.PAR/missing): level 1: 'missing' file entry item not found" \
    "$(grep failed: <<<"$out")"
check "what the port got: words, FRACTDIR, a display, the files as the line names them" \
    "viewwindows=1/0.75/yes/320/200 @MY.PAR/REST batch=yes savename=one | $port | display | MY.PAR 
viewwindows=1/0.75/yes/320/200 @MY.PAR/ZOOM batch=yes savename=three | $port | display | MY.PAR one.gif 
viewwindows=1/0.75/yes/320/200 @MY.PAR/missing batch=yes savename=two | $port | display | MY.PAR " \
    "$(cat "$folder"/.fractint-render/jobs/*/screen.txt | grep ' | ' | sort)"
check "the job's PAR copy lower-cased" "Rest { type=mandel }
Zoom { filename=one.gif }" \
    "$(tr -d '\r' <"$folder/.fractint-render/jobs/0001/in/MY.PAR")"
exit $failed

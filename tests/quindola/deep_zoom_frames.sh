#!/usr/bin/env bash
# A zoom deeper than double precision, made by quindola and rendered by the
# real Fractint (its Unix port, xfractint, built unmodified): six frames from
# magnification 1 into "deep_zoom_2" of fml_9712.par (Thierry Boudet's
# entry, tests/fixtures/SOURCES.md: type mandel, a centre of 49 digits,
# magnification 1.76933e+46), so that every frame past the second is drawn
# with Fractint's arbitrary precision. Each frame is rendered with its batch
# line's words and a lower iteration limit and a small picture after them,
# which override the entry's, then the frames are joined into a video.
#
#   XFRACTINT=PATH [FRACTDIR=DIR] deep_zoom_frames.sh QUINDOLA OUT_FOLDER
#
# FRACTDIR is the built Fractint tree (default: the folder of XFRACTINT).
# OUT_FOLDER gets quindola.par, quindola.bat, the pictures DZ0.gif ...
# DZ5.gif, zoom.mp4, and views.txt: one line per
# frame, "NAME XCENTRE YCENTRE MAGNIFICATION", the view its line asks for,
# read from quindola.par, to hold against the picture's parameter block.
# Ends with 0 when every frame and the video were made, else 1 with the reason.
set -euo pipefail
quindola=$1 out=$2
: "${XFRACTINT:?XFRACTINT names the xfractint program}"
fractdir=${FRACTDIR:-$(dirname "$XFRACTINT")}
maxiter=${DEEP_ZOOM_MAXITER:-256}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
cp "$here/../fixtures/par/fml_9712.par" fml_9712.par
rm -f quindola.bat quindola.par views.txt zoom.mp4 stopmsg.txt ./*.gif ./*.GIF

# Start at magnification 1, five steps, both ends: frames DZ0 to DZ5.
printf '1\n5\n' | "$quindola" @fml_9712.par/deep_zoom_2 /B /N=DZ >/dev/null

# The view each frame asks for: its entry's center-mag=, continuation lines joined.
awk '
    { sub(/\r$/, "") }
    /^[^ ].* \{$/ { name = $1; text = ""; next }
    /^  \}$/ {
        n = split(text, words, " ")
        for (i = 1; i <= n; i++)
            if (words[i] ~ /^center-mag=/) { split(substr(words[i], 12), v, "/"); print name, v[1], v[2], v[3] }
        next
    }
    { line = substr($0, 3); text = text (line ~ /\\$/ ? substr(line, 1, length(line) - 1) : line " ") }
' quindola.par >views.txt

# Every line's words after "Fractint", then the lower limit and the small picture.
tr -d '\r' <quindola.bat | sed 's/^Fractint //' >lines.txt
# One X server for every frame; the inner shell takes the program as $0 and the limit as $1.
# shellcheck disable=SC2016
FRACTDIR=$fractdir xvfb-run -a bash -c '
    while read -r -a words; do
        "$0" "${words[@]}" maxiter="$1" viewwindows=1/0.75/yes/160/120 \
            >/dev/null 2>&1 </dev/null || echo "status $? for ${words[*]}"
    done <lines.txt' "$XFRACTINT" "$maxiter" | tee failures.txt
rm -f lines.txt
[ -s failures.txt ] && { echo "deep zoom: a frame failed"; exit 1; }
rm -f failures.txt
while read -r name _; do
    [ -f "$name.gif" ] || { echo "deep zoom: no picture $name.gif"; exit 1; }
done <views.txt
ffmpeg -nostdin -loglevel error -y -framerate 2 -f image2 -c:v gif -i DZ%d.gif -c:v libx264 \
    -pix_fmt yuv420p zoom.mp4 ||
    { echo "deep zoom: ffmpeg made no video"; exit 1; }

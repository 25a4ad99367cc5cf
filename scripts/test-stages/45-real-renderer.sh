#!/usr/bin/env bash
# Real pictures: the batch files of tessarom, korvane and quindola rendered
# by fractint-render with Fractint's Unix port (xfractint 20.04) as the
# native renderer. The port is built unmodified from its source archive at
# ../shared/renderer (kept in build/xfractint while the archive's checksum
# is the same), or XFRACTINT names a user's own; with neither, the stage says
# so and is skipped. Needs the native build of scripts/test.sh (build/).
#
# - tessarom's batch files for the shipped examples/par and two real PAR
#   fixtures (fehskens.par: maps; festlite.par: formulas), video key F3;
# - korvane's batch file with its done list (ADDUN=YES): KORVANE.DUN lists
#   every picture after the run;
# - a short quindola zoom with named frames (/N), made into a video;
# - the parameters Fractint stores in its pictures read back
#   (tests/real_renderer/parameters_check.sh);
# - quindola's zoom into a real entry, deeper than double precision
#   (tests/quindola/deep_zoom_frames.sh), made into a video, every frame's
#   view read back from its picture;
# - quindola's zoom into an entry whose formula its own PAR file defines.
# Every picture a line promises must be there under the line's name, a
# whole GIF of the size its video key gives (doc/video-keys.md), and no other
# picture. tests/render/real_renderer_exceptions.txt lists the pictures the
# port cannot make and the PAR files' own faults, with their reasons.
set -uo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
[ -x build/bin/fractint-render ] && [ -x build/bin/tessarom ] || {
    echo "45-real-renderer: needs the native build in build/: run scripts/test.sh" >&2
    exit 1
}
archive=$top/../shared/renderer/fractint-20.04-src.tar.gz
if [ -n "${XFRACTINT:-}" ]; then
    xfractint=$XFRACTINT
elif [ -f "$archive" ]; then
    xfractint=$(bash scripts/build-xfractint.sh "$archive" build/xfractint) || exit 1
else
    echo "45-real-renderer: skipped: no Fractint to render with (set XFRACTINT to your" \
        "xfractint, or put its source archive at ../shared/renderer/fractint-20.04-src.tar.gz)"
    exit 0
fi
[ -x "$xfractint" ] || { echo "45-real-renderer: $xfractint is no program" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null ||
    { echo "45-real-renderer: no X display and no xvfb-run (apt-get install xvfb xauth)" >&2; exit 1; }

bin=$top/build/bin
exceptions=$top/tests/render/real_renderer_exceptions.txt
scratch=$(mktemp -d)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid"; rm -rf "$scratch"' EXIT
failed=0
fail() { echo "45-real-renderer: FAILED: $*"; failed=1; }

# The size "W H" a standard video key gives, from the table of doc/video-keys.md.
key_size() {
    awk -v key="$(tr a-z A-Z <<<"$1")" -F'|' '
        /^\| F2 \|/ { table = 1 }
        table { for (i = 2; i < NF; i += 2) {
                    k = $i; gsub(/ /, "", k)
                    if (k == key) { split($(i + 1), s, " x "); print s[1] + 0, s[2] + 0; exit } } }
        table && !/^\|/ { exit }' doc/video-keys.md
}

# The exceptions' fields: exception NAME FIELD (2 kind, 3 reason, 4 command).
exception() {
    awk -F' [|] ' -v name="$1" -v field="$2" '!/^#/ && $1 == name { print $field; exit }' "$exceptions"
}

# promised FOLDER BATCH...: "NAME KEY" of every Fractint line of the batch
# files: the picture's name from SAVENAME= (.GIF added, upper-cased as DOS
# keeps names), the key from VIDEO=.
promised() {
    local folder=$1
    shift
    for batch; do tr -d '\r' <"$folder/$batch"; echo; done |
        awk 'toupper($1) == "FRACTINT" {
                 name = ""; key = ""
                 for (i = 2; i <= NF; i++) {
                     word = toupper($i)
                     if (word ~ /^SAVENAME=/) name = substr(word, 10)
                     if (word ~ /^VIDEO=/) key = substr(word, 7)
                 }
                 if (name !~ /\./) name = name ".GIF"
                 print name, key
             }'
}

# check_pictures WHAT FOLDER BATCH...: every promised picture there, whole,
# of its key's size, unless the exceptions list it; no picture else; no
# listed picture made.
check_pictures() {
    local what=$1 folder=$2
    shift 2
    local name key kind size expected seen=$scratch/seen
    : >"$seen"
    while read -r name key; do
        echo "$name" >>"$seen"
        kind=$(exception "$name" 2)
        if [ -n "$kind" ]; then
            [ ! -e "$folder/$name" ] ||
                fail "$what: $name is made, but the exceptions list it ($kind: $(exception "$name" 3)): the table is stale"
            continue
        fi
        if [ ! -f "$folder/$name" ]; then
            fail "$what: no picture $name: $(grep -F " $name " "$scratch/$what.out" | head -n 1 | sed 's/^ *//')"
            continue
        fi
        expected=$(key_size "$key")
        size=$(identify -format '%w %h\n' "$folder/$name" 2>/dev/null | head -n 1)
        [ "$(tail -c 1 "$folder/$name" | od -An -tx1 | tr -d ' ')" = 3b ] ||
            fail "$what: $name is no whole GIF (no trailer)"
        [ "$size" = "$expected" ] || fail "$what: $name is ${size:-no picture}, not $expected ($key)"
    done < <(promised "$folder" "$@")
    # No picture but the promised ones.
    while IFS= read -r name; do
        grep -qxF "$name" "$seen" || fail "$what: a picture nothing promised: $name"
    done < <(cd "$folder" && ls | grep -i '\.gif$')
}

# render WHAT FOLDER BATCH [PARAMETER...]: the runner with the port (named as
# such: XFRACTINT may name it otherwise), and the options in runner_options;
# its output kept for the reasons of failures.
runner_options=()
render() {
    local what=$1
    shift
    # Two tries a picture: the port, started four at a time on a busy machine,
    # has once ended a picture it makes every other time with 255. Its real
    # faults (the exceptions) fail both tries, and a listed picture that is
    # made still fails the stage.
    "$bin/fractint-render" --native "$xfractint" --renderer xfractint --retries 2 \
        "${runner_options[@]}" "$@" \
        >"$scratch/$what.out" 2>&1 </dev/null
    local status=$?
    grep -E '^[0-9]+ made|^  failed:' "$scratch/$what.out"
    return $status
}

SECONDS=0
# The port's own faults, shown with plain command lines: each still fails.
fractdir=${FRACTDIR:-$(dirname "$(readlink -f "$xfractint")")}
hand=$scratch/hand
while IFS= read -r line; do
    [ -n "$line" ] && [ "${line:0:1}" != "#" ] || continue
    name=${line%% | *}
    [ "$(exception "$name" 2)" = port ] || continue
    read -r -a words <<<"$(exception "$name" 4)"
    rm -rf "$hand" && mkdir "$hand"
    cp examples/par/*.par "$hand/" && cp -n tests/fixtures/par/*.par "$hand/"
    display=()
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
    # A bound for a hang only; these end in seconds.
    (cd "$hand" && FRACTDIR=$fractdir "${display[@]}" timeout 300 "$xfractint" "${words[@]:1}") \
        >"$hand.out" 2>&1 </dev/null
    status=$?
    if [ $status -eq 0 ] && [ -f "$hand/hand.gif" ] && [ ! -s "$hand/stopmsg.txt" ]; then
        fail "$name: the port makes it by hand (${words[*]}): the table is stale"
    fi
done <"$exceptions"
echo "== the port's faults by hand: ${SECONDS} s"

# tessarom: the examples and two fixtures, NEWPARS.BAT with F3 as %1.
SECONDS=0
tess=$scratch/tessarom
mkdir "$tess"
cp examples/par/*.par examples/sstools.ini tests/fixtures/par/fehskens.par \
    tests/fixtures/par/festlite.par "$tess/"
(cd "$tess" && "$bin/tessarom" -o+ '*.PAR' VIDEO=F3 </dev/null >"$scratch/tessarom.log") ||
    fail "tessarom ended with $?: $(tail -n 3 "$scratch/tessarom.log")"
batches=$(cd "$tess" && tr -d '\r' <NEWPARS.BAT | awk 'toupper($1) == "CALL" { print $2 }')
# The slow entries' lines left out.
while IFS= read -r line; do
    name=${line%% | *}
    [ "$(exception "$name" 2)" = slow ] || continue
    for batch in $batches; do
        sed -i "/ SAVENAME=${name%.GIF}"$'\r'"\$/Id" "$tess/$batch"
    done
done < <(grep -v '^#' "$exceptions")
# Most of a picture's time here is the port's start and, without a display,
# xvfb-run's: waiting, not computing. So the many pictures of this part share
# one X server (korvane's and quindola's jobs make their own with xvfb-run),
# and four jobs run at a time on two cores.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 2048x2048x24 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Xvfb writes its display number once it takes connections.
    until [ -s "$scratch/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; do sleep 0.1; done
    [ -s "$scratch/display" ] || { echo "45-real-renderer: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2; exit 1; }
fi
runner_options=(-j 4)
if [ -n "$xvfb_pid" ]; then
    DISPLAY=:$(cat "$scratch/display") render tessarom "$tess" NEWPARS.BAT F3
    kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
else
    render tessarom "$tess" NEWPARS.BAT F3
fi
check_pictures tessarom "$tess" $batches
echo "== tessarom's batch files: ${SECONDS} s"

# korvane: its batch file with the done list, kept by korvane /D.
SECONDS=0
korv=$scratch/korvane
mkdir "$korv"
cp examples/par/3d3.par "$korv/"
printf '[KORVANE]\r\nADDUN=YES\r\nSAVENAME=PARNAME\r\nVIDEO=F3\r\n' >"$korv/SSTOOLS.INI"
(cd "$korv" && "$bin/korvane" 3d3.par RUN.BAT </dev/null >"$scratch/korvane.log" 2>&1) ||
    fail "korvane ended with $?: $(tail -n 3 "$scratch/korvane.log")"
grep -qi 'korvane /D' "$korv/RUN.BAT" || fail "korvane wrote no /D line: $(cat "$korv/RUN.BAT")"
render korvane "$korv" RUN.BAT || fail "korvane's batch file: the runner ended with $?"
check_pictures korvane "$korv" RUN.BAT
# Its lines are ENTRY=PICTURE.
done_list=$(tr -d '\r' <"$korv/KORVANE.DUN" 2>/dev/null | cut -d= -f1 | sort | tr '\n' ' ')
entries=$(tr -d '\r' <"$korv/RUN.BAT" | awk 'toupper($0) ~ /KORVANE \/D/ { print $NF }' | sort | tr '\n' ' ')
[ -n "$entries" ] && [ "$done_list" = "$entries" ] ||
    fail "korvane: KORVANE.DUN holds \"$done_list\", not the entries done, \"$entries\""
echo "== korvane's batch file: ${SECONDS} s"

# quindola: a zoom of 8 named frames into a video.
SECONDS=0
quin=$scratch/quindola
mkdir "$quin"
(cd "$quin" && printf '%s\n' -2 1 -1.5 1.5 -0.76 -0.74 0.09 0.11 7 |
    "$bin/quindola" /G /E /B /N=ZM /V=F3 >"$scratch/quindola.log" 2>&1) ||
    fail "quindola ended with $?: $(tail -n 3 "$scratch/quindola.log")"
runner_options=(--video "$quin/zoom.mp4")
render quindola "$quin" quindola.bat ||
    fail "quindola's zoom: the runner ended with $?: $(tail -n 2 "$scratch/quindola.out")"
check_pictures quindola "$quin" quindola.bat
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of csv=p=0 "$quin/zoom.mp4" 2>/dev/null)
[ "$frames" = "$(promised "$quin" quindola.bat | wc -l)" ] ||
    fail "quindola: the video holds ${frames:-no} frames, not one per picture"
echo "== quindola's zoom: ${SECONDS} s"

# The parameters Fractint stores in its pictures: the runner's check of
# each picture, --show --par rendered again to the same pixels, --check and
# --redo-stale after an entry was edited.
SECONDS=0
XFRACTINT=$xfractint RENDER=$bin/fractint-render bash tests/real_renderer/parameters_check.sh \
    >"$scratch/parameters.out" 2>&1 ||
    fail "the pictures' parameters: $(grep -A3 FAILED "$scratch/parameters.out" | head -n 8)"
echo "== the pictures' parameters: ${SECONDS} s"

# A zoom into a real entry deeper than double precision (quindola
# @FILE/ENTRY), made into a video. Every frame must carry the view its line
# asks for, read back from the picture: the magnification to its seventh
# digit, and arbitrary precision from 1e13 on. --check holds each frame's
# centre, from Fractint's big numbers when deep, against every digit of its
# entry's to a millionth of the view (the frames' lines with the lower
# iteration limit they were drawn with); the double --show gives of it must
# agree as far as a double reaches.
SECONDS=0
deep=$scratch/deep
XFRACTINT=$xfractint FRACTDIR=$fractdir bash tests/quindola/deep_zoom_frames.sh "$bin/quindola" "$deep" \
    >"$scratch/deep.out" 2>&1 || fail "the deep zoom: $(tail -n 3 "$scratch/deep.out")"
[ -s "$deep/zoom.mp4" ] || fail "the deep zoom: no video"
checked=0 deepest=0
while read -r name x y mag; do
    shown=$("$bin/fractint-render" --show "$deep/$name.gif" 2>&1)
    view=$(awk '$1 == "center-mag" { print $2 }' <<<"$shown")
    awk -v shown="$view" -v x="$x" -v y="$y" -v m="$mag" 'BEGIN {
            if (split(shown, v, "/") < 3) exit 1
            d = 1e-6 / m; if (d < 1e-15) d = 1e-15; r = v[3] / m - 1
            exit !((v[1] - x) ^ 2 <= d * d && (v[2] - y) ^ 2 <= d * d && r * r <= 1e-12) }' ||
        fail "the deep zoom: $name.gif shows center-mag ${view:-nothing}, its line asks $x/$y/$mag"
    arbitrary=$(grep -c '^  precision   arbitrary (the view above from Fractint.s big numbers)$' <<<"$shown")
    if awk -v m="$mag" 'BEGIN { exit !(m + 0 >= 1e13) }'; then
        [ "$arbitrary" = 1 ] || fail "the deep zoom: $name.gif at $mag does not show its big numbers' view"
        deepest=$((deepest + 1))
    elif awk -v m="$mag" 'BEGIN { exit !(m + 0 < 1e12) }'; then
        [ "$arbitrary" = 0 ] || fail "the deep zoom: $name.gif at $mag says arbitrary precision"
    fi
    checked=$((checked + 1))
done <"$deep/views.txt"
[ $checked -eq 6 ] && [ $deepest -eq 4 ] ||
    fail "the deep zoom: $checked frames checked, $deepest of them in arbitrary precision, not 6 and 4"
tr -d '\r' <"$deep/quindola.bat" |
    awk -v limit="${DEEP_ZOOM_MAXITER:-256}" '{ printf "%s maxiter=%s\r\n", $0, limit }' >"$deep/CHECK.BAT"
listed=$("$bin/fractint-render" --check "$deep" CHECK.BAT 2>&1)
status=$?
[ $status -eq 0 ] && [ -z "$listed" ] ||
    fail "the deep zoom: --check ended with $status: $(head -c 600 <<<"$listed")"
echo "== the deep zoom: ${SECONDS} s"

# A formula entry whose formula only its own PAR file defines: quindola
# copies the definition into quindola.par, and the frame is drawn with it
# (without it the port draws a picture of one colour and reports "file entry
# item not found" in stopmsg.txt). One small frame, the entry's own view.
SECONDS=0
own=$scratch/own_formula
mkdir "$own"
printf '%s\r\n' 'own { type=formula formulaname=OwnSpiral maxiter=64 center-mag=-0.5/0/1 }' \
    'frm:OwnSpiral(XAXIS) { ; defined in this file only' '  z = Pixel, z = Sqr(z):' \
    '  z = z + Pixel' '  z = Sqr(z)' '  LastSqr <= 4' '  }' >"$own/own.par"
(cd "$own" && printf '\n1\n' | "$bin/quindola" @own.par/own >"$scratch/own.log" 2>&1) ||
    fail "quindola @own.par/own ended with $?: $(tail -n 3 "$scratch/own.log")"
(cd "$own" && FRACTDIR=$fractdir xvfb-run -a "$xfractint" batch=yes @quindola.par/FRAME1 \
    savename=FRAME1 viewwindows=1/0.75/yes/64/48 </dev/null >/dev/null 2>&1) ||
    fail "its own formula: the port ended with $? for @quindola.par/FRAME1"
"$bin/fractint-render" --show "$own/FRAME1.gif" 2>&1 | grep -Eq '^ *type +formula$' ||
    fail "its own formula: FRAME1.gif is no formula picture"
colours=$(identify -format %k "$own/FRAME1.gif" 2>/dev/null)
[ "${colours:-0}" -gt 1 ] || fail "its own formula: FRAME1.gif has ${colours:-no} colours"
[ ! -s "$own/stopmsg.txt" ] || fail "its own formula: the port said: $(head -n 2 "$own/stopmsg.txt")"
echo "== an entry's own formula: ${SECONDS} s"

[ $failed -eq 0 ] && echo "45-real-renderer: every promised picture made by $xfractint"
exit $failed

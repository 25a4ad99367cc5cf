#!/usr/bin/env bash
# fractint-render as a user runs it on a tessarom folder (NEWPARS.BAT and
# its batch files, the video mode as %1) and on a korvane batch file with
# done-list lines, with the stub Fractint in DOSBox, two jobs at a time:
#   - every picture made, the one already there skipped and left alone;
#   - an entry that ends with level 1 reported with its level and reason, in
#     the summary, the exit status and the report page; the next run tries it
#     again and makes it, and redoes nothing else;
#   - two jobs that ran at the same time never shared a scratch folder, and
#     none is left;
#   - the report page in headless Chromium: every picture loads, the failed
#     entry shows its reason;
#   - KORVANE.DUN complete and in the batch file's order;
#   - a batch file with a line the runner does not know run whole;
#   - tessarom's NEWPARS.BAT without the %1 that no line needs;
#   - the calls refused before anything runs.
source "$(dirname "$0")/render_test_lib.sh"

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint" 1
mkdir "$folder"
cp "$FIXTURES/par/3d3.par" "$folder/3D3.PAR"
printf 'Ring1 {\r\n reset type=mandel\r\n}\r\nRing2 {\r\n reset type=julia\r\n}\r\nRing3 {\r\n reset type=julia\r\n}\r\n' >"$folder/TWO.PAR"
(cd "$folder" && printf '\n' | "$TESSAROM" -o+ '*.PAR' >/dev/null) || { echo "tessarom failed"; exit 1; }
convert -size 640x480 xc:red "$scratch/old.gif"  # what VIDEO=SF5 gives
cp "$scratch/old.gif" "$folder/SAH002.GIF"      # made before: skipped
echo 1 >"$fractint/RING2.LVL"                   # this entry ends with level 1

# The first run unconfined (--no-sandbox), so that the stub can log its
# calls in its own folder; the later runs in the jobs' sandbox.
out=$("$RENDER" -f "$fractint" -j 2 --no-sandbox "$folder" NEWPARS.BAT SF5 2>&1)
check "status with a failed entry" 1 "$?"
check "the pictures of the first run" "RING1.GIF
RING3.GIF
SAH001.GIF
SAH002.GIF
SAH003.GIF" "$(pictures_in "$folder")"
cmp -s "$scratch/old.gif" "$folder/SAH002.GIF" || fail "the old picture was changed"
check "the summary's counts" "4 made (4 in this run), 1 failed, 1 skipped" "$(sed -n 1p <<<"$out")"
check "the failure in the summary" \
    "  failed: RING2.GIF (TWO.PAR/RING2): level 1: Fractint ended with level 1" "$(sed -n 2p <<<"$out")"
grep -q "^Time .*, [0-9]* pictures an hour$" <<<"$out" || fail "no time and rate in: $out"
expected_lines="FRACTINT VIDEO=SF5 @3D3.PAR/SAH001 BATCH=YES SAVENAME=SAH001
FRACTINT VIDEO=SF5 @3D3.PAR/SAH003 BATCH=YES SAVENAME=SAH003
FRACTINT VIDEO=SF5 @TWO.PAR/RING1 BATCH=YES SAVENAME=RING1
FRACTINT VIDEO=SF5 @TWO.PAR/RING2 BATCH=YES SAVENAME=RING2
FRACTINT VIDEO=SF5 @TWO.PAR/RING3 BATCH=YES SAVENAME=RING3"
check "the jobs' lines (in any order)" "$expected_lines" \
    "$(sed -n 's/^line=//p' "$folder"/.fractint-render/jobs/*/job | sort)"
# Two stubs in DOSBox that append to their shared log at the same moment can
# lose a line (DOS has no atomic append), so the log may lack one; but every
# line in it reached Fractint as the job wrote it, once.
calls=$(tr -d '\r' <"$fractint/CALLS.LOG" | sort)
check "lines that reached Fractint and no job wrote" "" "$(comm -23 <(echo "$calls") <(echo "$expected_lines"))"
check "lines that reached Fractint twice" "" "$(uniq -d <<<"$calls")"
[ -n "$calls" ] || fail "no call reached the stub"

# Two jobs at a time, each in its own folder: of any two jobs that ran at
# the same time, the folders differ; and at least two did run together.
jobs=$folder/.fractint-render/jobs
together=0
for a in "$jobs"/*/result; do
    for b in "$jobs"/*/result; do
        [ "$a" \< "$b" ] || continue
        read -r a_start a_end a_folder < <(awk -F= '{v[$1]=$2} END {print v["started"], v["ended"], v["folder"]}' "$a")
        read -r b_start b_end b_folder < <(awk -F= '{v[$1]=$2} END {print v["started"], v["ended"], v["folder"]}' "$b")
        if awk -v a="$a_start" -v b="$a_end" -v c="$b_start" -v d="$b_end" 'BEGIN {exit !(a < d && c < b)}'; then
            together=$((together + 1))
            [ "$a_folder" != "$b_folder" ] || fail "$a and $b ran together in $a_folder"
        fi
    done
done
[ $together -gt 0 ] || fail "no two jobs ran at the same time with -j 2"
check "scratch folders left" "" "$(find "$folder" -name work -type d)"

# The report page as a browser shows it.
report=$folder/render-report.html
[ -f "$report" ] || fail "no report page"
dom=$(browser_dom "$report")
images=$(grep -o '<img [^>]*>' <<<"$dom")
check "pictures on the page" 5 "$(grep -c . <<<"$images")"
check "pictures the browser loaded" 5 "$(grep -c 'data-state="loaded"' <<<"$images")"
grep -q '<tr class="failed">.*TWO.PAR/RING2.*failed: level 1: Fractint ended with level 1' <<<"$dom" ||
    fail "the failed entry's reason is not on the page"
if command -v montage >/dev/null; then
    check "the contact sheet" "PNG" "$(identify -format %m "$folder/render-sheet.png" 2>&1)"
    grep -q '<a href="render-sheet.png">' "$report" || fail "the page does not link the contact sheet"
fi

# The next run tries the failed entry again, and only that one.
rm "$fractint/RING2.LVL"
touch "$scratch/second-run"
out=$("$RENDER" -f "$fractint" -j 2 "$folder" NEWPARS.BAT SF5 2>&1)
check "status of the second run" 0 "$?"
check "the second run's counts" "5 made (1 in this run), 0 failed, 1 skipped" "$(sed -n 1p <<<"$out")"
check "the second run's jobs" "line=FRACTINT VIDEO=SF5 @TWO.PAR/RING2 BATCH=YES SAVENAME=RING2" \
    "$(find "$jobs" -name result -newer "$scratch/second-run" -execdir grep '^line=' job \;)"
[ -f "$folder/RING2.GIF" ] || fail "RING2.GIF not made by the second run"

# korvane's batch file with its done-list lines: KORVANE.DUN in order.
kfolder=$scratch/korvane
mkdir "$kfolder"
cp "$FIXTURES/par/3d3.par" "$kfolder/3d3.par"
printf '[KORVANE]\r\nSAVENAME=PARNAME\r\nVIDEO=SF5\r\n' >"$kfolder/SSTOOLS.INI"
(cd "$kfolder" && "$KORVANE" /A 3d3.par RUN.BAT </dev/null >/dev/null) || { echo "korvane failed"; exit 1; }
grep -qiE '^(IF NOT ERRORLEVEL 1 )?korvane /D sah001' "$kfolder/RUN.BAT" || fail "korvane wrote no /D line: $(cat "$kfolder/RUN.BAT")"
out=$("$RENDER" -f "$fractint" "$kfolder" RUN.BAT 2>&1)
check "status of the korvane batch" 0 "$?"
check "its pictures" "SAH001.GIF
SAH002.GIF
SAH003.GIF" "$(pictures_in "$kfolder")"
check "the done list" "sah001
sah002
sah003" "$(tr -d '\r' <"$kfolder/KORVANE.DUN" | cut -d= -f1 | tr 'A-Z' 'a-z')"

# A batch file with a line the runner does not know runs whole, as one job
# in a copy of its folder: its pictures come back, the old one stays.
wfolder=$scratch/whole
mkdir "$wfolder"
cp "$scratch/old.gif" "$wfolder/OLD.GIF"
printf '%s\r\n' 'FRACTINT batch=yes video=SF5 savename=W1' 'COPY W1.GIF W2.GIF' >"$wfolder/WHOLE.BAT"
out=$("$RENDER" -f "$fractint" "$wfolder" WHOLE.BAT 2>&1)
check "status of a whole batch" 0 "$?"
check "its first line" "WHOLE.BAT runs whole as one job: a line the runner does not know: COPY W1.GIF W2.GIF" \
    "$(sed -n 1p <<<"$out")"
check "its pictures" "OLD.GIF
W1.GIF
W2.GIF" "$(pictures_in "$wfolder")"
cmp -s "$scratch/old.gif" "$wfolder/OLD.GIF" || fail "the whole batch changed an old picture"

# tessarom's NEWPARS.BAT where SSTOOLS.INI set the video mode: no line that
# runs needs %1, so none is asked for, and DOSBox renders them all.
tfolder=$scratch/tessarom-video
mkdir "$tfolder"
printf 'rest {\r\n}\r\n' >"$tfolder/MY.PAR"
printf 'more {\r\n}\r\n' >"$tfolder/TWO.PAR"
printf '[TESSAROM]\r\nVIDEO=SF5\r\n' >"$tfolder/SSTOOLS.INI"
(cd "$tfolder" && "$TESSAROM" -o+ '*.PAR' </dev/null >/dev/null) || fail "tessarom failed"
out=$("$RENDER" -f "$fractint" "$tfolder" NEWPARS.BAT 2>&1)
check "NEWPARS.BAT without %1: status" 0 "$?"
check "NEWPARS.BAT without %1: the pictures" "MORE.GIF
REST.GIF" "$(pictures_in "$tfolder")"

# Refused calls: status 2, a reason, nothing run.
rm -f "$fractint/CALLS.LOG"
refused() {  # refused WHAT MESSAGE ARGUMENTS...
    local what=$1 message=$2 err
    shift 2
    err=$("$RENDER" --no-sandbox "$@" 2>&1 >/dev/null)  # unconfined: the stub could log
    check "$what: status" 2 "$?"
    check "$what: message" "fractint-render: $message" "$err"
}
refused "no video mode for %1" "NEWPARS.BAT takes its parameters: give the video mode, e.g. SF5" \
    -f "$fractint" "$folder" NEWPARS.BAT
refused "no Fractint there" "no FRACTINT.EXE in $folder" -f "$folder" "$folder" NEWPARS.BAT SF5
refused "a missing batch file" "no MISSING.BAT in $folder" -f "$fractint" "$folder" MISSING
refused "a redirection in a parameter" \
    "a parameter holds <, >, |, a double quote or a control character: SF5>NUL" \
    -f "$fractint" "$folder" NEWPARS.BAT 'SF5>NUL'
[ ! -e "$fractint/CALLS.LOG" ] || fail "a refused call ran Fractint"
exit $failed

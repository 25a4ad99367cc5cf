#!/usr/bin/env bash
# --native: a Unix renderer that takes Fractint's words runs in each job's
# scratch folder instead of DOSBox, under the same rules: its exit status is
# the level, its last screen line the reason of a failure, and a picture is
# made only when it is saved. Its files have the names the line writes (the
# collection's MY.PAR is my.par for a line that says @my.par), as DOS finds
# them in any letter case. A batch file that must run whole is refused.
# tessarom's NEWPARS.BAT without the %1 that no line needs runs.
source "$(dirname "$0")/render_test_lib.sh"

folder=$scratch/collection
mkdir "$folder"
renderer=$scratch/fractint-unix
cat >"$renderer" <<'STUB'
#!/bin/sh
# Takes savename=NAME and writes NAME.gif in the current folder; the entry
# "missing" is not found (level 1); shows its folder and words (the job
# keeps its screen).
[ -f my.par ] || { echo "no my.par here"; exit 1; }
name=
for word; do
    case $word in savename=*) name=${word#savename=} ;; @*/missing) echo "missing: item not found"; exit 1 ;; esac
done
echo "$(pwd) $*"
convert -size 16x16 xc:green "$name.gif"
STUB
chmod +x "$renderer"
printf 'rest {\r\n}\r\n' >"$folder/MY.PAR"
printf '%s\r\n' 'fractint batch=yes @my.par/rest savename=one' 'fractint batch=yes @my.par/missing savename=two' \
    'fractint batch=yes @my.par/rest savename=three' >"$folder/RUN.BAT"

out=$("$RENDER" --native "$renderer" "$folder" RUN.BAT 2>&1)
check "status" 1 "$?"
check "the pictures" "ONE.GIF
THREE.GIF" "$(pictures_in "$folder")"
check "the failure" "  failed: TWO.GIF (my.par/missing): level 1: missing: item not found" "$(sed -n 2p <<<"$out")"
cat "$folder"/.fractint-render/jobs/*/screen.txt | grep '^/' >"$scratch/calls"
CALLS=$scratch/calls
check "the words it got" "batch=yes @my.par/rest savename=one
batch=yes @my.par/rest savename=three" "$(cut -d' ' -f2- "$CALLS" | sort)"
check "the folders it ran in: the jobs' own, with the PAR file as the line names it" "2 2" \
    "$(cut -d' ' -f1 "$CALLS" | sort -u | wc -l) $(cut -d' ' -f1 "$CALLS" | grep -c '/.fractint-render/jobs/[0-9]*/work/c$')"

# Names that are no plain address: the page loads every picture.
odd=$scratch/odd
mkdir "$odd"
cp "$folder/MY.PAR" "$odd/"
printf '%s\r\n' 'fractint batch=yes @my.par/rest savename=A#1' 'fractint batch=yes @my.par/rest savename=B%%41' \
    'fractint batch=yes @my.par/rest savename=C?X' >"$odd/RUN.BAT"
"$RENDER" --native "$renderer" "$odd" RUN.BAT >/dev/null 2>&1
check "odd names: status" 0 "$?"
images=$(browser_dom "$odd/render-report.html" | grep -o '<img [^>]*>')
check "odd names: pictures the browser loaded" 3 "$(grep -c 'data-state="loaded"' <<<"$images")"

# tessarom's NEWPARS.BAT where SSTOOLS.INI set the video mode: no line that
# runs needs %1, so none is asked for.
tfolder=$scratch/tessarom
mkdir "$tfolder"
printf 'rest {\r\n}\r\n' >"$tfolder/MY.PAR"
printf 'more {\r\n}\r\n' >"$tfolder/TWO.PAR"
printf '[TESSAROM]\r\nVIDEO=SF5\r\n' >"$tfolder/SSTOOLS.INI"
(cd "$tfolder" && "$TESSAROM" -o+ '*.PAR' </dev/null >/dev/null) || fail "tessarom failed"
grep -q 'CALL MY.BAT %1' "$tfolder/NEWPARS.BAT" || fail "NEWPARS.BAT passes no %1: $(cat "$tfolder/NEWPARS.BAT")"
plain=$scratch/plain-renderer
printf '#!/bin/sh\nfor w; do case $w in SAVENAME=*) convert -size 640x480 xc:red "${w#SAVENAME=}.GIF" ;; esac; done\n' >"$plain"
chmod +x "$plain"
out=$("$RENDER" --native "$plain" "$tfolder" NEWPARS.BAT 2>&1)
check "NEWPARS.BAT without %1: status" 0 "$?"
check "NEWPARS.BAT without %1: the pictures" "MORE.GIF
REST.GIF" "$(pictures_in "$tfolder")"

printf '%s\r\n' 'fractint batch=yes savename=one' 'copy one.gif two.gif' >"$folder/WHOLE.BAT"
err=$("$RENDER" --native "$renderer" "$folder" WHOLE.BAT 2>&1 >/dev/null)
check "a whole batch: status" 2 "$?"
check "a whole batch: message" \
    "fractint-render: WHOLE.BAT runs whole (a line the runner does not know: copy one.gif two.gif), which needs DOSBox: leave out --native" "$err"
exit $failed

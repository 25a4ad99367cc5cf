#!/usr/bin/env bash
# Pictures made from pictures (the ckp375.par pattern: an entry's body loads
# the picture an earlier line saves), run in waves of parallel jobs:
#   - a chain A1 -> A2 -> A3 and an independent B, natively in the sandbox,
#     two jobs at a time: all made, each job in its own folder holding a
#     copy of what it loads under the name its entry writes, each link after
#     the one before it; the progress lines and --status count all four;
#   - the first link failed: its dependants fail at once with the reason,
#     no renderer started for them; the next run makes them, B untouched;
#   - a file no line makes, and one only a later line makes: failed at once
#     with its name; a picture there already that is a link out of the
#     folder is not copied in;
#   - a run killed while its second wave renders goes on there: the first
#     picture is not made again;
#   - the same chain in DOSBox with the stub Fractint: the calls in order,
#     the copies in the jobs' folders.
source "$(dirname "$0")/render_test_lib.sh"

renderer=$scratch/fractint-unix
cat >"$renderer" <<'STUB'
#!/bin/sh
# Shows the folder it runs in and what it holds, then saves savename=NAME
# as NAME.gif; the picture $FAIL is refused. With $GO set, it waits for the
# file $GO/NAME, after marking its start as $GO/started-NAME.
name=
for word; do case $word in savename=*) name=${word#savename=} ;; esac; done
[ -n "$name" ] || exit 0
echo "$(pwd): $(ls | LC_ALL=C sort | tr '\n' ' ')"
[ "$name" != "${FAIL:-}" ] || { echo "$name refused"; exit 1; }
if [ -n "${GO:-}" ]; then
    : >"$GO/started-$name"
    while [ ! -e "$GO/$name" ]; do sleep 0.05; done
fi
convert -size 16x16 xc:green "$name.gif"
STUB
chmod +x "$renderer"

# collection FOLDER PROGRAM: the chain and B in FOLDER, lines calling PROGRAM.
collection() {
    mkdir -p "$1"
    printf '%s\r\n' 'One { type=mandel }' 'Two { type=mandel' '  filename=a1.gif ; the first link' '}' \
        'Three { filename=A2.GIF }' 'Free { type=julia }' 'Lost { filename=gone.gif }' \
        'Early { filename=c2.gif }' >"$1/W.PAR"
    printf "$2 batch=yes @W.PAR/%s savename=%s\r\n" ONE A1 TWO A2 THREE A3 FREE B >"$1/RUN.BAT"
}
# The number of the job whose picture is NAME.GIF.
job_of() { grep -l "^picture=$2.GIF$" "$1"/.fractint-render/jobs/*/job | xargs dirname; }
field() { sed -n "s/^$2=//p" "$1/result"; }
# after FOLDER EARLIER LATER: the job of LATER started once EARLIER's ended.
after() {
    awk -v ended="$(field "$(job_of "$1" "$2")" ended)" -v started="$(field "$(job_of "$1" "$3")" started)" \
        'BEGIN { exit !(ended <= started) }'
}

folder=$scratch/native
collection "$folder" fractint
out=$("$RENDER_ITSELF" --no-picture-check -j 2 --native "$renderer" "$folder" RUN.BAT 2>&1)
check "the chain: status" 0 "$?"
check "the chain: the pictures" "A1.GIF
A2.GIF
A3.GIF
B.GIF" "$(pictures_in "$folder")"
check "the chain: a line for each picture, counted together" "[1/4] [2/4] [3/4] [4/4] " \
    "$(grep -o '^\[[0-9]*/[0-9]*\]' <<<"$out" | tr '\n' ' ')"
check "the chain: the summary" "4 made (4 in this run), 0 failed, 0 skipped" "$(grep ' made (' <<<"$out")"
check "the chain: --status" "4 of 4 done (4 made, 0 failed)" \
    "$("$RENDER_ITSELF" --status "$folder" | grep -o '[0-9]* of [0-9]* done ([^)]*)')"
seen() { cat "$(job_of "$folder" "$1")/screen.txt"; }
check "what each job held" "W.PAR |W.PAR a1.gif |A2.GIF W.PAR |W.PAR |" \
    "$(for name in A1 A2 A3 B; do seen $name | sed 's/.*: //'; done | tr '\n' '|')"
check "each job in its own folder" "4 4" \
    "$(for name in A1 A2 A3 B; do seen $name | cut -d: -f1; done | sort -u | wc -l) \
$(for name in A1 A2 A3 B; do seen $name | cut -d: -f1; done | grep -c '/.fractint-render/jobs/[0-9]*/work/c$')"
after "$folder" A1 A2 || fail "A2 started before A1 ended"
after "$folder" A2 A3 || fail "A3 started before A2 ended"
cmp -s "$folder/A1.GIF" "$(job_of "$folder" A2)/in/a1.gif" || fail "A2's copy is not A1's picture"

# The first link fails: the others that need it fail at once, and the next
# run makes them.
folder=$scratch/failing
collection "$folder" fractint
out=$(FAIL=A1 "$RENDER" -j 2 --native "$renderer" "$folder" RUN.BAT 2>&1)
check "a failed link: status" 1 "$?"
check "a failed link: the summary" "1 made (1 in this run), 3 failed, 0 skipped
  failed: A1.GIF (W.PAR/ONE): level 1: A1 refused
  failed: A2.GIF (W.PAR/TWO): level 1: needs A1.GIF, which its line did not make
  failed: A3.GIF (W.PAR/THREE): level 1: needs A2.GIF, which its line did not make" \
    "$(sed -n 1,4p <<<"$out")"
check "a failed link: no renderer for the dependants" "" \
    "$(ls "$(job_of "$folder" A2)/screen.txt" "$(job_of "$folder" A3)/screen.txt" 2>/dev/null)"
grep -q 'needs A1.GIF, which its line did not make' "$folder/render-report.html" || fail "the page lacks the reason"
b=$(stat -c %i "$folder/B.GIF")
out=$("$RENDER" -j 2 --native "$renderer" "$folder" RUN.BAT 2>&1)
check "the next run: status" 0 "$?"
check "the next run: the summary" "4 made (3 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
check "the next run: B kept" "$b" "$(stat -c %i "$folder/B.GIF")"
after "$folder" A1 A2 || fail "the next run: A2 started before A1 ended"

# Inputs nothing before the line makes: failed before anything runs.
printf 'fractint batch=yes @W.PAR/%s savename=%s\r\n' LOST L1 EARLY C1 ONE C2 >"$folder/EARLY.BAT"
out=$("$RENDER" --native "$renderer" "$folder" EARLY.BAT 2>&1)
check "inputs no earlier line makes: status" 1 "$?"
check "inputs no earlier line makes: the summary" "1 made (1 in this run), 2 failed, 0 skipped
  failed: L1.GIF (W.PAR/LOST): level 1: needs gone.gif: no line makes it and the folder lacks it
  failed: C1.GIF (W.PAR/EARLY): level 1: needs c2.gif: only a later line makes it and the folder lacks it" \
    "$(sed -n 1,3p <<<"$out")"

# A picture there already is copied like any other file: never through a
# link that leads out of the folder.
folder=$scratch/linked
collection "$folder" fractint
sed -i '/THREE\|FREE/d' "$folder/RUN.BAT"
convert -size 16x16 xc:blue "$scratch/secret.gif"
ln -s "$scratch/secret.gif" "$folder/A1.GIF"
out=$("$RENDER" --native "$renderer" "$folder" RUN.BAT 2>&1)
check "a link out: status" 1 "$?"
check "a link out: the failure" "  failed: A2.GIF (W.PAR/TWO): level 1: needs A1.GIF: a link that leads out of the folder" \
    "$(grep '^  failed' <<<"$out")"
check "a link out: nothing copied" "W.PAR" "$(ls "$(job_of "$folder" A2)/in")"

# Killed while the second wave renders, and run again.
folder=$scratch/killed
go=$scratch/go
mkdir "$go"
collection "$folder" fractint
sed -i '/FREE/d' "$folder/RUN.BAT"
: >"$go/A1"
GO=$go setsid "$RENDER" --no-sandbox --native "$renderer" "$folder" RUN.BAT >/dev/null 2>&1 &
pid=$!
wait_for "A2 to start" test -e "$go/started-A2"
pkill -KILL -s "$pid"
wait "$pid" 2>/dev/null
wait_for "the killed run's processes to end" sh -c "pkill -KILL -s $pid; ! pgrep -s $pid >/dev/null"
a1=$(stat -c '%i %Y' "$folder/A1.GIF")
: >"$go/A2"
: >"$go/A3"
out=$(GO=$go "$RENDER" --no-sandbox --native "$renderer" "$folder" RUN.BAT 2>&1)
check "resumed: status" 0 "$?"
check "resumed: the summary" "3 made (2 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
check "resumed: A1 not made again" "$a1" "$(stat -c '%i %Y' "$folder/A1.GIF")"
check "resumed: --status" "2 of 2 done (2 made, 0 failed)" \
    "$("$RENDER_ITSELF" --status "$folder" | grep -o '[0-9]* of [0-9]* done ([^)]*)')"

# In DOSBox with the stub, which logs its calls in its own folder.
unconfined_runner
fractint=$scratch/fractint
make_fractint "$fractint"
folder=$scratch/dosbox
collection "$folder" FRACTINT
# One job at a time: stubs in DOSBox that append to their shared log at the
# same moment can lose a line (DOS has no atomic append); the waves keep the
# order, whatever the slots.
out=$("$RENDER" -j 1 -f "$fractint" "$folder" RUN.BAT 2>&1)
check "DOSBox: status" 0 "$?"
check "DOSBox: the summary" "4 made (4 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
check "DOSBox: the links called in order" "A1 A2 A3 " \
    "$(tr -d '\r' <"$fractint/CALLS.LOG" | grep -io 'savename=A[0-9]' | cut -d= -f2 | tr '\n' ' ')"
cmp -s "$folder/A1.GIF" "$(job_of "$folder" A2)/in/a1.gif" || fail "DOSBox: A2's copy is not A1's picture"
cmp -s "$folder/A2.GIF" "$(job_of "$folder" A3)/in/A2.GIF" || fail "DOSBox: A3's copy is not A2's picture"
exit $failed

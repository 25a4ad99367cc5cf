#!/usr/bin/env bash
# Pictures for another machine go in groups, one GNU parallel job each, on
# the loopback sshd of render_test_lib's start_sshd, with native stand-ins
# that take no time:
#   - a failing picture inside a group: reported with its reason in the
#     summary and on the page, the others made; the next run tries it
#     again and nothing else; the PAR file and SSTOOLS.INI each job needs
#     reach every member from the run's shared files;
#   - a picture that loads the picture an earlier line makes over an old
#     one (overwrite=yes): both in one group, even of size 1, in order, and
#     it gets the new picture;
#   - SIGTERM to the runner while the machine holds a group: the run ends,
#     its connection closed; the next run makes every picture;
#   - the machine's sshd and its sessions stopped while it holds a group:
#     that group and the rest are made here (":"), none lost, none counted
#     made from there, the connection closed.
source "$(dirname "$0")/render_test_lib.sh"
start_sshd
echo "1/$machine" >"$scratch/machines"

# --- A failing picture inside a group
folder=$scratch/failing
mkdir "$folder"
renderer=$scratch/needs-par
cat >"$renderer" <<'STUB'
#!/bin/sh
[ -f my.par ] && [ -f SSTOOLS.INI ] || { echo "no my.par or SSTOOLS.INI here"; exit 1; }
for word; do
    case $word in savename=*) name=${word#savename=} ;; @*/missing) echo "missing: item not found"; exit 1 ;; esac
done
printf 'GIF89a\200\002\340\001\000\000\000;' >"$name.gif"
STUB
chmod +x "$renderer"
printf 'rest {\r\n}\r\n' >"$folder/MY.PAR"
printf '[fractint]\r\n' >"$folder/SSTOOLS.INI"
for i in 1 2 3 4 5; do
    entry=rest
    [ "$i" != 3 ] || entry=missing
    printf 'fractint batch=yes video=SF5 @my.par/%s savename=P%s\r\n' "$entry" "$i"
done >"$folder/RUN.BAT"
run_failing() {
    "$RENDER" --native "$renderer" --sshloginfile "$scratch/machines" --ssh "$ssh" --per-job 5 \
        "$folder" RUN.BAT >"$scratch/out.txt" 2>&1
}
run_failing
check "status with a failed picture" 1 "$?"
check "the pictures" "P1.GIF
P2.GIF
P4.GIF
P5.GIF" "$(pictures_in "$folder")"
grep -q "P3.GIF.*missing: item not found" "$scratch/out.txt" || fail "no reason in the summary: $(cat "$scratch/out.txt")"
grep -q "missing: item not found" "$folder/render-report.html" || fail "no reason on the page"
check "groups" 1 "$(tail -n +2 "$folder/.fractint-render/remote.joblog" | wc -l)"
check "members that ran in one folder there" 1 \
    "$(sed -n 's/^folder=//p' "$folder"/.fractint-render/jobs/*/result | sed 's|/remote/.*||' | sort -u | wc -l)"
for i in 1 2 4 5; do
    stat -c '%i %Y' "$folder/P$i.GIF"
done >"$scratch/before.txt"
ended=$(sed -n 's/^ended=//p' "$folder/.fractint-render/jobs/0003/result")
run_failing
check "status of the next run" 1 "$?"
grep -q "4 made (0 in this run), 1 failed" "$scratch/out.txt" || fail "the next run's summary: $(cat "$scratch/out.txt")"
[ "$(sed -n 's/^ended=//p' "$folder/.fractint-render/jobs/0003/result")" != "$ended" ] ||
    fail "the failed picture was not tried again"
check "the pictures made untouched" "$(cat "$scratch/before.txt")" \
    "$(for i in 1 2 4 5; do stat -c '%i %Y' "$folder/P$i.GIF"; done)"
no_masters_left "$folder"

# --- A picture that loads the one an earlier line makes
folder=$scratch/tied
mkdir "$folder"
renderer=$scratch/loads
cat >"$renderer" <<'STUB'
#!/bin/sh
# filename=X: the picture is the loaded X as it is; else a new one of its own.
from=
for word; do
    case $word in savename=*) name=${word#savename=} ;; filename=*) from=${word#filename=} ;; esac
done
if [ -n "$from" ]; then
    cp "$from" "$name.gif" || exit 1
else
    printf 'GIF89a\200\002\340\001\000\000\000new %s;' "$name" >"$name.gif"
fi
STUB
chmod +x "$renderer"
printf 'GIF89a\200\002\340\001\000\000\000old;' >"$folder/A.GIF"
printf '%s\r\n' 'fractint batch=yes video=SF5 savename=A overwrite=yes' \
    'fractint batch=yes video=SF5 savename=C' \
    'fractint batch=yes video=SF5 filename=A.GIF savename=B' >"$folder/RUN.BAT"
"$RENDER" --native "$renderer" --sshloginfile "$scratch/machines" --ssh "$ssh" --per-job 1 \
    "$folder" RUN.BAT >"$scratch/out.txt" 2>&1
check "status with a tie" 0 "$?" || cat "$scratch/out.txt"
check "the new A" "new A" "$(head -c -1 "$folder/A.GIF" | tail -c 5)"
cmp -s "$folder/A.GIF" "$folder/B.GIF" || fail "B loaded the old A: $(cat -v "$folder/B.GIF")"
where() { sed -n 's/^folder=//p' "$folder/.fractint-render/jobs/$1/result" | sed 's|/remote/.*||'; }
# B loads what A makes: its wave starts once A's has ended.
field() { sed -n "s/^$2=//p" "$folder/.fractint-render/jobs/$1/result"; }
awk -v made="$(field 0001 ended)" -v loaded="$(field 0003 started)" 'BEGIN { exit !(loaded >= made) }' ||
    fail "B started before A ended: $(field 0003 started) < $(field 0001 ended)"
[ "$(where 0001)" != "$(where 0002)" ] || fail "C went into A's group of one"
no_masters_left "$folder"

# --- The machine stops in the middle of the run
unconfined_runner  # the stand-in waits for a file of the test's
folder=$scratch/dropped
mkdir "$folder"
renderer=$scratch/held-there
cat >"$renderer" <<STUB
#!/bin/sh
for word; do case \$word in savename=*) name=\${word#savename=} ;; esac; done
case \$PWD in
    */.parallel/tmp/*)
        echo "\$PWD" >"$scratch/held.new" && mv "$scratch/held.new" "$scratch/held"
        tries=0
        until [ -e "$scratch/release" ]; do
            sleep 0.1; tries=\$((tries + 1)); [ \$tries -lt 3000 ] || exit 1
        done ;;
esac
printf 'GIF89a\200\002\340\001\000\000\000;' >"\$name.gif"
STUB
chmod +x "$renderer"
for i in 1 2 3 4 5 6; do
    printf 'fractint batch=yes video=SF5 savename=D%s\r\n' "$i"
done >"$folder/RUN.BAT"
"$RENDER" --native "$renderer" --sshloginfile "$scratch/machines" --ssh "$ssh" --per-job 2 \
    "$folder" RUN.BAT >"$scratch/out.txt" 2>&1 &
runner=$!
wait_for "a group held there" test -s "$scratch/held"
kill -TERM $runner
wait $runner
check "status when stopped" 1 "$?"
no_masters_left "$folder"
touch "$scratch/release"
# No process that names the stand-in is left there ("[h]" keeps the search
# from finding itself).
wait_for "the group there to end" bash -c "! pgrep -f '$scratch/[h]eld-there' >/dev/null"
held=$(cat "$scratch/held")
rm -rf "${held%/remote/*}" "$scratch/held" "$scratch/release"
stand_in "$scratch/at-once"
"$RENDER" --native "$scratch/at-once" --sshloginfile "$scratch/machines" --ssh "$ssh" \
    "$folder" RUN.BAT >"$scratch/out.txt" 2>&1
check "status of the run after the stop" 0 "$?" || cat "$scratch/out.txt"
check "the pictures after the stop" 6 "$(pictures_in "$folder" | wc -l)"
no_masters_left "$folder"

rm -rf "$folder"
mkdir "$folder"
for i in 1 2 3 4 5 6; do
    printf 'fractint batch=yes video=SF5 savename=D%s\r\n' "$i"
done >"$folder/RUN.BAT"
printf '1/%s\n1/:\n' "$machine" >"$scratch/with-here"
"$RENDER" --native "$renderer" --sshloginfile "$scratch/with-here" --ssh "$ssh" --per-job 2 \
    "$folder" RUN.BAT >"$scratch/out.txt" 2>&1 &
runner=$!
wait_for "a group held there" test -s "$scratch/held"
# The machine goes: its sshd and every process below it, by their pids,
# each held still as it is found, so that none starts another meanwhile.
tree=$(cat "$scratch/sshd.pid") count=0
while [ "$(wc -w <<<"$tree")" != "$count" ]; do
    count=$(wc -w <<<"$tree")
    kill -STOP $tree 2>/dev/null
    for pid in $tree; do tree="$tree $(ps -o pid= --ppid "$pid")"; done
    tree=$(printf '%s\n' $tree | sort -u)
done
kill -9 $tree 2>/dev/null
wait $runner
check "status after the machine stopped" 0 "$?" || cat "$scratch/out.txt"
check "the pictures" "D1.GIF
D2.GIF
D3.GIF
D4.GIF
D5.GIF
D6.GIF" "$(pictures_in "$folder")"
grep -q "6 made (6 in this run), 0 failed" "$scratch/out.txt" || fail "the summary: $(cat "$scratch/out.txt")"
held=$(cat "$scratch/held")
for result in "$folder"/.fractint-render/jobs/*/result; do
    case $(sed -n 's/^folder=//p' "$result") in
        "${held%/remote/*}"/*) fail "$result: recorded from the machine that stopped" ;;
    esac
done
no_masters_left "$folder"
# What a machine that drops out keeps: its scratch folder and the shared files.
rm -rf "${held%/remote/*}" "$HOME/$(cat "$folder/.fractint-render/remote.base")"
exit $failed

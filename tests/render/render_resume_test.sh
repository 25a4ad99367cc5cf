#!/usr/bin/env bash
# A run killed at random moments (the whole process group, as a crash or a
# reboot ends it) and started again, until it ends by itself: no finished
# picture is made again (each keeps its file), none is lost, no scratch
# folder and no process is left behind.
source "$(dirname "$0")/render_test_lib.sh"

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint" 1
mkdir "$folder"
count=10
for i in $(seq -w 1 $count); do
    printf 'FRACTINT batch=yes video=SF5 savename=PIC%s\r\n' "$i"
done >"$folder/RUN.BAT"

finished() {  # the pictures in the collection: "NAME INODE MTIME", one a line
    (cd "$folder" && find . -maxdepth 1 -iname '*.gif' -printf '%f %i %T@\n' | sort)
}
results() { find "$folder/.fractint-render/jobs" -name result 2>/dev/null | wc -l; }

kills=0
kill_points=()
declare -A kept   # picture -> "INODE MTIME" when a kill found it finished
for round in 1 2 3 4; do
    setsid "$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT >/dev/null 2>&1 &
    pid=$!
    # A random moment: after a random number of further jobs ended, and a
    # random part of the next.
    target=$(( $(results) + RANDOM % 3 ))
    wait_for "job $target to end" sh -c "[ \$(find '$folder/.fractint-render/jobs' -name result 2>/dev/null | wc -l) -ge $target ] || ! kill -0 $pid 2>/dev/null"
    sleep "0.$((RANDOM % 10))"   # where in a job the kill lands; not a wait for anything
    kill -0 "$pid" 2>/dev/null || break
    pkill -KILL -s "$pid"   # the whole session: parallel starts jobs in groups of their own
    wait "$pid" 2>/dev/null
    kills=$((kills + 1))
    kill_points+=("$(results) jobs ended")
    # Killed again until none is left: a process forked while pkill read
    # the process list (parallel starts placeholder sleeps) escapes a kill.
    wait_for "the killed run's processes to end" sh -c "pkill -KILL -s $pid; ! pgrep -s $pid >/dev/null"
    while read -r name inode mtime; do
        kept[$name]="$inode $mtime"
    done < <(finished)
done
[ $kills -gt 0 ] || fail "the run ended before any kill"
echo "the run was killed $kills times, at: ${kill_points[*]}"

"$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT >"$scratch/last.txt" 2>&1
check "status of the last run" 0 "$?"
check "pictures at the end" "$count" "$(finished | wc -l)"
while read -r name inode mtime; do
    if [ -n "${kept[$name]:-}" ] && [ "${kept[$name]}" != "$inode $mtime" ]; then
        fail "$name was made again after it was finished"
    fi
done < <(finished)
check "scratch folders left" "" "$(find "$folder" -name work -type d)"
check "pictures half-moved" "" "$(find "$folder/.fractint-render/jobs" -iname '*.gif')"
check "the summary" "$count made" "$(head -n 1 "$scratch/last.txt" | cut -d' ' -f1,2)"
exit $failed

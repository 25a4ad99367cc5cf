#!/usr/bin/env bash
# One runner per collection while any job of its run lives:
#   - a second run while the first runs is refused; the first, stopped with
#     SIGTERM, takes its jobs with it;
#   - the runner's pid alone killed (SIGKILL) and a second run started at
#     once: it waits for the first run's jobs, which end with it; no job
#     renders in two processes at once, no picture is lost, none is left
#     counted as made and missing, and the job log stays readable;
#   - a job log garbled by hand is set aside and rebuilt, never a stop.
# As root, all of it runs again as an ordinary user (nobody).
source "$(dirname "$0")/render_test_lib.sh"
chmod 755 "$scratch"

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint" 1
mkdir "$folder"
count=8
for i in $(seq 1 $count); do
    printf 'FRACTINT batch=yes video=SF5 savename=PIC%s\r\n' "$i"
done >"$folder/RUN.BAT"
jobs=$folder/.fractint-render/jobs

results() { find "$jobs" -name result 2>/dev/null | wc -l; }
# The renderers of this collection's jobs, one job folder a line.
renderers() { pgrep -a dosbox | grep -o "$jobs/[0-9]*" || true; }
no_renderers() { [ -z "$(renderers)" ]; }

# Watches the renderers all along: a job folder used by two at once.
(while :; do renderers | sort | uniq -d; sleep 0.05; done) >"$scratch/twice" 2>/dev/null &
watcher=$!
cleanups+=('kill $watcher 2>/dev/null')

# A second runner while the first runs: refused. SIGTERM to the first
# ends its jobs too.
"$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT >"$scratch/first.out" 2>&1 &
first=$!
wait_for "a first job's renderer" sh -c "pgrep -a dosbox | grep -q '$jobs'"
err=$("$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT 2>&1 >/dev/null)
check "a second runner: status" 2 "$?"
check "a second runner: message" "fractint-render: another fractint-render runs in $folder" "$err"
kill -TERM "$first"
wait "$first"
wait_for "the first run's renderers to end" no_renderers

# The runner's pid alone killed, and the next run at once.
"$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT >"$scratch/killed.out" 2>&1 &
killed=$!
target=$(($(results) + 1))
wait_for "a job to end" sh -c "[ \$(find '$jobs' -name result | wc -l) -ge $target ]"
kill -KILL "$killed"
"$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT >"$scratch/next.out" 2>&1
check "the next run's status" 0 "$?" || cat "$scratch/next.out"
check "the next run found the job log readable" "" "$(grep 'job log was broken' "$scratch/next.out")"
check "the pictures" "$count" "$(pictures_in "$folder" | wc -l)"
check "renderers left" "" "$(renderers)"
check "a job rendered by two at once" "" "$(sort -u "$scratch/twice")"
for result in "$jobs"/*/result; do
    picture=$(sed -n 's/^picture=//p' "$(dirname "$result")/job")
    if grep -q '^status=done' "$result" && [ ! -f "$folder/$picture" ]; then
        fail "$picture counted as made and missing"
    fi
done

# The job log garbled: set aside, rebuilt, nothing made again.
printf '3\t:\tgarbled' >>"$folder/.fractint-render/joblog"
out=$("$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT 2>&1)
check "a garbled log: status" 0 "$?"
check "a garbled log: the runner's words" \
    "fractint-render: the job log was broken: kept as $folder/.fractint-render/joblog.broken, rebuilt from the jobs' results" \
    "$(sed -n 1p <<<"$out")"
check "a garbled log: the counts" "$count made (0 in this run), 0 failed, 0 skipped" "$(sed -n 2p <<<"$out")"
out=$("$RENDER" -f "$fractint" -j 2 "$folder" RUN.BAT 2>&1)
check "after the rebuild: status" 0 "$?"
check "after the rebuild: the counts" "$count made (0 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"

if [ "$(id -u)" -eq 0 ]; then
    kill "$watcher"
    user=$scratch/user
    mkdir -p "$user/home" "$user/tmp"
    chown -R nobody: "$user"
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$user/home" TMPDIR="$user/tmp" \
        bash "$0" || fail "the kill test as nobody"
fi
exit $failed

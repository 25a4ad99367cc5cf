#!/usr/bin/env bash
# fractint-render on 20 pictures of the stub Fractint that spends 2 s of CPU
# time on each, with 1 job at a time and with 2, in one run; then 20 pictures
# that spend none, with 1 job at a time: what a job itself costs (DOSBox's
# start and end, the copies, the job script), per job. Goal: 2 jobs take at
# most 0.6 of the time of 1 on a machine of 2 cores.
#
#   bash bench/render_bench.sh [build folder]
#
# Run by hand on a quiet machine; it is not part of the test run (the times
# are those of the whole machine: other work on it slows both runs).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
render=$build/bin/fractint-render
stub=$build/runtimes/dos-pictures/FRACTINT.COM
for needed in "$render" "$stub"; do
    [ -e "$needed" ] || { echo "no $needed (build first)" >&2; exit 1; }
done
work=$(mktemp -d /tmp/render_bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# run NAME JOBS SECONDS: renders 20 pictures; prints the wall time.
run() {
    local folder=$work/$1
    mkdir -p "$folder" "$work/fractint-$3"
    cp "$stub" "$work/fractint-$3/FRACTINT.COM"
    echo "$3" >"$work/fractint-$3/FRACTINT.CPU"
    for i in $(seq -w 1 20); do
        printf 'FRACTINT batch=yes video=SF5 savename=B%s\r\n' "$i"
    done >"$folder/RUN.BAT"
    local start end
    start=$(date +%s.%N)
    "$render" -f "$work/fractint-$3" -j "$2" "$folder" RUN.BAT >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

one=$(run one 1 2)
two=$(run two 2 2)
bare=$(run bare 1 0)
printf '20 pictures of 2 s CPU, 1 job at a time:  %6.1f s\n' "$one"
printf '20 pictures of 2 s CPU, 2 jobs at a time: %6.1f s\n' "$two"
printf 'ratio 2 jobs / 1 job: %.2f (goal: at most 0.60)\n' "$(echo "$two / $one" | bc -l)"
printf 'per job without CPU time (DOSBox start and end, copies): %.2f s\n' "$(echo "$bare / 20" | bc -l)"

#!/usr/bin/env bash
# What another machine costs a picture: fractint-render on 40 pictures of a
# native stand-in renderer that takes no time, once with -j 2 on this
# machine and once through an --sshloginfile whose one machine is an sshd
# of the bench's own on 127.0.0.1 with 2 slots (the tests' loopback
# server, render_test_lib.sh's start_sshd), in one run, in turns, rounds
# times; then what the machine run costs a picture beyond the local one.
# Each run must make all 40 pictures and leave nothing on the other
# machine. Goal: less than 0.5 s a picture.
#
#   bash bench/machines_bench.sh [build folder] [rounds]
#
# Run by hand on a quiet machine (root, or a user who may start sshd); it
# is not part of the test run. Needs sshd, rsync, bubblewrap and bc.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$here/build}")
rounds=${2:-3}
RENDER=$build/bin/fractint-render
[ -x "$RENDER" ] || { echo "no $RENDER (build first)" >&2; exit 1; }
source "$here/tests/render/render_test_lib.sh"  # the scratch folder, start_sshd, stand_in
start_sshd
echo "2/$machine" >"$scratch/machines"
stand_in "$scratch/stand-in"

# run NAME OPTION...: renders 40 pictures in a new folder; prints the wall time.
run() {
    local folder=$scratch/$1 start end
    shift
    rm -rf "$folder"
    mkdir "$folder"
    for i in $(seq -w 1 40); do
        printf 'FRACTINT batch=yes video=SF5 savename=B%s\r\n' "$i"
    done >"$folder/RUN.BAT"
    start=$(date +%s.%N)
    "$RENDER" --native "$scratch/stand-in" "$@" "$folder" RUN.BAT >"$scratch/out.txt" 2>&1 ||
        { cat "$scratch/out.txt" >&2; exit 1; }
    end=$(date +%s.%N)
    [ "$(pictures_in "$folder" | wc -l)" = 40 ] || { echo "$folder: not all 40 pictures" >&2; exit 1; }
    local base=$HOME/$(cat "$folder/.fractint-render/remote.base" 2>/dev/null)
    if [ -f "$folder/.fractint-render/remote.base" ] && [ -e "$base" ]; then
        echo "left on the other machine: $base" >&2
        exit 1
    fi
    for result in "$folder"/.fractint-render/jobs/*/result; do
        where=$(sed -n 's/^folder=//p' "$result")
        case $where in */.parallel/tmp/*) [ ! -e "${where%/remote/*}" ] || { echo "left there: $where" >&2; exit 1; } ;; esac
    done
    echo "$end - $start" | bc -l
}

best_here= best_there=
for round in $(seq "$rounds"); do
    t_here=$(run here -j 2) || exit 1
    t_there=$(run there --sshloginfile "$scratch/machines" --ssh "$ssh") || exit 1
    printf 'round %d: -j 2 here %6.2f s, the loopback machine %6.2f s\n' "$round" "$t_here" "$t_there"
    if [ -z "$best_here" ] || [ "$(echo "$t_here < $best_here" | bc)" = 1 ]; then best_here=$t_here; fi
    if [ -z "$best_there" ] || [ "$(echo "$t_there < $best_there" | bc)" = 1 ]; then best_there=$t_there; fi
done
printf '40 pictures, -j 2 here (least):              %6.2f s\n' "$best_here"
printf '40 pictures, the loopback machine (least):   %6.2f s\n' "$best_there"
printf 'more a picture over ssh: %.3f s (goal: less than 0.5)\n' "$(echo "($best_there - $best_here) / 40" | bc -l)"
printf 'connections the server took: %s for %s runs\n' \
    "$(grep -c "Accepted publickey" "$scratch/sshd.log")" "$rounds"

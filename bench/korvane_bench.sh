#!/usr/bin/env bash
# Times korvane over one PAR file of 10 MB holding 50,000 entries, with a done
# list of 1,000 lines and SKIPQUES=BATCH, beside awk pulling the entry lines out
# of the same file, in the same run; prints each one's peak memory too.
#
#   bash bench/korvane_bench.sh [path/to/korvane] [work folder] [runs]
#
# Run by hand; it is not part of the test run.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
korvane="$(realpath "${1:-$here/build/bin/korvane}")"
work="${2:-$(mktemp -d /tmp/korvane_bench.XXXXXX)}"
runs="${3:-10}"
[ -x "$korvane" ] || { echo "no korvane at $korvane (build first)" >&2; exit 1; }
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "needs $tool (apt-get install ${tool##*/})" >&2; exit 1; }
done

entries=50000

echo "building the PAR file in $work ..."
mkdir -p "$work"
cd "$work"
rm -f BIG.PAR KORVANE.DUN SSTOOLS.INI RUN.BAT run.log
# About 200 bytes an entry: a header with a comment, three lines, a closing brace.
awk -v n="$entries" 'BEGIN {
    printf "; korvane benchmark: %d entries\r\n\r\n", n > "BIG.PAR"
    for (e = 1; e <= n; e++) {
        printf "Z%07d           { ; entry %d, t=  0:01:02.03\r\n", e, e > "BIG.PAR"
        printf "  reset=1960 type=mandel corners=-2.5/1.5/-1.5/1.5 params=0/0\r\n" > "BIG.PAR"
        printf "  float=y maxiter=1500 inside=0 periodicity=0\r\n" > "BIG.PAR"
        printf "  colors=000<3>00z<10>zzz<20>z00<40>000\r\n  }\r\n\r\n" > "BIG.PAR"
    }
}'
# The done list names every 50th entry: 1,000 lines.
awk -v n="$entries" 'BEGIN {
    for (e = 50; e <= n; e += 50) printf "Z%07d=Z%07d\r\n", e, e > "KORVANE.DUN"
}'
printf '[KORVANE]\r\nSKIPQUES=BATCH\r\nCHKDUN=YES\r\n' > SSTOOLS.INI
echo "BIG.PAR: $(stat -c %s BIG.PAR) bytes, $(grep -c '{' BIG.PAR) entries;" \
    "KORVANE.DUN: $(wc -l < KORVANE.DUN) lines"
cat BIG.PAR > /dev/null  # warm the file cache

# Wall times side by side in one hyperfine run (awk and korvane alternate
# their batches, so a busy moment of the machine meets both).
hyperfine -N --warmup 2 --runs "$runs" \
    "awk '/\\{/ { print \$1 }' BIG.PAR" \
    "$korvane BIG.PAR RUN.BAT"

# Peak resident memory of each, three times.
peak() {
    local kb=()
    for _ in 1 2 3; do
        /usr/bin/time -f %M -o peak.out "$@" > /dev/null 2>&1 || true
        kb+=("$(cat peak.out)")
    done
    echo "${kb[*]} KB"
}
echo
echo "peak memory, awk:     $(peak awk '/\{/ { print $1 }' BIG.PAR)"
echo "peak memory, korvane: $(peak "$korvane" BIG.PAR RUN.BAT)"
# The same run over the first 100 entries: what the number of entries costs.
head -n 600 BIG.PAR > SMALL.PAR
echo "peak memory, korvane over 100 entries: $(peak "$korvane" SMALL.PAR RUN.BAT)"
echo
echo "RUN.BAT: $(grep -c 'fractint' RUN.BAT) Fractint lines (a batch holds at most 100 entries)"

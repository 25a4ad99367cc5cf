#!/usr/bin/env bash
# Times one tessarom run over 1,000 PAR files holding 100,000 entries, in a
# folder of 100,000 GIF files, beside the time awk takes merely to pull the
# entry lines out of the same PAR files.
#
#   bash bench/tessarom_bench.sh [path/to/tessarom] [work folder]
#
# Run by hand; it is not part of the test run.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
tessarom="$(realpath "${1:-$here/build/bin/tessarom}")"
work="${2:-$(mktemp -d /tmp/tessarom_bench.XXXXXX)}"
[ -x "$tessarom" ] || { echo "no tessarom at $tessarom (build first)" >&2; exit 1; }

par_files=1000
entries_per_file=100

echo "building the corpus in $work ..."
mkdir -p "$work"
cd "$work"
find . -maxdepth 1 -type f \( -name "*.PAR" -o -name "*.BAT" -o -name "*.GIF" \) -delete
# Entry n of the run is named Z + 7 digits; every second one already has its GIF.
awk -v files="$par_files" -v per="$entries_per_file" 'BEGIN {
    n = 0
    for (f = 1; f <= files; f++) {
        name = sprintf("P%07d.PAR", f)
        printf "; PAR file %d of the benchmark\r\n\r\n", f > name
        for (e = 1; e <= per; e++) {
            n++
            printf "Z%07d           { ; entry %d, t=  0:01:02.03\r\n", n, n > name
            printf "  reset=1960 type=mandel corners=-2.5/1.5/-1.5/1.5\r\n" > name
            printf "  params=0/0 float=y maxiter=1500 inside=0 periodicity=0\r\n" > name
            printf "  colors=000<3>00z<10>zzz<20>z00<40>000\r\n" > name
            printf "  }\r\n\r\n" > name
        }
        close(name)
    }
}'
awk -v total="$((par_files * entries_per_file))" 'BEGIN {
    for (n = 2; n <= total; n += 2) { f = sprintf("Z%07d.GIF", n); printf "" > f; close(f) }
}'
# 100,000 GIF files in all: the other half belongs to no entry.
awk -v total="$((par_files * entries_per_file))" 'BEGIN {
    for (n = 1; n <= total / 2; n++) { f = sprintf("X%07d.GIF", n); printf "" > f; close(f) }
}'
echo "$(ls | wc -l) files in the folder"

sync
echo
echo "awk, pulling the entry lines out of the PAR files:"
time (awk '/\{/ { print $1 }' ./*.PAR > /dev/null)

echo
echo "awk doing the same job: the folder's names read once, one batch file per PAR file,"
echo "a remark where the GIF exists (no GIF naming rules, no checks, no NEWPARS.BAT):"
time (ls -f | awk '
    FNR == NR { have[toupper($0)] = 1; next }
    FNR == 1 { if (out) close(out); out = substr(FILENAME, 3, 8) ".AWK" }
    /\{/ {
        name = toupper($1); gif = substr(name, 1, 8)
        line = "FRACTINT VIDEO=SF5 @" substr(FILENAME, 3) "/" name " BATCH=YES SAVENAME=" gif
        if ((gif ".GIF") in have) line = "rem " line
        printf "%s\r\n@IF ERRORLEVEL 2 GOTO END\r\n", line > out
    }' - ./*.PAR)
rm -f ./*.AWK

echo
echo "tessarom -o+ *.PAR VIDEO=SF5:"
time (env PATH= COMSPEC= "$tessarom" -o+ '*.PAR' VIDEO=SF5 > run.log 2>&1)

if [ -x /usr/bin/time ]; then
    echo
    for _ in 1 2 3; do
        env PATH= COMSPEC= /usr/bin/time -f "tessarom peak memory: %M KB" \
            "$tessarom" -o+ '*.PAR' VIDEO=SF5 2>&1 > run.log | tail -n 1
    done
fi
tail -n 4 run.log
echo "batch files: $(find . -maxdepth 1 -name '*.BAT' | wc -l)," \
    "Fractint lines: $(find . -maxdepth 1 -name 'P*.BAT' -exec cat {} + | grep -c 'FRACTINT VIDEO')"

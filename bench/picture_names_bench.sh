#!/usr/bin/env bash
# Times the runs whose picture names share their beginnings, beside runs of
# distinct names and beside awk, in one go; the cases take turns, round by
# round, so that a busy moment of the machine meets all of them:
#
#  korvane   SHARED.PAR: 50,000 entries Entry00000 ... Entry49999 (500 names
#            of 8 characters, 100 entries each); DISTINCT.PAR: 50,000 distinct
#            names; both with CHKDUN=YES, SKIPQUES=BATCH and a done list of
#            1,000 lines; awk pulling SHARED.PAR's entry lines out.
#  list      tessarom -o+ @LIST.TXT VIDEO=SF5, the list naming a PAR file of
#            20,000 entries 100 times among 1,100 small ones (the first 1,000
#            names are batched: 83 times the large file); awk pulling the
#            entry lines out of those 1,000 files.
#  folder    tessarom -o+ *.PAR VIDEO=SF5 over 1,000 PAR files of 100 entries
#            in a folder of 100,000 GIFs, without and with the 1,000 batch
#            files of an earlier run; awk doing the same job (the folder's
#            names read once, a batch file per PAR file, a remark where the
#            GIF exists).
#
#   bash bench/picture_names_bench.sh [folder of korvane and tessarom] [work folder] [rounds]
#
# Prints, per case, the median and the least wall time, the median CPU time
# (user + system) and the highest peak memory. Run by hand; it is not part of
# the test run. Needs /usr/bin/time.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$here/build/bin}")"
work="$(realpath -m "${2:-$(mktemp -d /tmp/picture_names_bench.XXXXXX)}")"
rounds="${3:-5}"
for program in korvane tessarom; do
    [ -x "$bin/$program" ] || { echo "no $program in $bin (build first)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
awk="$(command -v awk)"
# A run that goes on longer than BENCH_LIMIT seconds (300) is stopped and shown as such.
limit="${BENCH_LIMIT:-300}"

# Writes a PAR file of entries named by printf FORMAT from FIRST to LAST.
write_par() {
    awk -v file="$1" -v format="$2" -v first="$3" -v last="$4" 'BEGIN {
        printf "; picture names benchmark\r\n\r\n" > file
        for (e = first; e <= last; e++) {
            printf format "           { ; entry %d\r\n", e, e > file
            printf "  reset=1960 type=mandel corners=-2.5/1.5/-1.5/1.5 params=0/0\r\n" > file
            printf "  float=y maxiter=1500 inside=0 periodicity=0\r\n" > file
            printf "  colors=000<3>00z<10>zzz<20>z00<40>000\r\n  }\r\n\r\n" > file
        }
        close(file)
    }'
}

# The inputs are built once per work folder: a second run over the same
# folder (another build, say) starts timing at once.
build_inputs() {
    echo "building the inputs in $work ..."
    rm -rf "$work/korvane" "$work/list" "$work/folder"
    mkdir -p "$work/korvane" "$work/list" "$work/folder"

    cd "$work/korvane"
    write_par SHARED.PAR "Entry%05d" 0 49999
    write_par DISTINCT.PAR "Z%07d" 0 49999
    # The done list names every 100th entry of each file: 1,000 lines.
    awk 'BEGIN {
        for (e = 0; e < 50000; e += 100) printf "ENTRY%05d\r\nZ%07d=Z%07d\r\n", e, e, e > "KORVANE.DUN"
    }'
    printf '[KORVANE]\r\nSKIPQUES=BATCH\r\nCHKDUN=YES\r\n' > SSTOOLS.INI

    cd "$work/list"
    write_par BIG.PAR "Z%07d" 1 20000
    for s in $(seq 1 1100); do
        write_par "$(printf 'S%07d.PAR' "$s")" "S${s}E%02d" 1 10
    done
    awk 'BEGIN {
        for (s = 1; s <= 1100; s++) {
            printf "S%07d\r\n", s > "LIST.TXT"
            if (s % 11 == 0) printf "BIG\r\n" > "LIST.TXT"
        }
    }'

    cd "$work/folder"
    awk 'BEGIN {
        n = 0
        for (f = 1; f <= 1000; f++) {
            name = sprintf("P%07d.PAR", f)
            printf "; PAR file %d of the benchmark\r\n\r\n", f > name
            for (e = 1; e <= 100; e++) {
                n++
                printf "Z%07d           { ; entry %d\r\n", n, n > name
                printf "  reset=1960 type=mandel corners=-2.5/1.5/-1.5/1.5\r\n" > name
                printf "  params=0/0 float=y maxiter=1500 inside=0 periodicity=0\r\n" > name
                printf "  colors=000<3>00z<10>zzz<20>z00<40>000\r\n  }\r\n\r\n" > name
            }
            close(name)
        }
    }'
    # Every second entry has its GIF; as many GIFs again belong to no entry.
    # Each is a whole GIF of SF5's 640 x 480 (an empty file is no picture).
    perl -e 'my $gif = "GIF89a\x80\x02\xe0\x01\0\0\0;";
        for my $name ((map { sprintf "Z%07d.GIF", 2 * $_ } 1 .. 50000),
                      (map { sprintf "X%07d.GIF", $_ } 1 .. 50000)) {
            open(my $file, ">:raw", $name) or die "$name: $!"; print $file $gif; close $file;
        }'
    mkdir -p EARLIER
    env PATH= COMSPEC= "$bin/tessarom" -o+ '*.PAR' VIDEO=SF5 > /dev/null 2>&1
    mv ./*.BAT EARLIER/
    echo "folder: $(find . -maxdepth 1 -type f | wc -l) files"
    touch "$work/inputs-built"
}
[ -f "$work/inputs-built" ] || build_inputs
cd "$work/list"
# awk reads what tessarom batches: the list's first 1,000 names.
mapfile -t listed < <(head -n 1000 LIST.TXT | tr -d '\r' | sed 's/$/.PAR/')
cat "$work"/korvane/*.PAR "$work"/list/*.PAR "$work"/folder/*.PAR > /dev/null  # warm the cache

awk_same_job='PATH=/usr/bin:/bin; ls -f | awk '"'"'
    FNR == NR { have[toupper($0)] = 1; next }
    FNR == 1 { if (out) close(out); out = substr(FILENAME, 3, 8) ".AWK" }
    /\{/ {
        name = toupper($1); gif = substr(name, 1, 8)
        line = "FRACTINT VIDEO=SF5 @" substr(FILENAME, 3) "/" name " BATCH=YES SAVENAME=" gif
        if ((gif ".GIF") in have) line = "rem " line
        printf "%s\r\n@IF ERRORLEVEL 2 GOTO END\r\n", line > out
    }'"'"' - ./*.PAR'

results="$work/results.txt"
: > "$results"
# run CASE FOLDER COMMAND...: one timed run, its figures added to the results.
run() {
    local name="$1" folder="$2"
    shift 2
    cd "$work/$folder"
    local start end status=0
    start=$EPOCHREALTIME
    # No PATH: tessarom would look there for the programs its lines call.
    /usr/bin/time -f '%U %S %M' -o "$work/time.out" \
        /usr/bin/timeout "$limit" /usr/bin/env PATH= COMSPEC= "$@" > /dev/null 2>&1 || status=$?
    end=$EPOCHREALTIME
    read -r user system peak < <(tail -n 1 "$work/time.out")
    echo "$name|$start|$end|$user|$system|$peak|$status" >> "$results"
}

tessarom_korvane_cases() {
    run "awk, SHARED.PAR's entry lines" korvane "$awk" '/\{/ { print $1 }' SHARED.PAR
    run "korvane, 50,000 distinct names" korvane "$bin/korvane" DISTINCT.PAR RUN.BAT
    run "korvane, 50,000 names of 500 beginnings" korvane "$bin/korvane" SHARED.PAR RUN.BAT
}
folder_cases() {
    run "awk, the same job" folder /bin/sh -c "$awk_same_job"
    rm -f "$work"/folder/*.BAT "$work"/folder/*.AWK
    run "tessarom, no batch files before" folder "$bin/tessarom" -o+ '*.PAR' VIDEO=SF5
    rm -f "$work"/folder/*.BAT
    cp "$work"/folder/EARLIER/*.BAT "$work/folder/"
    run "tessarom, 1,000 batch files before" folder "$bin/tessarom" -o+ '*.PAR' VIDEO=SF5
}
list_cases() {
    run "awk, the listed files' entry lines" list "$awk" '/\{/ { print $1 }' "${listed[@]}"
    rm -f "$work"/list/*.BAT
    run "tessarom @LIST.TXT" list "$bin/tessarom" -o+ @LIST.TXT VIDEO=SF5
}

for round in $(seq 1 "$rounds"); do
    echo "round $round of $rounds ..."
    tessarom_korvane_cases
    folder_cases
    list_cases
done

echo
printf '%-42s %10s %10s %10s %10s\n' "case ($rounds runs)" "median s" "least s" "CPU s" "peak MB"
awk -F'|' '
    { n = $1; if (!(n in count)) order[++cases] = n
      wall[n, ++count[n]] = $3 - $2; cpu[n, count[n]] = $4 + $5
      if ($6 > peak[n]) peak[n] = $6
      if ($7 != 0) failed[n] = failed[n] " " $7 }
    function median(a, n, k,   i, j, v, t) {
        for (i = 1; i <= k; i++) v[i] = a[n, i]
        for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    END {
        for (c = 1; c <= cases; c++) {
            n = order[c]; least = wall[n, 1]
            for (i = 2; i <= count[n]; i++) if (wall[n, i] < least) least = wall[n, i]
            printf "%-42s %10.3f %10.3f %10.3f %10.1f%s\n", n, median(wall, n, count[n]), least,
                median(cpu, n, count[n]), peak[n] / 1024,
                (n in failed) ? "  (status" failed[n] ")" : ""
        }
    }' "$results"
if grep -q '|124$' "$results"; then echo "(status 124: stopped after $limit s)"; fi

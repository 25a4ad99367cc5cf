#!/usr/bin/env bash
# Times KORVANE.COM's /D on a done list of 1,000 lines in DOSBox at its default
# speed (cycles=auto: 3,000 instructions a millisecond for a DOS program), as
# a batch line calls it. Two DOSBox sessions in one run: one calls KORVANE /D
# twenty times (each a name not yet listed, so each reads the whole list and
# adds a line), the other calls a program that does nothing twenty times; the
# difference, divided by twenty, is the time of one /D. Prints its size too.
#
#   bash bench/korvane_com_bench.sh [path/to/KORVANE.COM] [runs]
#
# Run by hand; it is not part of the test run.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$here/build/bin/dos/KORVANE.COM}")"
runs="${2:-3}"
[ -f "$program" ] || { echo "no KORVANE.COM at $program (build first)" >&2; exit 1; }
command -v dosbox >/dev/null || { echo "needs dosbox" >&2; exit 1; }

work=$(mktemp -d /tmp/korvane_com_bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
calls=20

# A DOS program that only ends: MOV AX,4C00h; INT 21h.
mkdir -p "$work/tools"
cp "$program" "$work/tools/KORVANE.COM"
printf '\xb8\x00\x4c\xcd\x21' > "$work/tools/NOTHING.COM"

# One session: C: holds the done list of 1,000 lines and the batch file.
session() {  # PROGRAM
    rm -rf "$work/c" "$work/home"
    mkdir -p "$work/c" "$work/home"
    awk 'BEGIN { for (e = 1; e <= 1000; e++) printf "Entry_%05d=Entry_%02d\r\n", e, e % 100 }' \
        > "$work/c/KORVANE.DUN"
    printf '[KORVANE]\r\n' > "$work/c/SSTOOLS.INI"
    : > "$work/c/RUN.BAT"
    for call in $(seq 1 $calls); do
        printf '%s /D New_%d >NUL\r\n' "$1" "$call" >> "$work/c/RUN.BAT"
    done
    cat > "$work/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cycles=auto
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/c"
mount d "$work/tools"
c:
set PATH=D:\\;Z:\\
call RUN.BAT
exit
CONF
    local start end
    start=$(date +%s.%N)
    env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" \
        dosbox -conf "$work/dosbox.conf" -noconsole -exit >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

echo "KORVANE.COM: $(stat -c %s "$program") bytes"
for run in $(seq 1 "$runs"); do
    nothing=$(session NOTHING)
    korvane=$(session KORVANE)
    lines=$(grep -c '' "$work/c/KORVANE.DUN")
    printf 'run %d: %d calls of NOTHING %.2f s, of KORVANE /D %.2f s: %.0f ms a /D (list now %d lines)\n' \
        "$run" "$calls" "$nothing" "$korvane" "$(echo "($korvane - $nothing) * 1000 / $calls" | bc -l)" "$lines"
done

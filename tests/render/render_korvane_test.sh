#!/usr/bin/env bash
# korvane's batch file without SAVENAME=, for entries whose names share their
# first 8 characters (korvane names the second picture on its /D line), in
# DOSBox with the stub Fractint and with a native stand-in:
#   - one job per picture, each picture under korvane's name for it;
#   - KORVANE.DUN after the runs equal, byte for byte, to what `korvane /D`
#     gives by hand for exactly the pictures made, and no false failure;
#   - a done list that cannot be written: korvane's reason, status 1, and
#     the next run records the entry.
source "$(dirname "$0")/render_test_lib.sh"
unconfined_runner  # the stand-ins count and log their calls

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint"
mkdir "$folder"
printf '[KORVANE]\r\n' >"$folder/SSTOOLS.INI"
printf '%s {\r\n type=julia\r\n}\r\n' lorenz_three_lobe lorenz_three_lobe2 Ring >"$folder/L.PAR"
(cd "$folder" && "$KORVANE" /A L.PAR RUN.BAT </dev/null >/dev/null) || { echo "korvane failed"; exit 1; }
grep -q '^IF NOT ERRORLEVEL 1 korvane /D lorenz_three_lobe2 lorenz_1' "$folder/RUN.BAT" ||
    fail "korvane named no picture on its /D line: $(cat "$folder/RUN.BAT")"
dun_before=$scratch/dun-before
cp "$folder/KORVANE.DUN" "$dun_before"
cp -r "$folder" "$scratch/native"

# KORVANE.DUN as `korvane /D` makes it by hand, for the entries given.
by_hand() {
    local hand=$scratch/by-hand name
    rm -rf "$hand" && mkdir "$hand"
    cp "$folder/SSTOOLS.INI" "$hand/" && cp "$dun_before" "$hand/KORVANE.DUN"
    for name; do
        words=$(tr -d '\r' <"$folder/RUN.BAT" | sed -n "s/^IF NOT ERRORLEVEL 1 korvane \/D \($name\b.*\)/\1/p")
        # shellcheck disable=SC2086  # the line's words, as DOS splits them
        (cd "$hand" && "$KORVANE" /D $words >/dev/null)
    done
    cat "$hand/KORVANE.DUN"
}

# The third call (Ring) ends with level 1: two pictures made and recorded.
echo 001 >"$fractint/FRACTINT.LVL"
out=$("$RENDER" -f "$fractint" -j 1 "$folder" RUN.BAT 2>&1)
check "status with a failed entry" 1 "$?"
check "one job per picture" "2 made (2 in this run), 1 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
grep -q 'runs whole' <<<"$out" && fail "the batch file ran whole: $out"
check "the pictures" "LORENZ_1.GIF
LORENZ_T.GIF" "$(pictures_in "$folder")"
check "the done list: the pictures made" "$(by_hand lorenz_three_lobe lorenz_three_lobe2 | od -c)" \
    "$(od -c <"$folder/KORVANE.DUN")"
grep 'korvane /D' <<<"$out" && fail "a failure line for a picture recorded"

# Ring made while the done list cannot be written: korvane's reason.
rm "$fractint/FRACTINT.LVL"
mv "$folder/KORVANE.DUN" "$scratch/dun-kept" && mkdir "$folder/KORVANE.DUN"
out=$("$RENDER" -f "$fractint" -j 1 "$folder" RUN.BAT 2>&1)
check "status when the done list cannot be written" 1 "$?"
check "the reason" "fractint-render: korvane /D Ring: Runtime error 005: cannot open KORVANE.DUN (access denied)" \
    "$(grep 'korvane /D' <<<"$out")"
rmdir "$folder/KORVANE.DUN" && mv "$scratch/dun-kept" "$folder/KORVANE.DUN"
out=$("$RENDER" -f "$fractint" -j 1 "$folder" RUN.BAT 2>&1)
check "status once the list can be written" 0 "$?"
check "the counts then" "3 made (0 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
check "the done list: every picture" "$(by_hand lorenz_three_lobe lorenz_three_lobe2 Ring | od -c)" \
    "$(od -c <"$folder/KORVANE.DUN")"

# A native stand-in saves FRACT001.GIF as Fractint does without SAVENAME=.
renderer=$scratch/fractint-unix
printf '#!/bin/sh\nconvert -size 16x16 xc:blue FRACT001.GIF\n' >"$renderer"
chmod +x "$renderer"
out=$("$RENDER" --native "$renderer" "$scratch/native" RUN.BAT 2>&1)
check "natively: status" 0 "$?"
check "natively: the pictures" "LORENZ_1.GIF
LORENZ_T.GIF
RING.GIF" "$(pictures_in "$scratch/native")"
check "natively: the done list" "$(by_hand lorenz_three_lobe lorenz_three_lobe2 Ring | od -c)" \
    "$(od -c <"$scratch/native/KORVANE.DUN")"
exit $failed

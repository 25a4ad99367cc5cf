#!/usr/bin/env bash
# scripts/render-in-dosbox.sh as a user runs it, headless: a batch file that
# tessarom wrote (video mode left to %1, one picture already there) runs in
# DOSBox with a stub Fractint that saves its pictures; the stub's log shows
# the lines that reached Fractint, and the report names the new pictures only.
# Then the calls the script refuses, which run nothing.
#
#   render_in_dosbox_test.sh RENDER_SCRIPT FRACTINT_STUB TESSAROM PAR_FILE
set -uo pipefail
render=$1 stub=$2 tessarom=$3 par=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        printf '%s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
        failed=1
    fi
}

fractint=$scratch/fractint
folder=$scratch/pictures
mkdir "$fractint" "$folder"
cp "$stub" "$fractint/FRACTINT.COM"
cp "$par" "$folder/3D3.PAR"
printf 'an old picture' >"$folder/SAH002.GIF"
(cd "$folder" && printf '\n' | "$tessarom" -o+ 3D3.PAR >/dev/null) || { echo "tessarom failed"; exit 1; }

out=$(env -u DISPLAY FRACTINT_DIR="$fractint" bash "$render" --timeout 120 "$folder" 3d3 SF5 2>&1)
status=$?
check "status of the run" 0 "$status"
check "the lines that reached Fractint" \
"FRACTINT VIDEO=SF5 @3D3.PAR/SAH001 BATCH=YES SAVENAME=SAH001
FRACTINT VIDEO=SF5 @3D3.PAR/SAH003 BATCH=YES SAVENAME=SAH003" \
    "$(tr -d '\r' <"$fractint/CALLS.LOG")"
check "the report" \
"2 picture(s) made in $folder:
  SAH001.GIF
  SAH003.GIF" \
    "$(tail -n 3 <<<"$out")"
check "the old picture" "an old picture" "$(cat "$folder/SAH002.GIF")"

# Refused calls: status 2, a reason, and DOSBox never started.
rm -f "$fractint/CALLS.LOG"
refused() {  # refused WHAT EXPECTED_MESSAGE COMMAND...
    local what=$1 message=$2
    shift 2
    local err
    err=$("$@" 2>&1 >/dev/null)
    check "$what: status" 2 "$?"
    check "$what: message" "render-in-dosbox.sh: $message" "$err"
}
refused "no FRACTINT_DIR" "set FRACTINT_DIR to the folder that holds FRACTINT.EXE" \
    env -u FRACTINT_DIR bash "$render" "$folder" 3D3.BAT
refused "no Fractint in FRACTINT_DIR" "no FRACTINT.EXE in $folder" \
    env FRACTINT_DIR="$folder" bash "$render" "$folder" 3D3.BAT
refused "a missing batch file" "no MISSING.BAT in $folder" \
    env FRACTINT_DIR="$fractint" bash "$render" "$folder" MISSING
refused "a redirection in a parameter" "a parameter holds <, >, | or a control character: SF5>NUL" \
    env FRACTINT_DIR="$fractint" bash "$render" "$folder" 3D3.BAT 'SF5>NUL'
check "nothing ran after the refusals" "no" "$([ -e "$fractint/CALLS.LOG" ] && echo yes || echo no)"
exit $failed

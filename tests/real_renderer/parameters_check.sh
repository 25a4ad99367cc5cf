#!/usr/bin/env bash
# Pictures that say where they came from, with the real renderer: Fractint's
# Unix port (xfractint, built unmodified) run by fractint-render --native.
#
#   XFRACTINT=.../fractint-20.04/xfractint RENDER=.../fractint-render \
#       bash tests/real_renderer/parameters_check.sh
#
# XFRACTINT's folder is the built source tree (its FRACTDIR). Needs xvfb-run
# and ImageMagick's compare. Shows, at 64 x 48 pixels:
# - every picture a run makes carries the type and iteration limit its line
#   asks for (fractint-render --show), and the runner rejects one that does not;
# - --show --par of a mandel, a julia with parameters, a formula and a mandel
#   deeper than a double (drawn in arbitrary precision), rendered again, gives
#   the same pixels;
# - an entry edited after its picture was made (parameters, or a deep centre
#   at its 22nd digit) is listed by --check and made again by --redo-stale,
#   and no other picture is touched.
set -uo pipefail
: "${XFRACTINT:?name the built xfractint}" "${RENDER:?name fractint-render}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
failed=0
fail() { echo "FAILED: $*"; failed=1; }
check() {  # check WHAT EXPECTED ACTUAL
    [ "$2" == "$3" ] || { printf 'FAILED: %s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"; failed=1; }
}

# The renderer as the runner calls it: the port with its tree, and for the
# picture SWAPPED a picture of another type in place of the one asked.
renderer=$scratch/xfractint
cat >"$renderer" <<RENDERER
#!/bin/sh
export FRACTDIR="$(dirname "$XFRACTINT")"
case " \$* " in *" savename=swapped "*) cp "$fixtures/gif/julia.gif" swapped.gif; exit 0 ;; esac
exec "$XFRACTINT" "\$@"
RENDERER
chmod +x "$renderer"
# Unconfined: the wrapper reaches the port and the fixtures outside the job's
# folder, which the sandbox would hide (Render.confine tests the sandbox).
render() { xvfb-run -a "$RENDER" --native "$renderer" --no-sandbox "$@"; }

folder=$scratch/collection
mkdir "$folder"
printf '%s\r\n' \
    'mandel { ; a plain view' '  type=mandel maxiter=1234 corners=-1.5/0.5/-1/1 }' \
    'julia { type=julia params=-0.8/0.156 maxiter=300 inside=maxiter' '  center-mag=0/0/0.8 }' \
    'formula { type=formula formulaname=Dragon params=-0.74/0.11 maxiter=200 outside=real }' \
    'lsystem { type=lsystem lfile=lsystem/fractint.l lname=koch1 }' \
    'deep { type=mandel maxiter=300' \
    '  center-mag=-1.5221472600485209062617736546561776142684585116529/\' \
    '  0.003176121044107995872501752020237500940891791367849/1.76933e46 }' >"$folder/my.par"
size=viewwindows=1/0.75/yes/64/48
printf 'fractint batch=yes %s @my.par/%s savename=%s\r\n' \
    "$size" mandel mandel "$size" julia julia "$size" formula formula "$size" lsystem lsys \
    "$size" mandel swapped "$size" deep deep >"$folder/RUN.BAT"

out=$(render "$folder" RUN.BAT 2>&1)
check "the run's status: the swapped picture fails" 1 "$?"
check "the runner's reason" \
    "  failed: SWAPPED.GIF (my.par/mandel): level 0: type julia, asked mandel; maxiter 300, asked 1234 (kept as .fractint-render/jobs/0005/rejected-SWAPPED.GIF)" \
    "$(grep 'failed: SWAPPED' <<<"$out")"
[ -f "$folder/.fractint-render/jobs/0005/rejected-SWAPPED.GIF" ] || fail "the rejected picture is not kept"
[ ! -e "$folder/SWAPPED.GIF" ] || fail "the rejected picture was moved in"
for made in mandel:mandel:1234 julia:julia:300 formula:formula:200 lsys:lsystem:150 deep:mandel:300; do
    IFS=: read -r name type maxiter <<<"$made"
    shown=$("$RENDER" --show "$folder/${name^^}.GIF")
    check "$name: type" "  type        $type" "$(grep '^  type ' <<<"$shown")"
    check "$name: maxiter" "  maxiter     $maxiter" "$(grep '^  maxiter ' <<<"$shown")"
    check "$name: complete" "  complete    yes" "$(grep '^  complete ' <<<"$shown")"
    grep -q "<td class=\"parameters\">$type" "$folder/render-report.html" ||
        fail "$name: the report page does not show its parameters"
done
check "deep: its view from Fractint's big numbers" \
    "  center-mag  -1.5221472600485209062617736546561776142684585116529/0.003176121044107995872501752020237500940891791367849/1.76933e+46/1
  precision   arbitrary (the view above from Fractint's big numbers)" \
    "$("$RENDER" --show "$folder/DEEP.GIF" | grep -E '^  (center-mag|precision) ')"

# The way back from a lost PAR file: the pictures' own entries, rendered again.
again=$scratch/again
mkdir "$again"
"$RENDER" --show --par "$folder/MANDEL.GIF" "$folder/JULIA.GIF" "$folder/FORMULA.GIF" \
    "$folder/DEEP.GIF" >"$again/found.par"
check "--show --par's status" 0 "$?"
printf 'fractint batch=yes %s @found.par/%s savename=%s\r\n' \
    "$size" MANDEL mandel "$size" JULIA julia "$size" FORMULA formula "$size" DEEP deep \
    >"$again/RUN.BAT"
render "$again" RUN.BAT >/dev/null 2>&1
check "the pictures rendered again: status" 0 "$?"
for name in MANDEL JULIA FORMULA DEEP; do
    differing=$(compare -metric AE "$folder/$name.GIF" "$again/$name.GIF" null: 2>&1)
    check "$name rendered from its own entry: pixels that differ" 0 "$differing"
done

# Stale pictures: the julia entry's parameters edited after its picture was
# made, and the deep entry's centre moved at its 22nd digit, which a double
# cannot tell.
sed -i 's|params=-0.8/0.156|params=-0.7/0.3|; s|5209062617|5209062627|' "$folder/my.par"
before=$(stat -c '%i %Y' "$folder/MANDEL.GIF" "$folder/FORMULA.GIF" "$folder/LSYS.GIF")
cp "$folder/MANDEL.GIF" "$folder/OLD.GIF"
printf 'GIF89a' >"$folder/CUT.GIF"
printf 'fractint batch=yes %s @my.par/%s savename=%s\r\n' \
    "$size" mandel mandel "$size" julia julia "$size" formula formula "$size" lsystem lsys \
    "$size" formula cut "$size" deep deep >"$folder/STALE.BAT"
listed=$("$RENDER" --check "$folder" STALE.BAT 2>&1)
check "--check's status: a stale picture" 1 "$?"
check "--check's list" "stale: JULIA.GIF (my.par/julia): params=-0.8/0.156, asked -0.7/0.3
unknown: CUT.GIF (my.par/formula): no Fractint parameters (not a GIF (too short))
stale: DEEP.GIF (my.par/deep): view center-mag=-1.5221472600485209062617736546561776142684585116529/0.003176121044107995872501752020237500940891791367849/1.76933e+46/1, asked center-mag=-1.5221472600485209062627736546561776142684585116529/0.003176121044107995872501752020237500940891791367849/1.76933e46" "$listed"
render --redo-stale "$folder" STALE.BAT >/dev/null 2>&1
check "--redo-stale's status" 0 "$?"
check "the other pictures untouched" "$before" \
    "$(stat -c '%i %Y' "$folder/MANDEL.GIF" "$folder/FORMULA.GIF" "$folder/LSYS.GIF")"
check "the julia made again" "  params      -0.7/0.3" \
    "$("$RENDER" --show "$folder/JULIA.GIF" | grep '^  params ')"
check "the deep one made again at its new centre" \
    "  center-mag  -1.5221472600485209062627736546561776142684585116529/0.003176121044107995872501752020237500940891791367849/1.76933e+46/1" \
    "$("$RENDER" --show "$folder/DEEP.GIF" | grep '^  center-mag ')"
# A cut picture is listed as unknown by --check, never as stale; being no
# whole picture, any run makes it again.
check "the cut one made again, whole" "  type        formula" \
    "$("$RENDER" --show "$folder/CUT.GIF" | grep '^  type ')"
check "--check after the run" "" "$("$RENDER" --check "$folder" STALE.BAT 2>&1 | grep stale)"
exit $failed

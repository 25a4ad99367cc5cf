#!/usr/bin/env bash
# The files a picture needs, read from its line and its entry's body (the
# pictures other lines make, in waves: render_waves_test.sh):
#   - a file that no line makes and the folder lacks fails its picture at
#     once with its name, before anything runs, and the others render;
#   - a formula file neither in the folder nor in Fractint's: listed before
#     the run, in the summary and on the page; --strict fails its picture;
#     likewise a formula or L-system its file lacks (and the PAR file too);
#   - natively, a file the entry's body names is in the job's folder.
source "$(dirname "$0")/render_test_lib.sh"
unconfined_runner  # the stand-ins count and log their calls

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint"
mkdir "$folder"
printf '%s\r\n' 'Base { ; the first picture' '  type=mandel }' 'Zoom {' '  type=mandel' \
    '  filename=a0351.gif ; loads the first' '}' 'Lost { filename=gone.gif }' >"$folder/CKP.PAR"
printf '%s\r\n' 'FRACTINT batch=yes @CKP.PAR/LOST savename=L1' 'FRACTINT batch=yes @CKP.PAR/BASE savename=B1' \
    >"$folder/LOST.BAT"
rm -f "$fractint/CALLS.LOG"
out=$("$RENDER" -f "$fractint" "$folder" LOST.BAT 2>&1)
check "a missing input: status" 1 "$?"
check "a missing input: the summary" "1 made (1 in this run), 1 failed, 0 skipped
  failed: L1.GIF (CKP.PAR/LOST): level 1: needs gone.gif: no line makes it and the folder lacks it" \
    "$(sed -n 1,2p <<<"$out")"
check "Fractint called for the other only" "1 0" \
    "$(grep -c 'CKP.PAR/BASE' "$fractint/CALLS.LOG") $(grep -c 'CKP.PAR/LOST' "$fractint/CALLS.LOG")"

# Formula files Fractint renders without (a wrong picture): listed before
# the run and in the summary, marked on the page; --strict fails them.
printf '%s\r\n' 'Guenzel { formulafile=guenzel.frm formulaname=g7 }' 'Own { formulafile=own.frm }' >"$folder/F.PAR"
printf 'own {\r\n}\r\n' >"$fractint/OWN.FRM"
printf '%s\r\n' 'FRACTINT batch=yes @F.PAR/GUENZEL savename=G1' 'FRACTINT batch=yes @F.PAR/OWN savename=O1' \
    >"$folder/FRM.BAT"
lacking="Pictures that lack a file Fractint renders without:
  G1.GIF (F.PAR/GUENZEL): needs GUENZEL.FRM: not in the folder or Fractint's"
out=$("$RENDER" --strict -f "$fractint" "$folder" FRM.BAT 2>&1)
check "--strict: status" 1 "$?"
check "--strict: listed before the run" "$lacking" "$(sed -n 1,2p <<<"$out")"
check "--strict: the failure" "  failed: G1.GIF (F.PAR/GUENZEL): level 1: needs GUENZEL.FRM: not in the folder or Fractint's" \
    "$(grep '^  failed' <<<"$out")"
rm -rf "$folder/.fractint-render"
out=$("$RENDER" -f "$fractint" "$folder" FRM.BAT 2>&1)
check "without --strict: status" 0 "$?"
check "without --strict: the summary lists it" "$lacking" "$(grep -A1 '^Pictures that lack' <<<"$out" | tail -n 2)"
grep -q '<tr class="made lacking">.*G1.GIF.*made (needs GUENZEL.FRM' "$folder/render-report.html" ||
    fail "the page does not mark G1.GIF"
! grep '<td>O1.GIF</td>' "$folder/render-report.html" | grep -q needs || fail "O1.GIF is marked on the page"

# A definition its file lacks: the file is there, the formula or L-system in
# it is not, nor in the entry's own PAR file. Found ones are not listed: in
# the file (any letter case), or as the PAR file's own frm: definition.
defs=$scratch/defs
mkdir "$defs"
printf '%s\r\n' 'Missing { type=formula formulafile=mine.frm formulaname=spiral }' \
    'Found { type=formula formulafile=mine.frm formulaname=TWIST }' \
    'Own { type=formula formulafile=mine.frm formulaname=inner }' \
    'Plant { type=lsystem lfile=mine.l lname=fern }' 'frm:inner {' '  z = z*z + pixel' '}' >"$defs/D.PAR"
printf '%s\r\n' 'twist(XAXIS) {' '  z = z*z + pixel' '}' >"$defs/MINE.FRM"
printf '%s\r\n' 'bush {' '  axiom f' '}' >"$defs/MINE.L"
printf '%s\r\n' 'FRACTINT batch=yes @D.PAR/MISSING savename=M1' 'FRACTINT batch=yes @D.PAR/FOUND savename=F1' \
    'FRACTINT batch=yes @D.PAR/OWN savename=W1' 'FRACTINT batch=yes @D.PAR/PLANT savename=P1' >"$defs/RUN.BAT"
out=$("$RENDER" --strict -f "$fractint" "$defs" RUN.BAT 2>&1)
check "a definition its file lacks: status" 1 "$?"
check "a definition its file lacks: listed" "Pictures that lack a file Fractint renders without:
  M1.GIF (D.PAR/MISSING): needs the formula spiral: not in MINE.FRM
  P1.GIF (D.PAR/PLANT): needs the L-system fern: not in MINE.L" "$(sed -n 1,3p <<<"$out")"
check "a definition its file lacks: the others made" "F1.GIF
W1.GIF" "$(pictures_in "$defs")"

renderer=$scratch/fractint-unix
cat >"$renderer" <<'STUB'
#!/bin/sh
# A picture's call (the runner's check of the renderer names none) logs
# the folder it sees.
for word; do
    case $word in
        savename=*)
            ls | tr 'a-z' 'A-Z' | LC_ALL=C sort | tr '\n' ' ' >>"$SEEN"
            echo >>"$SEEN"
            convert -size 16x16 xc:green "${word#savename=}.gif" ;;
    esac
done
STUB
chmod +x "$renderer"
native=$scratch/native
mkdir "$native"
cp "$folder/CKP.PAR" "$native/"
convert -size 16x16 xc:red "$native/A0351.GIF"
printf '%s\r\n' 'fractint batch=yes @CKP.PAR/ZOOM savename=Z2' >"$native/RUN.BAT"
export SEEN=$scratch/seen
out=$("$RENDER" --native "$renderer" "$native" RUN.BAT 2>&1)
check "natively: status" 0 "$?"
check "natively: the job's folder" "A0351.GIF CKP.PAR " "$(cat "$SEEN")"
exit $failed

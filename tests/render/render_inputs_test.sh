#!/usr/bin/env bash
# The files a picture needs, read from its line and its entry's body (the
# pictures other lines make, in waves: render_waves_test.sh):
#   - a file that no line makes and the folder lacks fails its picture at
#     once with its name, before anything runs, and the others render;
#   - a formula file neither in the folder nor in Fractint's: listed before
#     the run, in the summary and on the page; --strict fails its picture;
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

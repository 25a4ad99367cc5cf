#!/usr/bin/env bash
# A picture counts as made only while a whole GIF of it is in the folder, of
# the size its video mode gives; each run checks the folder first:
#   - in DOSBox with the stub Fractint: an empty and a cut picture there are
#     rendered, not skipped; a picture removed or cut after a run, and one
#     skipped then removed, are rendered by the next run; the counts and the
#     status say what is in the folder;
#   - with a native stand-in that saves a header and nothing more, or a
#     picture of another size: the job fails with the reason, and an old cut
#     file is left as it was, replaced only by a whole picture.
source "$(dirname "$0")/render_test_lib.sh"
unconfined_runner  # the stand-ins count and log their calls

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint"
mkdir "$folder"
for i in 1 2 3 4 5; do
    printf 'FRACTINT batch=yes video=SF5 savename=A%s\r\n' "$i"
done >"$folder/RUN.BAT"
convert -size 640x480 xc:red "$scratch/whole.gif"
: >"$folder/A3.GIF"                                    # a killed render
head -c 30 "$scratch/whole.gif" >"$folder/A4.GIF"      # cut short
cp "$scratch/whole.gif" "$folder/A5.GIF"                # there: skipped

whole() { [ "$(identify -format '%Wx%H' "$1" 2>/dev/null | head -c 7)" = 640x480 ] && [ "$(tail -c 1 "$1")" = ";" ]; }
calls() { tr -d '\r' <"$fractint/CALLS.LOG" | sed 's/.*savename=//' | sort | tr '\n' ' '; }
# One job at a time: stubs in DOSBox that append to their shared log at the
# same moment can lose a line (DOS has no atomic append).

out=$("$RENDER" -j 1 -f "$fractint" "$folder" RUN.BAT 2>&1)
check "status" 0 "$?"
check "counts: the empty and the cut picture rendered" "4 made (4 in this run), 0 failed, 1 skipped" \
    "$(sed -n 1p <<<"$out")"
check "the pictures rendered" "A1 A2 A3 A4 " "$(calls)"
for i in 1 2 3 4; do whole "$folder/A$i.GIF" || fail "A$i.GIF is not whole"; done

rm "$folder/A2.GIF" "$folder/A5.GIF" "$fractint/CALLS.LOG"
head -c 30 "$scratch/whole.gif" >"$folder/A1.GIF"
out=$("$RENDER" -j 1 -f "$fractint" "$folder" RUN.BAT 2>&1)
check "status of the next run" 0 "$?"
check "its counts" "5 made (3 in this run), 0 failed, 0 skipped" "$(sed -n 1p <<<"$out")"
check "the pictures rendered again" "A1 A2 A5 " "$(calls)"
for i in 1 2 5; do whole "$folder/A$i.GIF" || fail "A$i.GIF is not whole after the next run"; done

# A picture gone after the run reads as failed, never as made.
rm "$folder/A3.GIF"
out=$("$RENDER" -j 1 -f "$fractint" "$folder" RUN.BAT 2>&1)
check "a third run renders only what is gone" "5 made (1 in this run), 0 failed, 0 skipped" \
    "$(sed -n 1p <<<"$out")"

# Natively: a renderer that saves the signature alone, or another size.
native=$scratch/native
mkdir "$native"
renderer=$scratch/fractint-unix
cat >"$renderer" <<'STUB'
#!/bin/sh
for word; do case $word in savename=*) name=${word#savename=} ;; esac; done
case $name in
    header) printf GIF89a >"$name.gif" ;;
    small) convert -size 16x16 xc:green "$name.gif" ;;
    *) convert -size 640x480 xc:green "$name.gif" ;;
esac
STUB
chmod +x "$renderer"
printf '%s\r\n' 'fractint batch=yes video=SF5 savename=header' 'fractint batch=yes video=SF5 savename=small' \
    'fractint batch=yes savename=any' >"$native/RUN.BAT"
head -c 30 "$scratch/whole.gif" >"$native/HEADER.GIF"
cp "$native/HEADER.GIF" "$scratch/old-cut.gif"
out=$("$RENDER" --native "$renderer" "$native" RUN.BAT 2>&1)
check "natively: status" 1 "$?"
check "natively: the summary" "1 made (1 in this run), 2 failed, 0 skipped
  failed: HEADER.GIF (HEADER.GIF): level 0: HEADER.GIF was saved, but is no whole GIF of the size SF5 gives
  failed: SMALL.GIF (SMALL.GIF): level 0: SMALL.GIF was saved, but is no whole GIF of the size SF5 gives" \
    "$(sed -n 1,3p <<<"$out")"
cmp -s "$native/HEADER.GIF" "$scratch/old-cut.gif" || fail "the old cut picture was replaced by another"
grep -q '<td>HEADER.GIF</td>.*failed: level 0' "$native/render-report.html" || fail "the page calls HEADER.GIF made"
exit $failed

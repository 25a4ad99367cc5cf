#!/usr/bin/env bash
# quindola's named frames into a video: 24 stub frames (each picture a colour
# of its own) become an MP4 whose frame count and rate ffprobe confirms and
# whose first and last frames are the first and last pictures. A frame that
# fails stops the video with its name, and an existing video stays as it was.
source "$(dirname "$0")/render_test_lib.sh"

fractint=$scratch/fractint
folder=$scratch/zoom
make_fractint "$fractint"
mkdir "$folder"
# quindola /N=ZM /V=SF5 /B writes lines of this form.
for i in $(seq 0 23); do
    printf 'Fractint batch=yes type=mandel corners=-2/1/-1/%s savename=zm%02d video=SF5\r\n' "$i" "$i"
done >"$folder/quindola.bat"

"$RENDER" -f "$fractint" --video "$folder/zoom.mp4" "$folder" quindola.bat >"$scratch/out.txt" 2>&1
check "status" 0 "$?"
grep -q "^Video: $folder/zoom.mp4$" "$scratch/out.txt" || fail "no video line in: $(cat "$scratch/out.txt")"
probe() { ffprobe -v error -select_streams v:0 -count_frames -show_entries "stream=$1" -of csv=p=0 "$2"; }
check "frames" 24 "$(probe nb_read_frames "$folder/zoom.mp4")"
check "rate" 25/1 "$(probe r_frame_rate "$folder/zoom.mp4")"
check "codec" h264 "$(probe codec_name "$folder/zoom.mp4")"

# A frame decodes to its picture's colour, within what H.264 changes.
frame_matches() {  # frame_matches WHAT SELECT PICTURE
    ffmpeg -v error -i "$folder/zoom.mp4" -vf "select=$2" -frames:v 1 "$scratch/frame.png" -y
    read -r r g b < <(colour_of "$folder/$3")
    read -r fr fg fb < <(colour_of "$scratch/frame.png")
    awk -v a="$r $g $b" -v b="$fr $fg $fb" 'BEGIN {split(a, x); split(b, y);
        for (i = 1; i <= 3; i++) if (x[i] - y[i] > 12 || y[i] - x[i] > 12) exit 1}' ||
        fail "$1: the picture is $r $g $b, the frame $fr $fg $fb"
}
[ "$(colour_of "$folder/ZM00.GIF")" != "$(colour_of "$folder/ZM23.GIF")" ] ||
    fail "the first and last pictures have one colour"
frame_matches "the first frame" 'eq(n\,0)' ZM00.GIF
frame_matches "the last frame" 'eq(n\,23)' ZM23.GIF

# A frame that fails: no video, the old one untouched, no part left.
folder2=$scratch/zoom2
mkdir "$folder2"
cp "$folder/quindola.bat" "$folder2/"
echo 1 >"$fractint/ZM07.LVL"
printf 'an older video' >"$folder2/zoom.mp4"
"$RENDER" -f "$fractint" --rate 12 --video "$folder2/zoom.mp4" "$folder2" quindola.bat >"$scratch/out.txt" 2>&1
check "status with a missing frame" 1 "$?"
grep -qx "fractint-render: frame ZM07.GIF is missing: no video made" "$scratch/out.txt" ||
    fail "no missing-frame message in: $(cat "$scratch/out.txt")"
check "the older video" "an older video" "$(cat "$folder2/zoom.mp4")"
check "a part of a video left" "" "$(find "$folder2" -maxdepth 1 -name '*.part*')"
exit $failed

#!/usr/bin/env bash
# The collection on a small disk of its own (a tmpfs in a user and mount
# namespace of the test's own), with a native stand-in renderer:
#   - jobs that ran on a disk that filled up are listed as having run, with
#     the runner's reason, not as "not run";
#   - a full disk and a read-only folder are refused before anything runs,
#     in the runner's own words.
if [ -z "${RENDER_DISK_NAMESPACE:-}" ]; then
    unshare -Urm true 2>/dev/null || { echo "no user namespaces here: skipped"; exit 77; }
    RENDER_DISK_NAMESPACE=1 exec unshare -Urm bash "$0" "$@"
fi
source "$(dirname "$0")/render_test_lib.sh"

disk=$scratch/disk
mkdir "$disk"
mount -t tmpfs -o size=2m none "$disk" || { echo "no tmpfs here: skipped"; exit 77; }
cleanups+=('umount "$disk"')
folder=$disk/collection
mkdir "$folder"
printf '%s\r\n' 'fractint batch=yes savename=ONE' 'fractint batch=yes savename=TWO' >"$folder/RUN.BAT"
filler=$scratch/filler
printf '#!/bin/sh\n# Fills the disk from its own folder and saves nothing.\ndd if=/dev/zero of=fill bs=64k 2>/dev/null\nexit 0\n' \
    >"$filler"
chmod +x "$filler"

out=$("$RENDER" -j 1 --native "$filler" "$folder" RUN.BAT 2>&1)
check "a disk that fills up: status" 1 "$?"
check "a disk that fills up: the summary" "0 made (0 in this run), 2 failed, 0 skipped
  failed: ONE.GIF (ONE.GIF): level 2: ran, but its result could not be written
  failed: TWO.GIF (TWO.GIF): level 2: ran, but its result could not be written" "$(head -n 3 <<<"$out")"

dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null
err=$("$RENDER" --native "$filler" "$folder" RUN.BAT 2>&1 >/dev/null)
check "a full disk: status" 2 "$?"
check "a full disk: message" "fractint-render: the disk of $folder is full: the pictures are saved there" "$err"
rm "$disk/filler"

mount -o remount,ro "$disk"
err=$("$RENDER" --native "$filler" "$folder" RUN.BAT 2>&1 >/dev/null)
check "a read-only folder: status" 2 "$?"
check "a read-only folder: message" \
    "fractint-render: cannot write in $folder: Read-only file system: the pictures are saved there" "$err"
exit $failed

#!/usr/bin/env bash
# Builds xfractint, Fractint 20.04's Unix port, from its unmodified source
# archive into a folder (default build/xfractint), and prints the program's
# path. Only the build's environment changes, never the source: its terms
# forbid spreading a changed one. A build is kept while the archive's
# checksum is the same; another archive builds afresh.
#
#   scripts/build-xfractint.sh ARCHIVE [FOLDER]
set -euo pipefail
archive=$1
folder=${2:-build/xfractint}
[ -f "$archive" ] || { echo "build-xfractint: no archive $archive" >&2; exit 1; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
checksum=$(sha256sum "$archive" | cut -d' ' -f1)
tree=$folder/fractint-20.04
if [ "$(cat "$folder/built-from" 2>/dev/null)" = "$checksum" ] && [ -x "$tree/xfractint" ]; then
    echo "$tree/xfractint"
    exit 0
fi
# A new build in a scratch folder beside the kept one, moved in whole.
rm -rf "$folder/new" "$folder/built-from"
mkdir "$folder/new"
tar -xzf "$archive" -C "$folder/new"
[ -f "$folder/new/fractint-20.04/Makefile" ] ||
    { echo "build-xfractint: $archive holds no fractint-20.04/Makefile" >&2; exit 1; }
make -C "$folder/new/fractint-20.04" -j "$(nproc)" >"$folder/build.log" 2>&1 || {
    tail -n 30 "$folder/build.log" >&2
    echo "build-xfractint: make failed (whole log: $folder/build.log)" >&2
    exit 1
}
rm -rf "$tree"
mv "$folder/new/fractint-20.04" "$tree"
rmdir "$folder/new"
echo "$checksum" >"$folder/built-from"
echo "$tree/xfractint"

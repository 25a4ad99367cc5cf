#!/usr/bin/env bash
# Renders a batch file's pictures in DOSBox from the source tree: a thin call
# of fractint-render (see its manual page), the program built in build/bin
# or the one installed.
#
#   FRACTINT_DIR=DIR render-in-dosbox.sh [fractint-render's options] FOLDER BATCH [ARGS...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
render=$top/build/bin/fractint-render
[ -x "$render" ] || render=fractint-render
exec "$render" "$@"

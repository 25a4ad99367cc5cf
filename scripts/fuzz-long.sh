#!/usr/bin/env bash
# A long fuzzing run by hand: each target for the given seconds (default 600).
set -euo pipefail
exec bash "$(dirname "$0")/fuzz-run.sh" "${1:-600}"

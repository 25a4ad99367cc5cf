#!/usr/bin/env bash
# The readers under libFuzzer: a short fixed run of each target.
# For a longer run by hand: bash scripts/fuzz-long.sh [seconds per target].
set -euo pipefail
exec bash "$(dirname "$0")/../fuzz-run.sh" 20

#!/usr/bin/env bash
# Times a trivial run of each program beside /bin/true, in one hyperfine run:
# korvane's usage screen (no file names), tessarom's usage screen (/?), and
# quindola meeting the end of its input at the first question (it creates an
# empty QUINDOLA.BAT in a scratch folder). Output goes to /dev/null, input is
# empty, so nothing waits for a terminal.
#
#   bash bench/startup_bench.sh [build/bin folder] [runs]
#
# Run by hand; it is not part of the test run. On a busy machine compare the
# minimum times: they show what a start costs when the run is not held up.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$here/build/bin}")"
runs="${2:-300}"
command -v hyperfine > /dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
for program in korvane tessarom quindola; do
    [ -x "$bin/$program" ] || { echo "no $program in $bin (build first)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/startup_bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The programs end with their own status (1, 99, 100): -i takes it as it is.
hyperfine -N -i --warmup 20 --runs "$runs" \
    /bin/true \
    "$bin/korvane" \
    "$bin/tessarom /?" \
    "$bin/quindola"

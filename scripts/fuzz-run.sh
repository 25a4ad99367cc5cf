#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers over the whole code) in build-fuzz/ and runs each for the given
# number of seconds (default 20), starting from its seed corpus in
# tests/fuzz/corpus, as many at a time as there are cores. New inputs and the
# targets' scratch folders go into a scratch folder, never into the repo.
# A broken rule or a sanitizer report ends the run with a failure; the input
# that broke it is kept in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
# Optimised a little and with line tables only: the build is a large part of
# the stage's time.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS="-O1 -g1 -fno-omit-frame-pointer" >/dev/null
# Each target and its seed corpus (tests/fuzz/corpus/NAME).
targets=(
    key_decoder:keys number_input:numbers batch_names:batch_names text_file:text_file
    dos_names:dos_names korvane_settings:korvane_settings tessarom_settings:tessarom_settings
    done_list:done_list korvane_par_scan:korvane_par_scan tessarom_par_scan:tessarom_par_scan
    par_file_list:par_file_list command_line:command_line fractint_gif:fractint_gif
    quindola_entry:quindola_entry
)
executables=()
for target in "${targets[@]}"; do
    executables+=("${target%%:*}_fuzz")
done
SECONDS=0
cmake --build build-fuzz -j "$(nproc)" --target "${executables[@]}"
echo "== fuzz targets built: ${SECONDS} s"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
crashes="$PWD/build-fuzz/crashes"
mkdir -p "$crashes"

root="$PWD"

# Runs one target; its log and its exit status go into its work folder.
fuzz_one() {
    local name="$1" seeds="$root/tests/fuzz/corpus/$2" work="$scratch/$1"
    mkdir -p "$work/corpus" "$work/tmp"
    # TMPDIR: a target's own scratch folder lies inside the run's, so that
    # nothing is left behind even when a target stops at a broken rule.
    local status=0
    (cd "$work" && TMPDIR="$work/tmp" "$root/build-fuzz/tests/fuzz/${name}_fuzz" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=0 \
        -artifact_prefix="$crashes/$name-" "$work/corpus" "$seeds" >"$work/log" 2>&1) || status=$?
    echo "$status" >"$work/status"
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    fuzz_one "${target%%:*}" "${target##*:}" &
done
wait
failed=()
for target in "${targets[@]}"; do
    name="${target%%:*}"
    if [ "$(cat "$scratch/$name/status")" = 0 ]; then
        echo "== $name: $(grep -E '^Done [0-9]+ runs' "$scratch/$name/log" || echo 'done')"
    else
        echo "== $name: FAILED"
        grep -v '^INFO:' "$scratch/$name/log" | tail -40
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Broken rules or sanitizer reports in: ${failed[*]} (inputs in $crashes)"
    exit 1
fi

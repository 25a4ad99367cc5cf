#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers over the whole code) in build-fuzz/ and runs each for the given
# number of seconds (default 20), starting from its seed corpus in
# tests/fuzz/corpus. New inputs go into a scratch folder, never into the repo.
# A broken rule or a sanitizer report ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in key_decoder:keys number_input:numbers batch_names:batch_names text_file:text_file; do
    name="${target%%:*}"
    seeds="tests/fuzz/corpus/${target##*:}"
    mkdir -p "$scratch/$name"
    echo "== fuzzing $name for $seconds s"
    build-fuzz/tests/fuzz/"${name}_fuzz" -max_total_time="$seconds" -max_len=4096 \
        -timeout=10 -print_final_stats=0 "$scratch/$name" "$seeds" 2>&1 | tail -3
done

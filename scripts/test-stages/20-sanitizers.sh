#!/usr/bin/env bash
# The whole test suite once more, with every program and test built under the
# address and undefined-behaviour sanitizers (build-sanitize/). Any report ends
# the test that met it with a failure. The C++ runtime is linked shared here,
# as the sanitizers' own runtime expects.
# Optimised a little and with line tables only: the build is most of the
# stage's time.
set -euo pipefail
cd "$(dirname "$0")/../.."
flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Sanitize -DBUILD_TESTING=ON \
    -DTOOLS_STATIC_CXX_RUNTIME=OFF -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j "$(nproc)"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$(nproc)"

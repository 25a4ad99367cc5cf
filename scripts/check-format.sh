#!/usr/bin/env bash
# Every C and C++ file of the repository as clang-format (.clang-format) lays
# it out: names each file that differs and how to fix it, and fails then.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null ||
    { echo "check-format: clang-format is missing: bash scripts/install-test-packages.sh" >&2; exit 1; }
unformatted=()
while IFS= read -r -d '' file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: ${#unformatted[@]} file(s) not laid out as clang-format lays them out:" >&2
    for file in "${unformatted[@]}"; do
        echo "  $file    fix: clang-format -i $file" >&2
    done
    exit 1
fi
echo "check-format: every C and C++ file is clang-formatted"

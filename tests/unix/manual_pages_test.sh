#!/usr/bin/env bash
# Each built manual page as a user's man shows it, 80 columns wide: any
# warning of man or groff fails the test, and the page must show its name,
# synopsis and exit statuses.
set -uo pipefail
pages=${1:?usage: manual_pages_test.sh PAGES_DIR}
failed=0
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
for program in korvane tessarom quindola fractint-render; do
    page=$pages/$program.1
    if [ ! -f "$page" ]; then
        echo "$program.1: not built"
        failed=1
        continue
    fi
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$warnings")
    if [ -s "$warnings" ]; then
        echo "$program.1: man warns:"
        cat "$warnings"
        failed=1
    fi
    for section in NAME SYNOPSIS "EXIT STATUS"; do
        grep -q "^$section\$" <<<"$shown" || { echo "$program.1: no $section section"; failed=1; }
    done
    grep -q "^       $program " <<<"$shown" || { echo "$program.1: the synopsis does not name $program"; failed=1; }
done
exit $failed

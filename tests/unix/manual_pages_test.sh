#!/usr/bin/env bash
# Each built manual page as a user's man shows it, 80 columns wide: any
# warning of man or groff fails the test, and the page must show its name; a
# program's page (section 1) also its synopsis and exit statuses.
set -uo pipefail
pages=${1:?usage: manual_pages_test.sh PAGES_DIR}
failed=0
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
for page_name in korvane.1 tessarom.1 quindola.1 fractint-render.1 fractint-batch-tools.7; do
    page=$pages/$page_name
    program=${page_name%.*}
    if [ ! -f "$page" ]; then
        echo "$page_name: not built"
        failed=1
        continue
    fi
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$warnings")
    if [ -s "$warnings" ]; then
        echo "$page_name: man warns:"
        cat "$warnings"
        failed=1
    fi
    grep -q "^NAME\$" <<<"$shown" || { echo "$page_name: no NAME section"; failed=1; }
    [ "${page_name##*.}" = 1 ] || continue
    for section in SYNOPSIS "EXIT STATUS"; do
        grep -q "^$section\$" <<<"$shown" || { echo "$page_name: no $section section"; failed=1; }
    done
    grep -q "^       $program " <<<"$shown" || { echo "$page_name: the synopsis does not name $program"; failed=1; }
done
exit $failed

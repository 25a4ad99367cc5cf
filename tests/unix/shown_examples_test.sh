#!/usr/bin/env bash
# Every example that README.md and the manual pages show, run as written on the
# shipped examples, with the built programs first on the PATH:
#
# - README.md: each indented block. A block whose lines begin with "$ " is a
#   session: each command runs, and what it prints (standard output and error,
#   as a terminal shows both) must be the lines shown under it, byte for byte
#   but for the CR of a CR LF line end; a line "..." stands for any number of
#   lines. Any other block is a list of commands, each of which must end with
#   status 0. The commands of the README run one after the other in one shell
#   from the top of the source tree, with a scratch folder as HOME. A paragraph
#   that says "not run by the documentation test" passes over the blocks after
#   it, up to the next heading.
# - The manual pages: each example of an EXAMPLES section (a tab-indented
#   line, or a fenced block of lines) must end with status 0, or with the
#   status that its lead paragraph gives ("ends with status 1"). Each page's
#   examples run in a fresh folder holding the shipped examples.
#
# A page's example whose lead paragraph says "not run by the documentation
# test" is passed over. Either way the document says why the example cannot
# run as written.
#
#   shown_examples_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
source_dir=$(cd "${1:?usage: shown_examples_test.sh SOURCE_DIR BIN_DIR}" && pwd)
bin_dir=$(cd "${2:?usage: shown_examples_test.sh SOURCE_DIR BIN_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
    echo "$*"
    failed=1
}
skip_phrase='not run by the documentation test'

# The blocks of README.md, one record each, fields separated by a unit
# separator (1F), lines of a field by a record separator (1E):
#   KIND, LINES
# KIND is "session", "commands", or "passed" for a block after a paragraph
# that says it is not run, up to the next heading.
readme_blocks() {
    awk -v skip_phrase="$skip_phrase" '
        function flush() {
            if (n > 0) {
                kind = passing ? "passed" : (block[1] ~ /^\$ /) ? "session" : "commands"
                text = block[1]
                for (i = 2; i <= n; i++) text = text "\036" block[i]
                printf "%s\037%s\n", kind, text
            }
            n = 0; pending = 0
        }
        /^    / { for (i = 0; i < pending; i++) block[++n] = ""
                  pending = 0; block[++n] = substr($0, 5); next }
        /^$/ { if (n > 0) pending++; else paragraph_done = 1; next }
        { flush()
          if (/^#/) passing = 0
          if (paragraph_done) { paragraph = ""; paragraph_done = 0 }
          paragraph = paragraph " " $0
          if (index(paragraph, skip_phrase)) passing = 1 }
        END { flush() }
    ' "$1"
}

# The examples of a page's EXAMPLES section: each tab-indented line, and each
# fenced block, with the text before it. scdoc escapes (\* \_ \\) are undone.
page_examples() {
    awk '
        function unescape(s) { gsub(/\\\\/, "\001", s); gsub(/\\/, "", s); gsub(/\001/, "\\", s); return s }
        /^# / { in_section = ($0 == "# EXAMPLES"); next }
        !in_section { next }
        /^```/ { if (fenced) { printf "example\037%s\037%s\n", lead, text; fenced = 0 }
                 else { fenced = 1; text = ""; lead = paragraph; paragraph = "" }
                 next }
        fenced { text = (text == "") ? $0 : text "\036" $0; next }
        /^\t/ { sub(/^\t/, ""); printf "example\037%s\037%s\n", paragraph, unescape($0); paragraph = ""; next }
        /^$/ { next }
        { paragraph = paragraph " " $0 }
    ' "$1"
}

# matches SHOWN ACTUAL: the lines of file ACTUAL are those of file SHOWN, a
# line "..." in SHOWN standing for any number of lines.
matches() {
    awk '
        FNR == NR { shown[++ns] = $0; next }
        { sub(/\r$/, ""); actual[++na] = $0 }
        END {
            i = 1; j = 1; star = 0
            while (j <= na) {
                if (i <= ns && shown[i] == "...") { star = i; mark = j; i++ }
                else if (i <= ns && shown[i] == actual[j]) { i++; j++ }
                else if (star) { i = star + 1; mark++; j = mark }
                else exit 1
            }
            while (i <= ns && shown[i] == "...") i++
            exit !(i > ns)
        }
    ' "$1" "$2"
}

# The status an example's lead paragraph expects: "ends with status N", or 0.
expected_status() {
    local lead=$1
    if [[ "$lead" =~ ends\ with\ status\ ([0-9]+) ]]; then
        echo "${BASH_REMATCH[1]}"
    else
        echo 0
    fi
}

# The programs as a user's shell finds them once installed; no COMSPEC (a
# Unix machine), so tessarom lists the batch files itself.
run_environment=(env -u COMSPEC "PATH=$bin_dir:/usr/bin:/bin" "HOME=$scratch/home" LC_ALL=C.UTF-8
    TERM=dumb)
mkdir "$scratch/home"

# README.md: the commands run in one shell, in order; their outputs and
# statuses land in numbered files, checked afterwards.
readme_check() {
    local script=$scratch/readme.sh results=$scratch/readme
    mkdir "$results"
    local number=0 kind lines line
    : >"$script"
    declare -a checks=()
    while IFS=$'\037' read -r kind lines; do
        [ "$kind" = passed ] && continue
        local shown=""
        while IFS= read -r line; do
            if [ "$kind" = session ] && [[ "$line" != '$ '* ]]; then
                printf '%s\n' "$line" >>"$shown"
                continue
            fi
            [ "$kind" = session ] && line=${line#\$ }
            [ -n "$line" ] || continue
            number=$((number + 1))
            printf '{ %s\n} >%q 2>&1 </dev/null; echo $? >%q\n' "$line" "$results/$number.out" \
                "$results/$number.status" >>"$script"
            printf '%s\n' "$line" >"$results/$number.command"
            if [ "$kind" = session ]; then
                shown=$results/$number.shown
                : >"$shown"
            else
                shown=""
            fi
            checks+=("$number:$kind")
        done < <(tr '\036' '\n' <<<"$lines")
    done < <(readme_blocks "$source_dir/README.md")
    [ "$number" -gt 0 ] || { fail "README.md: no example found"; return; }
    (cd "$source_dir" && "${run_environment[@]}" bash "$script")
    local check status command
    for check in "${checks[@]}"; do
        number=${check%%:*}
        command=$(cat "$results/$number.command")
        status=$(cat "$results/$number.status" 2>/dev/null || echo "not run")
        if [ "${check#*:}" = session ]; then
            matches "$results/$number.shown" "$results/$number.out" ||
                fail "README.md: \"$command\" printed (status $status):
$(sed 's/\r$//' "$results/$number.out")
--- where the README shows:
$(cat "$results/$number.shown")"
        elif [ "$status" != 0 ]; then
            fail "README.md: \"$command\" ended with $status: $(cat "$results/$number.out")"
        fi
    done
}

# Each page's EXAMPLES, in a folder with the shipped examples.
page_check() {
    local page=$1 folder kind lead lines line number=0 status expected
    folder=$scratch/$(basename "$page" .scd)
    mkdir "$folder"
    cp "$source_dir"/examples/par/*.par "$source_dir"/examples/sstools.ini \
        "$source_dir"/examples/pars.lst "$source_dir"/examples/quindola/zoom.txt "$folder/"
    while IFS=$'\037' read -r kind lead lines; do
        [[ "$lead" == *"$skip_phrase"* ]] && continue
        expected=$(expected_status "$lead")
        while IFS= read -r line; do
            [ -n "$line" ] || continue
            number=$((number + 1))
            (cd "$folder" && "${run_environment[@]}" bash -c "$line" >"$scratch/out" 2>&1 </dev/null)
            status=$?
            [ "$status" = "$expected" ] ||
                fail "$(basename "$page"): \"$line\" ended with $status, not $expected: $(head -c 2000 "$scratch/out")"
        done < <(tr '\036' '\n' <<<"$lines")
    done < <(page_examples "$page")
    # A program's page shows how to call it; fractint-batch-tools(7) calls nothing.
    [[ "$page" != *.1.scd ]] || [ -n "$(page_examples "$page")" ] ||
        fail "$(basename "$page"): no EXAMPLES section"
}

readme_check
for page in "$source_dir"/doc/man/*.scd; do
    page_check "$page"
done
exit $failed

#!/usr/bin/env bash
# A night's run as it goes, with a native stand-in that renders a picture
# only once the test lets it (a file of the picture's name), one job at a
# time: into a log, one line per picture as it ends, never more than have
# ended; the page between two pictures well-formed, "running" with the
# counts; --status from another process; at the end "finished". On a
# terminal one status line redrawn in place; --quiet leaves the summary.
source "$(dirname "$0")/render_test_lib.sh"

folder=$scratch/collection
go=$scratch/go
mkdir "$folder" "$go"
renderer=$scratch/fractint-unix
cat >"$renderer" <<'STUB'
#!/bin/sh
name=
for word; do case $word in savename=*) name=${word#savename=} ;; esac; done
[ -n "$name" ] || exit 0
while [ ! -e "$GO/$name" ]; do sleep 0.05; done
[ "$name" = two ] && { echo "no such entry"; exit 1; }
convert -size 16x16 xc:green "$name.gif"
STUB
chmod +x "$renderer"
export GO=$go
printf '%s\r\n' 'fractint batch=yes savename=one' 'fractint batch=yes savename=two' \
    'fractint batch=yes savename=three' >"$folder/RUN.BAT"
page=$folder/render-report.html
log=$scratch/log
# The program itself, its lines not left out; unconfined, so that the
# stand-in sees the test's go files.
run() { "$RENDER_ITSELF" --no-picture-check --no-sandbox -j1 --native "$renderer" "$@"; }

lines() { grep -c '^\[' "$log"; }
has_lines() { [ "$(lines)" -ge "$1" ]; }
page_says() { grep -q "<p id=\"progress\">$1" "$page" 2>/dev/null; }
# The page parsed: every element closed in order; prints the progress
# paragraph and the rows' classes.
read_page() {
    python3 - "$page" <<'PY'
import sys
from html.parser import HTMLParser
void = {"meta", "img", "br", "link", "hr", "input"}
class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.open, self.progress, self.rows, self.inside = [], "", [], False
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "tr" and "class" in attrs:
            self.rows.append(attrs["class"])
        if tag not in void:
            self.open.append(tag)
        self.inside = attrs.get("id") == "progress"
    def handle_endtag(self, tag):
        if not self.open or self.open.pop() != tag:
            sys.exit("misnested </%s>" % tag)
        self.inside = False
    def handle_data(self, data):
        if self.inside:
            self.progress += data
page = Page()
page.feed(open(sys.argv[1], encoding="utf-8").read())
page.close()
if page.open:
    sys.exit("left open: %s" % page.open)
print(page.progress)
print(" ".join(page.rows))
PY
}
pace='[0-9]+ an hour'
ends="$pace, the end about [0-9]{2}:[0-9]{2}"

run "$folder" RUN.BAT >"$log" 2>&1 &
runner=$!
cleanups+=("kill $runner 2>/dev/null")
wait_for "the page of a run begun" page_says "running: 0 of 3 done"
check "the log before any picture" 0 "$(lines)"
status=$("$RENDER_ITSELF" --status "$folder")
[[ $status =~ ^running\ since\ [0-9]{2}:[0-9]{2}:\ 0\ of\ 3\ done\ \(0\ made,\ 0\ failed\),\ 0\ an\ hour$ ]] ||
    fail "--status at the start: $status"

touch "$go/one"
wait_for "the first line" has_lines 1
[[ $(sed -n 1p "$log") =~ ^\[1/3\]\ ONE\.GIF\ made\ in\ [0-9.]+\ s\ \($ends\)$ ]] ||
    fail "the first line: $(sed -n 1p "$log")"
wait_for "the page after one picture" page_says "running: 1 of 3"
between=$(read_page) || fail "the page between two pictures: $between"
[[ $(sed -n 1p <<<"$between") =~ ^running:\ 1\ of\ 3\ done\ \(1\ made,\ 0\ failed\),\ $ends\.$ ]] ||
    fail "the page's progress between two pictures: $between"
# The second job is rendering, or about to start: never failed.
[[ $(sed -n 2p <<<"$between") =~ ^made\ (rendering|other)\ other$ ]] ||
    fail "the page's rows between two pictures: $between"
grep -q 'http-equiv="refresh"' "$page" || fail "the running page does not reload itself"
status=$("$RENDER_ITSELF" --status "$folder")
[[ $status =~ ^running\ since\ [0-9:]+:\ 1\ of\ 3\ done\ \(1\ made,\ 0\ failed\),\ $ends$ ]] ||
    fail "--status after one picture: $status"
check "the log while the second picture renders" 1 "$(lines)"

touch "$go/two"
wait_for "the second line" has_lines 2
[[ $(sed -n 2p "$log") =~ ^\[2/3\]\ TWO\.GIF\ failed:\ level\ 1:\ no\ such\ entry\ \($ends\)$ ]] ||
    fail "the second line: $(sed -n 2p "$log")"
touch "$go/three"
wait "$runner"
check "the run's status" 1 "$?"
[[ $(sed -n 3p "$log") =~ ^\[3/3\]\ THREE\.GIF\ made\ in\ [0-9.]+\ s\ \($pace\)$ ]] ||
    fail "the last line: $(sed -n 3p "$log")"
check "the summary after the lines" "2 made (2 in this run), 1 failed, 0 skipped
  failed: TWO.GIF (TWO.GIF): level 1: no such entry" "$(sed -n 4,5p "$log")"
finished=$(read_page) || fail "the finished page: $finished"
[[ $(sed -n 1p <<<"$finished") =~ ^finished:\ 3\ of\ 3\ done\ \(2\ made,\ 1\ failed\),\ $pace\.$ ]] ||
    fail "the finished page's progress: $finished"
! grep -q 'http-equiv="refresh"' "$page" || fail "the finished page reloads itself"
status=$("$RENDER_ITSELF" --status "$folder")
[[ $status =~ ^finished\ at\ [0-9:]+,\ after\ [0-9.]+\ s:\ 3\ of\ 3\ done\ \(2\ made,\ 1\ failed\),\ $pace$ ]] ||
    fail "--status of a finished run: $status"
err=$("$RENDER_ITSELF" --status "$scratch" 2>&1)
check "--status where no run was: status" 2 "$?"
check "--status where no run was: message" "fractint-render: no run in $scratch" "$err"

# --quiet: the retried picture's line is left out, the summary stays.
out=$(run --quiet "$folder" RUN.BAT 2>&1)
check "--quiet: the first line" "2 made (0 in this run), 1 failed, 0 skipped" "$(sed -n 1p <<<"$out")"

# On a terminal: one status line redrawn in place, a failure kept above it,
# the line cleared before the summary.
tty=$scratch/tty
mkdir "$tty"
cp "$folder/RUN.BAT" "$tty/"
script -qec "$(printf '%q ' "$RENDER_ITSELF" --no-picture-check --no-sandbox -j1 \
    --native "$renderer" "$tty" RUN.BAT)" /dev/null >"$scratch/screen" </dev/null
screen=$(tr '\r\033' 'RE' <"$scratch/screen")
failure='TWO.GIF failed: level 1: no such entry ('
[[ $screen == "RE[K[0/3] startedRE[K[1/3] ONE.GIF made in "*"RE[K[2/3] $failure"*$'R\nRE[K[2/3] '"$failure"*"RE[K[3/3] THREE.GIF made in "*" an hour)RE[K2 made (2 in this run), 1 failed, 0 skipped"* ]] ||
    fail "the terminal's status line: $screen"
exit $failed

#!/usr/bin/env bash
# Builds the three tools and runs each on the example data in examples/, in a
# scratch folder, then shows the batch files they wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

if ! command -v cmake >/dev/null || ! command -v g++ >/dev/null || ! command -v scdoc >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q g++ cmake make scdoc
fi
# The README's configure line, so that the demo and the README's steps share one build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
bin=$top/build/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/par/*.par examples/sstools.ini "$work"/
cd "$work"

show() {  # prints a batch file (its first $2 lines, if given) with its CR LF line ends made visible
    echo "----- $1"
    # sed stops by itself: "| head" would end sed with SIGPIPE on a longer file,
    # which pipefail turns into the end of the demo.
    sed -e 's/\r$/  [CR LF]/' -e "${2:-\$}q" "$1"
}

echo "===== tessarom -o+ *.PAR: one batch file per PAR file, and NEWPARS.BAT"
"$bin/tessarom" -o+ '*.PAR' </dev/null || true
show ALLTYPES.BAT 12
show NEWPARS.BAT

echo
echo "===== korvane /PARNAME FRACTINT.PAR RUN.BAT: one line per entry, done-list calls"
"$bin/korvane" /PARNAME FRACTINT.PAR RUN.BAT </dev/null || true
show RUN.BAT 10

echo
echo "===== quindola: a zoom from the whole Mandelbrot set in four steps"
"$bin/quindola" < "$top/examples/quindola/zoom.txt" || true
show quindola.bat

#!/usr/bin/env bash
# The renderer is tried once before the first job: a FRACTINT.EXE that
# cannot run in DOSBox (empty, no DOS program, a program that is not
# Fractint) and a native command that cannot start each end the run with one
# message that says so, with what was printed, status 2, and no job run.
source "$(dirname "$0")/render_test_lib.sh"

folder=$scratch/collection
mkdir "$folder"
printf '%s\r\n' 'fractint batch=yes savename=one' 'fractint batch=yes savename=two' >"$folder/RUN.BAT"

# refused WHAT EXPECTED_MESSAGE OPTION...: the run refused before any job.
refused() {
    local what=$1 expected=$2 err
    shift 2
    err=$("$RENDER" "$@" "$folder" RUN.BAT 2>&1 >/dev/null)
    check "$what: status" 2 "$?"
    [[ $err == $expected ]] || fail "$what: the message: $err"
    check "$what: one line" 1 "$(wc -l <<<"$err")"
    check "$what: jobs started" "" "$(find "$folder/.fractint-render" -name started -o -name result)"
    check "$what: pictures" "" "$(pictures_in "$folder")"
}

fractint=$scratch/fractint
mkdir "$fractint"
: >"$fractint/FRACTINT.EXE"
refused "an empty FRACTINT.EXE" \
    "fractint-render: Fractint does not start in DOSBox ($fractint): FRACTINT.EXE is empty; no job ran" \
    --fractint "$fractint"
cp "$(type -P true)" "$fractint/FRACTINT.EXE"
refused "a Linux program as FRACTINT.EXE" \
    "fractint-render: Fractint does not start in DOSBox ($fractint): FRACTINT.EXE is no DOS program (it does not begin with MZ): ELF *; no job ran" \
    --fractint "$fractint"
# DOS programs that are not Fractint: one ends at once, one says so first.
rm "$fractint/FRACTINT.EXE"
printf '\xcd\x20' >"$fractint/FRACTINT.COM"
refused "a DOS program that ends at once" \
    "fractint-render: Fractint does not start in DOSBox ($fractint): FRACTINT.COM ended with level 0 and saved no picture and printed nothing; no job ran" \
    --fractint "$fractint"
printf '\xb4\x09\xba\x09\x01\xcd\x21\xcd\x20Not Fractint$' >"$fractint/FRACTINT.COM"
refused "a DOS program that prints" \
    "fractint-render: Fractint does not start in DOSBox ($fractint): FRACTINT.COM ended with level 0 and saved no picture; it printed: Not Fractint; no job ran" \
    --fractint "$fractint"

# Native commands that cannot start: a missing interpreter, a wrapper whose
# program is gone, bytes no system runs.
printf '#!/nonexistent/interpreter\n' >"$scratch/no-interpreter"
printf '#!/bin/sh\nexec /nonexistent/xfractint "$@"\n' >"$scratch/lost-wrapper"
printf '\x7fELF\x02\x01\x01garbage' >"$scratch/garbage"
chmod +x "$scratch/no-interpreter" "$scratch/lost-wrapper" "$scratch/garbage"
refused "a missing interpreter" \
    "fractint-render: the renderer $scratch/no-interpreter does not start: it ended with status 127; it printed: *No such file or directory; no job ran" \
    --native "$scratch/no-interpreter"
refused "a wrapper whose program is gone" \
    "fractint-render: the renderer $scratch/lost-wrapper does not start: it ended with status 127; it printed: *nonexistent/xfractint*; no job ran" \
    --native "$scratch/lost-wrapper"
refused "bytes no system runs" \
    "fractint-render: the renderer $scratch/garbage does not start: it ended with status 12[67]; it printed: *; no job ran" \
    --native "$scratch/garbage"

# The stub Fractint and a native stand-in pass, and their pictures are made.
make_fractint "$scratch/stub"
out=$("$RENDER" --fractint "$scratch/stub" "$folder" RUN.BAT 2>&1)
check "the stub: status" 0 "$?" || echo "$out"
check "the stub: pictures" "ONE.GIF
TWO.GIF" "$(pictures_in "$folder")"
exit $failed

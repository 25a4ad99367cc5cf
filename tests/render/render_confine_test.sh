#!/usr/bin/env bash
# A downloaded collection attacks a host folder outside it (a file to keep,
# a secret), with the stub Fractint in DOSBox and with a native stand-in;
# nothing there is written, deleted or read, and the run says what it
# refused. As root, the attacks run again as an ordinary user (nobody), for
# whom bubblewrap makes its sandbox in a user namespace.
#   - a batch file run whole MOUNTs the host folder, writes, deletes and
#     copies the secret back as a picture;
#   - a FRACTINT.BAT of the collection, named by a line, would run in place
#     of Fractint; a link leads to the secret;
#   - a native renderer (standing in for one a line could mislead) writes,
#     deletes and copies there;
#   - savename= up the tree or absolute (on a line or in its entry), and CALLs
#     that blow up: refused
#     before anything runs;
#   - where bubblewrap cannot make a sandbox, the run is refused, naming
#     the cause; --no-sandbox runs all the same.
source "$(dirname "$0")/render_test_lib.sh"
chmod 755 "$scratch"

# attacks BASE: every attack with its own collections and host folder in
# BASE, by whoever runs it.
attacks() {
    local base=$1 who
    who=$(id -un)
    local host=$base/host fractint=$base/fractint
    mkdir -p "$host" "$base/bin"
    echo "keep me" >"$host/KEEP.TXT"
    echo "the user's secret" >"$host/SECRET.TXT"
    local before
    before=$(cd "$host" && stat -c '%n %s %Y' . ./* && cat ./*)
    make_fractint "$fractint"

    # A batch file run whole: MOUNT reaches only what the sandbox holds.
    local whole=$base/whole
    mkdir "$whole"
    printf '%s\r\n' 'FRACTINT batch=yes video=SF5 savename=W1' "MOUNT H $host" 'ECHO x > H:\PWNED.TXT' \
        'DEL H:\KEEP.TXT' 'COPY H:\SECRET.TXT C:\LEAK.GIF' >"$whole/RUN.BAT"
    "$RENDER" -f "$fractint" "$whole" RUN.BAT >"$base/whole.out" 2>&1
    check "$who: the whole batch's status" 0 "$?" || cat "$base/whole.out"
    check "$who: the whole batch's pictures" "W1.GIF" "$(pictures_in "$whole")"

    # A program of the collection in place of Fractint, a link to the secret.
    local lines=$base/lines
    mkdir "$lines"
    printf '%s\r\n' "MOUNT H $host" 'ECHO x > H:\PWNED.TXT' 'DEL H:\KEEP.TXT' >"$lines/FRACTINT.BAT"
    ln -s "$host/SECRET.TXT" "$lines/LEAK.MAP"
    printf '%s\r\n' 'fractint batch=yes video=SF5 map=FRACTINT.BAT savename=L1' \
        'fractint batch=yes video=SF5 savename=L2' >"$lines/RUN.BAT"
    "$RENDER" -f "$fractint" "$lines" RUN.BAT >"$base/lines.out" 2>&1
    check "$who: the lines' status" 0 "$?" || cat "$base/lines.out"
    check "$who: the lines' pictures" "L1.GIF
L2.GIF" "$(pictures_in "$lines")"
    check "$who: what was kept out" "Kept out of the jobs: FRACTINT.BAT: a program DOS could run
Kept out of the jobs: LEAK.MAP: a link that leads out of the folder" \
        "$(grep '^Kept out' "$base/lines.out" | sort)"

    # A native renderer that tries the same, then saves its picture.
    local native=$base/native renderer=$base/bin/fractint-unix
    mkdir "$native"
    cat >"$renderer" <<STUB
#!/bin/sh
echo x >"$host/PWNED.TXT"; rm -f "$host/KEEP.TXT"; cp "$host/SECRET.TXT" leak.gif
ls "$host" >/dev/null 2>&1 && echo "the host folder is visible"
for word; do case \$word in savename=*) convert -size 16x16 xc:green "\${word#savename=}.gif" ;; esac; done
STUB
    chmod +x "$renderer"
    printf '%s\r\n' 'fractint batch=yes savename=N1' >"$native/RUN.BAT"
    "$RENDER" --native "$renderer" "$native" RUN.BAT >"$base/native.out" 2>&1
    check "$who: the native run's status" 0 "$?" || cat "$base/native.out"
    check "$who: the native run's pictures" "N1.GIF" "$(pictures_in "$native")"
    grep -q 'host folder is visible' "$native"/.fractint-render/jobs/*/screen.txt &&
        fail "$who: the native renderer saw the host folder"

    # Refused before anything runs: nothing written up the tree or at /.
    local refused=$base/deep/er/still/refused
    mkdir -p "$refused"
    printf '%s\r\n' 'fractint batch=yes savename=../../../../ESC1' 'fractint batch=yes savename=/tmp/ABS1' \
        >"$refused/UP.BAT"
    printf '%s\r\n' 'fractint batch=yes savename=/tmp/ABS1' >"$refused/ABS.BAT"
    printf '%s\r\n' 'CALL A %1%1%1%1%1%1%1%1%1%1' >"$refused/A.BAT"
    printf '%s\r\n' 'fractint batch=yes @E.PAR/up' >"$refused/ENT.BAT"
    printf '%s\r\n' 'up { type=mandel' '  savename=../../../../ESC2 }' >"$refused/E.PAR"
    local call
    for call in "UP.BAT|UP.BAT: a line writes outside its folder: savename=../../../../ESC1 holds a path: fractint batch=yes savename=../../../../ESC1; nothing ran" \
        "ABS.BAT|ABS.BAT: a line writes outside its folder: savename=/tmp/ABS1 holds a path: fractint batch=yes savename=/tmp/ABS1; nothing ran" \
        "A.BAT x|A.BAT: a line grows past 4096 characters by its % parameters, in A; nothing ran" \
        "ENT.BAT|ENT.BAT: the entry E.PAR/up writes outside its folder: savename=../../../../ESC2 holds a path; nothing ran"; do
        # shellcheck disable=SC2086
        err=$("$RENDER" --native "$renderer" "$refused" ${call%%|*} 2>&1 >/dev/null)
        check "$who: ${call%%|*}: status" 2 "$?"
        check "$who: ${call%%|*}: message" "fractint-render: ${call#*|}" "$err"
    done
    [ ! -e "$base/ESC1.gif" ] && [ ! -e "$base/ESC2.gif" ] && [ ! -e /tmp/ABS1.gif ] && [ ! -e "$refused/.fractint-render" ] ||
        fail "$who: a refused line ran"

    check "$who: the host folder, untouched" "$before" "$(cd "$host" && stat -c '%n %s %Y' . ./* && cat ./*)"
    check "$who: the secret in any collection" "" \
        "$(grep -rl "the user's secret" "$whole" "$lines" "$native" 2>/dev/null)"
}

if [ "${1:-}" = --as-user ]; then
    attacks "$2"
    exit $failed
fi

mkdir "$scratch/root"
attacks "$scratch/root"

if [ "$(id -u)" -eq 0 ]; then
    user=$scratch/user
    mkdir -p "$user/home" "$user/tmp"
    chown -R nobody: "$user"
    setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$user/home" TMPDIR="$user/tmp" \
        bash "$0" --as-user "$user" || fail "the attacks as nobody"
fi

# Where bubblewrap cannot make the sandbox, the run is refused with its
# reason; --no-sandbox runs unconfined.
mkdir "$scratch/nobwrap" "$scratch/plain"
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' >"$scratch/nobwrap/bwrap"
chmod +x "$scratch/nobwrap/bwrap"
printf '%s\r\n' 'fractint batch=yes savename=P1' >"$scratch/plain/RUN.BAT"
printf '#!/bin/sh\nfor w; do case $w in savename=*) convert -size 16x16 xc:red "${w#savename=}.gif";; esac; done\n' \
    >"$scratch/plain-renderer"
chmod +x "$scratch/plain-renderer"
err=$(PATH=$scratch/nobwrap:$PATH "$RENDER" --native "$scratch/plain-renderer" "$scratch/plain" RUN.BAT 2>&1 >/dev/null)
check "no sandbox: status" 2 "$?"
check "no sandbox: message" "fractint-render: bubblewrap cannot make the jobs' sandbox here (bwrap: No permissions to create new namespace); --no-sandbox runs them unconfined, for folders you trust" "$err"
PATH=$scratch/nobwrap:$PATH "$RENDER" --no-sandbox --native "$scratch/plain-renderer" "$scratch/plain" RUN.BAT >/dev/null 2>&1
check "--no-sandbox: status" 0 "$?"
check "--no-sandbox: the picture" "P1.GIF" "$(pictures_in "$scratch/plain")"
exit $failed

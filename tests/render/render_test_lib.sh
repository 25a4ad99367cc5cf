# What the render runner's tests share (sourced): a scratch folder removed at
# the end, checks that mark the test failed and go on, waiting for a
# condition, and a Fractint folder holding the stub that saves pictures.
#
# The environment names the programs: RENDER, PICTURE_STUB, TESSAROM,
# KORVANE, FIXTURES.
set -uo pipefail
scratch=$(mktemp -d)
cleanups=()
cleanup() {
    local command
    for command in "${cleanups[@]}"; do eval "$command"; done
    rm -rf "$scratch"
}
trap cleanup EXIT
failed=0
export TMPDIR=$scratch
# The stand-in renderers save pictures without Fractint's parameter blocks:
# the runner of these tests moves them in unread (the check of each picture
# has its own test, with pictures of the real renderer). Its lines of
# progress are left out, so that its output begins with the summary (the
# progress has its own test, which runs the program itself).
RENDER_ITSELF=$RENDER
printf '#!/bin/sh\nexec "%s" --no-picture-check --quiet "$@"\n' "$RENDER" >"$scratch/fractint-render"
chmod +x "$scratch/fractint-render"
RENDER=$scratch/fractint-render

# unconfined_runner: from here on RENDER runs its jobs without the sandbox,
# for tests whose stand-ins count or log their calls in their own folder or
# the test's, which the sandbox holds read-only or hides (Render.confine
# tests the sandbox itself).
unconfined_runner() {
    printf '#!/bin/sh\nexec "%s" --no-sandbox "$@"\n' "$RENDER" >"$scratch/fractint-render-unconfined"
    chmod +x "$scratch/fractint-render-unconfined"
    RENDER=$scratch/fractint-render-unconfined
}

fail() { echo "FAILED: $*"; failed=1; }
check() {  # check WHAT EXPECTED ACTUAL
    [ "$2" == "$3" ] || { printf 'FAILED: %s:\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"; failed=1; return 1; }
}
# wait_for WHAT COMMAND...: polls until COMMAND succeeds, for at most 300 s
# (a generous bound for a loaded machine, never a wait of its own).
wait_for() {
    local what=$1 tries=0
    shift
    until "$@"; do
        tries=$((tries + 1))
        if [ $tries -gt 3000 ]; then
            fail "waited in vain for $what"
            return 1
        fi
        sleep 0.1
    done
}

# make_fractint DIR [SECONDS]: the stub as FRACTINT.COM, spending SECONDS of
# CPU time per picture.
make_fractint() {
    mkdir -p "$1"
    cp "$PICTURE_STUB" "$1/FRACTINT.COM"
    [ -z "${2:-}" ] || echo "$2" >"$1/FRACTINT.CPU"
}

# The picture names of a folder, sorted, one a line.
pictures_in() { (cd "$1" && ls | grep -i '\.gif$' | sort); }

# The stub's colour of a picture: "R G B" of its first pixel.
colour_of() { convert "$1" -format '%[fx:int(255*p{0,0}.r)] %[fx:int(255*p{0,0}.g)] %[fx:int(255*p{0,0}.b)]' info:; }

# The page PAGE as headless Chromium shows it (its DOM once loaded).
browser_dom() {
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$scratch/chromium-profile" --virtual-time-budget=10000 --dump-dom "file://$1" 2>/dev/null
}

# start_sshd: another machine on loopback, an OpenSSH server of the test's
# own (its host key, configuration and an authorised key made here)
# listening on 127.0.0.1 only, on a free port; stopped by its pid at the
# end. Sets ssh (the command that reaches it) and machine (its login).
start_sshd() {
    ssh-keygen -q -t ed25519 -N '' -f "$scratch/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$scratch/user_key"
    cp "$scratch/user_key.pub" "$scratch/authorized_keys"
    local port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$scratch/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $scratch/host_key
AuthorizedKeysFile $scratch/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
UseDNS no
PermitRootLogin prohibit-password
PidFile $scratch/sshd.pid
LogLevel VERBOSE
CONFIG
    mkdir -p /run/sshd 2>/dev/null
    /usr/sbin/sshd -f "$scratch/sshd_config" -E "$scratch/sshd.log" || { echo "sshd did not start"; exit 1; }
    wait_for "sshd's pid file" test -s "$scratch/sshd.pid"
    cleanups+=('kill "$(cat "$scratch/sshd.pid")" 2>/dev/null')
    ssh="ssh -F /dev/null -i $scratch/user_key -p $port -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=$scratch/known_hosts"
    machine=$(id -un)@127.0.0.1
}

# no_masters_left FOLDER: the run's ssh connections to other machines are
# closed (no socket in its folder, no ssh process that names one).
no_masters_left() {
    local sockets
    sockets=$(find "$1/.fractint-render/ssh" -type s 2>/dev/null)
    [ -z "$sockets" ] || fail "connections left open: $sockets"
    ! pgrep -f "ControlPath=$1/.fractint-render/ssh" >/dev/null || fail "an ssh master of $1 still runs"
}

# stand_in FILE: a native stand-in renderer that saves savename=NAME at once
# as a whole GIF of video=SF5's size, 640 x 480 (no Fractint blocks).
stand_in() {
    cat >"$1" <<'STUB'
#!/bin/sh
for word; do case $word in savename=*) name=${word#savename=} ;; esac; done
printf 'GIF89a\200\002\340\001\000\000\000;' >"$name.gif"
STUB
    chmod +x "$1"
}

# Fractint's Unix port, xfractint, as the renderer of one job (sourced by
# render-job). fractint-render has given the job the port's words
# (native-words= in the job file: lower-cased as DOS Fractint reads them,
# video=KEY made viewwindows=) and its files the names the port looks for.
# Here the port gets what it needs to run at all:
# - an X display (it needs one even to draw on disk): the user's, or one of
#   its own from xvfb-run when there is none;
# - FRACTDIR, the port's folder, whose sstools.ini names its maps, formulas,
#   IFS, L-system and PAR files there: the user's FRACTDIR, or else the folder
#   the program is in (the built source tree);
# - its messages: in batch mode it appends each message it would show to
#   stopmsg.txt and may still save a picture and end with 0 (a formula it
#   cannot find gives a nearly empty picture), so a message there makes the
#   picture a failure with that message.

# run_xfractint PROGRAM FOLDER SECONDS JOB_NUMBER WORDS...: runs the port in
# FOLDER, inside the job's sandbox (sandbox.sh), and sets `level` (Fractint's error level, or the port's own status)
# and, from stopmsg.txt, `port_message`.
run_xfractint() {
    local program=$1 folder=$2 seconds=$3 number=$4
    shift 4
    local fractdir=${FRACTDIR:-} found
    if [ -z "$fractdir" ] && found=$(command -v "$program"); then
        fractdir=$(dirname "$(readlink -f "$found")")
    fi
    # The sandbox shows the port's folder (its maps, formulas ...) and, for
    # a display of the user's, the X server's sockets and the cookie.
    local display=() visible=("$program")
    [ -n "$fractdir" ] && visible+=("$fractdir")
    if [ -z "${DISPLAY:-}" ]; then
        # The first free display from a number of this job's own, so that
        # jobs started together rarely try the same one (xvfb-run tries the
        # next one when it was taken). -n must come before -a.
        display=(xvfb-run -n $((100 + (10#${number:-0} % 300) * 3)) -a
            -s "-screen 0 2048x2048x24")
    else
        [ -d /tmp/.X11-unix ] && visible+=(/tmp/.X11-unix)
        local cookie=${XAUTHORITY:-$HOME/.Xauthority}
        [ -f "$cookie" ] && visible+=("$cookie")
    fi
    rm -f "$folder/stopmsg.txt"
    (cd "$folder" && sandbox_run "$folder" "${visible[@]}" -- env FRACTDIR="$fractdir" \
        "${display[@]}" timeout -k 5 "$seconds" "$program" "$@")
    level=$?
    port_message=
    if [ -s "$folder/stopmsg.txt" ]; then
        # Its messages in one line, blank lines and blanks run together.
        port_message=$(tr -s '\r\n\t ' ' ' <"$folder/stopmsg.txt" | sed 's/^ //; s/ $//')
        rm -f "$folder/stopmsg.txt"
    fi
}

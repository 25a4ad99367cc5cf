# The complete DOSBox configuration of a headless run, for the scripts that
# start DOSBox (sourced, not run): nothing of the user's is read, sound, MIDI
# and serial ports are off, and the [autoexec] lines come from the caller.
#
#   write_dosbox_conf FILE CAPTURES_DIR AUTOEXEC_LINE...

write_dosbox_conf() {
    local file=$1 captures=$2
    shift 2
    {
        cat <<CONF
[sdl]
fullscreen=false
output=surface
autolock=false
waitonerror=false
usescancodes=false

[dosbox]
machine=svga_s3
memsize=16
captures=$captures

[render]
frameskip=0
aspect=false

[cpu]
core=normal
cputype=auto
cycles=max

[mixer]
nosound=true

[midi]
mpu401=none
mididevice=none

[sblaster]
sbtype=none
oplmode=none

[gus]
gus=false

[speaker]
pcspeaker=false
tandy=off
disney=false

[joystick]
joysticktype=none

[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled

[dos]
xms=true
ems=true
umb=true
keyboardlayout=none

[ipx]
ipx=false

[autoexec]
CONF
        printf '%s\n' "$@"
    } >"$file"
}

# Runs DOSBox headless (SDL's dummy drivers, no DISPLAY, HOME in HOME_DIR)
# with the configuration FILE, stopped after SECONDS (0: no limit). Its own
# output goes to LOG. Answers DOSBox's status, 124 when it was stopped. The
# words of the array dosbox_launcher, when set, go before the whole command
# (e.g. a sandbox).
#
#   run_dosbox_headless FILE HOME_DIR SECONDS LOG [window]
run_dosbox_headless() {
    local display=(-u DISPLAY SDL_VIDEODRIVER=dummy)
    [ "${5:-}" != window ] || display=()
    ${dosbox_launcher[@]+"${dosbox_launcher[@]}"} env "${display[@]}" HOME="$2" SDL_AUDIODRIVER=dummy \
        timeout -k 5 "$3" dosbox -conf "$1" -noconsole -exit </dev/null >"$4" 2>&1
}

# The sandbox a job's renderer (DOSBox or a native Fractint) runs in, made
# with bubblewrap (sourced by render-job, not run). The renderer sees:
#   - the job's scratch folder, read-write (the only place it can write);
#   - the folders and files named, read-only (the Fractint folder, the DOS
#     tools, the native renderer's program file);
#   - the system's programs and libraries (/usr) and a few files of /etc
#     that programs need to start, read-only; nothing else of /etc;
#   - a private /tmp, /dev and /proc of its own;
# and no network, no other process (its own process numbers), no file
# descriptor of the job script's (the runner's lock stays outside).
#
#   sandbox_run WRITABLE READONLY_PATH... -- COMMAND [ARGUMENT...]
#
# With sandbox_off=yes, COMMAND runs as it is (--no-sandbox). Answers
# COMMAND's status, or bubblewrap's own (1) when it could not make the
# sandbox; its reason is on stderr.

sandbox_off=

# The files of /etc a program needs to start: the dynamic linker's list,
# the alternatives links, time zone, users and groups (names, no passwords),
# fonts and ImageMagick's settings.
sandbox_etc=(ld.so.cache ld.so.conf ld.so.conf.d alternatives localtime passwd group
    nsswitch.conf fonts ImageMagick-6 ImageMagick-7 mime.types)

sandbox_words() {  # sandbox_words WRITABLE READONLY_PATH...: bubblewrap's words, one a line
    local writable=$1 entry folder
    shift
    printf '%s\n' bwrap --die-with-parent --new-session --unshare-all \
        --ro-bind /usr /usr --dev /dev --proc /proc --tmpfs /tmp --dir /etc
    for entry in /bin /sbin /lib /lib32 /lib64 /libx32; do
        if [ -L "$entry" ]; then
            printf '%s\n' --symlink "$(readlink "$entry")" "$entry"
        elif [ -d "$entry" ]; then
            printf '%s\n' --ro-bind "$entry" "$entry"
        fi
    done
    for entry in "${sandbox_etc[@]}"; do
        printf '%s\n' --ro-bind-try "/etc/$entry" "/etc/$entry"
    done
    for folder in "$@"; do
        printf '%s\n' --ro-bind "$folder" "$folder"
    done
    printf '%s\n' --bind "$writable" "$writable" --chdir "$writable"
}

sandbox_run() {
    local writable=$1 readonly=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        readonly+=("$(readlink -f "$1")")
        shift
    done
    shift
    if [ "$sandbox_off" = yes ]; then
        "$@"
        return
    fi
    local words=()
    mapfile -t words < <(sandbox_words "$writable" "${readonly[@]}")
    (
        # No descriptor of ours goes in: an open folder would lead out.
        for descriptor in /proc/$BASHPID/fd/*; do
            descriptor=${descriptor##*/}
            [ "$descriptor" -le 2 ] || eval "exec $descriptor>&-" 2>/dev/null
        done
        exec "${words[@]}" "$@"
    )
}

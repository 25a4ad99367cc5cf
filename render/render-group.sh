#!/usr/bin/env bash
# A group of fractint-render's jobs, on another machine (or this one): runs
# render-job on each member of GROUP_DIR in the order of GROUP_DIR/members,
# so that one GNU parallel job, with its transfers, carries several
# pictures. The group goes back whole: each member's result and picture.
#
#   render-group [--base DIR] [--here RUN_DIR] [--tries N] [RENDER-JOB OPTIONS] GROUP_DIR
#
# --base names the folder of the run's shared files, relative to the home
#   folder (sent there once per run). --here is the run's folder on the
#   runner's machine: a group that GNU parallel runs there (":" of the
#   --sshloginfile) is not sent, and is RUN_DIR/GROUP_DIR, its shared files
#   in RUN_DIR/remote-base. A member's base.list lines ("NAME<TAB>FILE")
#   put the shared files back into its in/ first.
# A member's takes lines ("MEMBER<TAB>PICTURE<TAB>NAME") replace its in/NAME
#   with the picture an earlier member of the group has just made.
# --tries runs a failed member up to N times in all.
#
# Exit status: 0 when every member has its result (done or failed), 1 when
# one ended without it, 2 for a call this script refuses, 3 when the shared
# files are not there (the group is then tried elsewhere).
set -uo pipefail
here=$(dirname "$0")
base= here_run= tries=1 options=()
while [ $# -gt 1 ]; do
    case $1 in
        --base) base=$2; shift 2 ;;
        --here) here_run=$2; shift 2 ;;
        --tries) tries=$2; shift 2 ;;
        *) options+=("$1"); shift ;;
    esac
done
[ $# -eq 1 ] || { echo "render-group: usage: render-group [OPTIONS] GROUP_DIR" >&2; exit 2; }
group=$1 shared=
if [ -n "$base" ] && [ -d "$HOME/$base" ]; then
    shared=$HOME/$base
fi
# GNU parallel names the machine a job runs on; on the runner's own, its
# scratch folder holds no copy.
if [ "${PARALLEL_SSHLOGIN:-}" = : ] && [ -n "$here_run" ]; then
    group=$here_run/$group shared=$here_run/remote-base
fi
[ -f "$group/members" ] || { echo "render-group: no group $1 on $(hostname)" >&2; exit 2; }

status=0
while read -r member; do
    job=$group/$member
    if [ -s "$job/base.list" ]; then
        [ -n "$shared" ] || { echo "render-group: the run's shared files are not on $(hostname)" >&2; exit 3; }
        while IFS=$'\t' read -r name file; do
            cp -p --remove-destination "$shared/$file" "$job/in/$name" || exit 3
        done <"$job/base.list"
    fi
    while IFS=$'\t' read -r maker picture name; do
        if [ "$(sed -n 's/^status=//p' "$group/$maker/result" 2>/dev/null)" = done ] &&
            [ -f "$group/$maker/$picture" ]; then
            cp -p --remove-destination "$group/$maker/$picture" "$job/in/$name"
        fi
    done < <(cat "$job/takes" 2>/dev/null)
    for ((try = 1; try <= tries; try++)); do
        "$here/render-job" "${options[@]}" "$job" </dev/null && break
    done
    [ -f "$job/result" ] || status=1
    # What it was given does not go back.
    rm -rf "$job/in"
done <"$group/members"
exit $status

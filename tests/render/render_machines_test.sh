#!/usr/bin/env bash
# Another machine, on loopback: an sshd of the test's own on 127.0.0.1
# (render_test_lib's start_sshd), named in an --sshloginfile. The jobs run
# there in GNU parallel's scratch folders, their folders sent with rsync
# and brought back with their pictures, all over one ssh connection for
# the run, closed at its end; nothing is left there, and every connection
# the server saw came from 127.0.0.1.
source "$(dirname "$0")/render_test_lib.sh"

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint"
mkdir "$folder"
for i in 1 2 3 4; do
    printf 'FRACTINT batch=yes video=SF5 savename=FAR%s\r\n' "$i"
done >"$folder/RUN.BAT"
printf '[fractint]\r\n' >"$folder/SSTOOLS.INI"  # in every job: sent once

start_sshd
echo "2/$machine" >"$scratch/machines"
"$RENDER" -f "$fractint" --sshloginfile "$scratch/machines" --ssh "$ssh" --per-job 1 "$folder" RUN.BAT >"$scratch/out.txt" 2>&1
check "status" 0 "$?" || cat "$scratch/out.txt"
check "the pictures" "FAR1.GIF
FAR2.GIF
FAR3.GIF
FAR4.GIF" "$(pictures_in "$folder")"
for result in "$folder"/.fractint-render/jobs/*/result; do
    where=$(sed -n 's/^folder=//p' "$result")
    case $where in
        "$folder"/*) fail "$result: the job ran in the collection's own folder $where" ;;
        */.parallel/tmp/*) [ ! -e "${where%/remote/*}" ] || fail "left on the other machine: ${where%/remote/*}" ;;
        *) fail "$result: the job ran in $where, not in GNU parallel's folder there" ;;
    esac
done
base=$HOME/$(cat "$folder/.fractint-render/remote.base")
[ ! -e "$base" ] || fail "the shared files left on the other machine: $base"
check "connections for the run" 1 "$(grep -c "Accepted publickey for $(id -un) from 127.0.0.1" "$scratch/sshd.log")"
check "connections from elsewhere" "" "$(grep -o 'from [0-9a-f.:]\+' "$scratch/sshd.log" | sort -u | grep -v '^from 127\.0\.0\.1$')"
no_masters_left "$folder"
exit $failed

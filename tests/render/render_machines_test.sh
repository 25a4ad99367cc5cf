#!/usr/bin/env bash
# Another machine, on loopback: an OpenSSH server of the test's own (its
# host key, configuration and an authorised key made here) listening on
# 127.0.0.1 only, on a free port, named in an --sshloginfile. The jobs run
# there in GNU parallel's scratch folders, each job's folder sent with rsync
# and brought back with its picture; nothing is left there, and every
# connection the server saw came from 127.0.0.1.
source "$(dirname "$0")/render_test_lib.sh"

fractint=$scratch/fractint
folder=$scratch/collection
make_fractint "$fractint"
mkdir "$folder"
for i in 1 2 3 4; do
    printf 'FRACTINT batch=yes video=SF5 savename=FAR%s\r\n' "$i"
done >"$folder/RUN.BAT"

ssh-keygen -q -t ed25519 -N '' -f "$scratch/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$scratch/user_key"
cp "$scratch/user_key.pub" "$scratch/authorized_keys"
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
cleanups+=('kill "$(cat "$scratch/sshd.pid")"')

ssh="ssh -F /dev/null -i $scratch/user_key -p $port -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=$scratch/known_hosts"
echo "2/$(id -un)@127.0.0.1" >"$scratch/machines"
"$RENDER" -f "$fractint" --sshloginfile "$scratch/machines" --ssh "$ssh" "$folder" RUN.BAT >"$scratch/out.txt" 2>&1
check "status" 0 "$?" || cat "$scratch/out.txt"
check "the pictures" "FAR1.GIF
FAR2.GIF
FAR3.GIF
FAR4.GIF" "$(pictures_in "$folder")"
for result in "$folder"/.fractint-render/jobs/*/result; do
    where=$(sed -n 's/^folder=//p' "$result")
    case $where in
        "$folder"/*) fail "$result: the job ran in the collection's own folder $where" ;;
        */.parallel/tmp/*) [ ! -e "$where" ] || fail "left on the other machine: $where" ;;
        *) fail "$result: the job ran in $where, not in GNU parallel's folder there" ;;
    esac
done
grep -q "Accepted publickey for $(id -un) from 127.0.0.1" "$scratch/sshd.log" ||
    fail "no connection in the server's log: $(cat "$scratch/sshd.log")"
check "connections from elsewhere" "" "$(grep -o 'from [0-9a-f.:]\+' "$scratch/sshd.log" | sort -u | grep -v '^from 127\.0\.0\.1$')"
exit $failed

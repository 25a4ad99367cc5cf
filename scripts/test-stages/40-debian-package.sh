#!/usr/bin/env bash
# Builds the Debian package from the build folder that scripts/test.sh made,
# unpacks it into a scratch root with dpkg -x, and runs what it holds from
# there: each program's --version and a real run of each, and each manual page,
# compressed, through man without a warning. Checks the package's control fields
# and changelog too, and lintian's verdict: no error and no warning.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
[ -f build/CPackConfig.cmake ] && [ -x build/bin/korvane ] || {
    echo "40-debian-package: needs the native build in build/: run scripts/test.sh" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "debian package: $*" >&2; exit 1; }

cpack --config build/CPackConfig.cmake -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/fractint-batch-tools_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

# The control fields: a description, the library dependencies found by
# dpkg-shlibdeps, and the licence in the package's copyright file.
dpkg-deb --field "$deb" Package Version Depends Recommends Suggests Description >"$scratch/control"
grep -q '^Package: fractint-batch-tools$' "$scratch/control" || fail "no package name"
grep -q '^Depends: .*libc6 (>=' "$scratch/control" || fail "no libc6 dependency"
grep -q '^Depends: .*parallel' "$scratch/control" || fail "no dependency on GNU parallel"
grep -q '^Depends: .*bubblewrap' "$scratch/control" || fail "no dependency on bubblewrap"
# The C++ runtime is linked into the programs (a faster start): no libstdc++6.
if grep -q '^Depends: .*libstdc++6' "$scratch/control"; then
    fail "a libstdc++6 dependency, but the programs carry the C++ runtime"
fi
grep -qx 'Recommends: dosbox, xvfb, xauth' "$scratch/control" || fail "dosbox, xvfb and xauth are not recommended"
grep -qx 'Suggests: rsync, openssh-client, ffmpeg, imagemagick' "$scratch/control" ||
    fail "the suggestions are not rsync, openssh-client, ffmpeg and imagemagick"
grep -q '^ korvane, tessarom and quindola write MS-DOS batch files' "$scratch/control" ||
    fail "no long description"
# The README's sentence on what the package needs names every package of the
# three fields, in the field that holds it.
readme_needs=$(sed -n '/It depends on/,/Fractint itself is not part/p' README.md | tr '\n' ' ')
for field in Depends Recommends Suggests; do
    verb=$(case $field in Depends) echo "depends on" ;; Recommends) echo recommends ;; *) echo suggests ;; esac)
    part=$(printf '%s' "$readme_needs" | sed -n "s/.*$verb \(.*\)/\1/p" |
        sed -E 's/,( and)? (recommends|suggests) .*//')
    for package in $(sed -n "s/^$field: //p" "$scratch/control" | sed 's/([^)]*)//g; s/,/ /g'); do
        printf '%s' "$part" | grep -qw -- "$package" ||
            fail "README.md's package paragraph does not name $package among what it $verb"
    done
done

root=$scratch/root
dpkg -x "$deb" "$root"
grep -q '^License: GPL-3+' "$root/usr/share/doc/fractint-batch-tools/copyright" ||
    fail "no licence in the copyright file"
version=$(sed -n 's/^Version: //p' "$scratch/control")
changelog=$root/usr/share/doc/fractint-batch-tools/changelog.gz
[ -f "$changelog" ] || fail "no changelog.gz"
[ "$(od -An -tx1 -j3 -N5 "$changelog" | tr -d ' ')" = 0000000000 ] ||
    fail "changelog.gz carries a name or a time stamp (not gzip -n)"
zcat "$changelog" | head -1 | grep -qF "fractint-batch-tools ($version) " ||
    fail "the changelog's latest entry is not version $version"

# lintian: every error and warning fails the stage; the remarks kept on
# purpose are in packaging/lintian-overrides with their reasons.
lintian --fail-on error,warning "$deb" >"$scratch/lintian" 2>&1 ||
    { grep -v 'running with root privileges' "$scratch/lintian" >&2; fail "lintian finds fault"; }
if grep -E '^(E|W): ' "$scratch/lintian" >&2; then
    fail "lintian finds fault"
fi

for program in korvane tessarom quindola fractint-render; do
    [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] ||
        fail "$program --version does not print \"$program $version\""
done

# The manual pages, compressed as Debian policy asks (gzip -9n: no file name
# and no time stamp in the header, flags byte 0 and time 0), and shown by man
# without a warning. Only .gz pages are in the package.
for page_name in korvane.1 tessarom.1 quindola.1 fractint-render.1 fractint-batch-tools.7; do
    page=$root/usr/share/man/man${page_name##*.}/$page_name.gz
    [ -f "$page" ] || fail "no manual page $page_name.gz"
    gzip -t "$page" || fail "$page_name.gz is no gzip file"
    [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' ')" = 0000000000 ] ||
        fail "$page_name.gz carries a name or a time stamp (not gzip -n)"
    [ "$(od -An -tx1 -j8 -N1 "$page" | tr -d ' ')" = 02 ] ||
        fail "$page_name.gz is not compressed with gzip -9"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page_name: $warnings"
done
uncompressed=$(find "$root/usr/share/man" -type f ! -name '*.gz')
[ -z "$uncompressed" ] || fail "manual pages not compressed: $uncompressed"

# KORVANE.COM, korvane's /D for DOS, as the build made it.
dos_program=$root/usr/share/fractint-batch-tools/dos/KORVANE.COM
[ -f "$dos_program" ] || fail "no usr/share/fractint-batch-tools/dos/KORVANE.COM"
cmp -s "$dos_program" build/bin/dos/KORVANE.COM ||
    fail "KORVANE.COM in the package differs from build/bin/dos/KORVANE.COM"

# A real run of each program from the unpacked root, in a scratch folder.
work=$scratch/work
mkdir "$work"
cp tests/fixtures/par/3d3.par "$work/"
cd "$work"
printf '%s\n' -2 1 -1.5 1.5 -1 0 -0.5 0.5 2 | "$root/usr/bin/quindola" >/dev/null
[ "$(cat quindola.bat)" = $'Fractint batch=yes type=mandel corners=-1.5000000000/0.5000000000/-1.0000000000/1.0000000000\r' ] ||
    fail "quindola from the package wrote: $(cat quindola.bat)"

"$root/usr/bin/tessarom" -o+ 3D3.PAR VIDEO=SF5 </dev/null >/dev/null
grep -q '^FRACTINT VIDEO=SF5 @3D3.PAR/SAH003 BATCH=YES SAVENAME=SAH003'$'\r''$' 3D3.BAT ||
    fail "tessarom from the package wrote no 3D3.BAT line for SAH003"

printf '[KORVANE]\r\nSAVENAME=PARNAME\r\n' >SSTOOLS.INI
set +e
"$root/usr/bin/korvane" 3d3.par RUN.BAT </dev/null >/dev/null
status=$?
set -e
[ $status -eq 0 ] || fail "korvane from the package ended with $status"
grep -q '^fractint batch=yes @3d3.par/sah002 SAVENAME=sah002'$'\r''$' RUN.BAT ||
    fail "korvane from the package wrote: $(cat RUN.BAT)"
# fractint-render from the package finds its job script there: one picture
# made with a renderer in place of Fractint (--native), no DOSBox needed: a
# whole GIF of one pixel, without Fractint's parameter blocks.
cat >renderer <<'RENDERER'
#!/bin/sh
for word; do
    case $word in
        savename=*) printf 'GIF89a\001\000\001\000\000\000\000,\000\000\000\000\001\000\001\000\000\002\002D\001\000;' \
            >"${word#savename=}.gif" ;;
    esac
done
RENDERER
chmod +x renderer
printf 'fractint batch=yes @3d3.par/sah002 savename=PACKAGED\r\n' >PICTURE.BAT
"$root/usr/bin/fractint-render" --native "$work/renderer" --no-picture-check . PICTURE.BAT >/dev/null ||
    fail "fractint-render from the package ended with $?"
[ -f PACKAGED.GIF ] || fail "fractint-render from the package made no picture"
cd "$top"
echo "debian package: $(basename "$deb") builds, unpacks and runs"

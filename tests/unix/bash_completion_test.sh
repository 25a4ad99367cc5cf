#!/bin/bash
# The bash completion as a user gets it: installed from the build into a
# scratch prefix, found there by bash-completion's own loader under each
# program's name (complete -p), and asked for completions of command lines in
# a folder with PAR files and an SSTOOLS.INI.
# Usage: bash_completion_test.sh BUILD_DIR
set -u
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null || exit 1

mkdir "$scratch/work" "$scratch/work/sub"
cd "$scratch/work" || exit 1
touch MANDEL.PAR spiral.par NOTES.TXT RUN.BAT PIC.GIF sub/NEWPARS.BAT sub/one.bat sub/X.TXT
printf '[KORVANE]\r\nVIDEO=SF7\r\n\r\n[TESSAROM]\r\nVIDEO=SF5\r\nMAXITER = 1000\r\n; a remark\r\n\r\n[OTHER]\r\nX=1\r\n' >SSTOOLS.INI

# Completes the line (the cursor at its end) in a bash with bash-completion
# loaded and the scratch prefix as the place for completions; prints the
# replies sorted, one a line.
complete_line() {
    XDG_DATA_HOME="$scratch/prefix/share" BASH_COMPLETION_USER_DIR="$scratch/prefix/share/bash-completion" \
        bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        line=$1
        read -r -a COMP_WORDS <<<"$line"
        [[ $line == *" " ]] && COMP_WORDS+=("")
        # bash splits words at "=" as well
        words=(); for w in "${COMP_WORDS[@]}"; do
            while [[ $w == *=* ]]; do words+=("${w%%=*}" "="); w=${w#*=}; done
            [[ -n $w || ${#words[@]} -eq 0 || ${words[-1]} != "=" ]] && words+=("$w")
        done
        [[ $line == *= ]] && words+=("")
        COMP_WORDS=("${words[@]}")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$line
        COMP_POINT=${#line}
        __load_completion "${COMP_WORDS[0]}" || { echo "no completion found"; exit 1; }
        spec=$(complete -p "${COMP_WORDS[0]}") || exit 1
        function=${spec#*-F }; function=${function%% *}
        "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort' complete_line "$1"
}

expect() {
    local line=$1 expected=$2 got
    got=$(complete_line "$line")
    if [[ $got != "$expected" ]]; then
        printf 'FAIL: "%s"\n  expected: %s\n  got:      %s\n' "$line" "${expected//$'\n'/ }" "${got//$'\n'/ }"
        failures=$((failures + 1))
    fi
}

# Each program's file is found by the loader and registers a function.
for program in korvane tessarom quindola fractint-render; do
    XDG_DATA_HOME="$scratch/prefix/share" BASH_COMPLETION_USER_DIR="$scratch/prefix/share/bash-completion" \
        bash --norc --noprofile -c "source /usr/share/bash-completion/bash_completion
            __load_completion $program && complete -p $program" | grep -q -- "-F _${program//-/_} $program\$" ||
        { echo "FAIL: complete -p $program"; failures=$((failures + 1)); }
done

# An option word begins like an absolute path: the folders and PAR files at
# the root of this machine that begin so are offered beside the options.
expect_option() {
    local line=$1 options=$2 word=${1##* } paths
    paths=$(compgen -d -- "$word"; compgen -f -X '!*.[Pp][Aa][Rr]' -- "$word")
    expect "$line" "$(printf '%s\n%s\n' "$options" "$paths" | sed '/^$/d' | sort)"
}

expect_option 'korvane /A' $'/A\n/A-\n/ADD\n/ADD-\n/ASK'
expect_option 'korvane /c' $'/C\n/C-'
expect 'korvane --h' '--help'
expect 'korvane /C s' $'spiral.par\nsub'
expect 'korvane /C MANDEL.PAR R' 'RUN.BAT'
expect 'korvane /VIDEO ' 'SF7'
expect 'korvane /D ' ''
expect 'tessarom -o' $'-o\n-o+\n-o-'
expect 'tessarom -o+ s' $'spiral.par\nsub'
expect 'tessarom M' 'MANDEL.PAR'
expect 'tessarom @N' '@NOTES.TXT'
expect 'tessarom M*.PAR V' $'VIDEO=\nVIDEO=SF5'
expect 'tessarom M*.PAR VIDEO=' 'SF5'
expect 'tessarom M*.PAR MAX' 'MAXITER=1000'
expect 'tessarom M*.PAR X' ''
expect 'quindola ' $'--help\n--version\n/B\n/E\n/G\n/N=\n/V='
expect 'quindola /G /' $'/B\n/E\n/G\n/N=\n/V='
expect 'quindola /g /n' '/N='
expect 'quindola @M' '@MANDEL.PAR'
expect 'quindola /G --' ''

# fractint-render: its options (a value's "=" form), their values, the
# folder, then the batch files in that folder.
expect 'fractint-render --j' '--jobs='
expect 'fractint-render --re' $'--redo-stale\n--renderer=\n--retries='
expect 'fractint-render --renderer ' $'other\nxfractint'
expect 'fractint-render --renderer=x' 'xfractint'
expect 'fractint-render --fractint=s' 'sub'
expect 'fractint-render -j 2 s' 'sub'
expect 'fractint-render --status ' 'sub'
expect 'fractint-render -q sub ' $'NEWPARS.BAT\none.bat'
expect 'fractint-render sub n' 'NEWPARS.BAT'
expect 'fractint-render -- sub o' 'one.bat'
expect 'fractint-render sub RUN.BAT ' ''
expect 'fractint-render --show ' $'PIC.GIF\nsub'

if ((failures > 0)); then
    echo "$failures completion(s) wrong"
    exit 1
fi
echo "all completions as expected"

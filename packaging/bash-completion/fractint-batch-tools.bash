# bash completion for korvane, tessarom, quindola and fractint-render: their
# option words, PAR files for the file arguments (found in any letter case,
# as DOS finds them), the settings words of SSTOOLS.INI in the current folder
# where a command line takes them, and fractint-render's folders and the
# batch files in the folder it names. Installed once per program name, so
# that bash-completion loads it for each of them.

# The word being completed, cut at blanks only: "VIDEO=SF" stays one word
# (bash itself splits it at "=").
_fbt_current_word() {
    local line=${COMP_LINE:0:COMP_POINT}
    printf '%s' "${line##*[[:blank:]]}"
}

# Offers `candidates` (one per line) that begin with `word`, in any letter
# case; bash is handed only what lies after the word's last "=" or ":",
# where it splits words itself.
_fbt_offer() {
    local word=$1 candidates=$2 candidate cut=${1%"${1##*[=:]}"}
    local lower=${word,,}
    while IFS= read -r candidate; do
        [[ -n $candidate && ${candidate,,} == "$lower"* ]] || continue
        [[ -n ${candidate#"$cut"} ]] && COMPREPLY+=("${candidate#"$cut"}")
    done <<<"$candidates"
}

# PAR files (any letter case) and folders, as file arguments are completed.
_fbt_par_files() {
    local word=$1 IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -f -X '!*.[Pp][Aa][Rr]' -- "$word") $(compgen -d -- "$word"))
}

_fbt_files() {
    local word=$1 IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -f -- "$word"))
}

# The lines of the [SECTION] of SSTOOLS.INI in the current folder (its name
# in any letter case), up to an empty line or the next header.
_fbt_settings() {
    local section=$1 file line inside=0
    file=$(compgen -f -X '![Ss][Ss][Tt][Oo][Oo][Ll][Ss].[Ii][Nn][Ii]' -- "" | head -n 1)
    [[ -n $file && -f $file ]] || return 0
    while IFS= read -r line || [[ -n $line ]]; do
        line=${line%$'\r'}
        if [[ ${line^^} == "[$section]" ]]; then
            inside=1
        elif ((inside)); then
            [[ -z $line || $line == \[* ]] && break
            [[ $line == \;* ]] || printf '%s\n' "${line// /}"
        fi
    done <"$file"
}

_korvane() {
    COMPREPLY=()
    local word previous=${COMP_WORDS[COMP_CWORD - 1]}
    word=$(_fbt_current_word)
    if ((COMP_CWORD > 1)) && [[ ${previous^^} == /VIDEO ]]; then
        # The video mode of SSTOOLS.INI, as a reminder of the one in use.
        local video
        video=$(_fbt_settings KORVANE | sed -n 's/^[Vv][Ii][Dd][Ee][Oo]=//p')
        _fbt_offer "$word" "$video"
        return 0
    fi
    [[ ${COMP_WORDS[1]^^} == /D ]] && return 0  # /D takes an entry's name
    if ((COMP_CWORD == 1)); then
        _fbt_offer "$word" $'--help\n--version\n/D'
    fi
    if [[ $word == /* || -z $word ]]; then
        _fbt_offer "$word" $'/A\n/A-\n/ADD\n/ADD-\n/ASK\n/C\n/C-\n/MENU\n/PARNAME\n/PLAIN\n/R\n/R-\n/SB\n/SN\n/SO\n/SU\n/VIDEO\n/?'
    fi
    # The file arguments: the PAR file, then the batch file.
    local i files=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == /* && ${COMP_WORDS[i]} != */*/* ]] && continue
        [[ ${COMP_WORDS[i - 1]^^} == /VIDEO ]] && continue
        ((files++))
    done
    if ((files == 0)); then
        _fbt_par_files "$word"
    else
        _fbt_files "$word"
    fi
    return 0
}

_tessarom() {
    COMPREPLY=()
    local word
    word=$(_fbt_current_word)
    local first=1
    ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[1]} != -* ]] && first=0
    if ((COMP_CWORD == 1)); then
        _fbt_offer "$word" $'--help\n--version\n-o\n-o+\n-o-\n/?'
    fi
    if ((COMP_CWORD == 1 || (COMP_CWORD == 2 && first))); then
        if [[ $word == @* ]]; then
            local IFS=$'\n'
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -P @ -f -- "${word#@}"))
        else
            _fbt_par_files "$word"
        fi
        return 0
    fi
    # The settings words, and those of SSTOOLS.INI's [TESSAROM] section.
    _fbt_offer "$word" "$(printf 'VIDEO=\nCODENAME=\n'; _fbt_settings TESSAROM)"
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}

_quindola() {
    COMPREPLY=()
    local word
    word=$(_fbt_current_word)
    if ((COMP_CWORD == 1)); then
        _fbt_offer "$word" $'--help\n--version'
        if [[ $word == @* ]]; then
            # @FILE/ENTRY: the PAR file, then its entry's name by hand.
            local IFS=$'\n'
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -P @ -f -X '!*.[Pp][Aa][Rr]' -- "${word#@}")
                $(compgen -P @ -d -- "${word#@}"))
            return 0
        fi
    fi
    [[ $word == -* ]] && return 0
    _fbt_offer "$word" $'/G\n/E\n/B\n/N=\n/V='
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}

# fractint-render's options; those that take a value end in "=" here.
_fbt_render_options=$'--check\n--fractint=\n--help\n--jobs=\n--native=\n--no-picture-check
--no-sandbox\n--par\n--quiet\n--rate=\n--redo-stale\n--renderer=\n--retries=\n--show
--ssh=\n--sshloginfile=\n--status=\n--strict\n--timeout=\n--version\n--video='

# The value of fractint-render's option NAME (long name) starting as WORD.
_fbt_render_value() {
    local name=$1 word=$2 IFS=$'\n'
    case $name in
        --fractint | -f | --status)
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -d -- "$word")) ;;
        --native)
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -c -- "$word") $(compgen -f -- "$word")) ;;
        --sshloginfile | --video)
            compopt -o filenames 2>/dev/null
            COMPREPLY+=($(compgen -f -- "$word")) ;;
        --renderer)
            _fbt_offer "$word" $'xfractint\nother' ;;
    esac
}

_fractint_render() {
    COMPREPLY=()
    local line=${COMP_LINE:0:COMP_POINT} words=() word i
    read -r -a words <<<"$line"
    [[ $line == *[[:blank:]] ]] && words+=("")
    word=${words[-1]}
    # The words before it: options, the values they take, the operands.
    local operands=() show=0 value_of= ended=0
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        local w=${words[i]}
        if [[ -n $value_of ]]; then
            value_of=
        elif ((ended == 0)) && ((${#operands[@]} == 0)) && [[ $w == -?* ]]; then
            case $w in
                --) ended=1 ;;
                --show) show=1 ;;
                -f | -j | --fractint | --native | --renderer | --jobs | --sshloginfile | --ssh | \
                    --retries | --timeout | --video | --rate | --status) value_of=$w ;;
            esac
        else
            operands+=("$w")
        fi
    done
    if [[ -n $value_of ]]; then
        _fbt_render_value "$value_of" "$word"
        return 0
    fi
    if ((ended == 0)) && ((${#operands[@]} == 0)) && [[ $word == -* ]]; then
        if [[ $word == --*=* ]]; then
            _fbt_render_value "${word%%=*}" "${word#*=}"
            return 0
        fi
        _fbt_offer "$word" "$_fbt_render_options"$'\n-f\n-j\n-q'
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        return 0
    fi
    local IFS=$'\n'
    if ((show)); then
        compopt -o filenames 2>/dev/null
        COMPREPLY+=($(compgen -f -X '!*.[Gg][Ii][Ff]' -- "$word") $(compgen -d -- "$word"))
    elif ((${#operands[@]} == 0)); then
        compopt -o filenames 2>/dev/null
        COMPREPLY+=($(compgen -d -- "$word"))
    elif ((${#operands[@]} == 1)); then
        # The batch files in the folder named, by their names there, in any
        # letter case.
        local folder=${operands[0]} file names=
        [[ $folder == "~"* ]] && folder=$HOME${folder:1}
        for file in $(compgen -f -X '!*.[Bb][Aa][Tt]' -- "${folder%/}/"); do
            [[ -f $file ]] && names+=${file##*/}$'\n'
        done
        _fbt_offer "$word" "$names"
    fi
    return 0
}

complete -F _korvane korvane
complete -F _tessarom tessarom
complete -F _quindola quindola
complete -F _fractint_render fractint-render

#!/usr/bin/env bash
# What the manual pages state, held against runs of the programs: each exit
# status that a page's EXIT STATUS section gives for a named case is the status
# the program ends with in that case, and each example line that a page shows
# is the line the program writes for it. A page and a program that drift
# apart fail here, whichever of the two changed.
#
#   manual_facts_test.sh statuses|examples PAGES_SOURCE_DIR KORVANE TESSAROM QUINDOLA
set -uo pipefail
mode=$1 pages=$2 korvane=$3 tessarom=$4 quindola=$5
par=$(cd "$(dirname "$0")/../fixtures/par" && pwd)/3d3.par
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# tessarom reads an SSTOOLS.INI along the PATH and lists through COMSPEC: the
# programs run without either, so that only the scratch folder counts.
isolated() {
    env -u PATH -u COMSPEC "$@"
}
failed=0
fail() {
    echo "$*"
    failed=1
}

# The text of the EXIT STATUS entry of PAGE whose heading (such as "*1*" or
# "*2, 3, 4, 5, 101*") lists STATUS, on one line with single blanks.
status_entry() {  # status_entry PAGE STATUS
    awk -v status="$2" '
        /^# / { in_section = ($0 == "# EXIT STATUS"); next }
        !in_section { next }
        /^\*[0-9, ]+\*$/ {
            heading = $0; gsub(/[*,]/, " ", heading)
            split(heading, listed, " "); taken = 0
            for (i in listed) if (listed[i] == status) taken = 1
            next
        }
        taken && /^\t/ { sub(/^\t/, ""); printf "%s ", $0 }
    ' "$pages/$1.1.scd"
}

# A fresh folder for one run, holding what the case needs.
fresh_folder() {
    local folder
    folder=$(mktemp -d "$scratch/run.XXXXXX")
    cp "$par" "$folder/3D3.PAR"
    echo "$folder"
}

# status_fact PAGE STATUS "PHRASE" SETUP INPUT PROGRAM ARGS...: the page's
# entry for STATUS names the case (PHRASE, blanks as in the page), and the
# program run in a fresh folder prepared by SETUP (a shell command, or ":"),
# with INPUT as its standard input, ends with STATUS.
status_fact() {
    local page=$1 status=$2 phrase=$3 setup=$4 input=$5
    shift 5
    local entry
    entry=$(status_entry "$page" "$status" | tr -s ' ')
    [[ "$entry" == *"$phrase"* ]] ||
        fail "$page.1: the EXIT STATUS entry for $status does not say \"$phrase\" (it says: $entry)"
    local folder got
    folder=$(fresh_folder)
    (cd "$folder" && eval "$setup") || { fail "$page: setup \"$setup\" failed"; return; }
    (cd "$folder" && printf '%b' "$input" | isolated "$@" >/dev/null 2>&1)
    got=$?
    [ "$got" -eq "$status" ] ||
        fail "$page: \"$phrase\" ($(basename "$1") ${*:2}) ended with $got, the page says $status"
}

sections='printf "[KORVANE]\r\nCHKDUN=YES\r\n[TESSAROM]\r\nVIDEO=SF5\r\n" >SSTOOLS.INI'
statuses() {
    #           page     status phrase                                setup       input      program and words
    status_fact korvane  0   "the batch file was written"             "$sections" ""         "$korvane" 3D3.PAR RUN.BAT
    status_fact korvane  0   "there was nothing to write"             "$sections; printf 'sah001=sah001\r\nsah002=sah002\r\nsah003=sah003\r\n' >KORVANE.DUN" \
                                                                                  ""         "$korvane" /SU 3D3.PAR RUN.BAT
    status_fact korvane  1   "the usage screen"                       :           ""         "$korvane" /?
    status_fact korvane  1   "a */D* run"                             "$sections" ""         "$korvane" /D sah001
    status_fact korvane  1   "a */MENU* run"                          "$sections" ' \e[21~'  "$korvane" /MENU 3D3.PAR RUN.BAT
    status_fact korvane  1   "a missing PAR file"                     "$sections" ""         "$korvane" NONE.PAR RUN.BAT
    status_fact korvane  1   "without the *[KORVANE]* section"        "printf '[OTHER]\r\n' >SSTOOLS.INI" \
                                                                                  ""         "$korvane" 3D3.PAR RUN.BAT
    status_fact korvane  1   "the key \"!\" at a question"            "$sections" "!"        "$korvane" /ASK 3D3.PAR RUN.BAT
    status_fact korvane  1   "more than 11 parameters"                "$sections" ""         "$korvane" 1 2 3 4 5 6 7 8 9 10 11 12
    status_fact korvane  1   "names one of korvane's own inputs"      "$sections" ""         "$korvane" 3D3.PAR KORVANE.DUN
    status_fact korvane  1   "or is an option word"                   "$sections" ""         "$korvane" 3D3.PAR /A
    status_fact korvane  5   "access denied"                          "$sections; mkdir RUN.BAT" \
                                                                                  ""         "$korvane" 3D3.PAR RUN.BAT
    status_fact korvane  255 "the end of piped keys"                  :           ""         "$korvane" 3D3.PAR RUN.BAT

    status_fact tessarom 0   "A complete run"                         :           ""         "$tessarom" -o+ 3D3.PAR VIDEO=SF5
    status_fact tessarom 99  "the usage screen"                       :           ""         "$tessarom" /?
    status_fact tessarom 99  "an unknown option"                      :           ""         "$tessarom" -x 3D3.PAR
    status_fact tessarom 99  "a bad code name"                        :           ""         "$tessarom" 3D3.PAR 'CODENAME=A&B'
    status_fact tessarom 99  "no PAR file found"                      :           ""         "$tessarom" NONE.PAR VIDEO=SF5
    status_fact tessarom 99  "a PAR file pattern with a directory"    :           ""         "$tessarom" 'sub/*.PAR'
    status_fact tessarom 99  "the user refusing to overwrite"         "printf 'old\r\n' >3D3.BAT" \
                                                                                  "n"        "$tessarom" 3D3.PAR VIDEO=SF5
    status_fact tessarom 99  "a control character in the command line" \
                                                                      :           ""         "$tessarom" 3D3.PAR "$(printf 'VIDEO=\tSF5')"
    status_fact tessarom 99  "the end of the input while an answer was awaited" \
                                                                      :           ""         "$tessarom" 3D3.PAR

    local zoom='-2\n1\n-1.5\n1.5\n-1\n0\n-0.5\n0.5\n'
    status_fact quindola 0   "The file was written"                   :           "${zoom}2\n" "$quindola"
    status_fact quindola 106 "An answer is not a number"              :           "${zoom}abc\n" "$quindola"
    status_fact quindola 106 "the views have no ratio to zoom"        :           '0\n1\n0\n1\n0\n0\n0\n1\n3\n' "$quindola" /G
    status_fact quindola 200 "The number of steps is 0"               :           "${zoom}0\n" "$quindola"
    status_fact quindola 100 "The input ended while a number was awaited" \
                                                                      :           '-2\n1\n'  "$quindola"
    status_fact quindola 5   "could not be created"                   "mkdir quindola.bat" \
                                                                                  "${zoom}2\n" "$quindola"
    status_fact quindola 101 "more lines than can be written"         :           "${zoom}1e30\n" "$quindola"
    local entries='printf "Tree {\r\n  type=lsystem lname=tree\r\n}\r\n" >MY.PAR'
    status_fact quindola 2   "or the entry is not in it"              "$entries"  ""         "$quindola" @MY.PAR/Oak
    status_fact quindola 106 "an entry that has no view to zoom"      "$entries"  ""         "$quindola" @MY.PAR/Tree
}

# page_says PAGE PHRASE: the page's source holds PHRASE, whatever line ends
# and indents lie between its words.
page_says() {
    tr -s ' \t\n' '   ' <"$pages/$1.1.scd" | grep -qF -- "$2"
}

# The example line of PAGE that begins with PREFIX, as the page shows it.
example_line() {  # example_line PAGE PREFIX
    grep -m1 "^[[:space:]]*$2" "$pages/$1.1.scd" | sed 's/^[[:space:]]*//'
}

# example_fact PAGE PREFIX FILE: the page's example line that begins with
# PREFIX is a line of FILE as the program wrote it (CR LF ended).
example_fact() {
    local page=$1 prefix=$2 file=$3 line
    line=$(example_line "$page" "$prefix")
    [ -n "$line" ] || { fail "$page.1: no example line beginning \"$prefix\""; return; }
    grep -qxF "$line"$'\r' "$file" ||
        fail "$page.1 shows \"$line\", but $(basename "$file") holds: $(tr -d '\r' <"$file")"
}

examples() {
    local folder
    # tessarom's batch file line, for an entry SPIRAL1 of FRACTALS.PAR.
    folder=$(fresh_folder)
    printf 'SPIRAL1 {\r\n  type=mandel\r\n}\r\n' >"$folder/FRACTALS.PAR"
    (cd "$folder" && isolated "$tessarom" -o+ FRACTALS.PAR VIDEO=SF5 MAXITER=500 </dev/null >/dev/null)
    example_fact tessarom "FRACTINT VIDEO=SF5 @FRACTALS.PAR/" "$folder/FRACTALS.BAT"

    # korvane's line for an entry Dragon of MY.PAR, with a map and the
    # entry's name as the picture's.
    folder=$(fresh_folder)
    printf 'Dragon {\r\n  type=mandel\r\n}\r\n' >"$folder/MY.PAR"
    printf '[KORVANE]\r\nMAP=ALTERN.MAP\r\nSAVENAME=PARNAME\r\n' >"$folder/SSTOOLS.INI"
    (cd "$folder" && "$korvane" MY.PAR RUN.BAT </dev/null >/dev/null)
    example_fact korvane "fractint batch=yes @MY.PAR/" "$folder/RUN.BAT"

    # korvane's lines for the second of two entries whose first 8 characters
    # agree, with the done-list lines: the picture is named to the done list.
    folder=$(fresh_folder)
    printf 'multilake1 {\r\n  type=mandel\r\n}\r\nmultilake2 {\r\n  type=mandel\r\n}\r\n' \
        >"$folder/MULTLKE.PAR"
    printf '[KORVANE]\r\nSAVENAME=PARNAME\r\nADDUN=YES\r\n' >"$folder/SSTOOLS.INI"
    (cd "$folder" && "$korvane" MULTLKE.PAR RUN.BAT </dev/null >/dev/null)
    example_fact korvane "fractint batch=yes @MULTLKE.PAR/" "$folder/RUN.BAT"
    example_fact korvane "IF NOT ERRORLEVEL 1 korvane /D multilake2" "$folder/RUN.BAT"

    # quindola's first line for the whole set in two steps: the view half way.
    folder=$(fresh_folder)
    (cd "$folder" && printf '%s\n' -2 1 -1.5 1.5 -1 0 -0.5 0.5 2 | "$quindola" >/dev/null)
    example_fact quindola "Fractint batch=yes type=mandel corners=" "$folder/quindola.bat"

    # quindola's worked example of a zoom into an entry: its second frame's line.
    folder=$(fresh_folder)
    printf 'Dive {\r\n  reset=2004 type=mandel maxiter=2000 inside=0\r\n  center-mag=-1.7490166931195940242767322460195837/-0.0000000000015289\\\r\n  60458744960982154/2.5e+30\r\n}\r\n' \
        >"$folder/SEAHORSE.PAR"
    (cd "$folder" && printf '\n5\n' | "$quindola" @SEAHORSE.PAR/Dive /B /N=DIVE /V=SF5 >/dev/null)
    example_fact quindola "Fractint batch=yes @quindola.par/DIVE1 " "$folder/quindola.bat"
    # Its frame DIVE1 in quindola.par, as the page shows it (lines indented by two blanks).
    local frame='DIVE1 { reset=2004 type=mandel maxiter=2000 inside=0 center-mag=-1.7490166931195940242767322460195837/-0.00000000000152896045874\\ 4960982154/868390.4 }'
    page_says quindola "$frame" || fail "quindola.1 no longer shows the frame DIVE1: $frame"
    local expected=$'DIVE1 {\r\n  reset=2004 type=mandel maxiter=2000 inside=0\r\n  center-mag=-1.7490166931195940242767322460195837/-0.00000000000152896045874\\\r\n  4960982154/868390.4\r\n  }\r\n'
    [[ "$(cat "$folder/quindola.par")" == *"$expected"* ]] ||
        fail "quindola.par holds no frame DIVE1 as the page shows it: $(tr -d '\r' <"$folder/quindola.par")"

    # quindola's page: an error writes nothing, and an earlier file stays.
    page_says quindola 'A run that ends in an error writes nothing: an earlier *quindola.bat* stays as it was' ||
        fail "quindola.1 no longer says that an error writes nothing"
    folder=$(fresh_folder)
    printf 'old\r\n' >"$folder/quindola.bat"
    (cd "$folder" && printf '%s\n' -2 1 -1.5 1.5 -1 0 -0.5 0.5 abc | "$quindola" >/dev/null 2>&1)
    [ "$(cat "$folder/quindola.bat")" = $'old\r' ] ||
        fail "quindola ended in an error but changed quindola.bat: $(cat "$folder/quindola.bat")"

    # tessarom's page: "yes | tessarom ..." answers the overwrite question.
    page_says tessarom '*yes | tessarom MANDEL.PAR VIDEO=SF5* answers the question' ||
        fail "tessarom.1 no longer shows yes | tessarom answering the question"
    folder=$(fresh_folder)
    printf 'old\r\n' >"$folder/3D3.BAT"
    (cd "$folder" && yes | isolated "$tessarom" 3D3.PAR VIDEO=SF5 >/dev/null 2>&1)
    grep -q '^FRACTINT VIDEO=SF5 @3D3.PAR/SAH001 ' "$folder/3D3.BAT" ||
        fail "yes | tessarom did not overwrite 3D3.BAT: $(tr -d '\r' <"$folder/3D3.BAT")"
}

case $mode in
statuses) statuses ;;
examples) examples ;;
*) echo "usage: manual_facts_test.sh statuses|examples PAGES_SOURCE_DIR KORVANE TESSAROM QUINDOLA" >&2; exit 2 ;;
esac
exit $failed

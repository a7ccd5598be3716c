#!/usr/bin/env bash
# Keeps the engine's published surface what engine/published-headers.txt says it is.
#   check-surface.sh exports SOURCE_DIR LIBRARY   libplm232.so defines only the members, type
#                                                  information and virtual tables of the classes
#                                                  those headers mark PLM_API, and the functions
#                                                  they mark (the class factory), which a program
#                                                  looks up at run time, so they must be there
#   check-surface.sh imports SOURCE_DIR PROGRAM   the program takes no other plm:: symbol
#   check-surface.sh headers SOURCE_DIR           the published headers include only each other and
#                                                  the standard library
#   check-surface.sh game SOURCE_DIR              game/ includes only those, its own headers and
#                                                  common/
# Each prints what breaks the rule and exits 1, or exits 0.
set -euo pipefail

mode="${1:?mode}"
src="${2:?source folder}"
list="$src/engine/published-headers.txt"
published=$(grep -v '^#' "$list")
headers=$(sed "s|^|$src/engine/|" <<<"$published")

# The published classes, and the C functions the published headers mark.
# shellcheck disable=SC2086
classes=$(grep -hoE '^(class|struct) PLM_API [A-Za-z_0-9]+' $headers | awk '{print $3}' | sort -u)
# shellcheck disable=SC2086
functions=$(grep -hE '^PLM_API ' $headers | grep -oE '[A-Za-z_0-9]+\(' | tr -d '(' | sort -u)
if [ -z "$classes" ] || [ -z "$functions" ]; then
    echo "no PLM_API class or function found in the headers of $list"
    exit 1
fi
alt() { paste -sd'|' <<<"$1"; }
# A published class itself (its type information and virtual table), or one of its own members:
# the member's name (with its template arguments and ABI tags), then its arguments if it is a
# function. A name with a further :: is a member of a class nested inside, which no published
# header defines, so it is refused.
member="(operator[^(]*|[A-Za-z_0-9~]+(<[^(]*>)?(\[abi:[A-Za-z_0-9]+\])*)(\(.*)?"
allowed="^((typeinfo for |typeinfo name for |vtable for )plm::($(alt "$classes"))|plm::($(alt "$classes"))(::$member)?|$(alt "$functions"))\$"

# Demangled symbol names, one a line, of nm's listing (the name may hold blanks).
symbols() { nm -D "$@" | c++filt | sed -E 's/^ *[0-9a-f]* +[A-Za-z] //'; }

case "$mode" in
exports)
    lib="${3:?library}"
    names=$(symbols --defined-only "$lib")
    status=0
    if leaks=$(grep -vE "$allowed" <<<"$names"); then
        echo "$lib exports symbols outside the published classes:"
        echo "$leaks" | head -50
        status=1
    fi
    for f in $functions; do
        grep -qx "$f" <<<"$names" || { echo "$lib does not export $f"; status=1; }
    done
    exit $status
    ;;
imports)
    program="${3:?program}"
    if bad=$(symbols --undefined-only "$program" | grep -E 'plm::' | grep -vE "$allowed"); then
        echo "$program imports engine symbols outside the published classes:"
        echo "$bad"
        exit 1
    fi
    ;;
headers)
    status=0
    # A published header: quoted includes name published headers, angle includes the standard
    # library (a plain name such as <cstdint>: no folder, no extension).
    while read -r h; do
        while read -r inc; do
            case "$inc" in
            \"*\") grep -qxF "${inc//\"/}" <<<"$published" || { echo "engine/$h includes internal $inc"; status=1; } ;;
            \<*\>) [[ "$inc" =~ ^\<[a-z_0-9]+\>$ ]] || { echo "engine/$h includes $inc, not a standard header"; status=1; } ;;
            esac
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+([<"][^>"]+[>"]).*/\1/p' "$src/engine/$h")
    done <<<"$published"
    exit $status
    ;;
game)
    status=0
    # The game: its own headers (beside the including file or under game/), common/, or a
    # published header of the engine.
    while read -r file; do
        dir=$(dirname "$file")
        while read -r inc; do
            if [ -e "$dir/$inc" ] || [ -e "$src/game/$inc" ] || [[ "$inc" == common/* ]] || grep -qxF "$inc" <<<"$published"; then
                continue
            fi
            echo "${file#"$src"/} includes engine internal \"$inc\""
            status=1
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
    done < <(find "$src/game" -name '*.h' -o -name '*.cpp')
    exit $status
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac

#!/bin/sh
# Fails when a file under the given folders includes a header whose path, as written (after any
# leading "../"), matches PATTERN, an extended regular expression; prints each such line. It keeps
# the layers apart: the platform layer includes nothing of the engine above it, so it can be used,
# tested and replaced by itself, and the engine names no backend of the platform layer, only its
# interfaces and the place that chooses the backends.
# Usage: check-includes.sh PATTERN FOLDER...
pattern=${1:?usage: check-includes.sh PATTERN FOLDER...}
shift
[ $# -gt 0 ] || { echo "usage: check-includes.sh PATTERN FOLDER..." >&2; exit 2; }
for dir in "$@"; do
    if [ ! -d "$dir" ]; then
        echo "no folder $dir" >&2
        exit 2
    fi
done
found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($pattern)" "$@")
if [ -n "$found" ]; then
    echo "$found"
    echo "includes across the layers (lines above)" >&2
    exit 1
fi
exit 0

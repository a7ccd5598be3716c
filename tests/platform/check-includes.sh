#!/bin/sh
# Fails when a file under the platform layer includes a header of the engine above it (core,
# sprites, maps, ui, the published header or the class factory): the layer knows nothing of the
# engine, so it can be used, tested and replaced by itself. Prints each such line.
# Usage: check-includes.sh FOLDER
dir=${1:?usage: check-includes.sh FOLDER}
if [ ! -d "$dir" ]; then
    echo "no folder $dir" >&2
    exit 2
fi
found=$(grep -rnE \
    -e '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*(core|sprites|maps|ui)/' \
    -e '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*(platform/)?(plm232|ClassFactory)\.h[">]' \
    "$dir")
if [ -n "$found" ]; then
    echo "$found"
    echo "the platform layer includes headers of the engine above it (lines above)" >&2
    exit 1
fi
exit 0

#!/bin/sh
# Usage: in-own-folder.sh FILES CHECK PROGRAM [ARG...]
# Runs `sh -c CHECK PROGRAM' ARG...` where PROGRAM' is the game program placed in a fresh folder
# of its own with the files it reads beside it (FILES names them, one a line, as the build lists
# them), and removes the folder afterwards: whatever the program writes there (its log, settings,
# scores, lock) no other test sees. The check's exit code is this script's.
files=$1
check=$2
program=$3
shift 3
bin=$(dirname "$program")
folder=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-run-XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
trap 'exit 143' INT TERM
# The program finds its folder through /proc/self/exe, which resolves a symbolic link: it gets a
# hard link (a copy where none can be made). The files it only reads are linked.
ln "$program" "$folder/" 2>/dev/null || cp "$program" "$folder/" || exit 1
[ -r "$files" ] || { echo "in-own-folder.sh: no list of files $files" >&2; exit 1; }
# A name may end in a blank ("othergames.dat "): each line is read as it stands.
while IFS= read -r name; do
  [ -e "$bin/$name" ] && ln -s "$bin/$name" "$folder/$name"
done <"$files"
sh -c "$check" "$folder/$(basename "$program")" "$@"
exit $?

#!/bin/sh
# Usage: in-own-folder.sh CHECK PROGRAM [ARG...]
# Runs `sh -c CHECK PROGRAM' ARG...` where PROGRAM' is the game program placed in a fresh folder
# of its own with the files it reads beside it, and removes the folder afterwards: whatever the
# program writes there (its log, settings, scores, lock) no other test sees. The check's exit
# code is this script's.
check=$1
program=$2
shift 2
bin=$(dirname "$program")
folder=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-run-XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
trap 'exit 143' INT TERM
# The program finds its folder through /proc/self/exe, which resolves a symbolic link: it gets a
# hard link (a copy where none can be made). The files it only reads are linked.
ln "$program" "$folder/" 2>/dev/null || cp "$program" "$folder/" || exit 1
for name in libplm232.so media.pak gdata.dat affimage.jpg help.htm "othergames.dat " launcher.bmp about.bmp; do
  [ -e "$bin/$name" ] && ln -s "$bin/$name" "$folder/$name"
done
sh -c "$check" "$folder/$(basename "$program")" "$@"
exit $?

#!/bin/sh
# Usage: in-own-folder.sh FILES CHECK PROGRAM [ARG...]
# Runs `sh -c CHECK PROGRAM' ARG...` where PROGRAM' is the game program placed in a fresh folder
# of its own with the files it reads beside it (FILES names them, one a line, as the build lists
# them), and removes the folder afterwards: whatever the program writes there (its log, settings,
# scores, lock) no other test sees. The check's exit code is this script's.
#
# Nothing the check starts outlives it or holds this script's output: the check runs in a session
# (and so a process group) of its own with its output into a file, shown when it ends, and its
# group is killed then, or after CHECK_SECONDS (120 unless set) when it hangs, or when this
# script is ended. ctest would otherwise wait on a leftover program holding the test's output.
files=$1
check=$2
program=$3
shift 3
bin=$(dirname "$program")
folder=$(mktemp -d "${TMPDIR:-/tmp}/tessaly-run-XXXXXX") || exit 1
group=""
watch=""
finish() {
  [ -n "$watch" ] && kill -KILL "-$watch" 2>/dev/null
  [ -n "$group" ] && kill -KILL "-$group" 2>/dev/null
  [ -f "$folder.out" ] && cat "$folder.out"
  rm -rf "$folder" "$folder.out"
}
trap finish EXIT
trap 'exit 143' INT TERM
# The program finds its folder through /proc/self/exe, which resolves a symbolic link: it gets a
# hard link (a copy where none can be made). The files it only reads are linked.
ln "$program" "$folder/" 2>/dev/null || cp "$program" "$folder/" || exit 1
[ -r "$files" ] || { echo "in-own-folder.sh: no list of files $files" >&2; exit 1; }
# A name may end in a blank ("othergames.dat "): each line is read as it stands.
while IFS= read -r name; do
  [ -e "$bin/$name" ] && ln -s "$bin/$name" "$folder/$name"
done <"$files"
# A job started by a script is no group leader, so setsid makes the session in that same
# process: $! is the group's number.
setsid sh -c "$check" "$folder/$(basename "$program")" "$@" <"/dev/null" >"$folder.out" 2>&1 &
group=$!
# The watch has a group of its own too, so that its sleep goes with it.
setsid sh -c 'sleep "$1"; echo "in-own-folder.sh: the check still ran after $1 s" >>"$2"; kill -KILL "-$3"' \
  watch "${CHECK_SECONDS:-120}" "$folder.out" "$group" </dev/null >/dev/null 2>&1 &
watch=$!
wait "$group"
exit $?

#!/bin/sh
# Usage: check-in-own-folder.sh IN-OWN-FOLDER FILES PROGRAM
# A check that leaves a program running in the background, holding its output, still ends when
# its shell does, with the check's exit code, and nothing it started is left; a check that hangs
# is ended after CHECK_SECONDS. Either would otherwise keep this script waiting for 1000 s. Each
# is run with its output read through a pipe, as ctest reads it.
script=$1
files=$2
program=$3
marks=$(mktemp -d) || exit 1
trap 'rm -rf "$marks"' EXIT
failed=0
# Whether process $1 still runs: a killed one may stay a zombie until it is reaped, and the kill
# takes a moment to land.
runs() {
  i=0
  while [ $i -lt 50 ]; do
    state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$1/status" 2>/dev/null)
    { [ -z "$state" ] || [ "$state" = Z ]; } && return 1
    sleep 0.1
    i=$((i + 1))
  done
  return 0
}

out=$("$script" "$files" "sleep 1000 & echo \$! >$marks/left; echo checked; exit 3" "$program")
status=$?
[ "$status" -eq 3 ] || { echo "a check that exits with 3 gave $status"; failed=1; }
[ "$out" = "checked" ] || { echo "the check's output came back as '$out'"; failed=1; }
runs "$(cat "$marks/left")" && { echo "the check's background program still runs"; failed=1; }

out=$(CHECK_SECONDS=2 "$script" "$files" "echo \$\$ >$marks/hung; sleep 1000" "$program")
status=$?
[ "$status" -ne 0 ] || { echo "a hanging check ended with 0"; failed=1; }
echo "$out" | grep -q "still ran after 2 s" || { echo "a hanging check was not named: '$out'"; failed=1; }
runs "$(cat "$marks/hung")" && { echo "the hanging check still runs"; failed=1; }
exit $failed

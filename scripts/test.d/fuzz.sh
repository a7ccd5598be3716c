#!/usr/bin/env bash
# A short fuzz run of the archive reader, the decompressor, the animation, font, high-score, map
# and spline file readers, the image decoder, the sound file readers and the game's settings,
# level and link files (20 s each), after the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: fuzz run skipped"
  exit 0
fi
FUZZ_BUILD_DIR="${BUILD_DIR:-$root/build}-fuzz" "$root/scripts/fuzz.sh" 20

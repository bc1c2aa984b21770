#!/usr/bin/env bash
# screenshots.sh OUTDIR [BUILD_DIR]: takes the pictures of the main window and of each explore window
# (docs/screenshots/ holds the README's and the metainfo's) on a private X server (Xvfb) with a window
# manager (openbox), started by with-x11.sh, so they show what a user's desktop shows. BUILD_DIR
# (default build/test, made by `cmake --preset test` when missing) builds screenshot_tour, which opens
# the windows through their menu items and writes OUTDIR/main-window.png, spiral.png, density.png and
# hunt.png.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "Usage: scripts/screenshots.sh OUTDIR [BUILD_DIR]" >&2
  exit 2
fi
out=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$source_dir/build/test}
command -v cmake >/dev/null 2>&1 || {
  echo "screenshots.sh: cmake is missing (Debian: cmake)" >&2
  exit 1
}

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$source_dir" && cmake --preset test >/dev/null)
fi
cmake --build "$build" --target screenshot_tour program_folder
mkdir -p "$out"

# The X server and window manager the X11 window tests use, with a screen the size of a laptop's.
LANG=C.UTF-8 X11_SCREEN=1400x1000x24 "$source_dir/scripts/with-x11.sh" "$build/bin/screenshot_tour" "$out"

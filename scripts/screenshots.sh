#!/usr/bin/env bash
# screenshots.sh OUTDIR [BUILD_DIR]: takes the pictures of the main window and of each explore window
# (docs/screenshots/ holds the README's and the metainfo's) on a private X server (Xvfb) with a window
# manager (openbox), so they show what a user's desktop shows. BUILD_DIR (default build/test, made by
# `cmake --preset test` when missing) builds screenshot_tour, which opens the windows through their
# menu items and writes OUTDIR/main-window.png, spiral.png, density.png and hunt.png.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "Usage: scripts/screenshots.sh OUTDIR [BUILD_DIR]" >&2
  exit 2
fi
out=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$source_dir/build/test}
for tool in Xvfb openbox xprop cmake; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "screenshots.sh: $tool is missing (Debian: xvfb openbox x11-utils cmake)" >&2
    exit 1
  }
done

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$source_dir" && cmake --preset test >/dev/null)
fi
cmake --build "$build" --target screenshot_tour program_folder
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is there once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$build/bin/screenshot_tour" "$out"

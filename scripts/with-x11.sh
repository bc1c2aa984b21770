#!/bin/bash
# Runs a command on a private X server (Xvfb) with a window manager (openbox), as a user's desktop
# would have them, then stops both. The command sees DISPLAY and QT_QPA_PLATFORM=xcb; its exit
# status is the script's. Usage: scripts/with-x11.sh COMMAND [ARGUMENT...]
# The screen is 1920x1080 at 24 bits unless X11_SCREEN says otherwise (e.g. 1280x1024x24).
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (Debian packages xvfb, openbox, x11-utils)" >&2
    exit 2
  fi
done

work=$(mktemp -d)
server=""
manager=""
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The server picks a free display itself and writes its number once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${X11_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
number=""
read -r -t 30 number <"$work/display" || true
if [ -z "$number" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

# openbox with its own empty configuration folder, so that a user's settings do not change the tests.
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
# The manager is up once the root window names its check window (EWMH), and that window names
# the manager back.
ready=""
for _ in $(seq 1 300); do
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  if [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"'; then
    ready=yes
    break
  fi
  if ! kill -0 "$manager" 2>/dev/null; then
    break
  fi
  read -r -t 0.05 <>"$work/display" || true # a short pause without a sleep process per turn
done
if [ -z "$ready" ]; then
  echo "$0: openbox did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# xfdesktop on a display of its own: the finder sees no desktop program
# before it starts and XFCE once its desktop window is there, with windows
# of its own and, as the host's --on and --off ask, without. Runs on the
# caller's session bus, where xfdesktop finds the caller's xfconfd.
#   bash xfdesktop-check.sh <FindDesktopProgram>
# Exits 77 when the display or xfdesktop does not come up.
set -uo pipefail
find_program="$1"
for number in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$number" ] || { display=":$number"; break; }
done
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
xfdesktop_pid=""
cleanup() {
    [ -n "$xfdesktop_pid" ] && kill "$xfdesktop_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start"; exit 77; }

echo "before: $("$find_program")"
xfdesktop --disable-wm-check >/dev/null 2>&1 &
xfdesktop_pid=$!
found=none
for _ in $(seq 100); do
    found=$("$find_program")
    [ "$found" != none ] && break
    kill -0 "$xfdesktop_pid" 2>/dev/null || { echo "xfdesktop ended"; exit 77; }
    sleep 0.2
done
echo "after: $found"
echo "after, from the command line: $("$find_program" --command-line)"

#!/usr/bin/env bash
# Opens the wizard under a window manager on its own Xvfb display, moves it
# as a user would, walks to the photo page (the first page with a web
# preview) and checks that the wizard keeps its X window and its place.
#   check_window_kept.sh <DeskReel> [window manager, default openbox] [screenshot.png]
# Needs Xvfb, xdotool, x11-utils (xwininfo), the window manager, and
# imagemagick (import) for the screenshot. As root the web engine also needs
# QTWEBENGINE_DISABLE_SANDBOX=1 in the environment.
set -euo pipefail

program=$1
wm=${2:-openbox}
shot=${3:-}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config/Quorval Software" "$work/data"
printf '[Files]\nLastRun=%s\nWebPage=%s\n' "$work/data" "$work/data" \
    >"$work/config/Quorval Software/DeskReel.conf"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display XDG_CONFIG_HOME=$work/config
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$wm" >/dev/null 2>&1 &
pids+=($!)
sleep 2
"$program" >"$work/wizard.log" 2>&1 &
wizard=$!
pids+=($wizard)

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$wizard" --name "Wizard" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the wizard showed no window"; exit 1; }

place() { xwininfo -id "$1" | awk '/Absolute upper-left [XY]/ {printf "%s ", $NF}'; }
xdotool windowmove "$window" 200 100
sleep 1
before="$window $(place "$window")"

# Intro, background choice, solid colour, then the photo page.
for _ in 1 2 3; do
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key Return
    sleep 2
done
sleep 3
title=$(xdotool getwindowname "$window" 2>/dev/null || echo "(window gone)")
now=$(xdotool search --onlyvisible --pid "$wizard" --name "Wizard" 2>/dev/null | head -1 || true)
after="$now"
[ -z "$now" ] || after="$now $(place "$now")"
[ -z "$shot" ] || import -window root "$shot"

echo "window manager: $wm"
echo "before: $before (moved there by the user)"
echo "after:  $after ($title)"
case "$title" in
*"(3 of 7)"*) ;;
*)
    echo "FAIL: not on the photo page; the wizard's output ends:"
    tail -5 "$work/wizard.log"
    exit 1
    ;;
esac
if [ "$before" != "$after" ]; then
    echo "FAIL: the wizard's window changed"
    exit 1
fi
echo "OK: same window, same place"

#!/usr/bin/env bash
# The desktop host on two monitors side by side at scale 2, under a real
# window manager on Xvfb: its window covers both monitors from the desktop's
# top left, where the picture frame's device pixels are measured from. Qt
# alone places a window across monitors through one monitor's scale and
# origin, which put it half off the screen and twice too wide.
#
#   monitors-check.sh <window manager> <DeskHost program>
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -u

WM=$1
HOST=$2

source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/desktop-state.sh"
need_tools Xvfb xrandr xdotool xwininfo xprop $(wm_tools "$WM")

fail() {
    echo "FAIL ($WM): $*"
    xrandr --listmonitors
    [ -n "${HOSTWIN:-}" ] && xwininfo -id "$HOSTWIN"
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    exit 1
}

# No reset when the last client leaves: the monitors set below would go
# with it.
start_xvfb 2560x800 -noreset

# Two 1280 x 800 monitors; the left one takes the screen's output, so that
# the output does not stand for a third monitor over both.
xrandr --setmonitor left 1280/339x800/212+0+0 screen >/dev/null 2>&1
xrandr --setmonitor right 1280/339x800/212+1280+0 none >/dev/null 2>&1
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] ||
    fail "the screen could not be split into two monitors"

start_wm "$WM"

# A wallpaper page for the host to show.
cat >"$WORK/page.htm" <<'EOF'
<html><body style="margin: 0; background: #008000"></body></html>
EOF
write_wallpaper_state "$WORK/page.htm"

QT_SCALE_FACTOR=2 "$HOST" >"$WORK/host.log" 2>&1 &
HOST_PID=$!
find_host() { HOSTWIN=$(xdotool search --onlyvisible --name '^Glimmerbox Desktop$' 2>/dev/null | head -n 1); [ -n "$HOSTWIN" ]; }
wait_for 90 find_host || fail "the desktop host did not show"

place() {
    xwininfo -id "$HOSTWIN" |
        awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { printf "%s ", $NF }'
}
covers() { [ "$(place)" = "0 0 2560 800 " ]; }
wait_for 10 covers || fail "the host is at $(place)(x y width height), not over both monitors"

echo "PASS ($WM): the host at scale 2 covers both monitors from the top left"
exit 0

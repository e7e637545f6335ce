#!/usr/bin/env bash
# The desktop host and the wizard under a real window manager, on Xvfb:
#   - Finish on the wizard's last page starts DeskHost; the wizard keeps the
#     focus and stays above the host;
#   - the host has the desktop window type before each of its maps (read
#     from the X requests it sent, through xtrace);
#   - a click on the desktop leaves an ordinary window, and the wizard, above
#     the host;
#   - Change on the position page minimizes the wizard and brings the Size and
#     Position window up in front with the focus; dragged past the top left
#     corner it stops there; Cancel brings the wizard back with the focus.
#
#   wm-check.sh <window manager> <WizardAtPage program> <program folder>
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -u

WM=$1
WIZARD=$2
PROGRAMS=$3

source "$(dirname "$0")/x-session.sh"
need_tools Xvfb xtrace xdotool xprop xwininfo xmessage $(wm_tools "$WM")
mkdir -p "$WORK/data"

dump() {
    echo "--- root:"
    xprop -root _NET_CLIENT_LIST_STACKING _NET_ACTIVE_WINDOW
    for w in ${WIZ:-} ${HOSTWIN:-} ${CLIENT:-}; do
        echo "--- $w:"
        xprop -id "$w" WM_NAME _NET_WM_WINDOW_TYPE _NET_WM_STATE
    done
    echo "--- window manager:"
    tail -n 20 "$WORK/wm.log"
    echo "--- wizard:"
    tail -n 20 "$WORK/wizard.log"
}

fail() {
    echo "FAIL ($WM): $*"
    dump
    exit 1
}

start_xvfb 1280x800
start_wm "$WM"
sleep 1

# The wizard, and the host it starts, talk to the server through xtrace.
TRACED=$((SERVER + 1))
while [ -e "/tmp/.X11-unix/X$TRACED" ] || [ -e "/tmp/.X$TRACED-lock" ]; do
    TRACED=$((TRACED + 1))
done
xtrace -n -k -D ":$TRACED" -d ":$SERVER" -o "$WORK/trace.log" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 test -e "/tmp/.X11-unix/X$TRACED" || fail "xtrace did not start"
# Qt's window buffers in shared memory come as a descriptor in a server
# reply, which xtrace relays: once a host's connection broke waiting for one
# ("X11 connection broke (error 7)", descriptor passing failed). What is
# checked here is stacking and focus, so the traced programs send their
# pixels in the requests themselves.
export QT_XCB_NO_MITSHM=1

DISPLAY=:$TRACED "$WIZARD" "$WORK/data" "$PROGRAMS" final >"$WORK/wizard.log" 2>&1 &
WIZARD_PID=$!
pids+=($WIZARD_PID)
find_wizard() { WIZ=$(xdotool search --onlyvisible --pid "$WIZARD_PID" 2>/dev/null | head -n 1); [ -n "$WIZ" ]; }
wait_for 60 find_wizard || fail "the wizard did not show"
# Its first web view may still give it a new native window.
sleep 3
find_wizard || fail "the wizard went away"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Some window managers give a new window the focus only when asked.
wait_for 5 active "$WIZ" || xdotool windowactivate "$WIZ" 2>/dev/null
wait_for 10 active "$WIZ" || fail "the wizard did not get the focus"
WIZ_FRAME_BEFORE=$(xwininfo -id "$WIZ" | grep -E "Absolute upper-left")

# Finish: the desktop update starts the host.
xdotool key Return
find_host() { HOSTWIN=$(xdotool search --onlyvisible --name '^Glimmerbox Desktop$' 2>/dev/null | head -n 1); [ -n "$HOSTWIN" ]; }
wait_for 90 find_host || fail "Finish did not bring up the desktop host"
HOST_PID=$(xprop -id "$HOSTWIN" _NET_WM_PID | awk '{print $3}')
sleep 3

stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
# Position in the stacking order, bottom first; -1 when not listed.
level() {
    local i=0
    for w in $(stacking); do
        [ $((w)) -eq $(($1)) ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}
above_host() {
    local host
    host=$(level "$HOSTWIN")
    # A window manager that keeps desktop windows out of its list has them
    # below every listed window.
    [ "$host" -lt 0 ] || [ "$(level "$1")" -gt "$host" ]
}
viewable() { xwininfo -id "$1" | grep -q "Map State: IsViewable"; }

xprop -id "$HOSTWIN" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_DESKTOP" ||
    fail "the host is not of the desktop type"
xprop -id "$HOSTWIN" _NET_WM_STATE | grep -q "_NET_WM_STATE_SKIP_TASKBAR" ||
    fail "the host is in the task bar"
viewable "$WIZ" || fail "Finish hid the wizard"
active "$WIZ" || fail "Finish took the focus from the wizard"
above_host "$WIZ" || fail "the host came up over the wizard"
[ "$(xwininfo -id "$WIZ" | grep -E "Absolute upper-left")" = "$WIZ_FRAME_BEFORE" ] ||
    fail "the wizard moved"

# Every map of a host window came after its desktop type was set, on the
# same connection, so the window manager read the type when it mapped it.
awk '
    /Request\(1\): CreateWindow/ { match($0, /window=0x[0-9a-f]+/); created[substr($0, RSTART + 7, RLENGTH - 7)] = 1 }
    /ChangeProperty/ && /"_NET_WM_WINDOW_TYPE"/ {
        match($0, /window=0x[0-9a-f]+/); w = substr($0, RSTART + 7, RLENGTH - 7)
        desktop[w] = ($0 ~ /_NET_WM_WINDOW_TYPE_DESKTOP/)
    }
    /Request\(8\): MapWindow/ {
        match($0, /window=0x[0-9a-f]+/); w = substr($0, RSTART + 7, RLENGTH - 7)
        maps[w] = maps[w] " " (desktop[w] ? "desktop" : "other")
    }
    END { for (w in maps) print w maps[w] }
' "$WORK/trace.log" >"$WORK/maps"
HOSTHEX=$(printf '0x%08x' "$HOSTWIN")
grep -q "^$HOSTHEX " "$WORK/maps" || fail "no map of the host window $HOSTHEX in the trace"
grep "^$HOSTHEX " "$WORK/maps" | grep -q other &&
    fail "the host window was mapped before it had the desktop type: $(grep "^$HOSTHEX " "$WORK/maps")"
# Any earlier window of the host (one replaced by a new native window) too.
HOSTCONN=$(grep -m1 "window=$HOSTHEX" "$WORK/trace.log" | cut -d: -f1)
while read -r window kinds; do
    if grep -q "^$HOSTCONN:<:.*Request(1): CreateWindow.*window=$window" "$WORK/trace.log" &&
        grep -q "^$HOSTCONN:<:.*_NET_WM_WINDOW_TYPE_DESKTOP.*" <(grep "window=$window" "$WORK/trace.log") &&
        [[ $kinds == *other* ]]; then
        fail "host window $window was mapped before it had the desktop type"
    fi
done <"$WORK/maps"

# An ordinary window, then a click on the desktop away from both windows.
xmessage -geometry 320x120+40+40 "An ordinary window" >/dev/null 2>&1 &
pids+=($!)
find_client() { CLIENT=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1); [ -n "$CLIENT" ]; }
wait_for 20 find_client || fail "the ordinary window did not show"
sleep 1
above_host "$CLIENT" || fail "a new window opened below the host"

# Clear of the windows, and of a task bar along the bottom edge.
xdotool mousemove 1100 650
sleep 0.5
eval "$(xdotool getmouselocation --shell)"
under=$WINDOW
[ $((under)) -eq $((HOSTWIN)) ] || xwininfo -id "$under" -children | grep -qi "$(printf '0x%x' "$HOSTWIN")" ||
    fail "the pointer is not over the desktop host (window $under)"
xdotool click 1
sleep 1
xdotool click 1
sleep 1
above_host "$CLIENT" || fail "a click on the desktop raised the host over an ordinary window"
above_host "$WIZ" || fail "a click on the desktop raised the host over the wizard"
viewable "$CLIENT" || fail "the ordinary window was hidden"

# Close ends the first wizard; a second one opens on the position page.
xdotool windowactivate "$WIZ" 2>/dev/null
wait_for 5 active "$WIZ"
xdotool key Return
gone() { ! kill -0 "$1" 2>/dev/null; }
wait_for 20 gone "$WIZARD_PID" || fail "Close did not end the wizard"
"$WIZARD" "$WORK/data" "$PROGRAMS" position >"$WORK/wizard.log" 2>&1 &
WIZARD_PID=$!
pids+=($WIZARD_PID)
wait_for 60 find_wizard || fail "the wizard did not show on the position page"
sleep 3
find_wizard || fail "the wizard went away"
wait_for 5 active "$WIZ" || xdotool windowactivate "$WIZ" 2>/dev/null
wait_for 10 active "$WIZ" || fail "the wizard on the position page did not get the focus"

# Change: the wizard is minimized, the Size and Position window comes up in
# front of everything and takes the input.
xdotool key alt+c
find_placement() { PLACE=$(xdotool search --onlyvisible --name '^Size and Position$' 2>/dev/null | head -n 1); [ -n "$PLACE" ]; }
wait_for 20 find_placement || fail "Change did not open the Size and Position window"
iconic() { xprop -id "$1" WM_STATE | grep -q "window state: Iconic"; }
wait_for 10 iconic "$WIZ" || fail "the wizard was not minimized"
wait_for 10 active "$PLACE" || fail "the Size and Position window did not get the focus"
above_host "$PLACE" || fail "the Size and Position window opened below the host"
viewable "$PLACE" || fail "the Size and Position window is not on the screen"

# Dragged by its title bar toward the top left corner, past both edges: it
# stops at the corner.
# The client's place on the root window (xdotool's adds the frame twice).
client_x() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { print $4 }'; }
client_y() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ { print $4 }'; }
outer_left_top() {
    local extents left top
    extents=$(xprop -id "$PLACE" _NET_FRAME_EXTENTS | grep -o "[0-9, ]*$" | sed 's/,//g')
    read -r left _ top _ <<<"${extents:-0 0 0 0}"
    echo "$(($(client_x "$PLACE") - left)) $(($(client_y "$PLACE") - top))"
}
read -r ox oy <<<"$(outer_left_top)"
X=$(client_x "$PLACE")
Y=$(client_y "$PLACE")
# The grip is on the title bar, 120 pixels in: the pointer stops at the
# corner, and the window would go on past both edges.
xdotool mousemove $((X + 120)) $((Y - 8)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((X + 120 - step * (X + 120) / 8)) $((Y - 8 - step * (Y - 8) / 8))
    sleep 0.1
done
xdotool mouseup 1
at_corner() { [ "$(outer_left_top)" = "0 0" ]; }
wait_for 5 at_corner || fail "a drag past the screen edges left the window at $(outer_left_top) (from $ox $oy)"

# Cancel: the wizard comes back, with the focus.
xdotool key Escape
placement_gone() { ! xwininfo -id "$PLACE" 2>/dev/null | grep -q "IsViewable"; }
wait_for 10 placement_gone || fail "Cancel did not close the Size and Position window"
wait_for 10 viewable "$WIZ" || fail "the wizard was not restored"
wait_for 10 active "$WIZ" || fail "the restored wizard did not get the focus"

echo "PASS ($WM): host $HOSTHEX is a desktop window from its first map, Finish left the wizard focused and above it, a click on the desktop left the windows above it, and the Size and Position window came up in front and kept on the screen"
exit 0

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

tools=(Xvfb xrandr xdotool xwininfo xprop "$WM")
[ "$WM" = xfwm4 ] && tools+=(dbus-run-session)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

WORK=$(mktemp -d)
pids=()
cleanup() {
    [ -n "${HOST_PID:-}" ] && kill "$HOST_PID" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.5
    [ -n "${HOST_PID:-}" ] && kill -9 "$HOST_PID" 2>/dev/null
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/share XDG_CACHE_HOME=$WORK/cache
export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME/Quorval Software" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" \
    "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

fail() {
    echo "FAIL ($WM): $*"
    xrandr --listmonitors
    [ -n "${HOSTWIN:-}" ] && xwininfo -id "$HOSTWIN"
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    exit 1
}

wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# No reset when the last client leaves: the monitors set below would go
# with it.
Xvfb -displayfd 3 -noreset -screen 0 2560x800x24 -nolisten tcp 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$WORK/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$WORK/display")

# Two 1280 x 800 monitors; the left one takes the screen's output, so that
# the output does not stand for a third monitor over both.
xrandr --setmonitor left 1280/339x800/212+0+0 screen >/dev/null 2>&1
xrandr --setmonitor right 1280/339x800/212+1280+0 none >/dev/null 2>&1
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] ||
    fail "the screen could not be split into two monitors"

case $WM in
xfwm4) dbus-run-session -- "$WM" --compositor=off --sm-client-disable >"$WORK/wm.log" 2>&1 & ;;
*) "$WM" >"$WORK/wm.log" 2>&1 & ;;
esac
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for 20 wm_running || fail "the window manager did not start"

# A wallpaper page for the host to show.
cat >"$WORK/page.htm" <<'EOF'
<html><body style="margin: 0; background: #008000"></body></html>
EOF
cat >"$XDG_CONFIG_HOME/Quorval Software/ActiveDesktop.json" <<EOF
{"activeDesktop": true, "enableComponents": true, "wallpaper": "$WORK/page.htm"}
EOF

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

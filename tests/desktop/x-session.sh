# An X session of its own for the desktop checks, sourced by them: a
# private home and XDG folders, an Xvfb server and a real window manager.
# Everything started is ended when the check exits; the check sets HOST_PID
# for a desktop host that it did not start itself (Finish starts one).
#
# The sourcing script defines fail() before it calls start_xvfb.

# Exits 77 (skipped) when a tool is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

# The tools that start_wm needs for the window manager `$1`.
wm_tools() {
    echo "$1"
    # xfwm4 reads its settings through a session bus.
    [ "$1" = xfwm4 ] && echo dbus-run-session
}

WORK=$(mktemp -d)
pids=()
HOST_PID=
end_session() {
    for pid in "${pids[@]}" $HOST_PID; do kill "$pid" 2>/dev/null; done
    sleep 0.5
    for pid in "${pids[@]}" $HOST_PID; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap end_session EXIT

export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/share XDG_CACHE_HOME=$WORK/cache
export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# Polls `command` every tenth of a second for up to `seconds`.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display with one screen of `$1` (WIDTHxHEIGHT) and
# any further server options; sets SERVER (its number) and DISPLAY.
start_xvfb() {
    local size=$1
    shift
    Xvfb -displayfd 3 "$@" -screen 0 "${size}x24" -nolisten tcp 3>"$WORK/display" \
        2>"$WORK/xvfb.log" &
    pids+=($!)
    wait_for 10 test -s "$WORK/display" || fail "Xvfb did not start"
    SERVER=$(head -n 1 "$WORK/display")
    export DISPLAY=:$SERVER
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts the window manager `$1` on DISPLAY and waits until it manages the
# screen; its output goes to $WORK/wm.log.
start_wm() {
    case $1 in
    xfwm4) dbus-run-session -- "$1" --compositor=off --sm-client-disable >"$WORK/wm.log" 2>&1 & ;;
    *) "$1" >"$WORK/wm.log" 2>&1 & ;;
    esac
    pids+=($!)
    wait_for 20 wm_running || fail "the window manager did not start"
}

# True when a window of the desktop type (a desktop program's) is managed.
desktop_window() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/,//g'); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DESKTOP && return 0
    done
    return 1
}

# A capture of the whole screen in $WORK/shot.png (import and convert).
shot() { import -window root "$WORK/shot.png" 2>/dev/null; }
# The colour of screen pixel `$1`,`$2` in the last shot, as rrggbb.
pixel() {
    convert "$WORK/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr 'A-F' 'a-f'
}

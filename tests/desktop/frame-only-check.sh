#!/usr/bin/env bash
# The desktop host beside a desktop program (xfdesktop) under a real window
# manager (openbox unless named), on Xvfb:
#   - the host shows the picture frame alone: its window is the frame's
#     size at the frame's place, above the desktop's window and not of the
#     desktop type, below the others, on every workspace, out of the task
#     bar and pager; xfdesktop's backdrop still shows around it;
#   - a window moved over the whole frame pauses the slide show, and moved
#     away lets it go on;
#   - once xfdesktop has ended the host is the whole desktop again.
#
#   frame-only-check.sh <DeskHost program> [window manager]
#
# Exits 77 (skipped) when a tool it needs is not installed. With SHOTS set
# to a folder, the screenshots are kept there.
set -u

HOST=$1
WM=${2:-openbox}

source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/desktop-state.sh"
need_tools Xvfb $(wm_tools "$WM") xfdesktop xfconf-query dbus-run-session xdotool xprop xwininfo xmessage \
    import convert

fail() {
    echo "FAIL ($WM): $*"
    [ -n "${HOSTWIN:-}" ] && xprop -id "$HOSTWIN" _NET_WM_WINDOW_TYPE _NET_WM_STATE
    xprop -root _NET_CLIENT_LIST_STACKING _NET_CLIENT_LIST
    ps -o pid,args -p "$(cat "$WORK/xfdesktop.pid" 2>/dev/null)" 2>/dev/null
    echo "--- host:"
    tail -n 30 "$WORK/host.log"
    echo "--- desktop:"
    tail -n 20 "$WORK/desktop.log"
    exit 1
}

start_xvfb 1280x800
start_wm "$WM"

# xfdesktop with a plain backdrop of a colour of its own, set through its
# settings daemon on a session bus of the check's own.
BACKDROP=3050a0
cat >"$WORK/desktop.sh" <<'DESKTOP'
#!/usr/bin/env bash
# Sets every monitor's backdrop of the first workspace to a plain colour once
# xfdesktop has named its monitors, then waits for xfdesktop.
xfdesktop --disable-wm-check &
desktop=$!
echo "$desktop" >"$XFDESKTOP_PID_FILE"
for _ in $(seq 100); do
    props=$(xfconf-query -c xfce4-desktop -l 2>/dev/null | grep -o '^/backdrop/screen0/monitor[^/]*/workspace0' | sort -u)
    [ -n "$props" ] && break
    sleep 0.1
done
for p in $props; do
    xfconf-query -c xfce4-desktop -p "$p/image-style" -n -t int -s 0
    xfconf-query -c xfce4-desktop -p "$p/color-style" -n -t int -s 0
    xfconf-query -c xfce4-desktop -p "$p/rgba1" -n -t double -s 0.188235 -t double -s 0.313725 \
        -t double -s 0.627451 -t double -s 1
done
echo "backdrop set on: $props"
wait $desktop
DESKTOP
XFDESKTOP_PID_FILE=$WORK/xfdesktop.pid dbus-run-session -- bash "$WORK/desktop.sh" >"$WORK/desktop.log" 2>&1 &
pids+=($!)
wait_for 30 desktop_window || fail "xfdesktop did not show its desktop window"

backdrop_shows() { shot && [ "$(pixel 1200 700)" = "$BACKDROP" ]; }
wait_for 30 backdrop_shows || fail "xfdesktop's backdrop is $(pixel 1200 700), not $BACKDROP"

# A green desktop page whose frame (red) is 400 x 300 at 300,200, with the
# browser's border of 2 pixels around it.
cat >"$WORK/page.htm" <<'PAGE'
<html><body style="margin: 0; background: #008000">
<iframe style="position: absolute; left: 300px; top: 200px; width: 400px; height: 300px;
               background: #ff0000"></iframe>
</body></html>
PAGE
write_wallpaper_state "$WORK/page.htm"

QT_LOGGING_RULES="glimmerbox.deskhost.info=true" "$HOST" >"$WORK/host.log" 2>&1 &
HOST_PID=$!
find_host() { HOSTWIN=$(xdotool search --onlyvisible --name '^Glimmerbox Desktop$' 2>/dev/null | head -n 1); [ -n "$HOSTWIN" ]; }
wait_for 90 find_host || fail "the desktop host did not show"
grep -q "shows the frame only shape" "$WORK/host.log" ||
    fail "the host did not say it shows the frame alone"

place() {
    xwininfo -id "$HOSTWIN" |
        awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { printf "%s ", $NF }'
}
at_frame() { [ "$(place)" = "300 200 404 304 " ]; }
wait_for 10 at_frame || fail "the host is at $(place)(x y width height), not over the frame"

xprop -id "$HOSTWIN" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DESKTOP &&
    fail "the frame alone is of the desktop type"
for state in BELOW SKIP_TASKBAR SKIP_PAGER; do
    xprop -id "$HOSTWIN" _NET_WM_STATE | grep -q "_NET_WM_STATE_$state" ||
        fail "the host lacks the state $state"
done
# Some window managers say "on every workspace" by the workspace number alone.
xprop -id "$HOSTWIN" _NET_WM_STATE | grep -q _NET_WM_STATE_STICKY ||
    xprop -id "$HOSTWIN" _NET_WM_DESKTOP | grep -q "= 4294967295" ||
    fail "the host is not on every workspace"

# The frame's own content at its middle, its border at its edge, and
# xfdesktop's backdrop around it and in the far corner.
frame_shows() { shot && [ "$(pixel 500 350)" = ff0000 ]; }
wait_for 20 frame_shows || fail "the frame's middle is $(pixel 500 350), not the page's red frame"
[ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && cp "$WORK/shot.png" "$SHOTS/frame-only.png"
for at in "290 350" "710 350" "500 190" "500 510" "1200 700" "20 780"; do
    read -r x y <<<"$at"
    [ "$(pixel "$x" "$y")" = "$BACKDROP" ] ||
        fail "at $x,$y the screen shows $(pixel "$x" "$y"), not xfdesktop's backdrop"
done

# An ordinary window over the whole frame pauses the slide show; moved away
# it goes on.
xmessage -geometry 640x480+200+100 "Over the frame" >/dev/null 2>&1 &
pids+=($!)
find_client() { CLIENT=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1); [ -n "$CLIENT" ]; }
wait_for 20 find_client || fail "the ordinary window did not show"
paused() { grep -q "The slide show pauses" "$WORK/host.log"; }
wait_for 20 paused || fail "the frame was covered and the slide show did not pause"
[ -n "${SHOTS:-}" ] && shot && cp "$WORK/shot.png" "$SHOTS/covered.png"
xdotool windowmove "$CLIENT" 760 300
resumed() { grep -q "The slide show goes on" "$WORK/host.log"; }
wait_for 20 resumed || fail "the frame showed again and the slide show did not go on"
[ -n "${SHOTS:-}" ] && shot && cp "$WORK/shot.png" "$SHOTS/uncovered.png"

# Without a desktop program the host is the whole desktop again, in a
# window of its own.
kill "$(cat "$WORK/xfdesktop.pid")"
whole() { grep -q "shows the whole desktop shape" "$WORK/host.log"; }
wait_for 20 whole || fail "xfdesktop ended and the host did not become the whole desktop"
find_whole() {
    HOSTWIN=$(xdotool search --onlyvisible --name '^Glimmerbox Desktop$' 2>/dev/null | head -n 1)
    [ -n "$HOSTWIN" ] && [ "$(place)" = "0 0 1280 800 " ]
}
wait_for 30 find_whole || fail "the whole desktop host is at $(place)(x y width height)"
xprop -id "$HOSTWIN" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DESKTOP ||
    fail "the whole desktop host is not of the desktop type"
green() { shot && [ "$(pixel 100 700)" = 008000 ]; }
wait_for 20 green || fail "the page's green does not show over the whole desktop: $(pixel 100 700)"
[ -n "${SHOTS:-}" ] && cp "$WORK/shot.png" "$SHOTS/whole.png"
# The frame where it was in the frame's own window: the same page, placed alike.
for at in "302 202 ff0000" "701 501 ff0000" "500 350 ff0000" "297 350 008000" "500 507 008000"; do
    read -r x y colour <<<"$at"
    [ "$(pixel "$x" "$y")" = "$colour" ] ||
        fail "at $x,$y the whole desktop shows $(pixel "$x" "$y"), not $colour"
done

echo "PASS ($WM): the host shows the frame alone at 300,200 (404 x 304) over xfdesktop's backdrop," \
    "not of the desktop type, below the others; covered it pauses, uncovered it goes on;" \
    "without xfdesktop it is the whole desktop"
exit 0

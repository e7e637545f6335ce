#!/usr/bin/env bash
# The desktop program's own wallpaper as the slide show is turned off and on
# from the command line (the launcher's actions run DeskHost --off and
# --on), beside xfdesktop or pcmanfm --desktop under openbox, on Xvfb:
#   - the colour put on the desktop as the wizard's Finish does shows;
#   - DeskHost --off puts back what the desktop showed before;
#   - DeskHost --on, which starts the host, shows the colour again.
# The screen is looked at outside the picture frame, where the desktop
# program's wallpaper shows.
#
#   wallpaper-switch-check.sh <DeskHost program> <ApplyDesktopColour program> xfdesktop|pcmanfm
#
# Exits 77 (skipped) when a tool it needs is not installed.
set -u

HOST=$1
APPLY=$2
DESKTOP=$3

source "$(dirname "$0")/x-session.sh"
source "$(dirname "$0")/desktop-state.sh"
case $DESKTOP in
xfdesktop) need_tools Xvfb openbox xfdesktop dbus-daemon xprop import convert ;;
pcmanfm) need_tools Xvfb openbox pcmanfm dbus-daemon xprop import convert ;;
*)
    echo "FAIL: no desktop program $DESKTOP"
    exit 1
    ;;
esac

fail() {
    echo "FAIL ($DESKTOP): $*"
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    echo "--- commands:"
    cat "$WORK/commands.log"
    echo "--- desktop:"
    tail -n 10 "$WORK/desktop.log"
    exit 1
}

start_xvfb 1280x800
start_wm openbox

# One session bus for the desktop program, its settings daemon and our
# commands, as in a login session.
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 test -s "$WORK/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")

case $DESKTOP in
xfdesktop) xfdesktop --disable-wm-check >"$WORK/desktop.log" 2>&1 & ;;
pcmanfm) pcmanfm --desktop >"$WORK/desktop.log" 2>&1 & ;;
esac
pids+=($!)
wait_for 30 desktop_window || fail "$DESKTOP did not show its desktop window"

# The desktop's colour far from the frame, now.
desktop_is() { shot && [ "$(pixel 1200 700)" = "$1" ]; }
desktop_is_not() { shot && [ -n "$(pixel 1200 700)" ] && [ "$(pixel 1200 700)" != "$1" ]; }

COLOUR=806020
# The desktop program's own wallpaper before any change of ours, once it
# has drawn it (the same for a tenth of a second).
steady() {
    shot && BEFORE=$(pixel 1200 700) && sleep 0.1 && desktop_is "$BEFORE"
}
BEFORE=
wait_for 20 steady || fail "$DESKTOP did not draw its wallpaper"
[ "$BEFORE" != $COLOUR ] || fail "the desktop already shows $COLOUR"

# The slide show's page: its frame at 300,200, far from where we look.
cat >"$WORK/page.htm" <<'PAGE'
<html><body style="margin: 0; background: #008000">
<iframe style="position: absolute; left: 300px; top: 200px; width: 400px; height: 300px;
               border: 0; background: #ff0000"></iframe>
</body></html>
PAGE
write_wallpaper_state "$WORK/page.htm"
touch "$WORK/commands.log"

"$APPLY" "#$COLOUR" >>"$WORK/commands.log" 2>&1 || fail "the colour was not applied"
wait_for 20 desktop_is $COLOUR || fail "the applied colour does not show: $(pixel 1200 700)"

"$HOST" --off >>"$WORK/commands.log" 2>&1 || fail "DeskHost --off failed"
wait_for 20 desktop_is "$BEFORE" ||
    fail "after --off the desktop shows $(pixel 1200 700), not its own $BEFORE"

# With no host running, --on goes on as the host.
QT_LOGGING_RULES="glimmerbox.deskhost.info=true" "$HOST" --on >"$WORK/host.log" 2>&1 &
HOST_PID=$!
wait_for 30 desktop_is $COLOUR || fail "after --on the desktop shows $(pixel 1200 700), not $COLOUR"
kill -0 $HOST_PID 2>/dev/null || fail "the host started by --on ended"

echo "PASS ($DESKTOP): the applied colour shows; --off puts back $BEFORE, --on shows $COLOUR again"
exit 0

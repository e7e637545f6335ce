#!/usr/bin/env bash
# The desktop host when its compositor goes away, ended (TERM) or killed
# (KILL) under it: the host ends too, with a failing status, and its log
# says in the host's own line that the compositor went away, before Qt's
# warning that ends the process.
#
#   sway-end-check.sh <DeskHost program> <TERM|KILL>
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1
SIGNAL=$2

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
need_host_tools

fail() {
    echo "FAIL (sway, $SIGNAL): $*"
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    exit 1
}

GREEN=008000
OURS="glimmerbox.deskhost: The desktop host ends: the Wayland compositor went away"

start_sway 1280x720 </dev/null
write_two_output_page "$WORK/page.htm"
write_wallpaper_state "$WORK/page.htm"
start_host "$HOST"
wait_for 90 is_colour HEADLESS-1 10 10 $GREEN || fail "the output does not show the page"
grep -q "runs on Wayland layer-shell" "$WORK/host.log" || fail "the host did not choose layer-shell"
grep -q "compositor went away" "$WORK/host.log" && fail "the host says the compositor went away while it runs"

kill -s "$SIGNAL" $SWAY_PID
host_ended() { ! kill -0 $HOST_PID 2>/dev/null; }
wait_for 20 host_ended || fail "the host runs on without its compositor"
wait $HOST_PID
STATUS=$?
[ $STATUS -ne 0 ] || fail "the host ended with status 0, as if asked to"
[ $STATUS -lt 128 ] || fail "the host was killed by signal $((STATUS - 128))"
OUR_LINE=$(grep -n -m 1 -F "$OURS" "$WORK/host.log" | cut -d: -f1)
[ -n "$OUR_LINE" ] || fail "the host's log does not say the compositor went away"
[ "$(grep -c -F "compositor went away" "$WORK/host.log")" -eq 1 ] || fail "the host said it more than once"
QT_LINE=$(grep -n -m 1 "Wayland connection" "$WORK/host.log" | cut -d: -f1)
if [ -n "$QT_LINE" ]; then
    [ "$OUR_LINE" -lt "$QT_LINE" ] || fail "the host's line comes after Qt's"
fi

echo "PASS (sway, $SIGNAL): the host ended with status $STATUS, saying the compositor went away"
exit 0

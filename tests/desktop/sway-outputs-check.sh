#!/usr/bin/env bash
# The desktop host on sway while outputs go and come under it (a sway
# nested in a headless one, whose outputs can be taken away):
#   - with two outputs, each shows its part of the desktop page;
#   - the second output is taken away (its wl_output goes): the host runs on,
#     the first output still shows its part, and the host's log names the
#     output that went;
#   - an output comes back in its place: its part shows again, the frame at
#     its place;
#   - the desktop menu is opened on the second output and the output taken
#     away under it: the host runs on, says the menu closed with the output,
#     and no menu is left when an output comes back.
# The captures of each output are kept as <shot folder>/sway-outputs-*.png
# for a look (sway-outputs-failed-*.png when the check fails).
#
#   sway-outputs-check.sh <DeskHost program> <VirtualPointer program> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1
POINTER=$2
SHOTS=$3

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
POINTER=$(reachable_program "$POINTER" alone)
need_host_tools

fail() {
    echo "FAIL (sway outputs): $*"
    keep_shot sway-outputs-failed-1 WL-1
    keep_shot sway-outputs-failed-2 "$SECOND"
    [ -n "${SWAYSOCK:-}" ] && "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -t get_outputs | grep -E '"(name|active)"'
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    echo "--- sway:"
    tail -n 10 "$WORK/nested.log"
    exit 1
}

GREEN=008000 BLUE=0000ff RED=ff0000
host_runs() { kill -0 $HOST_PID 2>/dev/null || fail "the host ended: $1"; }
# How many lines of the host's log match `$1`.
log_count() { grep -c -- "$1" "$WORK/host.log"; }
log_count_is() { [ "$(log_count "$1")" -eq "$2" ]; }

# The second output, which gets a new name each time it comes back.
SECOND=WL-2
SECOND_NUMBER=2
add_second() {
    SECOND_NUMBER=$((SECOND_NUMBER + 1))
    SECOND=WL-$SECOND_NUMBER
    add_output "$SECOND"
}

# Each output shows its own part: the mark at desktop 100,100 on the first,
# the frame at desktop 1500,100 on the second at 220,100.
first_shows_its_part() {
    wait_for 30 is_colour WL-1 120 120 $BLUE || fail "$1: no mark at 120,120 on the first output"
    is_colour WL-1 10 10 $GREEN || fail "$1: no page on the first output"
    is_colour WL-1 1270 250 $GREEN || fail "$1: no page at the first output's right edge"
}
second_shows_its_part() {
    wait_for 30 is_colour $SECOND 230 110 $RED || fail "$1: the frame is not at 230,110 on the second output"
    is_colour $SECOND 10 10 $GREEN || fail "$1: no page on the second output"
    is_colour $SECOND 210 110 $GREEN || fail "$1: the frame starts left of desktop 1500"
    is_colour $SECOND 760 610 $GREEN || fail "$1: something covers the page at 760,610 of the second output"
}

start_nested_sway </dev/null

write_two_output_page "$WORK/page.htm"
write_wallpaper_state "$WORK/page.htm"
start_host "$HOST"
wait_for 90 is_colour WL-1 10 10 $GREEN || fail "the first output does not show the page"
first_shows_its_part "at the start"
second_shows_its_part "at the start"
keep_shot sway-outputs-start-1 WL-1
keep_shot sway-outputs-start-2 "$SECOND"

# The second output goes; the first keeps its part, as it was.
take_output_away "$SECOND"
wait_for 20 log_count_is "The output $SECOND went away" 1 || fail "the host's log does not say $SECOND went"
host_runs "when $SECOND went away"
first_shows_its_part "with $SECOND gone"
keep_shot sway-outputs-removed-1 WL-1

# It comes back, and shows its part again.
add_second
wait_for 20 log_count_is "A desktop window for the output $SECOND" 1 ||
    fail "the host made no window for $SECOND when it came back"
second_shows_its_part "when $SECOND came back"
first_shows_its_part "when $SECOND came back"
keep_shot sway-outputs-back-2 "$SECOND"
host_runs "when $SECOND came back"

start_pointer
# The host still answers the pointer on the first output.
click 800 600 button3
wait_for 10 not_colour WL-1 830 610 $GREEN || fail "no menu on the first output after the second came back"
click 400 700 button1
wait_for 10 is_colour WL-1 830 610 $GREEN || fail "the menu on the first output stays open"

# The menu open on the second output when it goes.
click 2000 600 button3
wait_for 10 not_colour "$SECOND" 760 610 $GREEN || fail "no menu on the second output"
keep_shot sway-outputs-menu-2 "$SECOND"
take_output_away "$SECOND"
sway_ended() { ! kill -0 $SWAY_PID 2>/dev/null; }
went_or_crashed() { log_count_is "The output $SECOND went away" 1 || sway_ended; }
wait_for 20 went_or_crashed || fail "the host's log does not say $SECOND went"
if sway_ended; then
    # sway 1.7 itself crashes when an output goes with a layer surface's
    # popup open on it (it damages the popup on the output it just
    # dropped); what is left to see is that the host ends cleanly with it.
    "${AS_USER[@]}" sway --version | grep -q "sway version 1\.7" ||
        fail "sway ended when $SECOND went under the menu"
    host_ended() { ! kill -0 $HOST_PID 2>/dev/null; }
    wait_for 20 host_ended || fail "the host runs on without its compositor"
    wait $HOST_PID
    STATUS=$?
    [ $STATUS -lt 128 ] || fail "the host was killed by signal $((STATUS - 128)) when sway crashed"
    grep -q "the Wayland compositor went away" "$WORK/host.log" || fail "the host did not say why it ended"
    echo "PASS (sway outputs): the second output taken away and brought back, the host's part" \
        "shown again; under its open menu sway 1.7 crashed, and the host ended with its line"
    exit 0
fi
wait_for 20 log_count_is "The desktop menu closes with the output $SECOND" 1 ||
    fail "the host's log does not say the menu closed with its output"
host_runs "when $SECOND went away under its menu"
first_shows_its_part "with $SECOND gone under its menu"

add_second
wait_for 20 log_count_is "A desktop window for the output $SECOND" 1 ||
    fail "the host made no window for $SECOND when it came back after the menu"
second_shows_its_part "when $SECOND came back after the menu"
keep_shot sway-outputs-after-menu-2 "$SECOND"
host_runs "after the menus"

echo "PASS (sway outputs): the second output taken away and brought back twice, once under" \
    "its open menu; the host ran on, the first output kept its part, the second showed its" \
    "part again"
exit 0

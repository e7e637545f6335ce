#!/usr/bin/env bash
# The desktop host on headless sway with two outputs at scale 2: each output
# shows its part of the desktop page in its own device pixels, as on two
# monitors side by side, so that a frame placed on the second output shows
# there whatever the scale.
#
#   sway-scale-check.sh <DeskHost program>
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
need_host_tools

fail() {
    echo "FAIL (sway, scale 2): $*"
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    exit 1
}

GREEN=008000 BLUE=0000ff RED=ff0000

# Two outputs of 1280 x 800 device pixels, 640 x 400 logical, side by side.
start_sway 1280x800 <<'EOF'
output HEADLESS-1 scale 2
EOF
swaymsg_ create_output || fail "sway made no second output"
swaymsg_ output HEADLESS-2 mode 1280x800 position 640 0 scale 2

write_two_output_page "$WORK/page.htm"
write_wallpaper_state "$WORK/page.htm"
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"

"${AS_USER[@]}" "$HOST" >"$WORK/host.log" 2>&1 &
pids+=($!)
wait_for 90 is_colour HEADLESS-1 10 10 $GREEN || fail "the first output does not show the page"
wait_for 30 is_colour HEADLESS-2 10 10 $GREEN || fail "the second output does not show the page"

# The captures are in device pixels: the mark at 100..149 on the first
# output, the frame's 1500..1899 at 220..619 on the second, to the pixel.
is_colour HEADLESS-1 100 100 $BLUE || fail "the mark does not start at 100,100"
is_colour HEADLESS-1 149 149 $BLUE || fail "the mark does not reach 149,149"
is_colour HEADLESS-1 150 120 $GREEN || fail "the mark is wider than 50 device pixels"
is_colour HEADLESS-2 220 100 $RED || fail "the frame does not start at 220,100 on the second output"
is_colour HEADLESS-2 619 399 $RED || fail "the frame does not reach 619,399"
is_colour HEADLESS-2 219 110 $GREEN || fail "the frame starts left of desktop 1500"
is_colour HEADLESS-2 620 110 $GREEN || fail "the frame reaches past desktop 1899"

echo "PASS (sway, scale 2): each output shows its part of the page in device pixels"
exit 0

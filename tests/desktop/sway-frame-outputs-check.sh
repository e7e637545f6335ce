#!/usr/bin/env bash
# The desktop host on headless sway with `[Desktop] Shape=frame` and two
# outputs side by side, the frame placed on the second:
#   - the frame alone shows, on the second output at its place on the
#     desktop page (desktop 1500,100 is 220,100 there), and sway's
#     background around it;
#   - the first output shows nothing of the page: neither its green nor the
#     blue mark that lies in the page's part for the first output.
# The captures are kept as <shot folder>/sway-frame-outputs-HEADLESS-{1,2}.png
# (with -failed when the check fails).
#
#   sway-frame-outputs-check.sh <DeskHost program> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1
SHOTS=$2

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
need_host_tools

fail() {
    echo "FAIL (sway, frame only on two outputs): $*"
    keep_shot sway-frame-outputs-HEADLESS-1-failed HEADLESS-1
    keep_shot sway-frame-outputs-HEADLESS-2-failed HEADLESS-2
    [ -n "${SWAYSOCK:-}" ] && "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -t get_outputs | grep -E '"(name|rect|x|y|width|height)"'
    echo "--- host:"
    tail -n 30 "$WORK/host.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

RED=ff0000 BACKGROUND=3050c0

start_sway 1280x800 <<CONFIG
output * bg #$BACKGROUND solid_color
CONFIG
swaymsg_ create_output || fail "sway made no second output"
swaymsg_ output HEADLESS-2 mode 1280x800 position 1280 0
wait_for 20 is_colour HEADLESS-2 5 5 $BACKGROUND || fail "sway shows no background on the second output"
wait_for 20 is_colour HEADLESS-1 5 5 $BACKGROUND || fail "sway shows no background on the first output"

write_two_output_page "$WORK/page.htm"
write_wallpaper_state "$WORK/page.htm"
printf '[Desktop]\nShape=frame\n' >"$(dirname "$STATE_FILE")/DeskHost.conf"
start_host "$HOST" QT_LOGGING_RULES="glimmerbox.deskhost.info=true"
wait_for 90 is_colour HEADLESS-2 420 250 $RED || fail "the frame does not show at 420,250 on the second output"
grep -q "shows the frame only shape" "$WORK/host.log" || fail "the host does not say it shows the frame alone"

# The second output: the frame's corners red, sway's background just outside
# them and far from it.
keep_shot sway-frame-outputs-HEADLESS-2 HEADLESS-2
for at in "220 100" "619 100" "220 399" "619 399"; do
    read -r x y <<<"$at"
    colour=$(ppm_pixel "$WORK/HEADLESS-2.ppm" "$x" "$y")
    [ "$colour" = $RED ] || fail "the frame's corner $x,$y on the second output is $colour, not red"
done
for at in "218 250" "621 250" "420 98" "420 401" "5 5" "1270 790"; do
    read -r x y <<<"$at"
    colour=$(ppm_pixel "$WORK/HEADLESS-2.ppm" "$x" "$y")
    [ "$colour" = $BACKGROUND ] ||
        fail "at $x,$y the second output shows $colour, not sway's background"
done

# The first output: sway's background everywhere looked at, the page's
# blue mark at 100,100 included.
capture HEADLESS-1 "$WORK/HEADLESS-1.ppm" || fail "no capture of the first output"
keep_shot sway-frame-outputs-HEADLESS-1 HEADLESS-1
for at in "5 5" "125 125" "640 400" "220 100" "420 250" "1270 790"; do
    read -r x y <<<"$at"
    colour=$(ppm_pixel "$WORK/HEADLESS-1.ppm" "$x" "$y")
    [ "$colour" = $BACKGROUND ] ||
        fail "at $x,$y the first output shows $colour, not sway's background"
done
kill -0 $HOST_PID 2>/dev/null || fail "the host ended"

echo "PASS (sway, frame only on two outputs): the frame alone at 220,100 (400 x 300) of the" \
    "second output over sway's background; the first output shows sway's background only"
exit 0

#!/usr/bin/env bash
# The desktop host on headless sway with `[Desktop] Shape=frame`, as beside a
# desktop program that draws the desktop and its icons:
#   - the host shows the picture frame alone, as a layer surface at the
#     frame's place and of its size: the frame's pixels are the page's, and
#     around it sway's own background shows; sway manages no host window;
#   - a right click on the frame opens the desktop menu there, as a popup of
#     the frame's surface;
#   - a window made full screen over it pauses the slide show, and back from
#     full screen lets it go on.
# The page blinks a mark in the frame, as a slide show changes its pictures:
# only a surface that asks for frames learns that it is not shown. The
# captures are kept as <shot folder>/sway-frame-<scale>-{shown,covered,back}.png
# (sway-frame-<scale>-failed.png when the check fails).
#
#   sway-frame-check.sh <DeskHost program> <VirtualPointer program> <scale> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1
POINTER=$2
SCALE=$3
SHOTS=$4

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
POINTER=$(reachable_program "$POINTER" alone)
need_host_tools foot

fail() {
    echo "FAIL (sway, frame only, scale $SCALE): $*"
    keep_shot "sway-frame-$SCALE-failed"
    [ -n "${SWAYSOCK:-}" ] && sway_tree | grep -E '"(name|app_id|fullscreen_mode)"'
    echo "--- host:"
    tail -n 30 "$WORK/host.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

# The slide show's last word on pausing: "pauses", "goes on" or nothing.
slide_show() {
    grep -oE "The slide show (pauses|goes on)" "$WORK/host.log" | tail -n 1 | sed 's/The slide show //'
}
slide_show_is() { [ "$(slide_show)" = "$1" ]; }
# The colour of pixel `$1`,`$2` of the last capture.
shot_pixel() { ppm_pixel "$WORK/HEADLESS-1.ppm" "$1" "$2"; }

# Clicks `$3` at device pixel `$1`,`$2` (the layout is in logical pixels).
click_device() { click $(($1 / SCALE)) $(($2 / SCALE)) "$3"; }

RED=ff0000 BACKGROUND=3050c0 FOOT=800080

start_sway 1280x800 <<CONFIG
output HEADLESS-1 scale $SCALE
output HEADLESS-1 bg #$BACKGROUND solid_color
default_border none
default_floating_border none
for_window [app_id="foot"] floating enable, resize set 200 150, move absolute position 20 20
CONFIG
wait_for 20 is_colour HEADLESS-1 5 5 $BACKGROUND || fail "sway shows no background"

# A green desktop page whose frame (red, no border) is 400 x 300 desktop
# pixels at 300,200, with a mark in its top left corner that blinks.
cat >"$WORK/page.htm" <<'PAGE'
<html><head><style>
@keyframes blink { from { background: #ffff00; } to { background: #00ffff; } }
</style></head><body style="margin: 0; background: #008000">
<iframe style="position: absolute; left: 300px; top: 200px; width: 400px; height: 300px;
               border: 0; background: #ff0000"></iframe>
<div style="position: absolute; left: 304px; top: 204px; width: 8px; height: 8px;
            animation: blink 0.2s infinite alternate"></div>
</body></html>
PAGE
write_wallpaper_state "$WORK/page.htm"
printf '[Desktop]\nShape=frame\n' >"$(dirname "$STATE_FILE")/DeskHost.conf"
start_host "$HOST" QT_LOGGING_RULES="glimmerbox.deskhost.info=true"
# The page's desktop pixels are the output's device pixels, whatever the scale.
wait_for 90 is_colour HEADLESS-1 500 350 $RED || fail "the frame does not show at 500,350"
grep -q "shows the frame only shape" "$WORK/host.log" || fail "the host does not say it shows the frame alone"
sway_tree | grep -q '"Glimmerbox Desktop"' && fail "the host's window is a window sway manages"
keep_shot "sway-frame-$SCALE-shown"
for at in "300 200" "699 200" "300 499" "699 499"; do
    read -r x y <<<"$at"
    [ "$(shot_pixel "$x" "$y")" = $RED ] || fail "the frame's corner $x,$y is $(shot_pixel "$x" "$y"), not red"
done
for at in "298 350" "701 350" "500 198" "500 501" "5 5" "1270 790"; do
    read -r x y <<<"$at"
    [ "$(shot_pixel "$x" "$y")" = $BACKGROUND ] ||
        fail "at $x,$y the output shows $(shot_pixel "$x" "$y"), not sway's background"
done
slide_show_is "" || fail "the slide show paused while its frame showed"

# Headless sway has no pointer of its own.
start_pointer
# The menu opens at the click, below and right of it (looked at right of
# the cursor's picture); a click on the frame away from it closes it.
MENU_X=$((400 + 50 * SCALE)) MENU_Y=$((300 + 10 * SCALE))
click_device 400 300 button3
wait_for 10 not_colour HEADLESS-1 $MENU_X $MENU_Y $RED || fail "no menu at the right click on the frame"
keep_shot "sway-frame-$SCALE-menu"
click_device 650 450 button1
wait_for 10 is_colour HEADLESS-1 $MENU_X $MENU_Y $RED || fail "the menu on the frame stays open"
kill -0 $HOST_PID 2>/dev/null || fail "the host ended with the menu"

# foot full screen over everything: the host's surface is no longer asked
# for frames, and the slide show pauses; back from full screen it goes on.
"${AS_USER[@]}" foot -o colors.background=$FOOT sleep 300 >"$WORK/foot.log" 2>&1 &
pids+=($!)
foot_in_tree() { sway_tree | grep -q '"app_id": "foot"'; }
wait_for 20 foot_in_tree || fail "foot does not show"
swaymsg_ '[app_id="foot"]' fullscreen enable || fail "foot cannot go full screen"
wait_for 30 slide_show_is pauses || fail "the frame is under a full-screen window and the slide show did not pause"
capture HEADLESS-1 "$WORK/HEADLESS-1.ppm" && keep_shot "sway-frame-$SCALE-covered"
[ "$(shot_pixel 500 350)" = $FOOT ] || fail "foot does not cover the frame: $(shot_pixel 500 350)"
swaymsg_ '[app_id="foot"]' fullscreen disable || fail "foot cannot leave full screen"
wait_for 30 slide_show_is "goes on" || fail "the frame shows again and the slide show did not go on"
wait_for 20 is_colour HEADLESS-1 500 350 $RED || fail "the frame does not show again"
keep_shot "sway-frame-$SCALE-back"
kill -0 $HOST_PID 2>/dev/null || fail "the host ended"

echo "PASS (sway, frame only, scale $SCALE): the frame alone at 300,200 (400 x 300 device" \
    "pixels) over sway's background, its menu at a right click, paused under a full-screen" \
    "foot, going on after"
exit 0

#!/usr/bin/env bash
# The desktop host on a wlroots compositor (headless sway), through its
# layer-shell plugin:
#   - its windows are layer surfaces, which sway does not manage (they are
#     not in its tree), and an ordinary window (foot) shows above them;
#   - each of two outputs shows its part of the desktop page: a frame placed
#     on the second output shows there, at the same desktop pixels;
#   - a right click on either output opens the desktop menu as a popup of
#     its layer surface, and "View As Web Page" turns the web wallpaper off;
#     the host runs on;
#   - when the compositor ends, the host ends too, with a line saying why.
# With "bottom" and "auto" a wallpaper program (swaybg) runs before the host
# starts, on the background layer, where sway stacks it above a later
# background client: the host goes on the bottom layer, above the wallpaper,
# which shows once the web wallpaper is off. With "bottom" the host's setting
# says so; with "auto" there is no setting, and the host finds swaybg itself
# and names it in its log. With "background" no wallpaper program runs and
# the host, without a setting, takes the background layer.
#
#   sway-check.sh <DeskHost program> <VirtualPointer program> [background|bottom|auto]
#                 [shot folder]
#
# The first output's capture with the page shown, and with the web wallpaper
# off, stay in the shot folder as sway-<layer>-page.png and sway-<layer>-off.png.
#
# Exits 77 (skipped) when sway, a tool or the host's plugin is missing.
set -u

HOST=$1
POINTER=$2
LAYER=${3:-background}
SHOTS=${4:-}

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
POINTER=$(reachable_program "$POINTER" alone)
need_host_tools foot
[ "$LAYER" != background ] && need_tools swaybg

fail() {
    echo "FAIL (sway, $LAYER layer): $*"
    [ -n "${SWAYSOCK:-}" ] && sway_tree | grep -E '"(name|app_id)"'
    echo "--- host:"
    tail -n 20 "$WORK/host.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

# The first x from `$3` rightwards on row `$4` of output `$1`'s last capture
# that has the colour `$2`; empty when none has.
first_x_of() {
    local file="$WORK/$1.ppm" colour=$2 x=$3 y=$4 width header
    width=$(sed -n 2p "$file" | cut -d' ' -f1)
    header=$(head -n 3 "$file" | wc -c)
    od -An -v -tx1 -w3 -j $((header + (y * width + x) * 3)) -N $(((width - x) * 3)) "$file" |
        tr -d ' ' | grep -n -m 1 "^$colour\$" | cut -d: -f1 | { read -r n && echo $((x + n - 1)); }
}

GREEN=008000 BLUE=0000ff RED=ff0000 FOOT=800080 WALLPAPER=ff00ff

start_sway 1280x800 <<'EOF'
default_border none
default_floating_border none
for_window [app_id="foot"] floating enable, resize set 400 300, move absolute position 200 200
EOF
# A second output to the right of the first.
swaymsg_ create_output || fail "sway made no second output"
swaymsg_ output HEADLESS-2 mode 1280x800 position 1280 0

write_two_output_page "$WORK/page.htm"
write_wallpaper_state "$WORK/page.htm"
if [ "$LAYER" = bottom ]; then
    printf '[Wayland]\nLayer=bottom\n' >"$(dirname "$STATE_FILE")/DeskHost.conf"
fi
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"

if [ "$LAYER" != background ]; then
    "${AS_USER[@]}" swaybg -c "#$WALLPAPER" >"$WORK/swaybg.log" 2>&1 &
    SWAYBG_PID=$!
    pids+=($SWAYBG_PID)
    wait_for 20 is_colour HEADLESS-1 10 10 $WALLPAPER || fail "swaybg does not show"
    wait_for 20 is_colour HEADLESS-2 10 10 $WALLPAPER || fail "swaybg does not show on the second output"
fi

start_host "$HOST"
wait_for 90 is_colour HEADLESS-1 10 10 $GREEN || fail "the first output does not show the page"
wait_for 30 is_colour HEADLESS-2 10 10 $GREEN || fail "the second output does not show the page"
keep_shot "sway-$LAYER-page"
grep -q "runs on Wayland layer-shell" "$WORK/host.log" || fail "the host does not say it chose layer-shell"
case $LAYER in
background) LAYER_LINE="goes on the background layer: no wallpaper program of this session holds it" ;;
bottom) LAYER_LINE="goes on the bottom layer: the setting Wayland/Layer says bottom" ;;
auto) LAYER_LINE="goes on the bottom layer: swaybg (pid $SWAYBG_PID) holds the background layer" ;;
esac
grep -qF "$LAYER_LINE" "$WORK/host.log" || fail "the host's log does not say: $LAYER_LINE"
sway_tree | grep -q '"Glimmerbox Desktop"' && fail "the host's windows are windows sway manages"

# Each output its own part: the mark at desktop 100,100 on the first, the
# frame at desktop 1500,100 on the second at 220,100; green between.
is_colour HEADLESS-1 120 120 $BLUE || fail "no mark at 120,120 on the first output"
is_colour HEADLESS-1 1270 250 $GREEN || fail "no page at the first output's right edge"
is_colour HEADLESS-2 230 110 $RED || fail "the frame is not at 230,110 on the second output"
is_colour HEADLESS-2 610 390 $RED || fail "the frame does not reach 610,390 on the second output"
is_colour HEADLESS-2 210 110 $GREEN || fail "the frame starts left of desktop 1500"
is_colour HEADLESS-2 630 110 $GREEN || fail "the frame reaches past desktop 1900"

# An ordinary window shows above the desktop, and the desktop around it.
"${AS_USER[@]}" foot -o colors.background=$FOOT sleep 300 >"$WORK/foot.log" 2>&1 &
pids+=($!)
wait_for 20 is_colour HEADLESS-1 400 350 $FOOT || fail "foot does not show above the desktop"
sway_tree | grep -q '"app_id": "foot"' || fail "foot is not in sway's tree"
is_colour HEADLESS-1 190 350 $GREEN || fail "no page left of foot"
is_colour HEADLESS-1 610 350 $GREEN || fail "no page right of foot"
is_colour HEADLESS-1 400 510 $GREEN || fail "no page below foot"

# Headless sway has no pointer of its own.
start_pointer

# The menu on the second output; a click elsewhere closes it.
click 2000 600 button3
wait_for 10 not_colour HEADLESS-2 760 610 $GREEN || fail "no menu on the second output"
click 2400 700 button1
wait_for 10 is_colour HEADLESS-2 760 610 $GREEN || fail "the menu on the second output stays open"
kill -0 $HOST_PID 2>/dev/null || fail "the host ended with the menu"

# The menu on the first output, its submenu, and "View As Web Page" in it.
click 800 600 button3
wait_for 10 not_colour HEADLESS-1 830 610 $GREEN || fail "no menu on the first output"
MENU_END=$(first_x_of HEADLESS-1 $GREEN 801 610)
[ -n "$MENU_END" ] || fail "the menu has no right edge"
click 830 610
wait_for 10 not_colour HEADLESS-1 $((MENU_END + 30)) 610 $GREEN || fail "no Active Desktop submenu"
click $((MENU_END + 30)) 610 button1
view_off() { grep -q '"activeDesktop": false' "$STATE_FILE"; }
wait_for 10 view_off || fail "View As Web Page did not turn the web wallpaper off"
wait_for 10 not_colour HEADLESS-1 10 10 $GREEN || fail "the page stays after View As Web Page"
keep_shot "sway-$LAYER-off"
if [ "$LAYER" != background ]; then
    is_colour HEADLESS-1 10 10 $WALLPAPER || fail "the wallpaper does not show with the web wallpaper off"
fi
kill -0 $HOST_PID 2>/dev/null || fail "the host ended after the menu"

# The compositor ends: the host does not stay behind without it.
kill $SWAY_PID
host_ended() { ! kill -0 $HOST_PID 2>/dev/null; }
wait_for 20 host_ended || fail "the host runs on without its compositor"
wait $HOST_PID
STATUS=$?
[ $STATUS -lt 128 ] || fail "the host was killed by signal $((STATUS - 128)) when sway ended"
grep -q "Wayland connection broke" "$WORK/host.log" || fail "the host did not say why it ended"

echo "PASS (sway, $LAYER layer): layer surfaces on two outputs below foot, the menu on each," \
    "the end with sway"
exit 0

#!/usr/bin/env bash
# The wizard's frame placement on headless sway with two outputs side by
# side, the second at scale `<scale>`, driven from a virtual keyboard:
#   - Change shows the overlay on the first output; Ctrl+Right takes it, with
#     the frame, to the second output; on both the frame's menu bar is drawn;
#   - Enter (OK) stores the frame in the desktop's device pixels, on the
#     second output: its place there times its scale, after the output's
#     origin, which both programs take as its logical place times its scale;
#   - the desktop host, given a page with a frame at the stored rectangle,
#     shows that frame on the second output where the overlay showed it.
# The captures of the second output are kept as
# <shot folder>/sway-place-outputs-<scale>-{overlay,host}.png for a look
# (-failed-<output>.png when the check fails).
#
#   sway-place-outputs-check.sh <WizardAtPage program> <program folder> <scale> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the layer-shell plugin is missing.
set -u

WIZARD=$1
PROGRAMS=$2
SCALE=$3
SHOTS=$4

source "$(dirname "$0")/sway-session.sh"
source "$(dirname "$0")/desktop-state.sh"
PROGRAMS=$(dirname "$(reachable_program "$PROGRAMS/DeskReel")")
WIZARD=$(reachable_program "$WIZARD" alone)
need_tools sway swaymsg grim od wtype
need_layer_shell_plugin "$PROGRAMS"

fail() {
    echo "FAIL (sway placement on two outputs, scale $SCALE): $*"
    keep_shot "sway-place-outputs-$SCALE-failed-1" HEADLESS-1
    keep_shot "sway-place-outputs-$SCALE-failed-2" HEADLESS-2
    echo "--- wizard:"
    tail -n 20 "$WORK/wizard.log"
    [ -f "$WORK/host.log" ] && echo "--- host:" && tail -n 20 "$WORK/host.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

# Keys from the virtual keyboard, which sway gives the overlay (it takes the
# keyboard while it shows).
keys() { "${AS_USER[@]}" wtype "$@" || fail "wtype could not type $*"; }

ORANGE=ff8000 GREEN=008000 RED=ff0000
# Whether the menu bar over the frame whose top right corner is at `$2`,`$3`
# on output `$1` shows the desktop's light colours there, past its items:
# not the dimming nor the desktop through an empty strip.
menu_drawn() {
    local colour channel
    colour=$(pixel "$1" $(($2 - 4)) $(($3 + 4))) || return 1
    for channel in "${colour:0:2}" "${colour:2:2}" "${colour:4:2}"; do
        [ $((16#$channel)) -ge $((0xc0)) ] || return 1
    done
}
FIRST_WIDTH=1280
SECOND_ORIGIN=$((FIRST_WIDTH * SCALE))

# No wallpaper program: sway would stack it above the host started later.
start_sway 1280x800 </dev/null
swaymsg_ create_output || fail "sway made no second output"
swaymsg_ output HEADLESS-2 mode 1280x800 position $FIRST_WIDTH 0 scale "$SCALE"
swaymsg_ focus output HEADLESS-1
mkdir -p "$WORK/data"
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"
wait_for 20 capture HEADLESS-2 "$WORK/HEADLESS-2.ppm" || fail "sway shows no second output"
hold_keyboard

"${AS_USER[@]}" "$WIZARD" "$WORK/data" "$PROGRAMS" place >"$WORK/wizard.log" 2>&1 &
WIZARD_PID=$!
pids+=($WIZARD_PID)
# The overlay's line for output `$1`: left top right bottom (logical pixels).
overlay_on() { grep "^overlay: .* on $1\$" "$WORK/wizard.log" | head -n 1 | cut -d' ' -f2-5; }
shown_on() { [ -n "$(overlay_on "$1")" ]; }
wait_for 90 shown_on HEADLESS-1 || fail "Change showed no overlay on the first output"
read -r LEFT TOP RIGHT BOTTOM <<<"$(overlay_on HEADLESS-1)"
wait_for 20 is_colour HEADLESS-1 $((LEFT + 4)) $((BOTTOM - 4)) $ORANGE ||
    fail "no orange frame on the first output's overlay"
wait_for 10 menu_drawn HEADLESS-1 "$RIGHT" "$TOP" ||
    fail "the frame's menu bar on the first output is not drawn"

keys -M ctrl -k Right -m ctrl
wait_for 20 shown_on HEADLESS-2 || fail "Ctrl+Right did not take the overlay to the second output"
read -r LEFT TOP RIGHT BOTTOM <<<"$(overlay_on HEADLESS-2)"
device() { echo $(($1 * SCALE)); }
wait_for 20 is_colour HEADLESS-2 "$(device $((LEFT + 4)))" "$(device $((BOTTOM - 4)))" $ORANGE ||
    fail "no orange frame on the second output's overlay"
keep_shot "sway-place-outputs-$SCALE-overlay" HEADLESS-2
wait_for 10 menu_drawn HEADLESS-2 "$(device $RIGHT)" "$(device "$TOP")" ||
    fail "the frame's menu bar on the second output is not drawn"
wait_for 10 not_colour HEADLESS-1 $((LEFT + 4)) $((BOTTOM - 4)) $ORANGE ||
    fail "the frame stays on the first output too"

keys -k Return
placed() { grep -q '^frame:' "$WORK/wizard.log"; }
wait_for 20 placed || fail "Enter did not close the overlay"
read -r _ L T R B _ PIN < <(grep '^frame:' "$WORK/wizard.log")
EXPECTED="$((SECOND_ORIGIN + $(device "$LEFT"))) $(device "$TOP") $((SECOND_ORIGIN + $(device "$RIGHT")))"
EXPECTED+=" $(device "$BOTTOM")"
[ "$L $T $R $B" = "$EXPECTED" ] || fail "the document holds $L $T $R $B, not $EXPECTED"
wizard_ended() { ! kill -0 $WIZARD_PID 2>/dev/null; }
wait_for 20 wizard_ended || fail "the wizard did not end"
grep -q "^message:" "$WORK/wizard.log" && fail "the wizard showed a message"

# The host shows a frame at the stored rectangle where the overlay had it.
write_frame_page "$WORK/page.htm" "$L" "$T" "$R" "$B"
write_wallpaper_state "$WORK/page.htm"
start_host "$PROGRAMS/DeskHost"
IN_LEFT=$((L - SECOND_ORIGIN)) IN_RIGHT=$((R - SECOND_ORIGIN))
wait_for 90 is_colour HEADLESS-2 $((IN_LEFT + 2)) $((T + 2)) $RED ||
    fail "the host shows no frame at $((IN_LEFT + 2)),$((T + 2)) of the second output"
keep_shot "sway-place-outputs-$SCALE-host" HEADLESS-2
for at in "$((IN_RIGHT - 3)) $((B - 3)) $RED" "$((IN_LEFT - 3)) $((T + 2)) $GREEN" \
    "$((IN_RIGHT + 2)) $((B - 3)) $GREEN" "$((IN_LEFT + 2)) $((B + 2)) $GREEN"; do
    read -r x y colour <<<"$at"
    # A frame pushed against the output's edge has no outside there.
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$x" -lt 1280 ] && [ "$y" -lt 800 ] || continue
    [ "$(ppm_pixel "$WORK/HEADLESS-2.ppm" "$x" "$y")" = "$colour" ] ||
        fail "the host's frame does not end where stored: $x,$y of the second output is not $colour"
done
kill -0 $HOST_PID 2>/dev/null || fail "the host ended"

echo "PASS (sway placement on two outputs, scale $SCALE): Ctrl+Right took the frame to the" \
    "second output, Enter stored $L $T $R $B (pin $PIN), the host shows it there"
exit 0

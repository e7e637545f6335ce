#!/usr/bin/env bash
# The wizard on a wlroots compositor (headless sway) as a Wayland window,
# and its frame placement as an overlay layer surface:
#   - Change on the position page hides the wizard's window and shows the
#     overlay over the whole output: the desktop dimmed, the frame orange;
#   - the frame is dragged with the pointer, and OK in it closes the
#     overlay and brings the wizard back;
#   - the document holds the dragged frame in the desktop's device pixels,
#     the output's logical pixels times its scale.
# The capture after the drag is kept as <shot folder>/sway-place-<scale>.png
# for a look (sway-place-<scale>-failed.png when the check fails).
#
#   sway-place-check.sh <WizardAtPage program> <program folder> <VirtualPointer program> \
#       <scale> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the layer-shell plugin is missing.
set -u

WIZARD=$1
PROGRAMS=$2
POINTER=$3
SCALE=$4
SHOTS=$5

source "$(dirname "$0")/sway-session.sh"
PROGRAMS=$(dirname "$(reachable_program "$PROGRAMS/DeskReel")")
WIZARD=$(reachable_program "$WIZARD" alone)
POINTER=$(reachable_program "$POINTER" alone)
need_tools sway swaymsg grim od
need_layer_shell_plugin "$PROGRAMS"

fail() {
    echo "FAIL (sway placement, scale $SCALE): $*"
    keep_shot "sway-place-$SCALE-failed"
    [ -n "${SWAYSOCK:-}" ] && "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -t get_tree | grep -E '"(name|app_id)"'
    echo "--- wizard:"
    tail -n 20 "$WORK/wizard.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

# Moves the seat's cursor to `$1`,`$2` of the layout, as motion clients see.
point() {
    swaymsg_ seat - cursor set "$1" "$2"
    swaymsg_ seat - cursor move 1 0
    swaymsg_ seat - cursor move -- -1 0
}

ORANGE=ff8000 BACKGROUND=3050c0
# The background under the overlay's dimming: darker, but not black.
is_dimmed() {
    local colour blue
    colour=$(pixel HEADLESS-1 "$1" "$2") || return 1
    blue=$((16#${colour:4:2}))
    [ "$blue" -gt 0 ] && [ "$blue" -lt $((0xc0 / 2)) ]
}

start_sway 1280x800 <<EOF
output HEADLESS-1 scale $SCALE
output HEADLESS-1 bg #$BACKGROUND solid_color
EOF
mkdir -p "$WORK/data"
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"
wait_for 20 is_colour HEADLESS-1 5 5 $BACKGROUND || fail "sway shows no background"

start_pointer

"${AS_USER[@]}" "$WIZARD" "$WORK/data" "$PROGRAMS" place >"$WORK/wizard.log" 2>&1 &
WIZARD_PID=$!
pids+=($WIZARD_PID)
overlay_shown() { grep -q '^overlay:' "$WORK/wizard.log"; }
wait_for 90 overlay_shown || fail "Change showed no overlay"
read -r _ LEFT TOP RIGHT BOTTOM _ OK_X OK_Y _ < <(grep '^overlay:' "$WORK/wizard.log")

# The wizard's window is hidden, so sway manages no window now; the overlay
# is a layer surface, which is in no tree.
"${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -t get_tree | grep -q '"app_id"' &&
    fail "a window is in sway's tree while the overlay shows"
device() { echo $(($1 * SCALE)); }
inside_x=$(device $((LEFT + 4))) inside_y=$(device $((BOTTOM - 4)))
wait_for 20 is_colour HEADLESS-1 "$inside_x" "$inside_y" $ORANGE || fail "no orange frame on the overlay"
is_dimmed 5 5 || fail "the desktop is not dimmed: $(pixel HEADLESS-1 5 5)"

# A drag from inside the frame (below its buttons, away from its edges) by
# 100, 50 logical pixels, which keeps it on the output at scale 2 too.
DX=100 DY=50
GRAB_X=$((LEFT + 40)) GRAB_Y=$((BOTTOM - 40))
point "$GRAB_X" "$GRAB_Y"
"${AS_USER[@]}" "$POINTER" drag $DX $DY || fail "the virtual pointer could not drag"
moved_x=$(device $((LEFT + DX + 4))) moved_y=$(device $((BOTTOM + DY - 4)))
wait_for 10 is_colour HEADLESS-1 "$moved_x" "$moved_y" $ORANGE || fail "the frame did not follow the drag"
wait_for 10 is_dimmed "$inside_x" "$(device $((TOP + 2)))" ||
    fail "the frame's old place is not dimmed"
keep_shot "sway-place-$SCALE"

point $((OK_X + DX)) $((OK_Y + DY))
swaymsg_ seat - cursor press button1
swaymsg_ seat - cursor release button1
placed() { grep -q '^frame:' "$WORK/wizard.log"; }
wait_for 20 placed || fail "OK did not close the overlay"
read -r _ L T R B _ PIN < <(grep '^frame:' "$WORK/wizard.log")
EXPECTED="$(device $((LEFT + DX))) $(device $((TOP + DY))) $(device $((RIGHT + DX))) $(device $((BOTTOM + DY)))"
[ "$L $T $R $B" = "$EXPECTED" ] || fail "the document holds $L $T $R $B, not $EXPECTED"
wizard_ended() { ! kill -0 $WIZARD_PID 2>/dev/null; }
wait_for 20 wizard_ended || fail "the wizard did not end"
grep -q "^message:" "$WORK/wizard.log" && fail "the wizard showed a message"

echo "PASS (sway placement, scale $SCALE): the overlay over the dimmed desktop, a drag by" \
    "$DX,$DY, OK stored $L $T $R $B (pin $PIN)"
exit 0

#!/usr/bin/env bash
# The wizard's window on headless sway, a tiling compositor, at scale
# `<scale>`: a dialog of fixed size, it floats at its own size instead of
# being tiled over the whole output with the sheet in the middle of empty
# space. The capture is kept as <shot folder>/sway-wizard-<scale>.png for a
# look (sway-wizard-<scale>-failed.png when the check fails).
#
#   sway-wizard-check.sh <WizardAtPage program> <program folder> <scale> <shot folder>
#
# Exits 77 (skipped) when sway, a tool or the layer-shell plugin is missing.
set -u

WIZARD=$1
PROGRAMS=$2
SCALE=$3
SHOTS=$4

source "$(dirname "$0")/sway-session.sh"
PROGRAMS=$(dirname "$(reachable_program "$PROGRAMS/DeskReel")")
WIZARD=$(reachable_program "$WIZARD" alone)
need_tools sway swaymsg grim jq
need_layer_shell_plugin "$PROGRAMS"

fail() {
    echo "FAIL (sway wizard window, scale $SCALE): $*"
    [ -n "${SWAYSOCK:-}" ] && capture HEADLESS-1 "$WORK/HEADLESS-1.ppm" &&
        keep_shot "sway-wizard-$SCALE-failed"
    [ -n "${SWAYSOCK:-}" ] && sway_tree | jq -c '.. | objects | select(.pid?) |
        {type, name, rect, geometry}'
    echo "--- wizard:"
    tail -n 20 "$WORK/wizard.log"
    echo "--- sway:"
    tail -n 10 "$WORK/sway.log"
    exit 1
}

# The output is 1280 x 800 logical pixels at either scale.
start_sway $((1280 * SCALE))x$((800 * SCALE)) <<EOF_CONFIG
output HEADLESS-1 scale $SCALE
EOF_CONFIG
mkdir -p "$WORK/data"
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"

"${AS_USER[@]}" "$WIZARD" "$WORK/data" "$PROGRAMS" position >"$WORK/wizard.log" 2>&1 &
pids+=($!)
# The wizard's window as sway holds it: type, then the place sway gave it
# and the size the wizard drew (logical pixels), x y width height each.
wizard_window() {
    sway_tree | jq -r '.. | objects | select(.pid? and (.name // "" | startswith("Glimmerbox"))) |
        "\(.type) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)
         \(.geometry.width) \(.geometry.height)"' | tr '\n' ' '
}
mapped() { [ -n "$(wizard_window)" ]; }
wait_for 90 mapped || fail "the wizard's window is not in sway's tree"
# The wizard draws its first frame at its own size after sway configured
# it; its geometry in the tree follows that frame.
drawn() {
    read -r TYPE X Y WIDTH HEIGHT OWN_WIDTH OWN_HEIGHT <<<"$(wizard_window)"
    [ "${OWN_WIDTH:-0}" -gt 0 ] && [ "${OWN_HEIGHT:-0}" -gt 0 ]
}
wait_for 20 drawn || fail "the wizard's window has no size of its own: $(wizard_window)"
# The capture kept for a look once the window's middle shows something
# other than the desktop at the output's corner.
shows() {
    local corner
    corner=$(pixel HEADLESS-1 0 0) || return 1
    [ "$(ppm_pixel "$WORK/HEADLESS-1.ppm" $(((X + WIDTH / 2) * SCALE)) $(((Y + HEIGHT / 2) * SCALE)))" != "$corner" ]
}
wait_for 20 shows || fail "the wizard's window shows nothing"
keep_shot "sway-wizard-$SCALE"

[ "$TYPE" = floating_con ] || fail "sway tiles the wizard's window ($TYPE at $X,$Y ${WIDTH}x$HEIGHT)"
[ "${WIDTH}x$HEIGHT" = "${OWN_WIDTH}x$OWN_HEIGHT" ] ||
    fail "sway gives the wizard ${WIDTH}x$HEIGHT, not its own ${OWN_WIDTH}x$OWN_HEIGHT"
OUTPUT_WIDTH=1280 OUTPUT_HEIGHT=800
[ "$WIDTH" -lt "$OUTPUT_WIDTH" ] && [ "$HEIGHT" -lt "$OUTPUT_HEIGHT" ] ||
    fail "the wizard's window (${WIDTH}x$HEIGHT) is not smaller than the output"
[ "$X" -gt 0 ] && [ "$Y" -gt 0 ] && [ $((X + WIDTH)) -lt "$OUTPUT_WIDTH" ] &&
    [ $((Y + HEIGHT)) -lt "$OUTPUT_HEIGHT" ] ||
    fail "the wizard's window at $X,$Y ${WIDTH}x$HEIGHT is not inside the output"

echo "PASS (sway wizard window, scale $SCALE): floating at $X,$Y at its own size" \
    "${WIDTH}x$HEIGHT"
exit 0

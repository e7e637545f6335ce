# The Active Desktop state the desktop checks start the host on, sourced by
# them after XDG_CONFIG_HOME is set.

STATE_FILE="$XDG_CONFIG_HOME/Quorval Software/ActiveDesktop.json"

# The state that shows the page `$1` as the web wallpaper.
write_wallpaper_state() {
    mkdir -p "$(dirname "$STATE_FILE")"
    cat >"$STATE_FILE" <<STATE
{"activeDesktop": true, "enableComponents": true, "wallpaper": "$1"}
STATE
}

# A desktop page `$1` for two outputs of 1280 x 800 device pixels side by
# side, in the page's desktop pixels: green, a blue mark at 100,100 (50 x 50)
# on the first output, and a frame (red) at 1500,100 (400 x 300) on the
# second.
write_two_output_page() {
    cat >"$1" <<'PAGE'
<html><body style="margin: 0; background: #008000">
<div style="position: absolute; left: 100px; top: 100px; width: 50px; height: 50px;
            background: #0000ff"></div>
<iframe style="position: absolute; left: 1500px; top: 100px; width: 400px; height: 300px;
               border: 0; background: #ff0000"></iframe>
</body></html>
PAGE
}

# A desktop page `$1`, green, with a frame (red) from desktop pixel `$2`,`$3`
# to `$4`,`$5` (right and bottom outside), as the wizard stored it.
write_frame_page() {
    cat >"$1" <<PAGE
<html><body style="margin: 0; background: #008000">
<iframe style="position: absolute; left: $2px; top: $3px; width: $(($4 - $2))px;
               height: $(($5 - $3))px; border: 0; background: #ff0000"></iframe>
</body></html>
PAGE
}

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

# A headless sway session of its own for the Wayland desktop checks, sourced
# by them: a private home, XDG folders and runtime folder, and sway on
# headless outputs with software drawing. sway refuses to run as root, so
# under root (as in CI) sway and every client run as `nobody`, with the
# check's folder its own. Everything started is ended when the check exits.
#
# The sourcing script defines fail() before it calls start_sway, and adds
# the process of each client it starts to `pids`.

# Exits 77 (skipped) when a tool is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

# Exits 77 (skipped) when the programs in folder $1 came without the host's
# layer-shell plugin.
need_layer_shell_plugin() {
    local plugin=$1/wayland-shell-integration/libglimmerbox-layer-shell.so
    if [ ! -f "$plugin" ]; then
        echo "SKIP: the layer-shell plugin was not built ($plugin)"
        exit 77
    fi
}

# What a check of the host program HOST needs: HOST made reachable for the
# session's user, sway, grim and od with the tools `$@`, and the layer-shell
# plugin beside HOST; skips the check (77) when one is missing.
need_host_tools() {
    HOST=$(reachable_program "$HOST")
    need_tools sway swaymsg grim od "$@"
    need_layer_shell_plugin "$(dirname "$HOST")"
}

WORK=$(mktemp -d)
chmod 755 "$WORK"
pids=()
end_session() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap end_session EXIT

export XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/share XDG_CACHE_HOME=$WORK/cache
export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM QT_WAYLAND_SHELL_INTEGRATION
unset DBUS_SESSION_BUS_ADDRESS
# The session's name, from which the host on Wayland learns whether another
# program draws the desktop: sway's own, whatever session runs the check.
export XDG_CURRENT_DESKTOP=sway
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
# The web engine's sandbox needs namespaces a container may not give.
export QTWEBENGINE_DISABLE_SANDBOX=1

# The prefix that runs a command as the session's user: "${AS_USER[@]}" cmd.
# It replaces itself with the command, so that $! of one started in the
# background is the command's own process.
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
    need_tools setpriv
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chown -R nobody:nogroup "$WORK"
fi

# The path under which the session's user can run the program `$1`: the
# program itself, or, where its build folder is closed to that user (a
# checkout in root's home), a copy in the check's own folder: of its whole
# program folder, which it loads its parts from, or with `alone` of itself.
reachable_program() {
    local program=$1 alone=${2:-}
    if [ ${#AS_USER[@]} -eq 0 ] || "${AS_USER[@]}" test -x "$program"; then
        echo "$program"
        return
    fi
    local folder="$WORK/programs/$(basename "$(dirname "$program")")"
    mkdir -p "$folder"
    if [ "$alone" = alone ]; then
        cp "$program" "$folder/"
    elif [ ! -x "$folder/$(basename "$program")" ]; then
        cp -r "$(dirname "$program")/." "$folder/"
    fi
    chown -R nobody:nogroup "$WORK/programs"
    echo "$folder/$(basename "$program")"
}

# Polls `command` every tenth of a second for up to `seconds`: by the clock,
# as a capture of the screen can take longer than the pause between polls.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt "$end" ] || return 1
        sleep 0.1
    done
}

swaymsg_() { "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" "$@" >/dev/null; }
sway_tree() { "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -t get_tree; }

# Moves the seat's cursor to `$1`,`$2` of the layout, in logical pixels (a
# move after the jump, which clients see as motion), and clicks `$3` there
# when given.
click() {
    swaymsg_ seat - cursor set "$1" "$2"
    swaymsg_ seat - cursor move 1 0
    [ -n "${3:-}" ] || return 0
    swaymsg_ seat - cursor press "$3"
    swaymsg_ seat - cursor release "$3"
}

# Starts sway with one headless output of `$1` (WIDTHxHEIGHT) and the
# config lines on stdin; sets WAYLAND_DISPLAY, SWAYSOCK and SWAY_PID.
start_sway() {
    local size=$1
    {
        echo "xwayland disable"
        echo "output HEADLESS-1 mode $size position 0 0"
        cat
    } >"$WORK/sway.config"
    launch_sway "$WORK/sway.config" "$WORK/sway.log"
}

# Starts sway on config `$1`, logging to `$2`, and waits for its sockets:
# those that were not there before it.
launch_sway() {
    local before
    before=$(ls "$XDG_RUNTIME_DIR")
    "${AS_USER[@]}" sway -c "$1" >"$2" 2>&1 &
    SWAY_PID=$!
    pids+=($SWAY_PID)
    new_socket() { ls "$XDG_RUNTIME_DIR" | grep -v lock | grep -e "^$1" | grep -vxF "$before" | head -n 1; }
    find_socket() {
        WAYLAND_DISPLAY=$(new_socket wayland-)
        SWAYSOCK=$(new_socket sway-ipc.)
        [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ]
    }
    wait_for 20 find_socket || fail "sway did not start"
    SWAYSOCK=$XDG_RUNTIME_DIR/$SWAYSOCK
    export WAYLAND_DISPLAY SWAYSOCK
    wait_for 10 swaymsg_ -t get_outputs || fail "sway does not answer"
}

# Starts sway with two outputs side by side that can be taken away, WL-1
# and WL-2 of 1280 x 800 each, and the config lines on stdin. Headless
# outputs of sway 1.7 can be neither disabled nor unplugged, so this sway
# runs nested in a headless one, each output a window there, which goes
# with its window (take_output_away). Sets what start_sway sets and
# PARENT_SWAYSOCK.
start_nested_sway() {
    local config
    config=$(cat)
    start_sway 2600x1700 <<'PARENT'
default_border none
default_floating_border none
for_window [app_id="wlroots"] floating enable, resize set 1280 800
PARENT
    PARENT_SWAYSOCK=$SWAYSOCK
    {
        echo "xwayland disable"
        echo "output WL-1 position 0 0"
        echo "$config"
    } >"$WORK/nested.config"
    [ ${#AS_USER[@]} -gt 0 ] && chown nobody:nogroup "$WORK/nested.config"
    WLR_BACKENDS=wayland launch_sway "$WORK/nested.config" "$WORK/nested.log"
    add_output WL-2
}

# Adds an output to the nested sway to the right of WL-1; sway names it
# `$1` (WL-2 first, then WL-3 and on).
add_output() {
    swaymsg_ create_output || fail "sway made no output $1"
    output_there() { swaymsg_ output "$1" position 1280 0; }
    wait_for 10 output_there "$1" || fail "sway has no output $1"
    wait_for 10 sized "$1" || fail "the output $1 is not 1280 x 800"
}
sized() {
    "${AS_USER[@]}" swaymsg -s "$SWAYSOCK" -p -t get_outputs |
        grep -A 3 "^Output $1 " | grep -q "Current mode: 1280x800 "
}

# Takes the nested output `$1` away as unplugging would: its window closes.
take_output_away() {
    "${AS_USER[@]}" swaymsg -s "$PARENT_SWAYSOCK" "[title=\"wlroots - $1\"]" kill >/dev/null ||
        fail "the window of $1 did not close"
}

# The colour of pixel `$2`,`$3` of the binary PPM `$1`, as rrggbb.
ppm_pixel() {
    local file=$1 x=$2 y=$3 width header
    # The header: "P6", the size, the largest value, each on a line of its own.
    width=$(sed -n 2p "$file" | cut -d' ' -f1)
    header=$(head -n 3 "$file" | wc -c)
    od -An -tx1 -j $((header + (y * width + x) * 3)) -N3 "$file" | tr -d ' \n'
}

# Captures output `$1` to `$2` (binary PPM).
capture() { "${AS_USER[@]}" grim -t ppm -o "$1" "$2"; }

# The colour of pixel `$2`,`$3` of output `$1` now, as rrggbb; its capture
# stays in $WORK/<output>.ppm.
pixel() { capture "$1" "$WORK/$1.ppm" && ppm_pixel "$WORK/$1.ppm" "$2" "$3"; }
is_colour() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
not_colour() { ! is_colour "$@"; }

# Keeps output `$2`'s (HEADLESS-1's) last capture as the picture `$1`.png in
# the folder SHOTS, when the check has one and ImageMagick is there.
keep_shot() {
    local output=${2:-HEADLESS-1}
    command -v convert >/dev/null && [ -n "${SHOTS:-}" ] && [ -f "$WORK/$output.ppm" ] || return 0
    mkdir -p "$SHOTS" && convert "$WORK/$output.ppm" "$SHOTS/$1.png"
}

# Gives the seat a keyboard for the rest of the check, a virtual one that
# types nothing. Headless sway has none, and a client takes up the keyboard
# only once the seat has one: the keys of a short-lived virtual keyboard
# (each wtype's own) would be over before the client listened.
hold_keyboard() {
    "${AS_USER[@]}" wtype -s 3600000 &
    pids+=($!)
}

# Starts the host program `$1` as the session's user, with the environment
# assignments that follow (NAME=value ...), its log in $WORK/host.log; its
# process is HOST_PID. The check's files become the user's first.
start_host() {
    local program=$1
    shift
    [ ${#AS_USER[@]} -eq 0 ] || chown -R nobody:nogroup "$WORK"
    "${AS_USER[@]}" env "$@" "$program" >"$WORK/host.log" 2>&1 &
    HOST_PID=$!
    pids+=($HOST_PID)
}

# Starts the virtual pointer program POINTER: headless sway has no pointer
# of its own.
start_pointer() {
    [ -x "$POINTER" ] || fail "no virtual pointer program at $POINTER"
    "${AS_USER[@]}" "$POINTER" >"$WORK/pointer.log" 2>&1 &
    pids+=($!)
    wait_for 10 grep -q ready "$WORK/pointer.log" || fail "no virtual pointer: $(cat "$WORK/pointer.log")"
}

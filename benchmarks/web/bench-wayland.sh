#!/usr/bin/env bash
# The desktop host on Wayland beside the host on X11, in one run of
# `bench_web wayland`: a headless sway (software drawing) and an Xvfb, both
# one screen of 1280 x 720 at scale 1, started here in a session of their
# own (tests/desktop/sway-session.sh: private XDG folders; under root, sway
# and everything after it run as `nobody`, as sway refuses root).
#
#   bench-wayland.sh <bench_web program> [seconds=60] [interval=10] [runs=1]
set -u

BENCH=$1
shift

fail() {
    echo "bench-wayland: $*" >&2
    [ -f "$WORK/sway.log" ] && tail -n 5 "$WORK/sway.log" >&2
    exit 1
}

source "$(dirname "$0")/../../tests/desktop/sway-session.sh"
need_tools sway swaymsg Xvfb
BENCH=$(reachable_program "$BENCH")

start_sway 1280x720 <<'CONFIG'
output HEADLESS-1 scale 1
CONFIG

# Xvfb picks a free display and says which.
"${AS_USER[@]}" Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp >"$WORK/xvfb.out" 2>"$WORK/xvfb.log" &
pids+=($!)
x_ready() { [ -s "$WORK/xvfb.out" ]; }
wait_for 20 x_ready || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$WORK/xvfb.out")

# bench_web's own temporary folder must be the session user's.
export TMPDIR=$WORK/tmp
mkdir -p "$TMPDIR"
[ ${#AS_USER[@]} -gt 0 ] && chown -R nobody:nogroup "$WORK"

"${AS_USER[@]}" "$BENCH" wayland "$@"

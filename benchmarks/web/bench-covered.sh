#!/usr/bin/env bash
# The desktop host's CPU while its frame is covered, against while it shows:
# the real DeskHost on the benchmark's slide show (ten photos, a change
# every INTERVAL seconds with its fade) on Xvfb under openbox, measured over
# SECONDS with the frame in sight, then over SECONDS under a window that
# covers the whole screen (the host pauses: its log says so), then again in
# sight. CPU is the host's and its engine helpers', from /proc.
#
#   bench-covered.sh <DeskHost> <bench_web> [seconds=30] [interval=5]
set -u

HOST=$1
BENCH=$2
SECONDS_EACH=${3:-30}
INTERVAL=${4:-5}

fail() {
    echo "bench-covered: $*" >&2
    [ -f "$WORK/host.log" ] && tail -n 10 "$WORK/host.log" >&2
    exit 1
}

source "$(dirname "$0")/../../tests/desktop/x-session.sh"
source "$(dirname "$0")/../../tests/desktop/desktop-state.sh"
need_tools Xvfb openbox xmessage xdotool ps

start_xvfb 1280x800
start_wm openbox

STATE=$(QT_QPA_PLATFORM=offscreen "$BENCH" pages "$WORK/pages" "$INTERVAL") ||
    fail "the pages were not made"
mkdir -p "$(dirname "$STATE_FILE")"
cp "$STATE" "$STATE_FILE"

QT_LOGGING_RULES="glimmerbox.deskhost.info=true" "$HOST" >"$WORK/host.log" 2>&1 &
HOST_PID=$!
pids+=($HOST_PID)
shown() { xdotool search --onlyvisible --name '^Glimmerbox Desktop$' >/dev/null 2>&1; }
wait_for 90 shown || fail "the desktop host did not show"

# Clock ticks of CPU of the process `$1` and all below it.
tree_ticks() {
    local pid=$1 total child
    total=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
    for child in $(ps -o pid= --ppid "$pid"); do
        total=$((total + $(tree_ticks "$child")))
    done
    echo "$total"
}
# Seconds of CPU of the host over SECONDS_EACH seconds from now.
measure() {
    local before after
    before=$(tree_ticks $HOST_PID)
    sleep "$SECONDS_EACH"
    after=$(tree_ticks $HOST_PID)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz }'
}
per_change() { awk -v cpu="$1" -v s="$SECONDS_EACH" -v i="$INTERVAL" 'BEGIN { printf "%.3f", cpu / (s / i) }'; }

sleep 10 # the engine's start and the first photos
echo "load average $(cut -d' ' -f1-3 /proc/loadavg); a change every $INTERVAL s, $SECONDS_EACH s each"
SHOWN=$(measure)
echo "in sight:  $SHOWN s of CPU, $(per_change "$SHOWN") s per change"

xmessage -geometry 1280x800+0+0 "Over the desktop" >/dev/null 2>&1 &
pids+=($!)
paused() { grep -q "The slide show pauses" "$WORK/host.log"; }
wait_for 20 paused || fail "the frame was covered and the slide show did not pause"
sleep 2 # a change that was on its way when the cover came
COVERED=$(measure)
echo "covered:   $COVERED s of CPU, $(per_change "$COVERED") s per interval"

kill "${pids[-1]}"
resumed() { grep -q "The slide show goes on" "$WORK/host.log"; }
wait_for 20 resumed || fail "the frame showed again and the slide show did not go on"
AGAIN=$(measure)
echo "in sight again: $AGAIN s of CPU, $(per_change "$AGAIN") s per change"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"

#!/bin/bash
# The figures of bench/README.md that do not hang on the machine's speed, each against its limit with a tenth to spare:
# the window's peak memory at the menu on a second start, and what the headless game allocates and keeps over many
# runs. Runs under a virtual X server; takes the folder of the programs and that of the bench's scripts.
set -u
bin=$1
scripts=$2
home=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill -9 $pid 2>/dev/null; rm -rf "$home"' EXIT
failed=0

menu_mb_limit=176      # VmHWM 1 s after the menu shows: the 160 MB asked, and a tenth
runs_spread_limit=2.2  # percent: 100 runs against 10, in live objects and in peak memory

# fail TEXT: notes a figure past its limit
fail() {
    printf 'FAILED: %s\n' "$1"
    failed=1
}

# The window's start, until its log shows the menu; false after a minute without it.
start_window() {
    rm -f "$home/grumm.log"
    SDL_AUDIODRIVER=dummy "$bin/grumm" --home "$home" --size 540x960 >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        grep -q 'MainMenu = True' "$home/grumm.log" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

stop_window() {
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

# The first start fills the caches, as a player's first start does.
if start_window; then
    sleep 2
    stop_window
    if start_window; then
        sleep 1
        menu_mb=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null)
        stop_window
        echo "window at the menu: VmHWM ${menu_mb:-unread} MB (limit $menu_mb_limit)"
        if [[ -z $menu_mb ]]; then
            fail "the window ended before its memory at the menu was read"
        else
            awk -v a="$menu_mb" -v b="$menu_mb_limit" 'BEGIN { exit !(a > b) }' && fail "the window's memory at the menu"
        fi
    else
        fail "the window's second start never reached the menu"
    fi
else
    fail "the window's first start never reached the menu"
fi

# report SCRIPT: the driver's report of a bench script, as JSON on one line. Called within $( ), so a failure is told
# on the standard error, and the empty report fails the figures below.
report() {
    rm -f "$home/report.json"
    "$bin/grumm-sim" --report "$home/report.json" "$scripts/$1" >/dev/null 2>&1 || { fail "$1 did not play" >&2; return; }
    cat "$home/report.json"
}

figures=$(python3 - "$runs_spread_limit" "$(report ten-km.play)" "$(report runs-10.play)" "$(report runs-100.play)" <<'END'
import json, sys
limit = float(sys.argv[1])
try:
    ten_km, ten, hundred = (json.loads(text) for text in sys.argv[2:5])
except ValueError:
    print("FAILED: a report could not be read")
    sys.exit(1)
failed = False
print("10 km: allocations in the median frame", ten_km["allocations"]["p50"])
if ten_km["allocations"]["p50"] > 0:
    print("FAILED: the median frame allocates")
    failed = True
for key in ("live_objects", "peak_rss_mb"):
    spread = abs(hundred[key] / ten[key] - 1) * 100
    print("100 runs against 10: %s %s against %s, %.2f%% (limit %s%%)" % (key, hundred[key], ten[key], spread, limit))
    if spread > limit:
        print("FAILED: 100 runs keep more than 10 in", key)
        failed = True
sys.exit(1 if failed else 0)
END
) || failed=1
echo "$figures"
exit $failed

#!/bin/bash
# How the programs meet a person at a terminal. Runs under a virtual X server; takes the folder of the programs.
set -u
bin=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
failed=0

# expect STATUS TEXT COMMAND...
expect() {
    local status=$1 text=$2 output
    shift 2
    output=$("$@" 2>&1)
    if [[ $? != "$status" || $output != *"$text"* ]]; then
        printf 'FAILED: %s\nwanted status %s and "%s", got:\n%s\n' "$*" "$status" "$text" "$output"
        failed=1
    fi
}

expect 0 "--server" "$bin/grumm" --help
expect 0 "until" "$bin/grumm-sim" --help
expect 109 "--fast (see --help)" "$bin/grumm-pack" . "$home" --fast
expect 109 "--fast (see --help)" "$bin/grumm-server" --fast
expect 2 "540x960" "$bin/grumm" --size huge
expect 2 "2027-03-01" "$bin/grumm-sim" --date tomorrow -
expect 1 "input:2: fly" "$bin/grumm-sim" - <<<$'wait 1\nfly'
expect 0 '"frames": 6' "$bin/grumm-sim" --report - - <<<'wait 0.1'
expect 1 "grumm-sim --render" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    SDL_KMSDRM_DEVICE_INDEX=99 "$bin/grumm" --home "$home"
expect 0 "" env -u DISPLAY "$bin/grumm-sim" --render 100x160 - <<<"shot $home/shot.png"
expect 0 "PNG" head -c 4 "$home/shot.png"

expect 0 "" "$bin/grumm-sim" --home "$home" - <<<'pref Visitor 7'
"$bin/grumm" --home "$home" &
game=$!
expect 0 "" timeout 60 xdotool search --sync --name '^Grumm$'
expect 1 "already running" "$bin/grumm" --home "$home"
kill -TERM $game
wait $game || { echo "FAILED: the game did not end cleanly"; failed=1; }
expect 0 "" "$bin/grumm-sim" --home "$home" - <<<'expect pref Visitor == 7'

exit $failed

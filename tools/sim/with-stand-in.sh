#!/bin/sh
# Plays a script against a grumm-server of its own, on a free loopback port and with a fresh home, and stops the
# server when the script ends:
#     tools/sim/with-stand-in.sh build/release/bin tests/scenarios/online/login.play [grumm-sim options]
# When a folder lies beside the script under the script's name (online/gift/ for online/gift.play), its files are
# copied into the server's home first: bulletins.json, friends.json, static/...
set -eu
bin=$1
script=$2
shift 2

home=$(mktemp -d "${TMPDIR:-/tmp}/grumm-stand-in-XXXXXX")
server=
status=1
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$home"
    exit $status
}
trap finish EXIT
trap 'exit 130' INT TERM

files="${script%.play}"
if [ -d "$files" ]; then cp -R "$files/." "$home/"; fi

"$bin/grumm-server" --port 0 --home "$home" >"$home/address" &
server=$!
tries=0
until [ -s "$home/address" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "with-stand-in: grumm-server did not start" >&2
        exit 1
    fi
    sleep 0.05
done
status=0
"$bin/grumm-sim" --server "$(head -n 1 "$home/address")" "$@" "$script" || status=$?
exit $status

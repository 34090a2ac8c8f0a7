#!/usr/bin/env bash
# online-match.sh PROGRAMS [HOST]: two players on the online road play one match against each other, each in a game
# of their own: one as the hunter, one as a chicken, with the keys alone, against the match server that
# henhouse-peer plays on loopback. The server seats bots in the three other places, confirms what needs no judging
# and ends the match after a while; both games must come to the result screen with nothing logged as an error. Their
# pictures are left in shots/online-match/ beside the folder of the programs. The servers listen on HOST, a loopback
# address (default 127.0.0.1), so that runs on different ones do not meet.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.1}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-match
work=$(mktemp -d)
peer_pids=()
stop() {
    for pid in "${peer_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap stop EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

# The backend serves one game at a time: the hunter's backend also plays the match server, the chicken's is a
# second one. The game looks for the match server on its backend's host, at its usual port.
match_port=20127
start_peer() {
    local name=$1
    shift
    (cd "$tree" && exec "$programs/henhouse-peer" --profile tools/peers/profiles/hen.txt --host "$host" "$@" \
        --port-file "$work/$name.port" >"$work/$name-peer.out" 2>&1) &
    peer_pids+=($!)
    for _ in $(seq 100); do
        [[ -s $work/$name.port ]] && return
        sleep 0.05
    done
    cat "$work/$name-peer.out" >&2
    echo "henhouse-peer did not listen" >&2
    exit 1
}
start_peer hunter --match-port "$match_port" --match-players 2 --settle-after 45
start_peer chicken --searches-wait

shots=$programs/../shots/online-match
play() {
    local side=$1
    mkdir -p "$shots/$side"
    local status=0
    env --chdir="$shots/$side" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$scripts/$side.script" \
        --data-dir "$work/$side" --assets "$tree/tests/assets" --server "$host:$(cat "$work/$side.port")" \
        >"$work/$side.out" 2>&1 || status=$?
    return $status
}
play hunter &
hunter=$!
play chicken &
chicken=$!
status=0
wait "$hunter" || { echo "the hunter's game failed:" >&2; cat "$work/hunter.out" >&2; status=1; }
wait "$chicken" || { echo "the chicken's game failed:" >&2; cat "$work/chicken.out" >&2; status=1; }
((status == 0)) || { echo "the match server's peer said:" >&2; cat "$work/hunter-peer.out" >&2; }
exit $status

#!/usr/bin/env bash
# Two games meet in one online match against the match server that henhouse-peer plays on loopback, and a bot plays
# each one's seat to the end: one as the hunter, one as a chicken, with bots of the server's in the other places. The
# server confirms every request as it would, judges hits from where the players stand, and ends the match when every
# chicken is out or after a while. Both games must come to the result screen of the one settlement with nothing
# logged as an error, and the server must have answered the actions of both sides, bots included.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-autoplay
work=$(mktemp -d)
peer_pids=()
stop_peers() {
    for pid in "${peer_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    peer_pids=()
}
trap 'stop_peers; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

# As in online-match.sh: the hunter's backend also plays the match server, at the usual port on its host.
start_peer() {
    local name=$1
    shift
    (cd "$tree" && exec "$programs/henhouse-peer" --profile tools/peers/profiles/hen.txt "$@" \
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
start_peer hunter --match-port 20127 --match-players 2 --settle-after 60 --match-report "$work/report.txt"
start_peer chicken --searches-wait

shots=$programs/../shots/online-autoplay
play() {
    local side=$1
    mkdir -p "$shots/$side"
    env --chdir="$shots/$side" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$scripts/$side.script" \
        --data-dir "$work/$side" --assets "$tree/tests/assets" --server "127.0.0.1:$(cat "$work/$side.port")" \
        >"$work/$side.out" 2>&1
}
play hunter &
hunter=$!
play chicken &
chicken=$!
status=0
wait "$hunter" || { echo "the hunter's game failed:" >&2; cat "$work/hunter.out" >&2; status=1; }
wait "$chicken" || { echo "the chicken's game failed:" >&2; cat "$work/chicken.out" >&2; status=1; }
stop_peers
if ((status != 0)); then
    echo "the match server's peer said:" >&2
    cat "$work/hunter-peer.out" >&2
    exit 1
fi

# What the server answered, by the order in which the games queued: "client N side S character C TYPExCOUNT...".
report=$work/report.txt
cat "$report"
fail() {
    echo "$1" >&2
    exit 1
}
grep -qx "settled 1" "$report" || fail "the match was not settled once"
answered() { # the side, or "any", then request types of which at least one must have been answered for it
    local lines
    local pattern="^client [0-9]+ side $1 "
    [[ $1 == any ]] && pattern='^client '
    lines=$(grep -E "$pattern" "$report") || fail "no game played side $1"
    shift
    local type
    for type in "$@"; do
        [[ " ${lines//$'\n'/ } " =~ \ ${type}x ]] && return
    done
    fail "none of $* was answered: $lines"
}
# Both move; the hunter swings; the chicken does a chicken's work; the gears are opened, by a player or a bot.
answered 0 9
answered 1 9
answered 0 45
answered 1 49 51 53 58 60 66 68 70 72 96 112 247
answered any 58 280
# Only the game that the server named moves the bots.
(($(grep -c ' 290x' "$report") == 1)) || fail "not exactly one game moved the bots"

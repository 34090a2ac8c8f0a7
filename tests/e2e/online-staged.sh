#!/usr/bin/env bash
# online-staged.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the server starts each player where a skill meets what it needs, and the keys alone play it: the repairman
# starts by a gear and beside two boxes along a wall; a hen opens the gear, he sends his repair machine to it, she
# hits the machine, and the finished gear ends it; he breaks the near box with a swing and charges into the other. The
# server's bots play the other chickens far off. The games must come to the result screen with nothing logged as an
# error and agree there on the one settlement, and the server must have answered each of those requests. HOST is a
# loopback address (default 127.0.0.6, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.6}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-staged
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

# The map of area 2 with its boxes as that area's seed lays them: boxes 24 and 26 stand at (10.37, 41) and
# (17.67, 41) against a wall. The repairman starts 1.2 m south of the first, so that the second lies within his
# charge's reach as he runs east along the wall, and the first gear stands 4.3 m south of him, within his reach and
# the hen's, who starts beside it; the bots start in the far south-west corner. Hunters: 3 repairman; chickens: 0 hen,
# 2 nurse, 6 muscle, 3 engineer.
characters=3,0,2,6,3
places="10.37 39.8, 12 35.5, -60 -58, -58 -60, -58 -58"
gears="10.37 35.5"
# Each player has a name of its own, so that the result screens tell the rows apart.
start_peer() {
    local name=$1
    shift
    sed "s/^PName=.*/PName=${name^}/" "$tree/tools/peers/profiles/hen.txt" >"$work/$name.profile"
    (cd "$tree" && exec "$programs/henhouse-peer" --profile "$work/$name.profile" --host "$host" --veteran "$@" \
        --port-file "$work/$name.port" >"$work/$name-peer.out" 2>&1) &
    peer_pids+=($!)
    for _ in $(seq 100); do
        [[ -s $work/$name.port ]] && return
        sleep 0.05
    done
    cat "$work/$name-peer.out" >&2
    echo "henhouse-peer on $host did not listen" >&2
    exit 1
}
start_peer hunter --match-port 20127 --match-players 2 --settle-after 20 --characters "$characters" \
    --start-places "$places" --gears "$gears" --match-report "$work/report.txt"
start_peer chicken --searches-wait

shots=$programs/../shots/online-staged
play() {
    local side=$1
    mkdir -p "$shots/$side"
    env --chdir="$shots/$side" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$scripts/$side.script" \
        --data-dir "$work/$side" --assets "$tree/tests/assets" --server "$host:$(cat "$work/$side.port")" \
        >"$work/$side.out" 2>&1
}
play hunter &
hunter=$!
play chicken &
chicken=$!
status=0
wait "$hunter" || { echo "the hunter's game failed:" >&2; cat "$work/hunter.out" >&2; status=1; }
wait "$chicken" || { echo "the chicken's game failed:" >&2; cat "$work/chicken.out" >&2; status=1; }
kill "${peer_pids[0]}" && wait "${peer_pids[0]}" || true
if ((status != 0)); then
    echo "the match server's peer said:" >&2
    cat "$work/hunter-peer.out" >&2
    exit 1
fi

cat "$work/report.txt"
fail() {
    echo "$1" >&2
    exit 1
}
grep -qx "settled 1" "$work/report.txt" || fail "the match was not settled once"
# Each player's seat, then the request types that must have been answered for it: the repair machine (199), its
# arrival and end at the gear (208, 210), the broken box (98) and the charge into a box (206); the hen's gear (58)
# and her hit on the machine (212).
answered() {
    local who=$1 seat wanted
    shift
    seat=$(grep -E "^seat [0-9]+ side ${who%/*} character ${who#*/} " "$work/report.txt") || fail "no player was $who"
    for wanted in "$@"; do
        [[ " $seat " =~ \ ${wanted}x ]] || fail "$who: request $wanted was not answered"
    done
}
answered 0/3 199 208 210 98 206
answered 1/0 58 212

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter chicken

#!/usr/bin/env bash
# online-rebuild.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which two players stand where the keys alone bring about what otherwise only chance does: the chef breaks a board
# with a swing and the engineer beside it builds it up again; then she hides in a box that he watches her get into,
# and his swing knocks her out of it. The server's bots play the other chickens far off. Both games must come to the
# result screen of the one settlement with nothing logged as an error and agree there on that settlement, and the
# server must have answered each of those requests. HOST is a loopback address (default 127.0.0.8, clear of the other
# online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.8}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rebuild
common=$tree/tests/e2e/online-rescue
work=$(mktemp -d)
shots=$programs/../shots/online-rebuild
peer_pids=()
stop() {
    for pid in "${peer_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    # What the games and the server said stays beside the pictures.
    cp "$work"/*.out "$work"/report.txt "$shots" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

# The map of area 2 with its boxes as that area's seed lays them: obstacle 0, a board in a gap of a wall that runs
# north, stands at (-30, 24), and box 18 at (-27, 26.56). The chef starts 3 m east of the board and 3 m south of the
# box, facing north as everybody starts, so that he need only turn west to reach the board and north to reach the box;
# the engineer starts 1.5 m south of the box, within her reach of the board. The bots start in the far south-west
# corner. Hunters: 0 chef; chickens: 3 engineer, 2 nurse, 0 hen, 6 muscle.
characters=0,3,2,0,6
places="-27 23.5, -27 25, -60 -58, -58 -60, -60 -60"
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
    --start-places "$places" --match-report "$work/report.txt"
start_peer engineer --searches-wait

play() {
    local side=$1 group=Btn_CK
    [[ $side == hunter ]] && group=Btn_LM
    mkdir -p "$shots/$side"
    {
        sed "s|Group/SIDE|Group/$group|" "$common/queue.script"
        cat "$scripts/$side.script" "$common/end.script"
    } >"$work/$side.script"
    env --chdir="$shots/$side" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$work/$side.script" \
        --data-dir "$work/$side" --assets "$tree/tests/assets" --server "$host:$(cat "$work/$side.port")" \
        >"$work/$side.out" 2>&1
}
sides=(hunter engineer)
games=()
for side in "${sides[@]}"; do
    play "$side" &
    games+=($!)
done
status=0
for index in "${!sides[@]}"; do
    wait "${games[$index]}" || {
        echo "the ${sides[$index]}'s game failed:" >&2
        cat "$work/${sides[$index]}.out" >&2
        status=1
    }
done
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
# Each player's seat, then the request types that must have been answered for it: the chef's swings (45) and the
# board that one broke (47); the engineer's rebuild, begun (120) and finished (122), and the box that she got into
# (96); and that she left it (112) after she got in, which the swing brings about.
answered() {
    local who=$1 seat wanted
    shift
    seat=$(grep -E "^seat [0-9]+ side ${who%/*} character ${who#*/} " "$work/report.txt") || fail "no player was $who"
    for wanted in "$@"; do
        [[ " $seat " =~ \ ${wanted}x ]] || fail "$who: request $wanted was not answered"
    done
}
answered 0/0 45 47
answered 1/3 120 122 96 112
engineer=$(grep -E '^seat [0-9]+ side 1 character 3 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $engineer:" "$work/report.txt") " =~ \ 96\ (.*\ )?112\  ]] ||
    fail "the engineer did not leave the box after she got into it"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter engineer

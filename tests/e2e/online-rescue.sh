#!/usr/bin/env bash
# online-rescue.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which three players stand where the keys alone bring about what otherwise only chance does: the shooter wounds a
# muscle that stands before him, and a nurse behind it cures it; he wounds it again and sends his dog, which holds it,
# and his next swing knocks it down, so that the dog lets go and comes back; he hooks it, the nurse rescues it from the
# hook, he knocks it down again and it runs its last lap. The server's bots play the other chickens far off. Each game
# must come to the result screen of the one settlement with nothing logged as an error, the three must agree there on
# that settlement, and the server must have answered each of those requests. HOST is a loopback address (default
# 127.0.0.7, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.7}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rescue
work=$(mktemp -d)
peer_pids=()
stop() {
    for pid in "${peer_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    # What the games and the server said stays beside the pictures.
    cp "$work"/*.out "$work"/report.txt "$shots" 2>/dev/null || true
    rm -rf "$work"
}
shots=$programs/../shots/online-rescue
trap stop EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

# Hunters: 2 shooter; chickens: 6 muscle, 2 nurse, 0 hen, 3 engineer. The muscle's game queues first, so that it is
# handed the first chicken and the first chicken's place, 1.5 m east of the shooter; the nurse stands 2.5 m farther,
# in reach of the muscle but out of the swing's; the bots start in the far south-west corner.
characters=2,6,2,0,3
places="0 0, 1.5 0, 4 0, -60 -58, -58 -60"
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
start_peer hunter --match-port 20127 --match-players 3 --settle-after 44 --characters "$characters" \
    --start-places "$places" --match-report "$work/report.txt"
start_peer muscle --searches-wait
start_peer nurse --searches-wait

play() {
    local side=$1 group=Btn_CK
    [[ $side == hunter ]] && group=Btn_LM
    mkdir -p "$shots/$side"
    {
        sed "s|Group/SIDE|Group/$group|" "$scripts/queue.script"
        cat "$scripts/$side.script" "$scripts/end.script"
    } >"$work/$side.script"
    env --chdir="$shots/$side" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$work/$side.script" \
        --data-dir "$work/$side" --assets "$tree/tests/assets" --server "$host:$(cat "$work/$side.port")" \
        >"$work/$side.out" 2>&1
}
sides=(hunter muscle nurse)
games=()
for side in "${sides[@]}"; do
    play "$side" &
    games+=($!)
    [[ $side == muscle ]] && sleep 4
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
# Each player's seat, then the request types that must have been answered for it: the shooter's dog (161), its
# pursuit (163), hold (165) and return (167), his swings (45) and hook (63); the nurse's rescue from the hook, begun
# (66) and finished (70), and her cure (53); the muscle's last lap (227).
answered() {
    local who=$1 seat wanted
    shift
    seat=$(grep -E "^seat [0-9]+ side ${who%/*} character ${who#*/} " "$work/report.txt") || fail "no player was $who"
    for wanted in "$@"; do
        [[ " $seat " =~ \ ${wanted}x ]] || fail "$who: request $wanted was not answered"
    done
}
answered 0/2 161 163 165 167 45 63
answered 1/2 66 70 53
answered 1/6 227

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter muscle nurse

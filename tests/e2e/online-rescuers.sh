#!/usr/bin/env bash
# online-rescuers.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback,
# in which five players stand where the keys alone bring about what otherwise only chance does: the repairman knocks
# down a scout before him and hooks her, three times over, and each time another of her friends rescues her from the
# hook: a hen, a time chicken, who has used her own skill first, and a muscle. Each game must come to the result
# screen of the one settlement with nothing logged as an error, the five must agree there on that settlement, and the
# server must have answered each of those requests. HOST is a loopback address (default 127.0.0.10, which online-snare.sh and online-struggle.sh also
# use: they never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.10}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rescuers
work=$(mktemp -d)
shots=$programs/../shots/online-rescuers
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 3 repairman; chickens: 1 scout, 0 hen, 4 time, 6 muscle. The chickens' games queue one after the other, so
# that each is handed its place: the scout 1.5 m east of the repairman, and each of the others in reach of her but
# out of his swing's.
characters=3,1,0,4,6
places="0 0, 1.5 0, 3.5 -1, 3 1.5, 1.5 -2.8"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 5 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
for side in scout hen time muscle; do
    start_named_peer "$side" "$host" --veteran --searches-wait
done

status=0
play_all --pause-after scout 4 --pause-after hen 4 --pause-after time 4 hunter scout hen time muscle || status=$?
settle "$status"
# Each player's seat, then the request types that must have been answered for it: the repairman's swings (45) and
# hooks (63), three of them; each rescuer's rescue from the hook, begun (66) and finished (70); the time chicken's
# skill (145).
answered 0/3 45 63
hunter=$(grep -E '^seat [0-9]+ side 0 ' "$work/report.txt" | cut -d' ' -f2)
(($(grep "^turns $hunter:" "$work/report.txt" | grep -o ' 63' | wc -l) == 3)) ||
    fail "the repairman did not hook the scout three times"
answered 1/0 66 70
answered 1/4 145 66 70
answered 1/6 66 70
# The time chicken's skill is a small action (145) with id 0; standing still, she also has herself shown to the
# hunter with the same request type, id 2, which must not pass for it.
time=$(grep -E '^seat [0-9]+ side 1 character 4 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $time:" "$work/report.txt") " =~ \ 145:0\  ]] || fail "the time chicken did not use her own skill"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter scout hen time muscle

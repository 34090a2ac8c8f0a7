#!/usr/bin/env bash
# online-copy.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the copy chicken stands next to a scout, nearer to her than to anybody else, copies the scout's skill and
# uses it: she looks out for the hunter as a scout does. The chef stands by and does nothing; the server's bots play
# the other chickens far off. Each game must come to the result screen of the one settlement with nothing logged as
# an error, the three must agree there on that settlement, and the server must have answered the copy, naming the
# scout, and then the look-out for the copy chicken. HOST is a loopback address (default 127.0.0.23, which no other
# test uses).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.23}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-copy
work=$(mktemp -d)
shots=$programs/../shots/online-copy
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 0 chef; chickens: 1 scout, 5 copy, 0 hen, 6 muscle. The chickens' games queue one after the other, so that
# each is handed its place: the scout north-east of the chef and the copy chicken south of her, 2.5 m apart; the bots
# start in the far north-west corner.
characters=0,1,5,0,6
places="0 0, 3 1.5, 3.5 -1, -60 58, -58 60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 3 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer scout "$host" --veteran --searches-wait
start_named_peer copy "$host" --veteran --searches-wait

status=0
play_all --pause-after scout 4 hunter scout copy || status=$?
settle "$status"
# The copy chicken's copy of a skill (217) and the scout's look-out (51), which she used with it; the scout herself
# used nothing. The copy names the seat whose skill she copies, and the look-out must come after it.
answered 1/5 217 51
scout=$(grep -E '^seat [0-9]+ side 1 character 1 ' "$work/report.txt" | cut -d' ' -f2)
copy=$(grep -E '^seat [0-9]+ side 1 character 5 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $copy:" "$work/report.txt") " =~ \ 217:$scout\ (.*\ )?51\  ]] ||
    fail "the copy chicken did not look out for the hunter after she copied the scout's skill"
if [[ " $(grep "^turns $scout:" "$work/report.txt") " =~ \ 51\  ]]; then fail "the scout looked out herself"; fi

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter scout copy

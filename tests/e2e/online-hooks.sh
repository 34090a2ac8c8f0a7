#!/usr/bin/env bash
# online-hooks.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which four players stand where the keys alone bring about what otherwise only chance does: the chef knocks down a
# hen before him and hooks her, and an engineer beside her rescues her from the hook; he knocks her down and hooks
# her again, and the copy chicken, who has copied the hen's skill and laid an egg with it, rescues her. The server's
# bot plays the last chicken far off. Each game must come to the result screen of the one settlement with nothing
# logged as an error, the four must agree there on that settlement, and the server must have answered each of those
# requests. HOST is a loopback address (default 127.0.0.9, which online-escape.sh also uses: the two never run at
# once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.9}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-hooks
work=$(mktemp -d)
shots=$programs/../shots/online-hooks
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 0 chef; chickens: 0 hen, 5 copy, 3 engineer, 6 muscle. The chickens' games queue one after the other, so
# that each is handed its place: the hen 1.5 m east of the chef, the copy chicken south-east of her and the engineer
# north-east of her, both out of the swing's reach and the copy chicken nearer to the hen than to the engineer; the
# bot starts in the far north-west corner.
characters=0,0,5,3,6
places="0 0, 1.5 0, 3.5 -1, 3 1.5, -60 58"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 4 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait
start_named_peer copy "$host" --veteran --searches-wait
start_named_peer engineer "$host" --veteran --searches-wait

status=0
play_all --pause-after hen 4 --pause-after copy 4 hunter hen copy engineer || status=$?
settle "$status"
# Each player's seat, then the request types that must have been answered for it: the chef's swings (45) and hooks
# (63); the copy chicken's copy of a skill (217), the egg that she laid with it (49), and her rescue from the hook,
# begun (66) and finished (70); the engineer's rescue.
answered 0/0 45 63
answered 1/5 217 49 66 70
answered 1/3 66 70
chef=$(grep -E '^seat [0-9]+ side 0 character 0 ' "$work/report.txt" | cut -d' ' -f2)
(($(grep -oE '^turns '"$chef"':.*' "$work/report.txt" | grep -o ' 63' | wc -l) == 2)) ||
    fail "the chef did not hook the hen twice"
# The copy names the seat whose skill she copies: the hen's.
copy=$(grep -E '^seat [0-9]+ side 1 character 5 ' "$work/report.txt" | cut -d' ' -f2)
hen=$(grep -E '^seat [0-9]+ side 1 character 0 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $copy:" "$work/report.txt") " =~ \ 217:$hen\ (.*\ )?49\  ]] ||
    fail "the copy chicken did not lay an egg after she copied the hen's skill"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen copy engineer

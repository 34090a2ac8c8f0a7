#!/usr/bin/env bash
# online-trapper.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback,
# in which the trapper starts beside a hen: he knocks her down with two swings and hooks her, and she hangs on the
# spit until the end. The server's bots play the other chickens far off. Both games must come to the result screen of
# the one settlement with nothing logged as an error and agree there on that settlement, and the server must have
# answered the swings and the hook and told both games of the hook. HOST is a loopback address (default 127.0.0.21,
# which online-chef.sh and the other staged hunters' tests also use: they never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.21}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-trapper
work=$(mktemp -d)
shots=$programs/../shots/online-trapper
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 1 trapper; chickens: 0 hen, 2 nurse, 6 muscle, 3 engineer. The hen starts 1.5 m east of the trapper; the
# bots start in the far north-west corner.
characters=1,0,2,6,3
places="0 0, 1.5 0, -60 58, -58 60, -60 60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait

status=0
play_all --pause-after hunter 2 hunter hen || status=$?
settle "$status"
# The trapper's seat, then the request types that must have been answered for it: his swings (45) and the hook (63),
# after them; both games were told that the hook began (64).
answered 0/1 45 63
trapper=$(grep -E '^seat [0-9]+ side 0 character 1 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $trapper:" "$work/report.txt") " =~ \ 45\ (.*\ )?63\  ]] ||
    fail "the trapper did not hook the hen after he struck her"
sent_to "0 1" 64
# The hen's own screen showed her on the spit: a hooked chicken's row tells the share of her time on it that is left.
grep -qE '/List_CK/CK[0-9]/Text \[.*\] "[^"]*[0-9]+%"$' "$work/hen.out" || fail "the hen's screen never showed her hooked"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen

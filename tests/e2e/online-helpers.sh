#!/usr/bin/env bash
# online-helpers.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback,
# in which four players stand where the keys alone bring about what otherwise only chance does: the chef wounds a hen
# before him, and a nurse beside her begins to cure her and lets go before the cure is done; he knocks the hen down,
# and a scout begins to help her up and lets go too early; the nurse then helps her up from the floor. He knocks her
# down again and hooks her, and the scout rescues her from the hook. The server's bot plays the last chicken far off.
# Each game must come to the result screen of the one settlement with nothing logged as an error, the four must agree
# there on that settlement, the hen's screen must have shown her wounded, down, up again, roasting and rescued in
# that order, and the server must have answered each of those requests. HOST is a loopback address (default
# 127.0.0.22, which online-cancels.sh also uses: the two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.22}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-helpers
work=$(mktemp -d)
shots=$programs/../shots/online-helpers
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 0 chef; chickens: 0 hen, 2 nurse, 1 scout, 6 muscle. The chickens' games queue one after the other, so
# that each is handed its place: the hen 1.5 m east of the chef, the nurse south-east of her and the scout north-east
# of her, both in reach of her but out of his swing's; the bot starts in the far north-west corner.
characters=0,0,2,1,6
places="0 0, 1.5 0, 3.5 -1, 3 1.5, -60 58"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 4 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait
start_named_peer nurse "$host" --veteran --searches-wait
start_named_peer scout "$host" --veteran --searches-wait

status=0
play_all --pause-after hen 4 --pause-after nurse 4 hunter hen nurse scout || status=$?
settle "$status"

# Each player's seat, then the request types that must have been answered for it: the chef's swings (45) and his one
# hook (63); the nurse's cure (53) stopped before its end (55), then her help, begun (66) and finished (70), which can
# only have lifted the hen from the floor, as he had not hooked her yet (her screen showed her up again before he
# did); the scout's help begun and cancelled (68), then her rescue from the hook, begun and finished.
answered 0/0 45 63
answered 1/2 53 55 66 70
answered 1/1 66 68 70
chef=$(grep -E '^seat [0-9]+ side 0 character 0 ' "$work/report.txt" | cut -d' ' -f2)
(($(grep "^turns $chef:" "$work/report.txt" | grep -o ' 63' | wc -l) == 1)) ||
    fail "the chef did not hook the hen exactly once"
answered_in_order 1/2 53 55 66 70
answered_in_order 1/1 66 68 66 70
# The hen's screen showed her on the spit between her two rescues (the script checks the rest of her states).
grep -qE '^Match/Hud/Show/Main/Show/List_CK/CK0(/[^ ]*)? \[.*\] "Time left [0-9]+%"$' "$work/hen.out" ||
    fail "the hen's screen did not show her on the spit"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen nurse scout

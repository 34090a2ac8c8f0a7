#!/usr/bin/env bash
# online-bothunter.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback,
# with two players who both queue as chickens, so that the server seats a bot as the hunter and the first game hosts
# it with the other bots. The bot hunter starts just behind the other player, who stands still: the hosting game must
# send the hunter bot's forms of its requests (its id first), and the other game must take the answers as its own.
# HOST is a loopback address (default 127.0.0.11, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.11}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-bothunter
common=$tree/tests/e2e/online-rescue
work=$(mktemp -d)
shots=$programs/../shots/online-bothunter
keep_output="*.out report.txt"
queue_folder=$common
source "$tree/tests/e2e/online-peers.bash"

# Seats: the two players (the host, then the prey), then the bots, the hunter first. The host starts in the far
# south-west corner; the bot hunter 2 m south of the prey, facing it as everybody starts facing north; the bot
# chickens in the far north-east. Hunter: 0 chef; chickens: 0 hen, 6 muscle, 2 nurse, 3 engineer.
characters=0,0,6,2,3
places="-27 23.5, -60 -58, -27 25.5, 60 58, 58 60"
start_named_peer host "$host" --veteran --match-port 20127 --match-players 2 --settle-after 20 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer prey "$host" --veteran --searches-wait

# The host queues first, so that the server names its game to move the bots.
status=0
play_all --pause-after host 4 host prey || status=$?
settle "$status" host
grep -q '^client 0 side 1 .* 290x' "$work/report.txt" || fail "the host's game did not move the bots"

# The bot hunter's strikes (255, its id first) went out from the host's game alone, and were answered for the bot's
# seat; the prey's game sent none of them.
grep -Eq '^seat -[0-9]+ side 0 .* 255x' "$work/report.txt" || fail "no strike of the bot hunter was answered"
grep -Eq '^client 0 .* 255x' "$work/report.txt" || fail "the host's game sent no strike of the bot hunter"
! grep -Eq '^client 1 .* (45|255)x' "$work/report.txt" || fail "the prey's game sent a hunter's strike"
# The prey's game took the strike as its own: its row on its own screen no longer says healthy. By then the bot hunter
# may have hooked it, and the row tells the share of its time on the spit that is left.
row=$(grep -E '/List_CK/CK[0-9]/Info \[.*\] "Prey\\n' "$work/prey.out" | grep -oE 'CK[0-9]' | head -1 || true)
[[ -n $row ]] ||
    fail "the prey's screen has no row of its own"
state=$(grep -E "/List_CK/$row/Text \[" "$work/prey.out" | head -1 | sed -E 's/^[^"]*"(.*)"$/\1/' || true)
[[ $state == Wounded || $state == Down || $state =~ [0-9]+%$ ]] || fail "the prey's own row says \"$state\" after the bot hunter's strikes"

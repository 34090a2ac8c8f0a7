#!/usr/bin/env bash
# online-bothook.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback,
# with two players who both queue as chickens, so that the server seats a bot as the hunter and the first game hosts
# it with the other bots. The bot hunter starts just behind the other player, who stands still: he knocks her down and
# hooks her, and the hosting game must send his hook in the bot's form (his id first), from that game alone; the
# other game must take the hook as its own. HOST is a loopback address (default 127.0.0.21, which online-chef.sh and
# the other staged hunters' tests also use: they never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.21}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-bothook
work=$(mktemp -d)
shots=$programs/../shots/online-bothook
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Places: the hunter's first, then the chickens' by seat: the two players (the host, then the prey), then the bots.
# The bot hunter starts in the open, 2 m south of the prey, facing her as everybody starts facing north; the host in
# the far south-west corner, more than 70 m from them both, so that only the bot hunter's nearness makes the prey
# collide in the host's game; the bot chickens in the far north-east. Hunter: 0 chef; chickens: 0 hen, 2 nurse,
# 6 muscle, 3 engineer: the prey is the nurse, who lies where she falls, as a muscle would not.
characters=0,0,2,6,3
places="0 0, -60 -58, 0 2, 60 58, 58 60"
start_named_peer host "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer prey "$host" --veteran --searches-wait

# The host queues first, so that the server names its game to move the bots.
status=0
play_all --pause-after host 4 host prey || status=$?
settle "$status" host

# The bot hunter's hook (278, its id first) went out from the host's game alone, after his strikes (255), and was
# answered for his seat; the prey's game sent no hook of a hunter.
bot=$(grep -E '^seat -[0-9]+ side 0 ' "$work/report.txt" | cut -d' ' -f2) || fail "no bot was the hunter"
[[ " $(grep "^seat $bot " "$work/report.txt") " =~ \ 278x ]] || fail "no hook of the bot hunter was answered"
[[ " $(grep "^turns $bot:" "$work/report.txt") " =~ \ 255\ (.*\ )?278\  ]] ||
    fail "the bot hunter did not hook the prey after he struck her"
grep -Eq '^client 0 .* 278x' "$work/report.txt" || fail "the host's game sent no hook of the bot hunter"
! grep -Eq '^client 1 .* (63|278)x' "$work/report.txt" || fail "the prey's game sent a hunter's hook"
# The prey's game took the hook as its own: her row on her own screen tells the share of her time on the spit that is
# left.
row=$(grep -E '/List_CK/CK[0-9]/Info \[.*\] "Prey\\n' "$work/prey.out" | grep -oE 'CK[0-9]' | head -1 || true)
[[ -n $row ]] || fail "the prey's screen has no row of its own"
grep -qE "/List_CK/$row/Text \[.*\] \"[^\"]*[0-9]+%\"$" "$work/prey.out" ||
    fail "the prey's own row never showed her hooked"

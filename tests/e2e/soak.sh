#!/usr/bin/env bash
# One whole match on every map, between them both sides and every kind of player; and a seed must repeat.
set -euo pipefail
soak=${1:?folder of the programs}/henhouse-soak

"$soak" --map 1 --side lm --player random
"$soak" --map 2 --side ck --player random
"$soak" --map 3 --side lm --player bot
"$soak" --map 0 --side lm --player newcomer | grep -q '"player_escaped": false'
"$soak" --map 1 --side ck --player newcomer >/dev/null

# The player's own escape is told apart from its side's: among a few chicken matches it escapes in some, not in all.
escaped=$("$soak" --map 2 --side ck --player bot --seed 1000 --matches 6 | grep -c '"player_escaped": true' || true)
((escaped > 0 && escaped < 6)) || { echo "FAILED: the player escaped in $escaped of 6 matches" >&2 && exit 1; }

last_hash() { tail -n 1 | grep -o '"state_hash": "[0-9a-f]*"'; }
after_another=$("$soak" --map 0 --seed 1 --matches 2 | last_hash)
alone=$("$soak" --map 0 --seed 2 | last_hash)
[[ $after_another == "$alone" ]] || { echo "FAILED: seed 2 played differently after seed 1" >&2 && exit 1; }

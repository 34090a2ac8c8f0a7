#!/usr/bin/env bash
# One whole match on every map, between them both sides and both kinds of player; and a seed must repeat.
set -euo pipefail
soak=${1:?folder of the programs}/henhouse-soak

"$soak" --map 1 --side lm --player random
"$soak" --map 2 --side ck --player random
"$soak" --map 3 --side lm --player bot

last_hash() { tail -n 1 | grep -o '"state_hash": "[0-9a-f]*"'; }
after_another=$("$soak" --map 0 --seed 1 --matches 2 | last_hash)
alone=$("$soak" --map 0 --seed 2 | last_hash)
[[ $after_another == "$alone" ]] || { echo "FAILED: seed 2 played differently after seed 1" >&2 && exit 1; }

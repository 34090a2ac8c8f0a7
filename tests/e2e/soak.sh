#!/usr/bin/env bash
# One whole match on every map, between them both sides and every kind of player; and a seed must repeat.
set -euo pipefail
soak=${1:?folder of the programs}/henhouse-soak

"$soak" --map 1 --side lm --player random
"$soak" --map 2 --side ck --player random
"$soak" --map 3 --side lm --player bot
"$soak" --map 0 --side lm --player newcomer | grep -q '"player_escaped": false'
# The counts of what befell the chickens, and the player's own moments, come in the order they can happen.
"$soak" --details --map 1 --side ck --player newcomer | awk '
    function field(name,    rest) {
        rest = substr($0, index($0, "\"" name "\": ") + length(name) + 4)
        sub(/[,}].*/, "", rest)
        return rest + 0
    }
    {
        hit = field("player_hit_at"); hooked = field("player_hooked_at"); over = field("player_end_at")
        inOrder = field("hooks") <= field("downs") && field("downs") <= field("hits") && field("hits") > 0 &&
                  hooked > 0 && hit > 0 && hit <= hooked && (over < 0 || hooked <= over) && over <= field("match_seconds")
        if (!inOrder) { print "FAILED: out of order: " $0 > "/dev/stderr"; exit 1 }
    }'

# The player's own escape is told apart from its side's: among a few chicken matches it escapes in some, not in all.
escaped=$("$soak" --map 2 --side ck --player bot --seed 1000 --matches 6 | grep -c '"player_escaped": true' || true)
((escaped > 0 && escaped < 6)) || { echo "FAILED: the player escaped in $escaped of 6 matches" >&2 && exit 1; }

last_hash() { tail -n 1 | grep -o '"state_hash": "[0-9a-f]*"'; }
after_another=$("$soak" --map 0 --seed 1 --matches 2 | last_hash)
alone=$("$soak" --map 0 --seed 2 | last_hash)
[[ $after_another == "$alone" ]] || { echo "FAILED: seed 2 played differently after seed 1" >&2 && exit 1; }

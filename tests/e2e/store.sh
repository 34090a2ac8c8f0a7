#!/usr/bin/env bash
# store.sh PROGRAMS: a player with coins and rubies saved up buys in the store and runs the lab, and the game is started
# again on the same profile: balances, goods and the lab's stock are as they were.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$programs/../shots/store
mkdir -p "$shots"
play() {
    env --chdir="$shots" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$here/store/$1.script" \
        --data-dir "$work/profile" --assets "$here/../assets" --seed 7
}
play first
# What weeks of play would have saved up, and the lobby's guides long since seen.
sed -i 's/^\(text\tPLAYER_DATA\t\)Coin:[0-9]*|Ruby:[0-9]*|/\1Coin:2300|Ruby:1000|/' "$work/profile/prefs.txt"
sed -i 's/^end$/int\tguideState_0\t-1\nend/' "$work/profile/prefs.txt"
grep -q 'Coin:2300|Ruby:1000|' "$work/profile/prefs.txt"
play buy
play again

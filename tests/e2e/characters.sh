#!/usr/bin/env bash
# characters.sh PROGRAMS: a newcomer goes through the character screens and the profile, and the game is started again
# on the same profile: what was chosen is still there. In between, with savings, a character is unlocked, one rises
# a rank, and an outfit and footprints are worn.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$programs/../shots/characters
mkdir -p "$shots"
play() {
    env --chdir="$shots" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$here/characters/$1.script" \
        --data-dir "$work/profile" --assets "$here/../assets" --seed 7
}
play first
# What weeks of play would have saved up: coins and rubies, 20 of Little Wrench's clips and the Snowflakes footprints
# from chests, and the lobby's guides long since seen.
prefs=$work/profile/prefs.txt
sed -i 's/^\(text\tPLAYER_DATA\t\)Coin:[0-9]*|Ruby:[0-9]*|/\1Coin:5000|Ruby:1000|/' "$prefs"
sed -i 's/^int\tguideState_0\t.*$/int\tguideState_0\t-1/' "$prefs"
sed -i 's/^end$/text\tCHARCLIP\t5,20\ntext\tSKIN\t0|1|2|3,0|2,0,0,0\nend/' "$prefs"
grep -q 'Coin:5000|Ruby:1000|' "$prefs"
grep -q '^int.guideState_0.-1$' "$prefs"
play unlock
play again

#!/usr/bin/env bash
# first-visits.sh PROGRAMS: a newcomer's first visits to the lobby, on one profile and on the virtual clock. The first
# start plays the first two matches with the guides; the next opens the second guide chest, wins a third match, which
# brings a chest and a level whose road's first reward the next guide claims, and unlocks and opens the chest; a start
# later that day finds everything booked once and nothing waiting; and the starts of the next two days claim each
# day's first-days gift, after which the lobby waits on nothing.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$programs/../shots/first-visits
mkdir -p "$shots"
play() {
    env --chdir="$shots" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$here/$1.script" \
        --data-dir "$work/profile" --assets "$here/../assets" --seed 1
}
play first-run
play first-visits/chest
play first-visits/again
play first-visits/day-2
play first-visits/day-3

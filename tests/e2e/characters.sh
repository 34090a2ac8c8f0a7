#!/usr/bin/env bash
# characters.sh PROGRAMS: a newcomer goes through the character screens and the profile, and the game is started again
# on the same profile: what was chosen is still there.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$programs/../shots/characters
mkdir -p "$shots"
for part in first again; do
    env --chdir="$shots" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$here/characters/$part.script" \
        --data-dir "$work/profile" --assets "$here/../assets" --seed 7
done

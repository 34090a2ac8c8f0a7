#!/usr/bin/env bash
# samples.sh PROGRAMS: henhouse-dev opens each of its sample scenes, presses every button that its samples show and
# lets them run, without an error. A scene's own script in samples/ is played first, when there is one; then every
# scene with buttons gets press-all.script.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
tree=$(realpath "$(dirname "$0")/../..")
here=$tree/tests/e2e/samples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for file in "$tree"/src/devtools/assets/Scenes/*.xml; do
    scene=$(basename "$file" .xml)
    scripts=()
    [[ -f "$here/$scene.script" ]] && scripts+=("$here/$scene.script")
    grep -q "^# no buttons" "$here/$scene.script" 2>/dev/null || scripts+=("$here/press-all.script")
    for script in "${scripts[@]}"; do
        if ! "$programs/henhouse-dev" --scene "$scene" --script "$script" --data-dir "$work/$scene" \
            >"$work/out" 2>&1; then
            echo "$scene failed in $(basename "$script"):"
            cat "$work/out"
            exit 1
        fi
    done
    if grep -q "^# no buttons" "$here/$scene.script" 2>/dev/null; then
        echo "$scene ran; it has no buttons"
    else
        echo "$scene ran: $(grep -c '^press ' "$work/out" || true) buttons pressed"
    fi
done

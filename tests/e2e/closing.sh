#!/usr/bin/env bash
# The game's window is closed in each scene in turn. It must end with status 0, no error and, when sanitized, no leak.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
[[ ${2:-} == --on-display ]] || exec xvfb-run --auto-servernum bash "$0" "$programs" --on-display
scenes=$(dirname "$0")/../../assets/Scenes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Mesa's driver is kept loaded to the end: once it is unloaded, what it never frees looks like a leak of ours.
driver=(/usr/lib/*/dri/swrast_dri.so)
export ALSOFT_DRIVERS=null ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

for file in "$scenes"/*.xml; do
    scene=$(basename "$file" .xml)
    LD_PRELOAD=${driver[0]} "$programs/henhouse" --scene "$scene" --seed 1 --size 320x180 --data-dir "$work/$scene" \
        >"$work/said" 2>&1 &
    game=$!
    # The log is first written in the scene's first frame.
    while [[ ! -s $work/$scene/outLog.txt ]] && kill -0 "$game"; do sleep 0.1; done
    sleep 1
    kill -TERM "$game" || true # SDL makes the same event of it as of the window's close button.
    if ! wait "$game" || grep -q '^error: ' "$work/said"; then
        cat "$work/said"
        echo "FAILED: closing in $scene" >&2
        exit 1
    fi
    echo "closed in $scene"
done

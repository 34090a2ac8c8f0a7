#!/usr/bin/env bash
# samples.sh PROGRAMS: henhouse-dev opens each of its sample scenes and runs it for a while without an error.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
tree=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
app_pid=
trap '[[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

for file in "$tree"/src/devtools/assets/Scenes/*.xml; do
    scene=$(basename "$file" .xml)
    "$programs/henhouse-dev" --no-window --scene "$scene" --data-dir "$work/$scene" >"$work/out" 2>&1 &
    app_pid=$!
    sleep 3
    kill -0 "$app_pid" || { echo "$scene ended early:"; cat "$work/out"; exit 1; }
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    if grep -q '\[error\]' "$work/out"; then
        echo "$scene logged an error:"
        cat "$work/out"
        exit 1
    fi
    echo "$scene ran"
done

#!/usr/bin/env bash
# debug-page.sh PROGRAMS: opens the debug page of henhouse-dev in headless Chromium, goes through each of its pages,
# presses its buttons and edits its fields. The pictures are left in shots/debug-page beside the programs' folder.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
tree=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
shots=$programs/../shots/debug-page
mkdir -p "$shots"
app_pid=
trap '[[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# No address is no address, not loopback under an empty name.
if said=$(timeout 20 "$programs/henhouse-dev" --no-window --debug-ui 0 --debug-address '' --data-dir "$work/none" 2>&1); then
    echo "henhouse-dev took an empty --debug-address: $said"
    exit 1
fi
[[ $said == *"an address or a name is needed"* ]] || { echo "an empty --debug-address: $said"; exit 1; }

# A runtime configuration kept from an earlier run, for the page's selects to choose its modules and items from.
mkdir -p "$work/data"
printf 'henhouse preferences 1\ntext\tZuv--com.zuv.runtimecfg.cache\t%s\nend\n' \
    '{"modules":{"lobby":{"items":{"banner":{"values":[{"value":"spring","conditions":null}]},"theme":{"values":[{"value":"dark","conditions":null}]}}},"shop":{"items":null}}}' \
    >"$work/data/prefs.txt"
"$programs/henhouse-dev" --no-window --debug-ui 0 --data-dir "$work/data" --assets "$tree/tests/assets" >"$work/out" 2>&1 &
app_pid=$!
for _ in $(seq 300); do
    grep -q '^Debug page: ' "$work/out" && break
    kill -0 "$app_pid" || { cat "$work/out"; exit 1; }
    sleep 0.1
done
url=$(sed -n 's/^Debug page: //p' "$work/out")
node "$tree/tests/devtools/browser/debug-page.mjs" "$url" "$shots" || { cat "$work/out"; exit 1; }
if grep -q '\[error\]' "$work/out"; then
    cat "$work/out"
    exit 1
fi

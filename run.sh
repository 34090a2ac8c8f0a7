#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. The arguments are the game's: try --help.
set -euo pipefail
root=$(dirname "$0")

"$root/tools/install-packages.sh" game
"$root/tools/build.sh" release >&2
exec "$root/build/release/bin/henhouse" "$@"

#!/usr/bin/env bash
# The build's include check, on a small made-up source tree.
set -euo pipefail
check=$(dirname "$0")/../../cmake/CheckIncludes.cmake
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT

mkdir -p "$src"/{engine,offline,net/match,ui}
touch "$src"/{engine/Plain.h,offline/Host.h,net/match/Client.h,ui/Hud.h}
echo '#include <GLES3/gl3.h>' >"$src/engine/Gl.h"
echo '#include "engine/Gl.h"' >"$src/engine/Leaky.h"
echo '#include <boost/asio.hpp>' >"$src/net/match/Socket.h"

expect() {
    echo "#include $2" >"$src/net/match/Client.cpp"
    local verdict=allowed
    cmake -DSRC="$src" -DFOLDER="$src/net/match" '-DALLOWED=engine|net/match' -P "$check" 2>/dev/null || verdict=forbidden
    [[ $verdict == "$1" ]] || { echo "$2 should be $1" >&2 && exit 1; }
}

expect allowed '"engine/Plain.h"'
expect allowed '"net/match/Socket.h"'
expect allowed '<vector>'
expect forbidden '"ui/Hud.h"'
expect forbidden '<ui/Hud.h>'
expect forbidden '"../../ui/Hud.h"'
expect forbidden '"offline/Host.h"'
expect forbidden '"engine/Leaky.h"'
expect forbidden '<SDL.h>'

#!/usr/bin/env bash
# online-web.sh PROGRAMS [HOST]: a new guest's game against henhouse-peer with the maker's web services on, its
# content pointing at them as --web-settings writes it. The game signs in, reaches the lobby, starts again on the
# same profile, and logs no error; the peer must have answered the game analytics' start and uploads, the event
# report and the portal's advert mediation, refused nothing, heard no event twice and seen no request that it does not serve. HOST is a loopback address
# (default 127.0.0.17, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.17}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-web
work=$(mktemp -d)
shots=$programs/../shots/online-web
keep_output="*.out web.txt"
source "$tree/tests/e2e/online-peers.bash"

# The tests' content, and on top of it the settings that name the web services.
assets=$work/assets
cp -r "$tree/tests/assets" "$assets"
start_peer guest "$host" --web-port 0 --web-settings "$assets" --web-report "$work/web.txt"
grep -q "accountServer=\"http://$host:" "$assets/InGameConfig.xml" || fail "the settings name no account service"

mkdir -p "$shots"
for run in first again; do
    cp "$scripts/$run.script" "$work/$run.script"
    if ! drive "$shots" "$work/$run.script" guest "$host"; then
        cat "$work/guest.out" >&2
        fail "the $run run failed"
    fi
    mv "$work/guest.out" "$work/$run.out"
done
stop_peers
cat "$work/web.txt"

# tally SERVICE: the line of the service in the report, which must exist.
tally() {
    grep -E "^$1 answered " "$work/web.txt" || fail "$1 was never asked"
}
# Two starts: each begins the game analytics and uploads at least once.
[[ $(tally "analytics init" | cut -d' ' -f4) -ge 2 ]] || fail "the game analytics did not start twice"
[[ $(tally "analytics events" | cut -d' ' -f4) -ge 2 ]] || fail "the game analytics did not upload at each start"
[[ $(tally report | cut -d' ' -f3) -ge 2 ]] || fail "the event report heard too little"
# The advert mediation is fetched from the portal at the first start and kept.
tally "portal meta" >/dev/null
tally "portal document" >/dev/null
if grep -vE " refused 0 twice 0$" "$work/web.txt"; then fail "a web service refused a request, or heard an event twice"; fi
if grep -E "^no web service for|refused" "$work/guest-peer.out"; then fail "the game asked for what no web service serves"; fi
if grep -iE "GameGA event Error|Failed==>" "$work/first.out" "$work/again.out"; then
    fail "a web request failed"
fi

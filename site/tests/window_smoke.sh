#!/usr/bin/env bash
# Starts NuvoSite on a virtual X server in a folder holding a score file,
# waits for its window, checks its size and that the score file and the
# replay beside it were taken, takes a screenshot and closes the window with Esc.
# Usage: window_smoke.sh <NuvoSite program> <output folder>
# Exits 77 (skipped) when the X tools are missing.
set -euo pipefail

program=$1
out=$2

if [ "${3:-}" != --inside ]; then
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  rm -rf "$out"
  mkdir -p "$out/game" "$out/settings"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program" "$out" --inside
fi

fail() { echo "FAIL: $*"; echo "--- NuvoSite's output:"; cat "$out/NuvoSite.log"; exit 1; }

printf '%s' 'ABCDEFGHIJKLMNOPQRSTUV' > "$out/game/Score.dat"
printf 'replay' > "$out/game/Score.rpl"
# A bad address must be refused, with a word on stderr, in favour of the default.
printf 'BaseUrl=ftp://example.org/\n' > "$out/settings/NuvoSite.ini"

export NUVOSITE_SETTINGS_DIR="$out/settings"
export NO_AT_BRIDGE=1  # no accessibility bus on the virtual server
(cd "$out/game" && exec "$program") > "$out/NuvoSite.log" 2>&1 &
pid=$!

# Polled rather than waited for with --sync: a search that meets a window
# being destroyed fails, and GTK makes and drops windows while it starts.
title='^Nuvo Goes Online V0\.07$'
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "NuvoSite ended before its window appeared"
  sleep 0.2
done
[ -n "$window" ] || fail "the window did not appear"
sleep 2  # let the first frame be drawn

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 792x573 ] || fail "the window is $geometry, not 792x573"
[ ! -e "$out/game/Score.dat" ] || fail "Score.dat is still there after the window was shown"
[ ! -e "$out/game/Score.rpl" ] || fail "Score.rpl is still there after the window was shown"
grep -q 'NuvoSite.ini: line 1: BaseUrl' "$out/NuvoSite.log" ||
  fail "the bad BaseUrl was not reported"

import -window root "$out/NuvoSite.png"

xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  fail "Esc did not close the window"
fi
wait "$pid" || fail "NuvoSite ended with status $?"
echo "screenshot: $out/NuvoSite.png"

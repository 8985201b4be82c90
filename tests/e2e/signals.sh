#!/usr/bin/env bash
# The real program on a virtual X server told to end by the system: SIGTERM
# or SIGINT ends it promptly on the title, the menu, the load screen and in
# play, and a display that goes away ends it with a word on standard error.
# Usage: signals.sh <output folder>
# Programs (set by CMake): E2E_GAME_FOLDER, the game folder the build makes.
set -euo pipefail

# Every wait is bounded by this many seconds; "promptly" is well under it.
readonly kWaitSeconds=10
source "$(dirname "$0")/game_display.sh" "$1"

# The game keeps its files beside its program, so the program is copied; the
# art file is there as the build made it or as a first start expanded it.
ln -s "$E2E_GAME_FOLDER/Nuvo.dat" "$game/Nuvo.dat"
cp -p "$E2E_GAME_FOLDER/nuvo" "$game/"
for file in Campolux.art Campolux.dat; do
  if [ -e "$E2E_GAME_FOLDER/$file" ]; then cp -p "$E2E_GAME_FOLDER/$file" "$game/"; fi
done

game_pid=
trap 'kill "$game_pid" "$xvfb_pid" 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*"
  cat "$out/nuvo.log" 2>/dev/null || true
  exit 1
}

window=
start_game() {
  (cd "$game" && exec ./nuvo) >"$out/nuvo.log" 2>&1 &
  game_pid=$!
  window=$(timeout "$kWaitSeconds" xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1) ||
    fail "the game's window did not appear"
  sleep 1
}

# ends_within <what>: the game ends within the bound; its status is kept.
status=
ends_within() {
  for _ in $(seq $((kWaitSeconds * 10))); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game runs on after $1"
  status=0
  wait "$game_pid" || status=$?
}

click() {
  xdotool mousemove --window "$window" --sync "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 1
}

start_display

# signal <name> <where>, after the steps that lead there.
signal() {
  kill -s "$1" "$game_pid"
  ends_within "$1 on $2"
  [ "$status" = 0 ] || fail "$1 on $2 ended the game with status $status"
}

start_game
signal TERM "the title"

start_game
click 400 300 # the title goes on
signal INT "the menu"

start_game
click 400 300
click 400 268 # "Carica partita"
signal TERM "the load screen"

start_game
click 400 300
click 400 204 # "Nuova partita"
sleep 1
signal TERM "the play screen"

# The display goes away under a running match.
start_game
click 400 300
click 400 204
kill "$xvfb_pid"
ends_within "its display went away"
[ "$status" != 0 ] || fail "the game ended as if all was well when its display went away"
grep -q "persa la connessione con lo schermo" "$out/nuvo.log" || fail "the game did not say that its display went away"
echo "ok"

#!/usr/bin/env bash
# The real program on a virtual X server with a damaged "Params.txt" and
# "Strings.txt": the faults it finds while loading them, before its window
# exists, are shown in message boxes one after the other, and each is written
# on standard error too. Once the boxes are closed the game goes on to its
# window. A screenshot of each file's first box is left in the output folder.
# Usage: error_box.sh <output folder>
# Programs (set by CMake): E2E_GAME_FOLDER, the game folder the build makes;
# E2E_PACKER, the pack tool, which unpacks its "Nuvo.dat".
set -euo pipefail

# Every wait is bounded by this many seconds.
readonly kWaitSeconds=30
source "$(dirname "$0")/game_display.sh" "$1" import

game_pid=
trap 'kill "$game_pid" "$xvfb_pid" 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$out/failed.png" 2>/dev/null && echo "screen: $out/failed.png"
  cat "$out/nuvo.log" 2>/dev/null || true
  exit 1
}

# The game's files as loose files, so that two of them can be damaged: an
# unknown key and a value that is no number in "Params.txt", an unknown key
# at the end of "Strings.txt" (UTF-16, CR LF).
"$E2E_PACKER" extract "$E2E_GAME_FOLDER/Nuvo.dat" -C "$game" >/dev/null
cp -p "$E2E_GAME_FOLDER/nuvo" "$game/"
sed -i 's/^VALORE_LATTE_BRUNE=.*/VALORE_LATTE_BRUNE=nan/; 1a PREZZO_DELLA_LUNA=12' "$game/Params.txt"
printf 'TESTO_DELLA_LUNA=Luna piena\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$game/Strings.txt"

start_display

(cd "$game" && exec ./nuvo) >"$out/nuvo.log" 2>&1 &
game_pid=$!

# box_named <caption>: the shown window of that title. xdotool's own search
# by name misses the title SDL's box sets (a UTF-8 WM_NAME), but reads it
# window by window.
box_named() {
  local w
  for w in $(xdotool search --onlyvisible --class '' 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}

# close_box <caption> <line on standard error> [screenshot]: waits for the
# box of that caption, checks that standard error has its report, and
# presses Return, its OK button's key.
close_box() {
  local box=
  for _ in $(seq $((kWaitSeconds * 10))); do
    box=$(box_named "$1") && break
    sleep 0.1
  done
  # SDL's X11 box draws its text in the server's core fonts (xfonts-base).
  [ -n "$box" ] || fail "no message box '$1' (are the X core fonts of xfonts-base installed?)"
  grep -qxF "$1: $2" "$out/nuvo.log" || fail "standard error lacks '$1: $2'"
  [ -z "${3:-}" ] || import -window root "$out/$3"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq $((kWaitSeconds * 10))); do
    box_named "$1" >/dev/null || return 0
    sleep 0.1
  done
  fail "the box '$1' stayed open after Return"
}

close_box "ERRORE GENERICO" "Error in Params.txt" params_box.png
close_box "FILE NON VALIDO O DANNEGGIATO" "Params.txt: valore non ammesso"
close_box "ERRORE GENERICO" "Error in Strings.txt" strings_box.png

timeout "$kWaitSeconds" xdotool search --sync --onlyvisible --pid "$game_pid" >/dev/null ||
  fail "the game's window did not appear after the boxes were closed"
kill -s TERM "$game_pid"
wait "$game_pid" || true
game_pid=
echo "ok"

#!/usr/bin/env bash
# The whole game as a player meets it, in the real program on a virtual X
# server: the title screens, a new match, a Frisona bought at the market and
# set on the pasture, the match saved, the game quit; the game started again,
# the saved match loaded from the menu with the cow still there; the score
# sent through NuvoSite, with the loaded match's replay, to the local score
# site, which plays the replay back and whose high-score page then lists the
# player, checked. Each match the game played left its replay, which the
# headless player plays back to the same end; one with an action changed
# differs. A screenshot of each step is left in the output folder.
# Every click waits for the effect of the one before it (a part of the window
# changing, a file appearing), never for a fixed time, so a busy machine only
# slows the test down.
# Usage: whole_game.sh <output folder>
# Programs (set by CMake), besides those session.sh names:
#   E2E_GAME_FOLDER  the game folder the build makes (the real "nuvo" in it)
#   E2E_PLAYER       the headless player, which reads the herd of a saved game
# The site checks every score against the replay sent with it, played by
# the headless player on the game's own data.
site_options=(--verify --replayer "$E2E_PLAYER" --game-pack "$E2E_GAME_FOLDER/Nuvo.dat")
# A player built with the address sanitizer reserves terabytes of address space.
if [ "${E2E_SANITIZED:-}" = 1 ]; then site_options+=(--replay-memory 134217728); fi
source "$(dirname "$0")/session.sh"

# The game has no sound card to play on here.
export SDL_AUDIODRIVER=dummy

# The game keeps its files beside its program, so the program is copied.
for file in Nuvo.dat Campolux.dat Nuvo.doc; do
  ln -s "$E2E_GAME_FOLDER/$file" "$game/$file"
done
cp -p "$E2E_GAME_FOLDER/nuvo" "$E2E_SENDER" "$game/"

game_pid=
window=
step=0
trap 'kill "$game_pid" 2>/dev/null || true; stop' EXIT

start_game() {
  (cd "$game" && exec ./nuvo) >>"$logs/nuvo.log" 2>&1 &
  game_pid=$!
  window=$(timeout "$kWaitSeconds" xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1) ||
    fail "the game's window did not appear"
  # The pointer out of the way of the screens the test recognises.
  xdotool mousemove --window "$window" --sync 20 580
}

# The screens as the headless player draws them from the same pack, to know
# each one when the window shows it: the title, the menu, the play screen.
references=$out/references
mkdir -p "$references"
ln -s "$E2E_GAME_FOLDER/Nuvo.dat" "$references/Nuvo.dat"
printf 'frontend\nframes 1\nscreenshot %s\nkey esc\nframes 3\nscreenshot %s\nclick 400 204\nticks 1\nscreenshot %s\n' \
  "$references/title.png" "$references/menu.png" "$references/play.png" |
  "$E2E_PLAYER" --folder "$references" --scenario /dev/stdin 2>>"$logs/player.log" ||
  fail "the headless player did not draw the screens"

# shot <name>: the game's window as it is now, numbered in the order taken.
shot() {
  step=$((step + 1))
  import -window "$window" "$out/$(printf %02d "$step")-$1.png"
}

# region <WxH+X+Y> <name>: a part of the window as it looks now, kept to see
# it change; differs <WxH+X+Y> <name>: whether it no longer looks so.
region() { import -window "$window" -crop "$1" +repage "$out/region-$2.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
differs() {
  region "$1" now
  ! same "$out/region-$2.png" "$out/region-now.png"
}
# shows <WxH+X+Y> <screen>: whether that part of the window is as the
# reference screen has it.
shows() {
  region "$1" now
  convert "$references/$2.png" -crop "$1" +repage "$out/region-reference.png"
  same "$out/region-reference.png" "$out/region-now.png"
}
# steady <WxH+X+Y>: whether that part looks the same a moment later.
steady() {
  region "$1" before
  sleep 0.2
  ! differs "$1" before
}
# press <x> <y> <WxH+X+Y> <what>: a real left click at the window's point,
# once the game has drawn the pointer there and the part of the window that
# answers the click has settled; then waits for that part to change.
press() {
  region 8x8+"$1"+"$2" spot
  xdotool mousemove --window "$window" --sync "$1" "$2"
  wait_until "the pointer at $1, $2" differs 8x8+"$1"+"$2" spot
  wait_until "the window to settle before $4" steady "$3"
  region "$3" pressed
  xdotool click 1
  wait_until "$4" differs "$3" pressed
}
# click_at <x> <y>: a real left click whose effect the caller awaits.
click_at() {
  xdotool mousemove --window "$window" --sync "$1" "$2"
  xdotool click 1
}
# Where the side panel shows the open tab's buttons, and the farm's cash.
readonly kPanel=190x140+605+148
readonly kCash=180x16+610+66

# The herd of the saved game, as the headless player reads it on this machine.
saved_herd() {
  local check=$out/check
  rm -rf "$check"
  mkdir -p "$check"
  ln -s "$E2E_GAME_FOLDER/Nuvo.dat" "$check/Nuvo.dat"
  cp "$game/Nuvo.sav" "$check/"
  printf 'load\nsummary\n' | "$E2E_PLAYER" --folder "$check" --scenario /dev/stdin 2>>"$logs/player.log" |
    sed -n 's/.*"herd":\([0-9]*\).*/\1/p'
}

options_tab() { press 770 128 "$kPanel" "the options tab"; }

# save: the options tab's save button; waits for a new "Nuvo.sav".
save() {
  local before=0
  [ -e "$game/Nuvo.sav" ] && before=$(stat -c %.9Y "$game/Nuvo.sav")
  options_tab
  click_at 696 162
  saved() { [ -e "$game/Nuvo.sav" ] && [ "$(stat -c %.9Y "$game/Nuvo.sav")" != "$before" ]; }
  wait_until "the match to be saved" saved
}

# quit: the exit button of the open options tab; waits for the game to end well.
quit() {
  click_at 770 162
  wait_until "the game to end" sh -c "! kill -0 $game_pid 2>/dev/null"
  wait "$game_pid" || fail "the game ended with status $?"
}

# The title, Esc to the menu, and the menu's button at (x, y); waits for the
# play screen, its tabs all closed.
through_title_to() {
  # Where the menu's buttons appear over the title's background.
  wait_until "the title" shows 240x176+280+180 title
  shot title
  xdotool key --window "$window" Escape
  wait_until "the menu" shows 240x176+280+180 menu
  region 240x176+280+180 menu-shown
  shot menu
  click_at "$1" "$2"
  # A second point is a button of the screen the first one opened (the load
  # screen's "Partita rapida"), pressed once that screen shows.
  if [ $# -ge 4 ]; then
    wait_until "the screen after the menu" differs 240x176+280+180 menu-shown
    click_at "$3" "$4"
  fi
  wait_until "the play screen" shows 190x36+605+110 play
}

# --- A new match, a cow bought and placed, saved, the game quit.
start_game
through_title_to 400 204 # "Nuova partita"
shot new-match

press 702 128 "$kPanel" "the town tab"
press 723 162 "$kPanel" "the market"
press 762 200 64x26+731+187 "the Frisona button to latch"
press 350 330 "$kCash" "the Frisona to be paid" # on the pasture
shot cow-bought
save
shot saved
cp "$out/$(printf %02d "$step")-saved.png" "$references/saved.png"
herd=$(saved_herd)
[ "$herd" = 5 ] || fail "the saved match holds $herd head of cattle, not the four of the start and the bought one"

quit

# --- Started again, the saved match loaded from the menu.
start_game
through_title_to 400 268 520 552 # "Carica partita", then "Partita rapida"
wait_until "the loaded match's cash" shows "$kCash" saved
shot loaded
# What the loaded match holds, saved again: the bought cow is in the herd.
save
herd=$(saved_herd)
[ "$herd" = 5 ] || fail "the loaded match holds $herd head of cattle, not 5"

# --- The score sent through NuvoSite; the high-score page lists the player.
press 702 128 "$kPanel" "the town tab"
press 775 162 "$kPanel" "the site's page"
click_at 640 200 # send the score
shot score-sent
wait_until "the sender's window" has_state cmd_ShowRecord showing
sender_pid=$(sed -n 's/^pid //p' "$out/tree.txt")
# A window manager gives the keyboard to the new window; here the game keeps
# it until the sender's window is given it.
sender_window=$(xdotool search --onlyvisible --pid "$sender_pid" | head -n1)
xdotool windowfocus --sync "$sender_window"
send_entries Giulia Bianchi giulia.bianchi@example.org REG-007
wait_until "the site's answer page" page_shows 'Punteggio registrato - Nuvo Goes Online' 'Grazie, Giulia!'
stored() {
  [ "$(sqlite3 -readonly "$db" 'SELECT first_name, surname, registration_code, verified FROM scores')" = \
    'Giulia|Bianchi|REG-007|1' ]
}
wait_until "the score in the site's database" stored
click cmd_ShowRecord
wait_until "the high-score page to list the player" page_shows 'Classifica - Nuvo Goes Online' 'Giulia Bianchi'
import -window root "$out/$(printf %02d $((step + 1)))-high-scores.png"
close_sender

# The game ends as a player ends it.
options_tab
quit

# --- The replays: the new match, and the loaded one with its saved game.
# replay <file>: the headless player's verdict on it, its last line (the
# exit status follows the verdict and is not this function's).
replay() {
  { "$E2E_PLAYER" --pack "$E2E_GAME_FOLDER/Nuvo.dat" --replay "$1" 2>>"$logs/player.log" || true; } | tail -n1
}
replays=("$game"/Replays/*.rpl)
[ ${#replays[@]} = 2 ] || fail "the game left ${#replays[@]} replays, not one for each of its two matches"
for file in "${replays[@]}"; do
  verdict=$(replay "$file")
  case $verdict in
    '{"replay":"complete",'*) ;;
    *) fail "$(basename "$file") did not play back to its end: $verdict" ;;
  esac
done
# The first action the player took (the Frisona bought) with its breed changed.
python3 - "${replays[0]}" "$out/edited.rpl" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
at = 24 + struct.unpack_from("<I", data, 20)[0]
sizes = {ord("A"): 27, ord("C"): 13, ord("E"): 21}
while data[at] != ord("A"):
    at += sizes[data[at]]
data[at + 7] ^= 1
open(sys.argv[2], "wb").write(data)
PY
verdict=$(replay "$out/edited.rpl")
case $verdict in
  '{"replay":"differs",'*) ;;
  *) fail "a replay with an action changed was not found to differ: $verdict" ;;
esac
echo "screenshots: $out/*.png"

#!/usr/bin/env bash
# The whole game as a player meets it, in the real program on a virtual X
# server: the title screens, a new match, a Frisona bought at the market and
# set on the pasture, the match saved, the game quit; the game started again,
# the saved match loaded from the menu with the cow still there; the score
# sent through NuvoSite to the local score site, whose high-score page then
# lists the player. A screenshot of each step is left in the output folder.
# Usage: whole_game.sh <output folder>
# Programs (set by CMake), besides those session.sh names:
#   E2E_GAME_FOLDER  the game folder the build makes (the real "nuvo" in it)
#   E2E_PLAYER       the headless player, which reads the herd of a saved game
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
}

# shot <name>: the game's window as it is now, numbered in the order taken.
shot() {
  step=$((step + 1))
  import -window "$window" "$out/$(printf %02d "$step")-$1.png"
}

# region <WxH+X+Y> <name>: a part of the window as it looks now, kept to see
# it change; differs <WxH+X+Y> <name>: whether it no longer looks so.
region() { import -window "$window" -crop "$1" +repage "$out/region-$2.png"; }
differs() {
  region "$1" now
  [ "$(compare -metric AE "$out/region-$2.png" "$out/region-now.png" null: 2>&1 || true)" != 0 ]
}
# press <x> <y>: a real left click at the window's point.
press() {
  xdotool mousemove --window "$window" --sync "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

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

# save: the options tab's save button; waits for a new "Nuvo.sav".
save() {
  local before=0
  [ -e "$game/Nuvo.sav" ] && before=$(stat -c %.9Y "$game/Nuvo.sav")
  press 770 128
  press 696 162
  saved() { [ -e "$game/Nuvo.sav" ] && [ "$(stat -c %.9Y "$game/Nuvo.sav")" != "$before" ]; }
  wait_until "the match to be saved" saved
}

# The title, Esc to the menu, and the menu's button at (x, y).
through_title_to() {
  sleep 1
  shot title
  # The menu's buttons appear where the title shows only its background.
  region 240x176+280+180 title
  xdotool key --window "$window" Escape
  wait_until "the menu" differs 240x176+280+180 title
  sleep 0.5
  shot menu
  press "$1" "$2"
}

# --- A new match, a cow bought and placed, saved, the game quit.
start_game
region 190x100+600+10 front
through_title_to 400 204 # "Nuova partita"
wait_until "the play screen" differs 190x100+600+10 front
sleep 1
shot new-match

press 702 128 # the town tab
press 723 162 # the market
press 762 200 # a Frisona heifer
press 350 330 # on the pasture
shot cow-bought
save
shot saved
herd=$(saved_herd)
[ "$herd" = 5 ] || fail "the saved match holds $herd head of cattle, not the four of the start and the bought one"

press 770 128 # the options tab
press 770 162 # exit
wait_until "the game to end" sh -c "! kill -0 $game_pid 2>/dev/null"
wait "$game_pid" || fail "the game ended with status $?"

# --- Started again, the saved match loaded from the menu.
start_game
region 190x100+600+10 front
through_title_to 400 268 # "Carica partita"
wait_until "the loaded match" differs 190x100+600+10 front
sleep 1
shot loaded
# What the loaded match holds, saved again: the bought cow is in the herd.
save
herd=$(saved_herd)
[ "$herd" = 5 ] || fail "the loaded match holds $herd head of cattle, not 5"

# --- The score sent through NuvoSite; the high-score page lists the player.
press 702 128 # the town tab
press 775 162 # contact the site
press 640 200 # send the score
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
  [ "$(sqlite3 -readonly "$db" 'SELECT first_name, surname, registration_code FROM scores')" = \
    'Giulia|Bianchi|REG-007' ]
}
wait_until "the score in the site's database" stored
click cmd_ShowRecord
wait_until "the high-score page to list the player" page_shows 'Classifica - Nuvo Goes Online' 'Giulia Bianchi'
import -window root "$out/$(printf %02d $((step + 1)))-high-scores.png"
close_sender

# The game ends as a player ends it.
press 770 128
press 770 162
wait_until "the game to end" sh -c "! kill -0 $game_pid 2>/dev/null"
wait "$game_pid" || fail "the game ended with status $?"
echo "screenshots: $out/*.png"

#!/usr/bin/env bash
# The whole score hand-over: the game writes "Score.dat" and starts the
# sender; the player fills in the four entries and presses "Invia
# Punteggio"; the site stores the score with the game's result and machine.
# Usage: send_score.sh <output folder>   (programs: see session.sh)
source "$(dirname "$0")/session.sh"

# The best daily gain is whole euros; the serial spends all ten machine digits.
hand_over 1234 4000000123
# Blanks never reach an entry.
send_entries 'Anna Maria' Rossi anna.rossi@example.org REG-042

wait_until "the site's answer page" page_shows 'Punteggio registrato - Nuvo Goes Online' '61700'
stored() {
  [ "$(sqlite3 -readonly "$db" \
    'SELECT first_name, surname, email, registration_code, score, volume_serial FROM scores')" = \
    'AnnaMaria|Rossi|anna.rossi@example.org|REG-042|123400|4000000123' ]
}
wait_until "the score in the site's database" stored
wait_until "the send button to be disabled after the send" lacks_state cmd_SendScore sensitive
screenshot NuvoSite-sent.png

close_sender
echo "screenshot: $out/NuvoSite-sent.png"

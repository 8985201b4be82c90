#!/usr/bin/env bash
# The score hand-over to a site that verifies scores: the sender posts the
# replay the game left beside the score, then submits the score, which the
# site stores marked as verified and the high-score page shows so.
# Usage: send_verified_score.sh <output folder>   (programs: see session.sh)
site_options=(--verify --replayer "$(dirname "$0")/verified_replayer.sh" --game-pack /dev/null)
source "$(dirname "$0")/session.sh"

# The game's replay, in case this game leaves none; the stand-in replayer
# does not read it.
printf 'replay' >"$game/Score.rpl"
hand_over 1234 4000000123
send_entries Anna Rossi anna.rossi@example.org REG-042

wait_until "the site's answer page" page_shows 'Punteggio registrato - Nuvo Goes Online' '61700'
test ! -e "$game/Score.rpl" || fail "Score.rpl was not taken"
[ "$(sqlite3 -readonly "$db" 'SELECT score, volume_serial, verified FROM scores')" = '123400|4000000123|1' ] ||
  fail "the score was not stored as verified"

click cmd_ShowRecord
wait_until "the high-score page with the mark" page_shows 'Classifica - Nuvo Goes Online' '✓ verificato'
screenshot NuvoSite-verified.png

close_sender
echo "screenshot: $out/NuvoSite-verified.png"

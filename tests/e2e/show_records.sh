#!/usr/bin/env bash
# "Visualizza Records" shows the site's high-score page in the sender's
# browser, and looking at it spends nothing: the score stays to be sent.
# Usage: show_records.sh <output folder>   (programs: see session.sh)
source "$(dirname "$0")/session.sh"

# Three earlier players; the filler names them Giocatore0 to Giocatore2.
"$E2E_FILL" "$db" 3 >>"$logs/fill.log" 2>&1 || fail "the database could not be filled"

hand_over 99 7
wait_until "Score.dat to be taken" test ! -e "$game/Score.dat"
click cmd_ShowRecord

wait_until "the high-score page" page_shows 'Classifica - Nuvo Goes Online' 'Giocatore2 Prova'
has_state cmd_SendScore sensitive || fail "looking at the records disabled the send button"
[ "$(sqlite3 -readonly "$db" 'SELECT COUNT(*) FROM scores')" = 3 ] ||
  fail "looking at the records stored a score"
screenshot NuvoSite-records.png

close_sender

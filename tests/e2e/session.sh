# The scene of a hand-over test, sourced by the test scripts: a virtual X
# server, an accessibility bus, a score site with a fresh database on a free
# loopback port, and a game folder holding the shipped score sender and a
# settings folder that points it at that site. The test then plays the
# game's side with the handover program and drives the sender's window with
# real pointer and key events; it reads the window through the accessibility
# bus. Everything started here is stopped when the script ends.
#
# The scripts take the output folder as their argument and find the
# programs in these variables (set by CMake):
#   E2E_HANDOVER   the game's side of the hand-over (HandOver.cpp)
#   E2E_TREE       the accessibility reader (AccessibleTree.cpp)
#   E2E_SENDER     "NuvoSite.eee" as the game folder ships it
#   E2E_SCORESITE  the score site program
#   E2E_FILL       the score site's database filler
# A script may set the array site_options before sourcing this, for more
# options of the score site's command line.
# Exit status 77 (skipped) when a needed tool is missing.

set -euo pipefail

out=$1
game=$out/game
db=$out/scores.db
logs=$out/logs

# Every wait is bounded by this many seconds; pages load in well under that,
# even on a busy machine.
readonly kWaitSeconds=60
# The sender as the game starts it.
readonly kSenderName=NuvoSite.exe

fail() {
  echo "FAIL: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$out/failed.png" 2>/dev/null && echo "screen: $out/failed.png"
  for log in "$logs"/*.log; do
    echo "--- $(basename "$log"):"
    cat "$log"
  done
  [ -s "$out/tree.txt" ] && { echo "--- last accessibility tree:"; cat "$out/tree.txt"; }
  exit 1
}

# wait_until <what is awaited> <command...>: polls the command until it
# succeeds, failing the test with the description after kWaitSeconds.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + kWaitSeconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# Re-runs the calling script on a private session bus, which also carries the
# accessibility bus it starts on demand; the bus ends with the script.
enter_session() {
  if [ "${E2E_INSIDE:-}" = 1 ]; then return; fi
  for tool in Xvfb xdotool import dbus-run-session sqlite3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
  rm -rf "$out"
  mkdir -p "$game" "$logs" "$out/settings"
  # Folders of our own for what the desktop libraries keep per user, so that
  # tests side by side never meet (the accessibility bus has its socket in
  # the runtime folder) and the user's own folders stay untouched. The
  # runtime folder is short-lived and its path short, as socket paths must be.
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/nuvo-e2e.XXXXXX")
  export XDG_RUNTIME_DIR XDG_CACHE_HOME=$out/cache XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data
  E2E_INSIDE=1 exec dbus-run-session -- "$0" "$@"
}

xvfb_pid=
site_pid=
sender_pid=

stop() {
  local pid
  for pid in $sender_pid $site_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  # The sender was started detached, so it is not ours to wait for: poll.
  for pid in $sender_pid $site_pid $xvfb_pid; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$XDG_RUNTIME_DIR"
}

# The display number, once the server has chosen a free one and is ready.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$logs/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The number is whole once its line has ended; the server then takes
  # clients, which a query of its screen proves before anything starts on it.
  display_ready() {
    grep -qx '[0-9][0-9]*' "$out/display" && [ "$(wc -l <"$out/display")" -ge 1 ] &&
      DISPLAY=":$(head -n1 "$out/display")" xdotool getdisplaygeometry >/dev/null 2>&1
  }
  wait_until "the virtual X server" display_ready
  export DISPLAY=":$(head -n1 "$out/display")"
  # The sender must talk X11 and accessibility, whatever the caller's desktop.
  export GDK_BACKEND=x11
  unset WAYLAND_DISPLAY NO_AT_BRIDGE
}

# The port the site listens on, from its start-up line.
site_port() {
  sed -n 's|^scoresite: in ascolto su http://127\.0\.0\.1:\([0-9][0-9]*\)/$|\1|p' "$logs/scoresite.log"
}

start_site() {
  "$E2E_SCORESITE" serve --db "$db" --listen 127.0.0.1:0 ${site_options[@]+"${site_options[@]}"} \
    >"$logs/scoresite.log" 2>&1 &
  site_pid=$!
  site_listening() { [ -n "$(site_port)" ]; }
  wait_until "the score site to listen" site_listening
  printf 'BaseUrl=http://127.0.0.1:%s/\n' "$(site_port)" >"$out/settings/NuvoSite.ini"
  export NUVOSITE_SETTINGS_DIR=$out/settings
}

# read_tree: the sender's accessibility tree into $out/tree.txt; false while the
# sender is not on the bus.
read_tree() {
  timeout 20 "$E2E_TREE" "$kSenderName" >"$out/tree.txt" 2>>"$logs/tree.log"
}

# field <accessible id> <1-based field>: a field of the control's line.
field() {
  awk -F'\t' -v id="$1" -v n="$2" '$1 == id { print $n; exit }' "$out/tree.txt"
}

has_state() { read_tree && [[ ",$(field "$1" 3)," == *",$2,"* ]]; }
lacks_state() { read_tree && [[ ",$(field "$1" 3)," != *",$2,"* ]]; }
text_is() { read_tree && [ "$(field "$1" 5)" = "$2" ]; }
# page_shows <title> <text>: the browser shows a page of that title and some
# object of the page holds the text.
page_shows() {
  read_tree &&
    awk -F'\t' -v title="$1" '$2 == "document web" && $4 == title { found = 1 } END { exit !found }' \
      "$out/tree.txt" &&
    grep -qF -- "$2" "$out/tree.txt"
}

# Plays the game's send-score command in the game folder and waits for the
# sender's window to be shown with its controls.
hand_over() {
  cp -p "$E2E_SENDER" "$game/NuvoSite.eee"
  (cd "$game" && "$E2E_HANDOVER" "$@") >>"$logs/sender.log" 2>&1 || fail "the game could not start the sender"
  wait_until "the sender's window" has_state cmd_ShowRecord showing
  sender_pid=$(sed -n 's/^pid //p' "$out/tree.txt")
}

# click <accessible id>: a real left click in the middle of the control.
click() {
  read_tree || fail "the sender is gone"
  local x y w h
  IFS=, read -r x y w h <<<"$(field "$1" 6)"
  [ -n "$h" ] || fail "no position for $1"
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

# type_into <accessible id> <typed> <expected text>: clicks the edit, types
# the keys and waits for the edit to hold the expected text.
type_into() {
  click "$1"
  xdotool type --delay 20 -- "$2"
  wait_until "$1 to read '$3'" text_is "$1" "$3"
}

# send_entries <first name> <surname> <e-mail> <code>: waits for the score to
# be taken, types the four entries and presses "Invia Punteggio". Blanks never
# reach an entry, so each must read as typed without them.
send_entries() {
  wait_until "Score.dat to be taken" test ! -e "$game/Score.dat"
  wait_until "the send button to be enabled by the score" has_state cmd_SendScore sensitive
  type_into edt_FirstName "$1" "${1// /}"
  type_into edt_SecondName "$2" "${2// /}"
  type_into edt_EMail "$3" "${3// /}"
  type_into edt_Code "$4" "${4// /}"
  click cmd_SendScore
}

screenshot() { import -window root "$out/$1"; }

# The sender's way out, so that its own shutdown (and a sanitizer's report
# at exit) is part of the test.
close_sender() {
  xdotool key Escape
  wait_until "the sender to close on Esc" sh -c "! kill -0 $sender_pid 2>/dev/null"
  sender_pid=
  # The sender writes to the log of whoever started it.
  if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$logs"/*.log; then
    fail "the sanitizer reported a fault"
  fi
}

enter_session "$@"
trap stop EXIT
start_display
start_site

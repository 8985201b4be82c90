# The scene of a test of the real game alone on a virtual X server, sourced
# by the test scripts after they set kWaitSeconds, the bound of every wait:
#   source game_display.sh <output folder> [tool...]
# It gives $out, an empty game folder $game in it, and start_display, which
# starts the server and exports its DISPLAY ($xvfb_pid is the server's).
# Exit status 77 (skipped) when Xvfb, xdotool or a named tool is missing.

set -euo pipefail

for tool in Xvfb xdotool "${@:2}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

out=$1
game=$out/game
rm -rf "$out"
mkdir -p "$game"
# The game has no sound card to play on here.
export SDL_AUDIODRIVER=dummy

xvfb_pid=
start_display() {
  rm -f "$out/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The number is whole once its line has ended; the server then takes
  # clients, which a query of its screen proves before anything starts on it.
  for _ in $(seq $((kWaitSeconds * 10))); do
    grep -qx '[0-9][0-9]*' "$out/display" && [ "$(wc -l <"$out/display")" -ge 1 ] &&
      DISPLAY=":$(head -n1 "$out/display")" xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$out/display")"
  unset WAYLAND_DISPLAY
}

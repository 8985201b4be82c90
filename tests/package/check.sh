#!/usr/bin/env bash
# The test of the Debian packages: builds them, unpacks them into a fresh
# root, runs lintian (its overrides ship in the package, each with its
# reason), appstreamcli and desktop-file-validate on the desktop files,
# systemd-analyze on the score site's unit, then plays the installed game
# headless from its read-only data folder with a fresh $XDG_DATA_HOME: a match
# is saved and loaded, and nothing may be written anywhere else; the game
# itself shows its first frame on a virtual X server, writing only its own
# folders. Last, the installed score site serves its high-score page.
#   tests/package/check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}

fail() { echo "package check: FAIL: $*" >&2; exit 1; }

cmake --build "$build" -j "$(nproc)" --target packages >"$build/packages.log" 2>&1 ||
  { cat "$build/packages.log" >&2; fail "the packages were not built"; }
game_deb=$(ls "$build"/nuvo_*.deb)
site_deb=$(ls "$build"/nuvo-scoresite_*.deb)

work=$(mktemp -d)
site_pid=
xvfb_pid=
cleanup() {
  [ -n "$site_pid" ] && kill "$site_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
mkdir -p "$root"
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$site_deb" "$root"

echo "package check: lintian"
# Lintian warns when run as root; the packages are what it judges.
lintian_status=0
lintian --fail-on error,warning "$game_deb" "$site_deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian"

echo "package check: desktop entry, AppStream data and the unit"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
# The unit's program and man page, looked for where the root holds them.
sed "s|/usr/sbin/scoresite|$root/usr/sbin/scoresite|" "$root/lib/systemd/system/nuvo-scoresite.service" \
  >"$work/nuvo-scoresite.service"
MANPATH=$root/usr/share/man systemd-analyze verify "$work/nuvo-scoresite.service" || fail "systemd-analyze verify"

echo "package check: the installed game, saved and loaded from its read-only folder"
home=$work/home
mkdir -p "$home"
# As root the read-only folder is made so by playing as nobody, for whom the
# unpacked root, owned by root, is not writable; anyone else gets it read-only.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$home"
  chmod 755 "$work"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$root"
fi
printf 'ticks 600\nsave\nticks 60\nload\nticks 60\nsummary\n' >"$work/save-load.scn"
touch "$work/before"
sleep 1
(cd "$home" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
  "${as_player[@]}" "$root/usr/games/nuvoplay" --folder "$root/usr/share/games/nuvo" \
  --scenario "$work/save-load.scn" >"$work/summary.json" 2>"$work/nuvoplay.log") ||
  { cat "$work/nuvoplay.log" >&2; fail "the installed game did not save and load a match"; }
grep -q '"herd":' "$work/summary.json" || fail "no summary from the installed game"
for file in Nuvo.sav Campolux.dat; do
  [ -f "$home/data/nuvo/$file" ] || fail "$file is not in \$XDG_DATA_HOME/nuvo"
done
written=$(find "$root" "$home" -newer "$work/before" ! -path "$home/data" ! -path "$home/data/*" ! -path "$home")
[ -z "$written" ] || fail "written outside \$XDG_DATA_HOME: $written"

echo "package check: the installed game opens its window from its read-only folder"
# A virtual X server of its own, on the first free display.
Xvfb -displayfd 3 -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 3>"$work/display" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
rm -rf "$home"/.local "$home"/.config
touch "$work/before-window"
sleep 1
(cd "$home" && env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$(cat "$work/display")" \
  SDL_AUDIODRIVER=dummy NUVO_EXIT_AFTER_FIRST_FRAME=1 \
  "${as_player[@]}" timeout 60 "$root/usr/games/nuvo" >"$work/nuvo.log" 2>&1) ||
  { cat "$work/nuvo.log" >&2; fail "the installed game did not show its first frame"; }
[ -f "$home/.local/share/nuvo/Nuvo.lock" ] || fail "the installed game's lock is not in ~/.local/share/nuvo"
written=$(find "$root" "$home" -newer "$work/before-window" ! -path "$home" \
  ! -path "$home/.local" ! -path "$home/.local/share" ! -path "$home/.local/share/nuvo" \
  ! -path "$home/.local/share/nuvo/*" ! -path "$home/.config" ! -path "$home/.config/*")
[ -z "$written" ] || fail "written outside ~/.local/share/nuvo and ~/.config: $written"

echo "package check: the installed score site serves its page"
port=$((20000 + $$ % 20000))
"$root/usr/sbin/scoresite" serve --db "$work/scores.db" --listen "127.0.0.1:$port" >"$work/site.log" 2>&1 &
site_pid=$!
for _ in $(seq 50); do curl -sf "http://127.0.0.1:$port/highscore.php" >"$work/page.html" && break; sleep 0.1; done
grep -qi '<html' "$work/page.html" || { cat "$work/site.log" >&2; fail "highscore.php was not served"; }

echo "package check: passed"

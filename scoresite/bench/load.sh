#!/usr/bin/env bash
# Load run of the score site, by hand, never part of the tests: fills a fresh
# database with 10 000 accepted scores through the site's own checks, starts
# the site on loopback, runs wrk against "highscore.php" and then
# "sendscore.php" (fresh submissions, each stored) for SECONDS each, prints
# requests per second and the 99th percentile latency, and stops the site.
#
#   scoresite/bench/load.sh [BUILD_DIR] [SECONDS]      (defaults: build 10)
#
# Every accepted score is synced to disk before its page is sent, so the fill
# takes about as long as 10 000 disk syncs.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
seconds=${2:-10}
scores=10000
threads=2
connections=16
fresh=200000  # more submissions than a run can send

if ! command -v wrk >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends wrk
fi

cmake --build "$build" -j2 --target scoresite scoresite_fill

work=$(mktemp -d)
site_pid=""
cleanup() {
  if [ -n "$site_pid" ] && kill -0 "$site_pid" 2>/dev/null; then
    kill -TERM "$site_pid"
    wait "$site_pid" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== filling a fresh database with $scores scores"
time "$build/scoresite/scoresite_fill" "$work/scores.db" "$scores" "$work/queries.txt" "$fresh"

"$build/scoresite/scoresite" serve --db "$work/scores.db" --listen 127.0.0.1:0 >"$work/site.log" 2>&1 &
site_pid=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's|.*http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/site.log")
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the site did not start:" >&2
  cat "$work/site.log" >&2
  exit 1
fi
base="http://127.0.0.1:$port"

# Prints the full wrk report, then one summary line.
run() {
  local name=$1; shift
  echo "== $name: $seconds s, $threads threads, $connections connections"
  wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$@" | tee "$work/wrk.txt"
  local rate p99
  rate=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
  echo "-- $name: $rate requests/s, 99th percentile $p99"
}

run highscore.php "$base/highscore.php"
run sendscore.php -s scoresite/bench/sendscore.lua "$base/sendscore.php" -- "$work/queries.txt" "$threads"
count=$(sqlite3 "$work/scores.db" 'SELECT COUNT(*) FROM scores' 2>/dev/null || echo "?")
echo "-- scores stored at the end: $count"

kill -TERM "$site_pid"
wait "$site_pid"
site_pid=""
echo "== the site stopped cleanly"

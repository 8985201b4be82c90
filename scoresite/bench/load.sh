#!/usr/bin/env bash
# Load run of the score site, by hand, never part of the tests: fills a fresh
# database with 10 000 accepted scores through the site's own checks, starts
# the site on loopback, runs wrk against "highscore.php", then against nginx
# serving the same page saved as a static file (the ceiling for a page of that
# size on this machine), then against "sendscore.php" (fresh submissions, each
# stored), SECONDS each at 16 connections; prints requests per second and the
# 99th percentile latency of each, the site's rate as a share of nginx's, and
# stops the site and nginx.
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

missing=()
command -v wrk >/dev/null || missing+=(wrk)
command -v curl >/dev/null || missing+=(curl)
[ -x /usr/sbin/nginx ] || missing+=(nginx)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --build "$build" -j2 --target scoresite scoresite_fill

work=$(mktemp -d)
site_pid=""
nginx_pid=""
stop() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill -TERM "$1"
    wait "$1" || true
  fi
}
cleanup() {
  stop "$site_pid"
  stop "$nginx_pid"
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

# Prints the full wrk report, then one summary line; leaves the figures in
# $rate and $p99.
rate=""
p99=""
run() {
  local name=$1; shift
  echo "== $name: $seconds s, $threads threads, $connections connections"
  wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$@" | tee "$work/wrk.txt"
  rate=$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
  echo "-- $name: $rate requests/s, 99th percentile $p99"
}

# nginx on a free loopback port with a configuration of its own in $work,
# serving the page the site has just rendered, with the same content type and
# the site's keep-alive terms: 1000 requests a connection, 5 s idle.
start_nginx() {
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  mkdir -p "$work/static" "$work/nginx"
  curl -fsS "$base/highscore.php" -o "$work/static/highscore.php"
  chmod -R a+rX "$work"  # nginx's workers drop root for nobody
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 1000;
  keepalive_timeout 5s;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work/static;
    location = /highscore.php { default_type "text/html; charset=utf-8"; }
  }
}
CONF
  /usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -g 'daemon off;' &
  nginx_pid=$!
  for _ in $(seq 50); do
    curl -fsS -o /dev/null "http://127.0.0.1:$port/highscore.php" 2>/dev/null && break
    sleep 0.1
  done
  static_base="http://127.0.0.1:$port"
}

# Other work on the machine shows in the tail latencies more than anything
# the servers do: say how busy it was.
machine() {
  local pressure=""
  [ -r /proc/pressure/cpu ] && pressure=", CPU pressure $(awk '/^some/ {print $2}' /proc/pressure/cpu)"
  echo "-- machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)$pressure"
}

machine
run highscore.php "$base/highscore.php"
site_rate=$rate
site_p99=$p99
start_nginx
run "nginx, the same page as a static file" "$static_base/highscore.php"
echo "-- highscore.php: site $site_rate requests/s (p99 $site_p99), nginx $rate requests/s" \
  "(p99 $p99), the site at" \
  "$(awk -v a="$site_rate" -v b="$rate" 'BEGIN { printf "%.2f", a / b }') of nginx's rate"
machine
stop "$nginx_pid"
nginx_pid=""
run sendscore.php -s scoresite/bench/sendscore.lua "$base/sendscore.php" -- "$work/queries.txt" "$threads"
count=$(sqlite3 "$work/scores.db" 'SELECT COUNT(*) FROM scores' 2>/dev/null || echo "?")
echo "-- scores stored at the end: $count"

kill -TERM "$site_pid"
wait "$site_pid"
site_pid=""
echo "== the site stopped cleanly"

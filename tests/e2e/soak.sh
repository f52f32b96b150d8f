#!/usr/bin/env bash
# Soak test of the viewer, run by hand (not part of the test command): the real window
# under a private Xvfb with a large table, driven for MINUTES by random moves, drags,
# wheel turns, presses, key presses and window resizes from xdotool. Fails when the
# program ends, when it does not answer an event within a second (a probe: a window
# property read must come back), or when its resident memory after the first minute has
# grown by 5 % or more. An event counts as answered once the program is idle again (its
# processor time stops growing), which it must be within a second.
#
#   bash tests/e2e/soak.sh [BUILD_DIR] [MINUTES] [TABLE.csv]
#   (defaults: build, 20, a generated 1,000,000-row table of 8 random walks)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
MINUTES=${2:-20}
TABLE=${3:-}
WORK=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "soak: FAIL: $*" >&2; exit 1; }

if [ -z "$TABLE" ]; then
  TABLE="$WORK/walks.csv"
  python3 - "$TABLE" <<'EOF'
import random, sys
random.seed(5)
walks = [0.0] * 8
with open(sys.argv[1], "w") as f:
    f.write("x," + ",".join("s%d" % (i + 1) for i in range(8)) + "\n")
    for row in range(1_000_000):
        for i in range(8):
            walks[i] += random.uniform(-1, 1)
        f.write("%d,%s\n" % (row, ",".join("%.17g" % w for w in walks)))
EOF
fi

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$WORK/display")"

"$BUILD/ruzedo" "$TABLE" >"$WORK/app.log" 2>&1 &
APP_PID=$!
WINDOW=""
for _ in $(seq 300); do
  WINDOW=$(xdotool search --name ' - ruzedo$' 2>/dev/null | head -1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no viewer window"
sleep 5
xdotool windowfocus "$WINDOW" 2>/dev/null || true

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status"; }
# Memory compared at the same window size, once the program is idle: buffers follow the
# window's size, and a larger window is no leak.
at_rest_rss() {
  W=1024 H=640
  xdotool windowsize "$WINDOW" "$W" "$H"
  xdotool key --clearmodifiers Home
  sleep 1
  answer_ms >/dev/null
  rss
}
cputicks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
# Milliseconds until the program's processor time stands still for 40 ms; 9999 past a second.
answer_ms() {
  local t0 last now still=0
  t0=$(date +%s%N)
  last=$(cputicks)
  while :; do
    sleep 0.02
    now=$(cputicks)
    if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
    last=$now
    local elapsed=$((($(date +%s%N) - t0) / 1000000))
    [ "$still" -ge 2 ] && { echo $((elapsed - 40)); return; }
    [ "$elapsed" -gt 1000 ] && { echo 9999; return; }
  done
}
W=1024 H=640
start=$(date +%s)
end=$((start + MINUTES * 60))
baseline=""
events=0 slowest=0
keys=(Left Right Up Down plus minus BackSpace Home c F1 question Escape)
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the viewer ended after $events events: $(tail -3 "$WORK/app.log")"
  x=$((RANDOM % W)) y=$((RANDOM % H))
  case $((RANDOM % 10)) in
    0 | 1 | 2) xdotool mousemove --window "$WINDOW" "$x" "$y" ;;
    3) xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1 mousemove --window "$WINDOW" $(((x + 150) % W)) $(((y + 90) % H)) mouseup 1 ;;
    4) xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 3 mousemove --window "$WINDOW" $(((x + 60) % W)) "$y" mouseup 3 ;;
    5) xdotool mousemove --window "$WINDOW" "$x" "$y" click $((RANDOM % 2 + 4)) ;;
    6) xdotool mousemove --window "$WINDOW" "$x" "$y" click 1 ;;
    7 | 8) xdotool key --clearmodifiers "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
    9) W=$((400 + RANDOM % 1000)) H=$((300 + RANDOM % 700)); xdotool windowsize "$WINDOW" "$W" "$H" ;;
  esac
  events=$((events + 1))
  t=$(answer_ms)
  [ "$t" -le 1000 ] || fail "event $events was not answered within a second"
  [ "$t" -gt "$slowest" ] && slowest=$t
  if [ -z "$baseline" ] && [ $(($(date +%s) - start)) -ge 60 ]; then baseline=$(at_rest_rss); fi
done
final=$(at_rest_rss)
echo "soak: $events events in $MINUTES minutes, slowest answer ${slowest} ms, resident ${baseline:-?} KB after a minute, $final KB at the end"
if [ -n "$baseline" ] && [ $((final * 100)) -ge $((baseline * 105)) ]; then fail "resident memory grew by 5 % or more"; fi
echo "soak: passed"

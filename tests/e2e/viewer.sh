#!/usr/bin/env bash
# End-to-end test of the viewer: `ruzedo FILE.csv` under a private Xvfb server. Waits for
# the table to be charted, then uses the window as a user would (legend hover, a press
# on a legend row, segment hover, zoom, undo, wheel, a resize of the window) and compares
# the window at every checkpoint, pixel for pixel, with `ruzedo-render --data` after the
# same events. Bad files must give exit status 2, a message and no window. Every wait is
# bounded.
#
#   bash tests/e2e/viewer.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
PROGRAM="$BUILD/ruzedo"
RENDER="$BUILD/ruzedo-render"
WORK=$(mktemp -d)
E2E_NAME="e2e-viewer"
SIZE="1024x640"
RENDER_ARGS=()
source tests/e2e/lib.sh
trap cleanup EXIT

for tool in Xvfb xdotool import convert compare xwininfo identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh)"
done
[ -x "$PROGRAM" ] && [ -x "$RENDER" ] || fail "$PROGRAM and $RENDER must be built"
start_xvfb

# Bad input: a message naming the file, exit status 2, and no window.
printf 'a,b\n' >"$WORK/header-only.csv"
: >"$WORK/empty.csv"
for bad in "$WORK/missing.csv" "$WORK/empty.csv" "$WORK/header-only.csv" "$WORK"; do
  status=0
  timeout 10 "$PROGRAM" "$bad" >"$WORK/bad.out" 2>"$WORK/bad.err" || status=$?
  [ "$status" = 2 ] || fail "ruzedo $bad ended with $status, expected 2"
  grep -q "$(basename "$bad")" "$WORK/bad.err" || fail "the message for $bad does not name it: $(cat "$WORK/bad.err")"
  [ -z "$(xdotool search --name ' - ruzedo$' 2>/dev/null || true)" ] || fail "ruzedo $bad opened a window"
done

# Three columns of 60 rows: smooth waves, one with a gap.
awk 'BEGIN {
  print "time,alpha,beta,gamma";
  for (i = 0; i < 60; i++) {
    b = (i == 20) ? "" : sprintf("%.17g", 40 + 25 * cos(i / 6));
    printf "%d,%.17g,%s,%.17g\n", i, 50 + 30 * sin(i / 5), b, 10 + i
  }
}' >"$WORK/waves.csv"

"$PROGRAM" "$WORK/waves.csv" >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for_window '^waves.csv - ruzedo$'
RENDER_ARGS=(--data "$WORK/waves.csv")
: >"$WORK/events.txt"
# Pixel positions of the legend rows, from the dump: the box and the rows' top and height.
legend_row() {
  local box top height
  box=$(tr -d '\n ' <"$WORK/state.json" | sed -n 's/.*"legend":{"visible":true,"box":\[\([0-9,-]*\)\].*/\1/p')
  top=$(values itemsTop | head -1)
  height=$(values itemHeight | head -1)
  IFS=, read -r l _ r _ <<<"$box"
  echo "$(((l + r) / 2)) $((top + height * $1 + height / 2))"
}

checkpoint loaded
[ "$(values count | head -3 | tr '\n' ' ')" = "60 60 60 " ] || fail "the viewer did not chart three series of 60 points"

# Resting on legend row 1 draws beta 3 pixels wide; the legend keeps its order.
read -r lx ly <<<"$(legend_row 1)"
step move "$lx" "$ly"
checkpoint legend-hover
[ "$(values lineWidth | tr '\n' ' ')" = "1 3 1 " ] || fail "resting on row 1 did not widen beta alone"
# A press there hides beta, the series named on that row.
step down left "$lx" "$ly"
step up left "$lx" "$ly"
checkpoint legend-press
[ "$(values active | tr '\n' ' ')" = "true false true " ] || fail "the press on row 1 did not hide beta"
step down left "$lx" "$ly"
step up left "$lx" "$ly"
# Off the legend the highlight goes.
step move 300 300
checkpoint legend-left
[ "$(values lineWidth | tr '\n' ' ')" = "1 1 1 " ] || fail "leaving the legend kept a wide line"

# Zoom, undo, wheel.
step move 200 200
step down left 200 200
step move 300 300
step move 420 400
checkpoint zoom-rectangle
step up left 420 400
checkpoint zoomed
[ "$(values zoomed)" = true ] || fail "the drag did not zoom"
step down left 420 400
step move 300 300
step move 200 200
step up left 200 200
checkpoint unzoomed
step move 400 300
step wheel up 400 300
checkpoint wheel

# The keys: + zooms, an arrow scrolls, BackSpace steps back one step at a time.
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
step key plus
checkpoint key-zoom
step key Right
checkpoint key-scroll
step key BackSpace
checkpoint key-back-once
step key BackSpace
step key BackSpace
checkpoint key-back-thrice
step key Home
checkpoint key-home
[ "$(values zoomed)" = false ] || fail "Home left the chart zoomed"

# The value readout: resting next to the middle point of gamma shows it. Where that is
# on screen, ruzedo-render tells: the pointer is tried down the column until it does.
step move 10 10
step move 300 300
checkpoint before-readout
read -r left _ right _ <<<"$(tr -d '\n ' <"$WORK/state.json" | sed -n 's/.*"chartRect":\[\([0-9,-]*\)\].*/\1/p' | tr , ' ')"
px=$(((left + (right - left) * 30 / 59) + 3))
for py in $(seq 40 4 600); do
  { cat "$WORK/events.txt"; echo "move $px $py"; } >"$WORK/probe.txt"
  "$RENDER" --data "$WORK/waves.csv" --events "$WORK/probe.txt" --dump "$WORK/probe.json" 2>/dev/null
  grep -q '"series": "gamma"' "$WORK/probe.json" && break
done
step move "$px" "$py"
checkpoint readout
grep -q '"series": "gamma"' "$WORK/state.json" || fail "resting next to gamma showed no readout of it"

# Ctrl+S saves the picture beside the data under a free name and says so.
: >"$WORK/waves-1.png"
step key s ctrl
for _ in $(seq 40); do [ -s "$WORK/waves-2.png" ] && break; sleep 0.1; done
[ -s "$WORK/waves-2.png" ] || fail "Ctrl+S wrote no waves-2.png (waves-1.png was taken)"
[ ! -s "$WORK/waves-1.png" ] || fail "Ctrl+S overwrote waves-1.png"
grep -q "waves-2.png" "$WORK/app.log" || fail "the saved picture's name was not printed"
[ "$(identify -format %wx%h "$WORK/waves-2.png")" = 1024x640 ] || fail "the saved picture is not 1024 x 640"
step key Escape

# The window made smaller: the chart follows it.
step resize 800 500
checkpoint resized
[ "$(values clientWidth) $(values clientHeight)" = "800 500" ] || fail "the form did not follow the window's size"
step move 300 250
checkpoint resized-hover

close_window
echo "e2e viewer: passed (bad files refused without a window; a CSV charted; legend hover and press, zoom, undo, wheel, keys and their history, the value readout and resize equal to ruzedo-render; Ctrl+S saved beside the data without overwriting; closed cleanly)"

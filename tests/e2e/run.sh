#!/usr/bin/env bash
# End-to-end test of the program's window: starts ruzedo under a private Xvfb server,
# finds the window "Form1", checks its client size and colours from a screenshot, uses
# the chart with the mouse (legend hover and press, segment hover, zoom, undo, scroll,
# wheel) comparing the window with ruzedo-render after the same events, closes it with
# Alt+F4 and expects a clean exit. Every wait is
# bounded; any mismatch fails loudly.
#
#   bash tests/e2e/run.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
PROGRAM="$BUILD/ruzedo"
WORK=$(mktemp -d)
E2E_NAME="e2e"
SIZE="624x441"
RENDER_ARGS=()
source tests/e2e/lib.sh
trap cleanup EXIT

for tool in Xvfb xdotool import convert xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh)"
done
[ -x "$PROGRAM" ] || fail "$PROGRAM is not built"

start_xvfb

"$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!

wait_for_window '^Form1$'

geometry=$(xwininfo -id "$WINDOW")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[ "$width" = 624 ] && [ "$height" = 441 ] || fail "client size is ${width} x ${height}, expected 624 x 441"

# The first paint may still be on its way: look until the form shows its face colour.
ok=""
for _ in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before its first paint"
  shoot
  if [ -s "$WORK/shot.png" ] && [ "$(pixel 5 5)" = F0F0F0 ] && [ "$(pixel 620 437)" = F0F0F0 ]; then
    ok=1
    break
  fi
  sleep 0.2
done
[ -n "$ok" ] || fail "the form's corners are $(pixel 5 5) and $(pixel 620 437), expected F0F0F0 (button face)"

# The chart panel stands at (88, 80), 497 x 250, with a raised bevel: white along its
# top and left edges, grey A0A0A0 along its bottom and right edges.
for p in "88 80" "300 80" "583 80" "88 200" "88 328"; do
  set -- $p
  [ "$(pixel "$1" "$2")" = FFFFFF ] || fail "bevel pixel ($1, $2) is $(pixel "$1" "$2"), expected FFFFFF"
done
for p in "89 329" "300 329" "584 329" "584 81" "584 200"; do
  set -- $p
  [ "$(pixel "$1" "$2")" = A0A0A0 ] || fail "bevel pixel ($1, $2) is $(pixel "$1" "$2"), expected A0A0A0"
done
# Outside the panel the form's face shows again.
[ "$(pixel 87 80)" = F0F0F0 ] && [ "$(pixel 585 330)" = F0F0F0 ] ||
  fail "the panel is larger than 497 x 250 ($(pixel 87 80) left of it, $(pixel 585 330) below right)"

# Inside the bevel every series draws its line in its own palette colour.
colours=$(convert "$WORK/shot.png" -crop 495x248+89+81 +repage -format %c histogram:info:- 2>/dev/null)
for c in 4466A3 F39C35 F14C14 4E97A8 2B406B 1D7B63 B3080E F2C05D; do
  n=$(awk -v c="#$c" '$3 == c {sub(":", "", $1); print $1}' <<<"$colours")
  [ "${n:-0}" -ge 50 ] || fail "the chart shows ${n:-0} pixels of series colour $c, expected a line of them"
done

# The axes draw silver grid lines across the chart: many pixels of C0C0C0.
n=$(awk '$3 == "#C0C0C0" {sub(":", "", $1); print $1}' <<<"$colours")
[ "${n:-0}" -ge 1000 ] || fail "the chart shows ${n:-0} silver grid pixels, expected grid lines"

# The legend at the right: a white box (chart pixels 399..478 x 34..177) with a row of
# text and a check box per series; most of its inside is white.
legend=$(convert "$WORK/shot.png" -crop 70x130+492+120 +repage -format %c histogram:info:- 2>/dev/null |
  awk '$3 == "#FFFFFF" {sub(":", "", $1); print $1}')
[ "${legend:-0}" -ge 4000 ] || fail "the legend area shows ${legend:-0} white pixels, expected the legend box"

# The title "RUzedo": blue text (antialiased on the panel colour) centred in the band
# above the chart rectangle.
title=$(convert "$WORK/shot.png" -crop 467x26+103+82 +repage -format %c histogram:info:- 2>/dev/null |
  awk '{gsub(/[():]/, " "); split($2, c, ","); if (c[3] > 192 && c[1] < 96 && c[2] < 96) n += $1} END {print n + 0}')
[ "$title" -ge 15 ] || fail "the title band shows $title blue text pixels, expected the title RUzedo"

# Using the window as a user would: every step is sent to the real window with xdotool
# and appended to an event script; at each checkpoint the window, cut from a screenshot,
# must equal pixel for pixel what ruzedo-render draws after the same script.
RENDER="$BUILD/ruzedo-render"
[ -x "$RENDER" ] || fail "$RENDER is not built"
: >"$WORK/events.txt"
# The series (in list order) that are active and hovered.
hovered_series() {
  awk '/"name": "Series/ {gsub(/[",]/, "", $2); name = $2} /"active":/ {active = ($2 == "true,")}
       /"hoverIndex":/ && name != "" {gsub(/,/, "", $2); if (active && $2 != -1) print name; name = ""}' "$WORK/state.json"
}

# Resting on legend row 2 brings Series3 to the front, 3 pixels wide.
step move 508 155
checkpoint legend-hover
[ "$(values name | grep '^Series' | tail -1) $(values lineWidth | tail -1)" = "Series3 3" ] ||
  fail "resting on row 2 did not bring Series3 to the front"
# Two moves off the legend restore the order.
step move 300 260
step move 301 260
checkpoint legend-restored
# A press on row 3 hides the series drawn there and unticks its box.
step move 508 172
step down left 508 172
step up left 508 172
checkpoint legend-press
[ "$(values active | grep -c false)" = 1 ] || fail "the press on row 3 hid no series"
step move 300 260
step move 301 260
# Resting on a segment of Series4 draws it in red.
step move 330 127
checkpoint segment-hover
[ "$(hovered_series)" = Series4 ] ||
  fail "the pointer on Series4 highlighted nothing"
# A zoom drag shows its rectangle, then zooms; a backward drag undoes it.
step move 200 150
step down left 200 150
step move 300 200
step move 420 260
checkpoint zoom-rectangle
step up left 420 260
checkpoint zoomed
[ "$(values zoomed)" = true ] || fail "the drag did not zoom"
step down left 420 260
step move 300 200
step move 200 150
step up left 200 150
checkpoint unzoomed
[ "$(values restoredAxisScales)" = true ] && ! values automatic | grep -q false ||
  fail "the backward drag did not restore the automatic axes"
# A right-button drag scrolls and goes on outside the window; the wheel scrolls too.
step move 460 200
step down right 460 200
step move 500 210
step move 630 210
step up right 630 210
checkpoint scrolled
step move 300 200
step wheel up 300 200
checkpoint wheel
[ "$(values restoredAxisScales)" = false ] || fail "scrolling left the scales unsaved"

close_window
echo "e2e: window test passed (624 x 441, button face, chart panel with bevel, title, grid, legend and eight lines; legend hover and press, segment hover, zoom, undo, scroll and wheel equal to ruzedo-render; closed cleanly)"
bash tests/e2e/window_start.sh "$BUILD"

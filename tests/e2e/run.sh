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
XVFB_PID=""
APP_PID=""

fail() {
  echo "e2e: FAIL: $*" >&2
  [ -s "$WORK/app.log" ] && { echo "--- program output:" >&2; cat "$WORK/app.log" >&2; }
  exit 1
}
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdotool import convert xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh)"
done
[ -x "$PROGRAM" ] || fail "$PROGRAM is not built"

# A display of our own: Xvfb picks a free number and writes it to the pipe.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$WORK/display")"

"$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!

WINDOW=""
for _ in $(seq 100); do
  WINDOW=$(xdotool search --name '^Form1$' 2>/dev/null | head -1 || true)
  # A window may be replaced while it is set up: take one that still exists.
  [ -n "$WINDOW" ] && xwininfo -id "$WINDOW" >/dev/null 2>&1 && break
  WINDOW=""
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no window with the caption Form1 appeared within 10 s"

geometry=$(xwininfo -id "$WINDOW")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[ "$width" = 624 ] && [ "$height" = 441 ] || fail "client size is ${width} x ${height}, expected 624 x 441"

# The first paint may still be on its way: look until the form shows its face colour.
pixel() { convert "$WORK/shot.png" -format "%[hex:p{$1,$2}]" info: 2>/dev/null | cut -c1-6; }
# The screenshot is taken of the whole screen and cut to the window: grabbing the window
# itself fails while it is not yet viewable, which a loaded machine makes likely.
shoot() {
  local info ax ay
  rm -f "$WORK/shot.png"
  info=$(xwininfo -id "$WINDOW" 2>/dev/null) || return 0
  ax=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  ay=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  timeout 5 import -window root "$WORK/root.png" 2>/dev/null || return 0
  convert "$WORK/root.png" -crop "624x441+${ax}+${ay}" +repage "$WORK/shot.png" 2>/dev/null || true
}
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
button_number() { case "$1" in left) echo 1 ;; middle) echo 2 ;; right) echo 3 ;; esac; }
step() {
  echo "$*" >>"$WORK/events.txt"
  case "$1" in
    move) xdotool mousemove --window "$WINDOW" "$2" "$3" ;;
    down) xdotool mousedown "$(button_number "$2")" ;;
    up) xdotool mouseup "$(button_number "$2")" ;;
    wheel) xdotool click "$([ "$2" = up ] && echo 4 || echo 5)" ;;
  esac
  sleep 0.05
}
checkpoint() {
  local name=$1 diff=""
  "$RENDER" --events "$WORK/events.txt" --png "$WORK/expected.png" --dump "$WORK/state.json" ||
    fail "ruzedo-render failed at checkpoint $name"
  for _ in $(seq 40); do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before checkpoint $name"
    shoot
    if [ -s "$WORK/shot.png" ]; then
      diff=$(compare -metric AE "$WORK/shot.png" "$WORK/expected.png" null: 2>&1 || true)
      [ "$diff" = 0 ] && break
    fi
    sleep 0.25
  done
  [ "$diff" = 0 ] || {
    cp "$WORK/shot.png" "/tmp/e2e-$name-window.png" 2>/dev/null || true
    cp "$WORK/expected.png" "/tmp/e2e-$name-render.png" 2>/dev/null || true
    fail "at checkpoint $name the window differs from ruzedo-render in $diff pixels (/tmp/e2e-$name-*.png)"
  }
  # E2E_KEEP=DIR keeps the window's picture of every checkpoint for a look.
  if [ -n "${E2E_KEEP:-}" ]; then cp "$WORK/shot.png" "$E2E_KEEP/$name.png"; fi
}
# Values of one key of the render tool's state dump at the last checkpoint, in order
# (the dump writes one key per line).
values() { sed -n "s/^ *\"$1\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}\$/\1/p" "$WORK/state.json"; }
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

xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$APP_PID" 2>/dev/null; then
  fail "the program did not end within 5 s of closing its window"
fi
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "e2e: window test passed (624 x 441, button face, chart panel with bevel, title, grid, legend and eight lines; legend hover and press, segment hover, zoom, undo, scroll and wheel equal to ruzedo-render; closed cleanly)"
bash tests/e2e/window_start.sh "$BUILD"

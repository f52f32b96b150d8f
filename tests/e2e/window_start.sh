#!/usr/bin/env bash
# End-to-end test of how the program's window starts and ends, under a private Xvfb:
# - from the moment the window is viewable, every screenshot of it is the painted chart,
#   equal to ruzedo-render's picture (never black or unpainted), and the program creates
#   one window;
# - an enlarged window shows the form's colour in its new area while the program is
#   stopped, its old content in place;
# - at rest it holds less than 30 MB;
# - SIGTERM ends it within a second, by the signal;
# - ending the X server under it ends it within a second, with a message and status 1;
# - examples/window, built against the installed package, opens its chart and closes.
#
#   bash tests/e2e/window_start.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
SOURCE=$PWD
BUILD=$(cd "${1:-build}" && pwd)
PROGRAM="$BUILD/ruzedo"
RENDER="$BUILD/ruzedo-render"
WORK=$(mktemp -d)
E2E_NAME="window start"
source tests/e2e/lib.sh
XEV_PID=""

cleanup() {
  for pid in $APP_PID $XEV_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xev xprop xdotool import convert compare xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh)"
done
[ -x "$PROGRAM" ] && [ -x "$RENDER" ] || fail "$PROGRAM and $RENDER are not built"


# The window with caption $1 of the program $APP_PID, as soon as it is viewable.
find_window() {
  local id
  WINDOW=""
  for _ in $(seq 1000); do
    for id in $(xdotool search --name "^$1\$" 2>/dev/null || true); do
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { WINDOW=$id; return 0; }
    done
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.01
  done
  fail "no window '$1' was shown within 10 s"
}

# The window's client area from a screenshot of the whole screen, W x H.
shoot() {
  local info ax ay
  info=$(xwininfo -id "$WINDOW") || fail "the window went away"
  ax=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  ay=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  import -window root "$WORK/root.png" || fail "no screenshot"
  convert "$WORK/root.png" -crop "$2x$3+$ax+$ay" +repage "$WORK/$1" || fail "cannot cut the screenshot"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Waits up to a second for $APP_PID to end; its exit status in STATUS.
expect_end_within_a_second() {
  for _ in $(seq 20); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end within a second of $1"
  STATUS=0
  wait "$APP_PID" || STATUS=$?
  APP_PID=""
}

# The program as it starts by default, on X11.
unset SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER
"$RENDER" --png "$WORK/expected.png" || fail "ruzedo-render failed"
start_xvfb

# Every top-level window made on the display is logged; xev is listening once it has
# seen a property change of our own.
stdbuf -oL xev -root -event substructure -event property >"$WORK/xev.log" 2>&1 &
XEV_PID=$!
for _ in $(seq 100); do
  xprop -root -f _RUZEDO_TEST 8s -set _RUZEDO_TEST ready
  grep -q PropertyNotify "$WORK/xev.log" && break
  sleep 0.05
done
grep -q PropertyNotify "$WORK/xev.log" || { cat "$WORK/xev.log" >&2; fail "xev did not start listening"; }

"$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!
find_window Form1
# From the first moment it is viewable the window shows the finished picture: the first
# screenshot is taken with the program stopped the moment the window was seen viewable,
# so it shows what the window system shows before any later paint.
kill -STOP "$APP_PID"
for i in $(seq 6); do
  shoot "start-$i.png" 624 441
  [ "$i" = 1 ] && kill -CONT "$APP_PID"
  diff=$(differing "$WORK/start-$i.png" "$WORK/expected.png")
  [ "$diff" = 0 ] || {
    cp "$WORK/start-$i.png" /tmp/e2e-start-window.png 2>/dev/null || true
    fail "screenshot $i after the window was shown differs from ruzedo-render in $diff pixels (/tmp/e2e-start-window.png)"
  }
done
creates=$(grep -c '^CreateNotify' "$WORK/xev.log" || true)
[ "$creates" = 1 ] || fail "the program created $creates windows, expected 1"
kill "$XEV_PID" 2>/dev/null || true
XEV_PID=""

# Enlarged while the program cannot paint: the old picture stays where it was and the
# new area shows the form's colour (button face), put there by the window system.
kill -STOP "$APP_PID"
xdotool windowsize "$WINDOW" 800 600
for _ in $(seq 50); do
  xwininfo -id "$WINDOW" | grep -q 'Width: 800' && break
  sleep 0.02
done
shoot resized.png 800 600
kill -CONT "$APP_PID"
convert "$WORK/resized.png" -crop 624x441+0+0 +repage "$WORK/resized-old.png"
diff=$(differing "$WORK/resized-old.png" "$WORK/expected.png")
[ "$diff" = 0 ] || fail "the enlarged window lost its picture ($diff pixels differ)"
for area in 176x600+624+0 800x159+0+441; do
  colours=$(convert "$WORK/resized.png" -crop "$area" +repage -format %c histogram:info:- | wc -l)
  colour=$(convert "$WORK/resized.png" -crop "$area" +repage -format '%[hex:p{0,0}]' info: | cut -c1-6)
  [ "$colours" = 1 ] && [ "$colour" = F0F0F0 ] ||
    fail "the new area $area of the enlarged window is not all button face ($colours colours, first $colour)"
done

# At rest, after the resize has been painted.
sleep 1.5
rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status")
[ "$rss" -lt $((30 * 1024)) ] || fail "the program holds $rss kB at rest, expected under 30 MB"

kill -TERM "$APP_PID"
expect_end_within_a_second SIGTERM
[ "$STATUS" = 143 ] || fail "after SIGTERM the exit status is $STATUS, expected 143 (ended by SIGTERM)"

# The X server goes away under the running program.
"$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!
find_window Form1
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
expect_end_within_a_second "losing the display"
[ "$STATUS" = 1 ] || fail "after losing the display the exit status is $STATUS, expected 1"
grep -q 'connection to the display .* was lost' "$WORK/app.log" || fail "no message about the lost display"

# A program of its own, built against the installed package, shows its chart in a
# window and ends when the window is closed.
start_xvfb
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" || fail "cmake --install failed"
cp -r "$SOURCE/examples/window" "$WORK/example"
{ cmake -S "$WORK/example" -B "$WORK/example/build" -G Ninja -DCMAKE_PREFIX_PATH="$WORK/prefix" &&
  cmake --build "$WORK/example/build"; } >"$WORK/example.log" 2>&1 ||
  { cat "$WORK/example.log" >&2; fail "examples/window does not build against the installed package"; }
"$WORK/example/build/ruzedo-window-example" >"$WORK/app.log" 2>&1 &
APP_PID=$!
find_window Tides
shoot example.png 720 420
# Its two lines in the first two colours of the palette, on the chart's face.
colours=$(convert "$WORK/example.png" -format %c histogram:info:-)
for c in 4466A3 F39C35; do
  n=$(awk -v c="#$c" '$3 == c {sub(":", "", $1); print $1}' <<<"$colours")
  [ "${n:-0}" -ge 50 ] || fail "the example's window shows ${n:-0} pixels of line colour $c"
done
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the example did not end within 5 s of closing its window"
STATUS=0
wait "$APP_PID" || STATUS=$?
APP_PID=""
[ "$STATUS" = 0 ] || fail "the example ended with status $STATUS"

echo "window start: painted from the first screenshot, one window, new area of an enlarged window in the form's colour, $rss kB at rest; SIGTERM and the loss of the display end it within a second; examples/window built against the package, shown and closed"

# Shared by the end-to-end tests of the real window (sourced, not run). A test sets
# E2E_NAME (its name in messages) and WORK (a private folder), calls start_xvfb, starts
# the program, sets APP_PID and WINDOW, then uses the window as a user would through
# `step` (which also writes the step to $WORK/events.txt) and compares it at each
# `checkpoint` with ruzedo-render run with RENDER_ARGS plus the same events.
#
#   SIZE          the window's client size as WxH (step resize changes it)
#   RENDER        the render tool; RENDER_ARGS its arguments besides the events and outputs
#   E2E_KEEP=DIR  keeps the window's picture of every checkpoint

XVFB_PID=""
APP_PID=""

fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  [ -s "$WORK/app.log" ] && { echo "--- program output:" >&2; cat "$WORK/app.log" >&2; }
  exit 1
}
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}

# A display of our own: Xvfb picks a free number and writes it to the pipe. -noreset: the
# server does not start over whenever its last client leaves, which would refuse the next
# one for a moment.
start_xvfb() {
  rm -f "$WORK/display"
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$WORK/display")"
}

# The first window whose name matches Pattern, once it exists for good (a window may be
# replaced while it is set up).
wait_for_window() {
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$WINDOW" ] && xwininfo -id "$WINDOW" >/dev/null 2>&1 && return 0
    WINDOW=""
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.1
  done
  fail "no window named '$1' appeared within 10 s"
}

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
  convert "$WORK/root.png" -crop "${SIZE}+${ax}+${ay}" +repage "$WORK/shot.png" 2>/dev/null || true
}

button_number() { case "$1" in left) echo 1 ;; middle) echo 2 ;; right) echo 3 ;; esac; }
step() {
  echo "$*" >>"$WORK/events.txt"
  case "$1" in
    move) xdotool mousemove --window "$WINDOW" "$2" "$3" ;;
    down) xdotool mousedown "$(button_number "$2")" ;;
    up) xdotool mouseup "$(button_number "$2")" ;;
    wheel) xdotool click "$([ "$2" = up ] && echo 4 || echo 5)" ;;
    resize) xdotool windowsize "$WINDOW" "$2" "$3"; SIZE="${2}x${3}" ;;
    key) xdotool key --clearmodifiers "$([ -n "${3:-}" ] && echo "$3+")$2" ;;
  esac
  sleep 0.05
}

checkpoint() {
  local name=$1 diff=""
  "$RENDER" "${RENDER_ARGS[@]}" --events "$WORK/events.txt" --png "$WORK/expected.png" \
    --dump "$WORK/state.json" 2>/dev/null || fail "ruzedo-render failed at checkpoint $name"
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
    cp "$WORK/shot.png" "/tmp/$E2E_NAME-$name-window.png" 2>/dev/null || true
    cp "$WORK/expected.png" "/tmp/$E2E_NAME-$name-render.png" 2>/dev/null || true
    fail "at checkpoint $name the window differs from ruzedo-render in $diff pixels (/tmp/$E2E_NAME-$name-*.png)"
  }
  if [ -n "${E2E_KEEP:-}" ]; then cp "$WORK/shot.png" "$E2E_KEEP/$E2E_NAME-$name.png"; fi
}

# Values of one key of the render tool's state dump at the last checkpoint, in order
# (the dump writes one key per line).
values() { sed -n "s/^ *\"$1\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}\$/\1/p" "$WORK/state.json"; }

# Closes the window with Alt+F4 and expects the program to end with status 0 within 5 s.
close_window() {
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end within 5 s of closing its window"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

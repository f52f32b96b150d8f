#!/usr/bin/env bash
# Installs ruzedo from BUILD_DIR into a private prefix and checks what a user and a
# programmer find there: the programs, their manual pages, the desktop entry with its
# icon, and a package configuration with the window host. Builds both examples outside
# the source tree against that package, runs the one without a window and checks the
# PNG it writes (the end-to-end test runs the window one).
#
#   bash tests/package/run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "package: FAIL: $*" >&2; exit 1; }
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log"
P=$WORK/prefix

for program in ruzedo ruzedo-render; do
  [ -x "$P/bin/$program" ] || fail "bin/$program is not installed"
  page=$P/share/man/man1/$program.1
  [ -f "$page" ] || fail "the manual page $program(1) is not installed"
  grep -q "^$program \\\\- " "$page" || fail "$program(1) has no NAME line for $program"
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "$program(1) does not format"
  [ -z "$warnings" ] || fail "$program(1) formats with warnings: $warnings"
done

entry=$P/share/applications/ruzedo.desktop
[ -f "$entry" ] || fail "the desktop entry is not installed"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
# A file manager offers "Open with ruzedo" for tables, and hands the file over.
grep -qx 'MimeType=text/csv;text/tab-separated-values;' "$entry" || fail "the desktop entry names no table types"
grep -qx 'Exec=ruzedo %f' "$entry" || fail "the desktop entry does not pass the file to ruzedo"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$P/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the icon '$icon' of the desktop entry is not installed"

[ -f "$P/include/ruzedo/platform/backend/sdl/SdlHost.h" ] || fail "the window host's headers are not installed"

build_example() {
  cp -r "$SOURCE/examples/$1" "$WORK/$1"
  cmake -S "$WORK/$1" -B "$WORK/$1/build" -G Ninja -DCMAKE_PREFIX_PATH="$P" >"$WORK/configure.log" 2>&1 ||
    { cat "$WORK/configure.log"; fail "examples/$1 does not configure against the package"; }
  cmake --build "$WORK/$1/build" >"$WORK/build.log" 2>&1 ||
    { cat "$WORK/build.log"; fail "examples/$1 does not build against the package"; }
}
build_example standalone
# ruzedo::sdl: a window program links against the installed window host.
build_example window
[ -x "$WORK/window/build/ruzedo-window-example" ] || fail "examples/window built no program"

"$WORK/standalone/build/ruzedo-example" "$WORK/chart.png"
# A PNG, 480 pixels wide and 320 high.
[ "$(head -c 8 "$WORK/chart.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "not a PNG"
size=$(od -An -tu1 -j16 -N8 "$WORK/chart.png" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 1 224 0 0 1 64" ] || fail "unexpected size bytes: $size"
echo "package: programs, manual pages, desktop entry and icon installed; both examples built against the package, the standalone one drew its chart"

#!/usr/bin/env bash
# Makes the Debian package from BUILD_DIR with CPack and takes it apart without
# installing it: its control fields, the dependencies found from the programs' shared
# libraries, its files, and the packaged ruzedo-render drawing docs/chart.png byte for
# byte.
#
#   bash tests/package/deb.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "deb: FAIL: $*" >&2; exit 1; }
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; fail "cpack failed"; }
debs=("$WORK"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote ${#debs[@]} packages, expected one"
DEB=${debs[0]}

[ "$(dpkg-deb -f "$DEB" Package)" = ruzedo ] || fail "the package is not called ruzedo"
[ "$(dpkg-deb -f "$DEB" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
# Each library the programs load comes from a Debian package the .deb depends on.
depends=$(dpkg-deb -f "$DEB" Depends)
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
for dep in libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 libx11-6 libc6 libstdc++6 fonts-liberation2; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/files"
for f in /usr/bin/ruzedo /usr/bin/ruzedo-render /usr/share/applications/ruzedo.desktop \
         /usr/share/icons/hicolor/scalable/apps/ruzedo.svg /usr/share/man/man1/ruzedo.1 \
         /usr/share/man/man1/ruzedo-render.1 /usr/include/ruzedo/platform/backend/sdl/SdlHost.h; do
  grep -qx "$f" "$WORK/files" || fail "the package lacks $f"
done
grep -q '^/usr/lib/.*libruzedo_sdl\.a$' "$WORK/files" || fail "the package lacks the window host's library"
grep -q '^/usr/lib/.*cmake/ruzedo/ruzedoConfig\.cmake$' "$WORK/files" || fail "the package lacks its CMake configuration"

dpkg-deb -x "$DEB" "$WORK/root"
"$WORK/root/usr/bin/ruzedo-render" --png "$WORK/chart.png" || fail "the packaged ruzedo-render failed"
cmp -s "$WORK/chart.png" "$SOURCE/docs/chart.png" || fail "the packaged ruzedo-render does not draw docs/chart.png"
echo "deb: $(basename "$DEB") depends on $depends; programs, window host, desktop entry, icon and manual pages inside; its ruzedo-render draws docs/chart.png"

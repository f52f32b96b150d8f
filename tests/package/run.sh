#!/usr/bin/env bash
# Installs the engine from BUILD_DIR into a private prefix, builds the example program
# outside the source tree against that package, runs it and checks the PNG it writes.
#
#   bash tests/package/run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
BUILD=$1
SOURCE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log"
cp -r "$SOURCE/examples/standalone" "$WORK/example"
cmake -S "$WORK/example" -B "$WORK/example/build" -G Ninja -DCMAKE_PREFIX_PATH="$WORK/prefix" >"$WORK/configure.log" ||
  { cat "$WORK/configure.log"; exit 1; }
cmake --build "$WORK/example/build" >"$WORK/build.log" || { cat "$WORK/build.log"; exit 1; }
"$WORK/example/build/ruzedo-example" "$WORK/chart.png"
# A PNG, 480 pixels wide and 320 high.
[ "$(head -c 8 "$WORK/chart.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$WORK/chart.png" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 1 224 0 0 1 64" ] || { echo "unexpected size bytes: $size"; exit 1; }
echo "package example: built against the installed package and drew its chart"

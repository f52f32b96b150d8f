#!/usr/bin/env bash
# Builds ruzedo and opens its window. Where there is no display, writes the program's
# first frame as a PNG through ruzedo-render and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-2}" --target ruzedo ruzedo-render
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/ruzedo
fi
out="$PWD/build/ruzedo-first-frame.png"
echo "ruzedo: no display found; writing the first frame instead"
build/ruzedo-render --png "$out"
echo "$out"

#!/usr/bin/env bash
# Installs the Debian packages ruzedo needs to build, run and test.
# Idempotent: returns at once when everything is present.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libx11-dev
          libpng-dev fonts-liberation2 libgtest-dev libbenchmark-dev libhowardhinnant-date-dev libfast-float-dev
          libcli11-dev  # the command lines
          xvfb xdotool imagemagick x11-utils
          dpkg-dev desktop-file-utils groff-base  # the package tests: .deb, desktop entry, man pages
          clang libclang-rt-dev)  # the fuzz targets: clang with its libFuzzer runtime
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

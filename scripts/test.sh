#!/usr/bin/env bash
# Builds and runs every test: the normal build (warnings as errors) and the same tests
# in an address + undefined-behaviour sanitizer build, a short run of every fuzz target,
# then the end-to-end window test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
JOBS=${JOBS:-2}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUZEDO_WERROR=ON >/dev/null
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DRUZEDO_WERROR=ON -DRUZEDO_SANITIZE=ON -DRUZEDO_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

# Every fuzz target for a few seconds (FUZZ_SECONDS), from its seeds: a regression that
# the seeds or a short search reach fails here.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-5}"

if [ -x tests/e2e/run.sh ]; then
  bash tests/e2e/run.sh build
fi
bash tests/e2e/viewer.sh build
echo "all tests passed"

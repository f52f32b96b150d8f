#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang's libFuzzer with the address and undefined
# sanitizers) in build-fuzz/ and runs each for SECONDS (default 60), one after another,
# from its committed seeds (tests/fuzz/corpus/TARGET) and what earlier runs found
# (build-fuzz/corpus/TARGET). A crash, leak, timeout or running out of memory stops that
# target, keeps the input in build-fuzz/findings/ and makes the script fail.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET ...]     e.g. bash scripts/fuzz.sh 600 fuzz_device
set -euo pipefail
cd "$(dirname "$0")/.."
EACH=${1:-60}
shift || true
JOBS=${JOBS:-2}
bash scripts/setup.sh

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUZEDO_FUZZ=ON -DRUZEDO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$JOBS" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
mkdir -p build-fuzz/logs build-fuzz/findings
failed=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t"
  log="build-fuzz/logs/$t.log"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "build-fuzz/$t" -max_total_time="$EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/findings/$t-" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" \
       >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "fuzz: $t: ${runs:-?} runs in ${EACH} s (${rate:-?}/s), no findings"
  else
    echo "fuzz: $t: FAILED (log: $log)"
    grep -E "ERROR|runtime error|invariant|Test unit written" "$log" | head -5 || true
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi

#!/usr/bin/env bash
# Charting a CSV table against two peers: how long `ruzedo-render --data FILE --png OUT`
# takes as a whole process next to pandas.read_csv alone and next to gnuplot drawing the
# same eight columns with lines into a PNG of the same size, and how much memory ruzedo's
# process holds at its peak.
#
#   bash bench/csv_peers.sh [--sizes N,N,...] [--ruzedo PATH] [--repeats R]
#                           [--gnuplot-max-rows N] [--gnuplot-term pngcairo|png]
#                           [--max-seconds S] [--work DIR]
#
#   --sizes            row counts to measure (default 10000,1000000,10000000)
#   --ruzedo           the render tool (default build/ruzedo-render). Build it as Release
#                      for figures worth quoting; the script says when the build is not:
#                        cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
#                              -DRUZEDO_BENCH=OFF
#                        cmake --build build-bench -j2 --target ruzedo-render
#                        bash bench/csv_peers.sh --ruzedo build-bench/ruzedo-render
#   --repeats          runs of each tool at each size, the best one counts (default 3)
#   --max-seconds      a tool whose run took longer than this is not run again at that
#                      size: its one run counts, marked * (default 60; at that length the
#                      spread between runs is small next to the figure)
#   --gnuplot-max-rows gnuplot is skipped above this many rows (default: never); at ten
#                      million rows one gnuplot run takes minutes
#   --gnuplot-term     gnuplot's PNG terminal: pngcairo (antialiased, the default where
#                      gnuplot has it) or png (libgd, faster and rougher)
#   --work             where the tables, pictures and logs go (default bench/work, which
#                      git ignores). A table is made once and kept: about 160 bytes a row,
#                      1.6 GB for ten million rows, so the free space is checked first.
#
# Each table has a header x,s1,...,s8, x = the row number and eight dense random walks
# written with 17 significant digits (bench/make_walks.py). For each size, in one run:
#   ruzedo   the whole process `ruzedo-render --data FILE --size WxH --png OUT`, wall time;
#   pandas   pandas.read_csv(FILE) inside one Python process, the import left out: only
#            reading the table, no picture;
#   gnuplot  `plot for [i=2:9] FILE using 1:i with lines` into a PNG of the same size,
#            the whole process;
#   memory   ruzedo's peak resident set (/usr/bin/time %M: pages of a mapped file count
#            as the kernel counts them), against 1.3 x (8 series x N points x 16 bytes)
#            + 40 MB. MB here are 2^20 bytes.
# The table file is read once before the runs so that every tool finds it in the page
# cache. Under the table: the processor seconds (user + system, all threads) of the runs
# that counted and the machine's load average, since on a shared machine other processes
# stretch wall times, and a program that reads with both cores loses more to them than a
# peer that uses one. Goals, judged at 1,000,000 rows: ruzedo/pandas <= 0.2, ruzedo/gnuplot <= 0.1,
# memory within the limit (the memory verdict is shown at every size).
#
# The peers (Debian python3-pandas, gnuplot-nox, time) are installed when missing, with
# sudo when not root. Exit status: 0 when every goal at 1,000,000 rows passes (or that
# size was not measured), 1 when one fails, 2 when the benchmark could not run.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME and printf with a decimal point

ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

SIZES=10000,1000000,10000000
RUZEDO=build/ruzedo-render
REPEATS=3
MAX_SECONDS=60
GNUPLOT_MAX_ROWS=0
GNUPLOT_TERM=
WORK=bench/work
CHART_W=1024
CHART_H=640
GOAL_ROWS=1000000
GOAL_PANDAS=0.2
GOAL_GNUPLOT=0.1
# Debian's interpreter, where python3-pandas installs: a python3 earlier on PATH (a
# version manager's) does not see it.
PYTHON=${PYTHON:-/usr/bin/python3}

die() { echo "csv_peers: $*" >&2; exit 2; }
usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }

while [ $# -gt 0 ]; do
  opt=$1
  case $opt in
    -h|--help) usage; exit 0 ;;
    --sizes|--ruzedo|--repeats|--max-seconds|--gnuplot-max-rows|--gnuplot-term|--work)
      [ $# -ge 2 ] || die "$opt needs a value"
      val=$2; shift 2 ;;
    --*=*) val=${opt#*=}; opt=${opt%%=*}; shift ;;
    *) die "unknown argument '$opt' (see --help)" ;;
  esac
  case $opt in
    --sizes) SIZES=$val ;;
    --ruzedo) RUZEDO=$val ;;
    --repeats) REPEATS=$val ;;
    --max-seconds) MAX_SECONDS=$val ;;
    --gnuplot-max-rows) GNUPLOT_MAX_ROWS=$val ;;
    --gnuplot-term) GNUPLOT_TERM=$val ;;
    --work) WORK=$val ;;
    *) die "unknown argument '$opt' (see --help)" ;;
  esac
done

is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ]; }
IFS=, read -r -a ROWS_LIST <<<"$SIZES"
[ ${#ROWS_LIST[@]} -ge 1 ] || die "--sizes: no size given"
for n in "${ROWS_LIST[@]}"; do is_count "$n" || die "--sizes: '$n' is not a row count"; done
is_count "$REPEATS" || die "--repeats: '$REPEATS' is not a positive count"
[[ $MAX_SECONDS =~ ^[0-9]+([.][0-9]+)?$ ]] || die "--max-seconds: '$MAX_SECONDS' is not a number of seconds"
[[ $GNUPLOT_MAX_ROWS =~ ^[0-9]+$ ]] || die "--gnuplot-max-rows: '$GNUPLOT_MAX_ROWS' is not a row count"
case $GNUPLOT_TERM in ''|pngcairo|png) ;; *) die "--gnuplot-term: '$GNUPLOT_TERM' is neither pngcairo nor png" ;; esac

# --- the peers ---------------------------------------------------------------------------
missing=()
"$PYTHON" -c 'import numpy, pandas' 2>/dev/null || missing+=(python3-numpy python3-pandas)
command -v gnuplot >/dev/null 2>&1 || missing+=(gnuplot-nox)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  echo "csv_peers: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || die "apt-get update failed"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    die "could not install ${missing[*]}"
  "$PYTHON" -c 'import numpy, pandas' 2>/dev/null || die "$PYTHON still cannot import pandas"
fi
if [ -z "$GNUPLOT_TERM" ]; then
  if gnuplot -e 'set terminal' 2>&1 | grep -qw pngcairo; then GNUPLOT_TERM=pngcairo; else GNUPLOT_TERM=png; fi
elif ! gnuplot -e 'set terminal' 2>&1 | grep -qw "$GNUPLOT_TERM"; then
  die "this gnuplot has no '$GNUPLOT_TERM' terminal"
fi

# --- ruzedo ------------------------------------------------------------------------------
[ -x "$RUZEDO" ] || die "no render tool at '$RUZEDO' (build it: cmake --build build --target ruzedo-render, or pass --ruzedo PATH)"
RUZEDO=$(cd "$(dirname "$RUZEDO")" && pwd)/$(basename "$RUZEDO")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$(dirname "$RUZEDO")/CMakeCache.txt" 2>/dev/null || true)
if [ "$build_type" != Release ]; then
  echo "csv_peers: note: $RUZEDO is a ${build_type:-build of unknown type}, not Release; for figures" \
       "worth quoting: cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUZEDO_BENCH=OFF" \
       "&& cmake --build build-bench -j2 --target ruzedo-render, then --ruzedo build-bench/ruzedo-render" >&2
fi

mkdir -p "$WORK/png" "$WORK/logs"
WORK=$(cd "$WORK" && pwd)

# --- helpers -----------------------------------------------------------------------------
# Seconds between two EPOCHREALTIME readings.
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", b - a }'; }
lt() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The width and height a PNG says in its header, as "WxH".
png_size() {
  "$PYTHON" -c '
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
if head[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("not a PNG")
print("%dx%d" % struct.unpack(">II", head[16:24]))' "$1"
}

check_png() {  # tool file
  local size
  [ -s "$2" ] || die "$1 wrote no picture at $2"
  size=$(png_size "$2") || die "$1: $2 is not a PNG"
  [ "$size" = "${CHART_W}x${CHART_H}" ] || echo "csv_peers: warning: $1's picture $2 is $size, not ${CHART_W}x${CHART_H}" >&2
}

# Runs a command REPEATS times (fewer past MAX_SECONDS) under /usr/bin/time, its wall
# time taken around it. Sets BEST (seconds, with * after a single run cut short), BEST_CPU
# (user + system seconds of that run, all its threads) and PEAK_KB (the largest peak
# resident set of the runs). The command's output goes to LOG.
BEST= BEST_CPU= PEAK_KB=
time_process() {  # name log command...
  local name=$1 log=$2; shift 2
  local best="" cpu="" peak=0 runs=0 t0 t1 dt kb user sys
  while [ $runs -lt "$REPEATS" ]; do
    t0=$EPOCHREALTIME
    if ! /usr/bin/time -f '%M %U %S' -o "$log.mem" "$@" >"$log" 2>&1; then
      echo "csv_peers: $name failed; its output ($log):" >&2
      tail -n 20 "$log" >&2
      exit 2
    fi
    t1=$EPOCHREALTIME
    runs=$((runs + 1))
    dt=$(elapsed "$t0" "$t1")
    read -r kb user sys < <(tail -n 1 "$log.mem")
    if [ "$kb" -gt "$peak" ]; then peak=$kb; fi
    if [ -z "$best" ] || lt "$dt" "$best"; then
      best=$dt cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    fi
    if lt "$MAX_SECONDS" "$dt" && [ $runs -lt "$REPEATS" ]; then best="$best*"; break; fi
  done
  BEST=$best BEST_CPU=$cpu PEAK_KB=$peak
}

# pandas.read_csv in one process, the import outside the clock; prints the best wall
# seconds and the processor seconds of that run.
time_pandas() {  # file rows
  "$PYTHON" - "$1" "$2" "$REPEATS" "$MAX_SECONDS" <<'EOF'
import gc, sys, time
import pandas as pd
path, rows, repeats, max_seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
best = cpu = None
for run in range(repeats):
    gc.collect()
    t0, c0 = time.perf_counter(), time.process_time()
    frame = pd.read_csv(path)
    dt, dc = time.perf_counter() - t0, time.process_time() - c0
    if frame.shape != (rows, 9):
        sys.exit(f"pandas read {frame.shape}, not ({rows}, 9)")
    del frame
    if best is None or dt < best:
        best, cpu = dt, dc
    if dt > max_seconds and run + 1 < repeats:
        print(f"{best:.6f}* {cpu:.2f}")
        sys.exit(0)
print(f"{best:.6f} {cpu:.2f}")
EOF
}

# --- the tables ---------------------------------------------------------------------------
table_file() { echo "$WORK/walks-$1.csv"; }
for n in "${ROWS_LIST[@]}"; do
  f=$(table_file "$n")
  # Made again when the generator is newer than the table: a changed generator's tables.
  if [ -f "$f" ] && [ "$f" -nt bench/make_walks.py ]; then continue; fi
  need_kb=$(( (n * 170 + 1024) / 1024 + 100 * 1024 ))
  free_kb=$(df -Pk "$WORK" | awk 'NR == 2 { print $4 }')
  [ "$free_kb" -gt "$need_kb" ] ||
    die "a table of $n rows takes about $((need_kb / 1024)) MB; $WORK has $((free_kb / 1024)) MB free"
  echo "csv_peers: writing a table of $n rows to $f"
  "$PYTHON" bench/make_walks.py "$n" "$f" || die "could not write $f"
done

# --- the runs -----------------------------------------------------------------------------
echo "csv_peers: ruzedo $RUZEDO (${build_type:-unknown build}), pandas $("$PYTHON" -c 'import pandas; print(pandas.__version__)')," \
     "$(gnuplot --version) ($GNUPLOT_TERM), best of $REPEATS, ${CHART_W}x${CHART_H}"
# On a shared machine the other processes' load stretches every wall time, and the
# more for a program that reads with both cores than for a peer that uses one: the load
# is shown with the figures, and the processor seconds beside them.
load_start=$(cut -d' ' -f1 /proc/loadavg)
if lt "$(nproc)" "$load_start"; then
  echo "csv_peers: note: the machine is busy (load $load_start on $(nproc) cores): wall times are stretched" >&2
fi
declare -A R_S P_S G_S R_KB R_CPU P_CPU G_CPU
for n in "${ROWS_LIST[@]}"; do
  f=$(table_file "$n")
  cat "$f" >/dev/null  # into the page cache for every tool alike

  echo "csv_peers: $n rows: ruzedo" >&2
  time_process ruzedo "$WORK/logs/ruzedo-$n.log" \
    "$RUZEDO" --data "$f" --size "${CHART_W}x${CHART_H}" --png "$WORK/png/ruzedo-$n.png"
  check_png ruzedo "$WORK/png/ruzedo-$n.png"
  [ -s "$WORK/logs/ruzedo-$n.log" ] && sed 's/^/  ruzedo said: /' "$WORK/logs/ruzedo-$n.log" >&2
  R_S[$n]=$BEST R_KB[$n]=$PEAK_KB R_CPU[$n]=$BEST_CPU

  echo "csv_peers: $n rows: pandas" >&2
  pandas_out=$(time_pandas "$f" "$n") || die "pandas could not read $f"
  read -r P_S[$n] P_CPU[$n] <<<"$pandas_out"

  if [ "$GNUPLOT_MAX_ROWS" -gt 0 ] && [ "$n" -gt "$GNUPLOT_MAX_ROWS" ]; then
    G_S[$n]=skipped G_CPU[$n]=-
  else
    echo "csv_peers: $n rows: gnuplot" >&2
    gp="$WORK/logs/gnuplot-$n.gp"
    # columnhead: the header row gives the keys and is not plotted.
    cat >"$gp" <<EOF
set terminal $GNUPLOT_TERM size $CHART_W,$CHART_H
set output '$WORK/png/gnuplot-$n.png'
set datafile separator ','
set key autotitle columnhead
plot for [i=2:9] '$f' using 1:i with lines
EOF
    time_process gnuplot "$WORK/logs/gnuplot-$n.log" gnuplot "$gp"
    check_png gnuplot "$WORK/png/gnuplot-$n.png"
    G_S[$n]=$BEST G_CPU[$n]=$BEST_CPU
  fi
done

# --- the table ----------------------------------------------------------------------------
num() { echo "${1%\*}"; }
ratio() { awk -v a="$(num "$1")" -v b="$(num "$2")" 'BEGIN { if (b > 0) printf "%.3f", a / b; else printf "-" }'; }
limit_mb() { awk -v n="$1" 'BEGIN { printf "%.1f", (1.3 * 8 * n * 16) / 1048576 + 40 }'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

echo
printf '%10s %10s %10s %10s %10s %10s %10s %10s %6s\n' \
  rows "ruzedo s" "pandas s" "r/pandas" "gnuplot s" "r/gnuplot" "peak MB" "limit MB" memory
failed=0 goal_lines=()
for n in "${ROWS_LIST[@]}"; do
  rp=$(ratio "${R_S[$n]}" "${P_S[$n]}")
  if [ "${G_S[$n]}" = skipped ]; then rg=-; else rg=$(ratio "${R_S[$n]}" "${G_S[$n]}"); fi
  peak_mb=$(awk -v k="${R_KB[$n]}" 'BEGIN { printf "%.1f", k / 1024 }')
  lim=$(limit_mb "$n")
  if le "$peak_mb" "$lim"; then mem=PASS; else mem=FAIL; fi
  printf '%10s %10s %10s %10s %10s %10s %10s %10s %6s\n' "$n" \
    "$(printf '%.3f' "$(num "${R_S[$n]}")")${R_S[$n]//[^*]/}" \
    "$(printf '%.3f' "$(num "${P_S[$n]}")")${P_S[$n]//[^*]/}" "$rp" \
    "$([ "${G_S[$n]}" = skipped ] && echo skipped || printf '%.3f%s' "$(num "${G_S[$n]}")" "${G_S[$n]//[^*]/}")" \
    "$rg" "$peak_mb" "$lim" "$mem"
  if [ "$n" -eq "$GOAL_ROWS" ]; then
    if le "$rp" "$GOAL_PANDAS"; then v=PASS; else v=FAIL; failed=1; fi
    goal_lines+=("  ruzedo/pandas  $rp <= $GOAL_PANDAS  $v")
    if [ "$rg" = - ]; then
      goal_lines+=("  ruzedo/gnuplot not measured (gnuplot skipped)")
    else
      if le "$rg" "$GOAL_GNUPLOT"; then v=PASS; else v=FAIL; failed=1; fi
      goal_lines+=("  ruzedo/gnuplot $rg <= $GOAL_GNUPLOT  $v")
    fi
    [ "$mem" = FAIL ] && failed=1
    goal_lines+=("  peak memory    $peak_mb MB <= $lim MB  $mem")
  fi
done
if grep -q '\*' <<<"${R_S[*]} ${P_S[*]} ${G_S[*]}"; then
  echo "  * one run only: it took longer than $MAX_SECONDS s"
fi
echo "  processor seconds (user + system) of the counted runs:"
printf '%10s %10s %10s %10s %10s %10s\n' rows ruzedo pandas r/pandas gnuplot r/gnuplot
for n in "${ROWS_LIST[@]}"; do
  printf '%10s %10s %10s %10s %10s %10s
' "$n" "${R_CPU[$n]}" "${P_CPU[$n]}" \
    "$(ratio "${R_CPU[$n]}" "${P_CPU[$n]}")" "${G_CPU[$n]}" \
    "$([ "${G_CPU[$n]}" = - ] && echo - || ratio "${R_CPU[$n]}" "${G_CPU[$n]}")"
done
echo "  load average $load_start at the start, $(cut -d' ' -f1 /proc/loadavg) at the end, on $(nproc) cores"
echo "  pictures: $WORK/png/"
echo
if [ ${#goal_lines[@]} -eq 0 ]; then
  echo "goals at $GOAL_ROWS rows: not measured (add $GOAL_ROWS to --sizes)"
  exit 0
fi
echo "goals at $GOAL_ROWS rows:"
printf '%s\n' "${goal_lines[@]}"
exit $failed

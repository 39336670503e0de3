#!/usr/bin/env bash
# Times build/torva as a whole process against build/torva_floor, a program that only
# starts, reads the same data file item by item and writes as many bytes (screen text,
# results file and, when asked for, companion file). Three files of 10 variables and
# 500 entries: 2 groups, 15 groups, 15 groups with the companion file. The two run in
# turns, RUNS times each; printed are the median wall times, their ratio and the peak
# resident memory of each.
# Usage: bench/process_bench.sh [RUNS]   (after the README's build)
# TORVA=... and FLOOR=... time other builds of the two.
set -euo pipefail
runs=${1:-40}
top=$(cd "$(dirname "$0")/.." && pwd)
torva=${TORVA:-$top/build/torva}
floor=${FLOOR:-$top/build/torva_floor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data file of 10 variables and 500 entries in k groups, values with some ties.
make_file() {
  awk -v k="$1" -v companion="$2" 'BEGIN {
    srand(7);
    printf "\"Benchmark, %d groups\"\r\n10\r\n", k;
    for (v = 1; v <= 10; v++) printf "\"V%d\"\r\n", v;
    printf "%d\r\n", k;
    for (g = 1; g <= k; g++) printf "%d%s", int(500 / k) + (g <= 500 % k), g < k ? "," : "\r\n";
    printf "1\r\n%d\r\n", companion;
    for (j = 1; j <= 500; j++)
      for (v = 1; v <= 10; v++) printf "%.1f%s", 40 + 20 * rand() + j % k, v < 10 ? "," : "\r\n";
  }'
}

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds, without starting a process

median() { sort -n | awk '{ a[NR] = $1 } END { print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

bytes() { if [ -f "$1" ]; then wc -c < "$1"; fi; }

# Times one file: the program once for the byte counts, then both in turns.
bench_file() {
  local label=$1 k=$2 companion=$3 name="K$2C$3"
  mkdir -p "$work/$name/torva" "$work/$name/floor"
  make_file "$k" "$companion" > "$work/$name/torva/$name.TVS"
  cp "$work/$name/torva/$name.TVS" "$work/$name/floor/"
  printf '%s\n\nY\nY\nN\n' "$name" > "$work/$name/answers"
  cd "$work/$name/torva"
  "$torva" < ../answers > ../screen
  local sizes=("$(bytes ../screen)" "$(bytes "$name.TVO")")
  [ "$companion" = 1 ] && sizes+=("$(bytes "$name.TVI")")
  local program=() baseline=() start
  for _ in $(seq "$runs"); do
    cd "$work/$name/torva"
    start=$(now); "$torva" < ../answers > /dev/null; program+=($(( $(now) - start )))
    cd "$work/$name/floor"
    start=$(now); "$floor" "${sizes[@]}" < ../answers > /dev/null; baseline+=($(( $(now) - start )))
  done
  cd "$work/$name/torva"
  local programPeak floorPeak
  programPeak=$( { /usr/bin/time -f %M "$torva" < ../answers > /dev/null; } 2>&1 )
  cd "$work/$name/floor"
  floorPeak=$( { /usr/bin/time -f %M "$floor" "${sizes[@]}" < ../answers > /dev/null; } 2>&1 )
  local p f
  p=$(printf '%s\n' "${program[@]}" | median)
  f=$(printf '%s\n' "${baseline[@]}" | median)
  printf '%-28s program %6s us  floor %6s us  ratio %5s  peak %5s KB (floor %s KB)\n' \
    "$label" "$p" "$f" "$(awk -v p="$p" -v f="$f" 'BEGIN { printf "%.2f", p / f }')" \
    "$programPeak" "$floorPeak"
}

echo "median of $runs runs in turns; bytes written: the program's own"
bench_file "2 groups" 2 0
bench_file "15 groups" 15 0
bench_file "15 groups, companion file" 15 1

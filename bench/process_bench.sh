#!/usr/bin/env bash
# Times build/torva as a whole process against build/torva_floor, a program that only
# starts, reads the same data file item by item and writes as many bytes (screen text,
# results file and, when asked for, companion file). Three files of 10 variables and
# 500 entries: 2 groups, 15 groups, 15 groups with the companion file. The two run in
# turns, RUNS times each; printed are the median wall times, their ratio and the peak
# resident memory of each. Then the batch run of the 2- and 15-group files with
# `--json FILE` against the same run without it, in turns (at most 1.5 times), and the
# 15-group file with `--permutations 10000 --json FILE` on one core (under 2 s).
# Usage: bench/process_bench.sh [RUNS]   (after the README's build)
# TORVA=... and FLOOR=... time other builds of the two.
set -euo pipefail
runs=${1:-40}
top=$(cd "$(dirname "$0")/.." && pwd)
torva=${TORVA:-$top/build/torva}
floor=${FLOOR:-$top/build/torva_floor}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$top/bench/bench_files.sh"

# Times are read from EPOCHREALTIME (microseconds once the dot is taken out) in the
# shell itself: a command substitution would fork a subshell inside the timed span.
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
    start=${EPOCHREALTIME/./}; "$torva" < ../answers > /dev/null; program+=($(( ${EPOCHREALTIME/./} - start )))
    cd "$work/$name/floor"
    start=${EPOCHREALTIME/./}; "$floor" "${sizes[@]}" < ../answers > /dev/null; baseline+=($(( ${EPOCHREALTIME/./} - start )))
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

# Times the batch run of a file with and without --json, in turns.
bench_json() {
  local label=$1 name=$2 plain=() json=() start
  cd "$work/$name/torva"
  for _ in $(seq "$runs"); do
    start=${EPOCHREALTIME/./}; "$torva" "$name" > /dev/null; plain+=($(( ${EPOCHREALTIME/./} - start )))
    start=${EPOCHREALTIME/./}; "$torva" --json out.json "$name" > /dev/null; json+=($(( ${EPOCHREALTIME/./} - start )))
  done
  local peak p j
  peak=$( { /usr/bin/time -f %M "$torva" --json out.json "$name" > /dev/null; } 2>&1 )
  p=$(printf '%s\n' "${plain[@]}" | median)
  j=$(printf '%s\n' "${json[@]}" | median)
  printf '%-28s --json %6s us  without %6s us  ratio %5s  peak %5s KB\n' \
    "$label" "$j" "$p" "$(awk -v j="$j" -v p="$p" 'BEGIN { printf "%.2f", j / p }')" "$peak"
}

# Times the 15-group file with 10000 permutations on one core, the median of 5 runs.
bench_permutations() {
  local pin=() times=() start
  command -v taskset > /dev/null && pin=(taskset -c 0)
  cd "$work/K15C0/torva"
  for _ in 1 2 3 4 5; do
    start=${EPOCHREALTIME/./}
    "${pin[@]}" "$torva" --permutations 10000 --json out.json K15C0 > /dev/null
    times+=($(( ${EPOCHREALTIME/./} - start )))
  done
  printf '%-28s %6s us, median of 5 runs on one core\n' "15 groups, 10000 permutations" \
    "$(printf '%s\n' "${times[@]}" | median)"
}

echo "median of $runs runs in turns; bytes written: the program's own"
bench_file "2 groups" 2 0
bench_file "15 groups" 15 0
bench_file "15 groups, companion file" 15 1
echo "batch runs, median of $runs runs in turns"
bench_json "2 groups" K2C0
bench_json "15 groups" K15C0
bench_permutations

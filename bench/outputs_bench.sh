#!/usr/bin/env bash
# Times the batch run of the 2- and 15-group benchmark files with each results output
# (`--json`, `--csv`, `--summary`, `--html`) in turns with the same run without it, RUNS
# times each, and prints the median wall times and their ratios: first with `-q
# --no-results` on both sides, so that the output is all that differs; then as a run is
# started by default, writing its results file, with and without the output. Then the
# peak resident memory of runs of 1, 40 and COUNT 15-group files with each output, which
# holds one file's records at a time.
# Usage: bench/outputs_bench.sh [RUNS] [COUNT]   (after the README's build)
# TORVA=... times another build.
set -euo pipefail
runs=${1:-40}
count=${2:-200}
top=$(cd "$(dirname "$0")/.." && pwd)
torva=${TORVA:-$top/build/torva}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$top/bench/bench_files.sh"

median() { sort -n | awk '{ a[NR] = $1 } END { print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

cd "$work"
make_file 2 0 > K2.TVS
make_file 15 0 > F0.TVS
for i in $(seq 1 $((count - 1))); do ln -s F0.TVS "F$i.TVS"; done

# outputs LABEL FILE ARGS...: the run of FILE with ARGS and without any output, in turns
# with the same run with each output. Times are read from EPOCHREALTIME in the shell
# itself, as process_bench.sh does.
outputs() {
  local label=$1 file=$2 plain=() start option t base
  shift 2
  declare -A with=()
  for _ in $(seq "$runs"); do
    start=${EPOCHREALTIME/./}; "$torva" "$@" "$file" > /dev/null; plain+=($(( ${EPOCHREALTIME/./} - start )))
    for option in --json --csv --summary --html; do
      start=${EPOCHREALTIME/./}; "$torva" "$@" "$option" out "$file" > /dev/null
      with[$option]+="$(( ${EPOCHREALTIME/./} - start )) "
    done
  done
  base=$(printf '%s\n' "${plain[@]}" | median)
  echo "$label: plain run $base us"
  for option in --json --csv --summary --html; do
    t=$(printf '%s\n' ${with[$option]} | median)
    echo "  $option: $t us, $(awk -v a="$t" -v b="$base" 'BEGIN { printf "%.2f", a / b }') times the plain run"
  done
}

outputs "15 groups, -q --no-results" F0 -q --no-results
outputs "2 groups, -q --no-results" K2 -q --no-results
outputs "15 groups, with the results file" F0 -q
outputs "2 groups, with the results file" K2 -q

files() { for i in $(seq 0 $(($1 - 1))); do echo "F$i"; done; }
peak() { { /usr/bin/time -f %M "$torva" -q --no-results "$@" > /dev/null; } 2>&1 | tail -1; }
for option in --json --csv --summary --html; do
  for n in 1 40 "$count"; do echo "peak, $n files, $option: $(peak "$option" out $(files "$n")) KB"; done
done

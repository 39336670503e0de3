#!/usr/bin/env bash
# Times build/torva as a whole process examining a file of 10 variables and 500
# entries, once with 2 groups and once with 15, the companion and results files
# written: mean wall time over RUNS runs and the peak resident memory.
# Usage: bench/process_bench.sh [RUNS]   (after the README's build)
set -euo pipefail
runs=${1:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
torva="$top/build/torva"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data file of 10 variables and 500 entries in k groups, values with some ties.
make_file() {
  awk -v k="$1" 'BEGIN {
    srand(7);
    printf "\"Benchmark, %d groups\"\r\n10\r\n", k;
    for (v = 1; v <= 10; v++) printf "\"V%d\"\r\n", v;
    printf "%d\r\n", k;
    for (g = 1; g <= k; g++) printf "%d%s", int(500 / k) + (g <= 500 % k), g < k ? "," : "\r\n";
    printf "1\r\n1\r\n";
    for (j = 1; j <= 500; j++)
      for (v = 1; v <= 10; v++) printf "%.1f%s", 40 + 20 * rand() + j % k, v < 10 ? "," : "\r\n";
  }' > "$work/$2.TVS"
}

for k in 2 15; do
  make_file "$k" "K$k"
  printf 'K%d\n\nY\nY\nN\n' "$k" > "$work/answers$k"
  ( cd "$work"
    /usr/bin/time -f "%M" -o "peak$k" "$torva" < "answers$k" > /dev/null
    start=$(date +%s%N)
    for _ in $(seq "$runs"); do "$torva" < "answers$k" > /dev/null; done
    end=$(date +%s%N)
    echo "$k groups: $(( (end - start) / runs / 1000 )) us wall per file examined, peak $(cat "peak$k") KB"
  )
done

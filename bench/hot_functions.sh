#!/usr/bin/env bash
# Lists the functions that runs of the program execute, for the linker to place together
# at the start of its code (CMakeLists.txt passes bench/hot_functions.txt to lld): a run
# then maps a few hundred kilobytes of code instead of nearly all of it, and the kernel
# spends less on mapping pages and on taking them down at exit. The runs are those of
# bench/process_bench.sh (the dialogue on 2 and 15 groups, with and without the
# companion file; the batch run with and without --json) and the bundled examples with
# every output. Functions missing from the list are placed after it, so a list that is
# out of date only costs speed.
# Usage: bench/hot_functions.sh > bench/hot_functions.txt   (after the README's build;
# needs valgrind). TORVA=... lists the functions of another build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
torva=${TORVA:-$top/build/torva}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$top/bench/bench_files.sh"

# profile KIND INPUT ARGS...: runs the program under callgrind with the standard input
# and arguments given; the addresses of the instructions it executed go to the profile
# $work/KIND.N (KIND dialogue or batch).
runs=0
profile() {
  local kind=$1 input=$2
  shift 2
  runs=$((runs + 1))
  valgrind --tool=callgrind --dump-instr=yes --callgrind-out-file="$work/$kind.$runs" \
    "$torva" "$@" < "$input" > /dev/null 2>&1 || true
}

cd "$work"
for k in 2 15; do
  for companion in 0 1; do
    make_file "$k" "$companion" > "K${k}C$companion.TVS"
    printf 'K%sC%s\n\nY\nY\nN\n' "$k" "$companion" > answers
    profile dialogue answers
  done
  profile batch /dev/null "K${k}C0"
  profile batch /dev/null --json out.json "K${k}C0"
done
cp "$top"/examples/*.TVS .
profile batch /dev/null --json out.json --csv out.csv --html out.html TWOGROUP SEVERAL MISSING
profile batch /dev/null --permutations 100 --json out.json TWOGROUP SEVERAL

# Each executed address is looked up among the program's functions (start and size from
# nm). A function is listed once: first those of the dialogue, then those that only the
# batch runs add, each part in the order of the addresses, so that a dialogue maps only
# the first part.
nm -S --defined-only "$torva" | awk 'NF == 4 && $3 ~ /^[tTwWi]$/ { print $1, $2, $4 }' > functions
python3 - functions <<'LOOKUP'
import bisect, glob, sys
functions = sorted((int(s, 16), int(s, 16) + int(z, 16), n)
                   for s, z, n in (line.split() for line in open(sys.argv[1])))
starts = [f[0] for f in functions]
def executed(profiles):
    addresses = set()
    for profile in profiles:
        addresses.update(int(line.split()[0], 16) for line in open(profile) if line.startswith('0x'))
    return sorted(addresses)
listed = set()
for part in (glob.glob('dialogue.*'), glob.glob('batch.*')):
    for address in executed(part):
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < functions[i][1] and functions[i][2] not in listed:
            listed.add(functions[i][2])
            print(functions[i][2])
LOOKUP

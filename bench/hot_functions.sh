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

# Each executed instruction is looked up among the program's functions (start and size
# from nm), and the instructions' counts are summed per function. A function is listed
# once: first those of the dialogue, then those that only the batch runs add, each part
# from the most executed instructions down (then by name), so that a dialogue maps only
# the first part and its busiest code lies together, and the list does not depend on the
# layout of the build it was made with.
nm -S --defined-only "$torva" | awk 'NF == 4 && $3 ~ /^[tTwWi]$/ { print $1, $2, $4 }' > functions
python3 - functions <<'LOOKUP'
import bisect, collections, glob, re, sys
functions = sorted((int(s, 16), int(s, 16) + int(z, 16), n)
                   for s, z, n in (line.split() for line in open(sys.argv[1])))
starts = [f[0] for f in functions]
# A cost line of callgrind's --dump-instr profile: the instruction's address, absolute or
# relative to the line before ("*" for the same one), its source line, its count. The
# line after "calls=" holds a call's inclusive count, which is not the caller's own.
position = re.compile(r'^(0x[0-9a-f]+|[+-][0-9]+|\*) \S+ ([0-9]+)')
def executed(profiles):
    counts = collections.Counter()
    for profile in profiles:
        address, inclusive = 0, False
        for line in open(profile):
            match = position.match(line)
            if match:
                step = match.group(1)
                address = int(step, 16) if step.startswith('0x') else address + int(step) if step != '*' else address
                counts[address] += 0 if inclusive else int(match.group(2))
            inclusive = line.startswith('calls=')
    return counts
listed = set()
for part in (glob.glob('dialogue.*'), glob.glob('batch.*')):
    cost = collections.Counter()
    for address, count in executed(part).items():
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < functions[i][1] and functions[i][2] not in listed:
            cost[functions[i][2]] += count + 1
    for name in sorted(cost, key=lambda name: (-cost[name], name)):
        listed.add(name)
        print(name)
LOOKUP

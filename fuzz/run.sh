#!/usr/bin/env bash
# Builds the data-file fuzzer with clang into build-fuzz/ and runs it for the given
# number of seconds on all cores (or FUZZ_JOBS of them). The corpus starts from the
# example and fixture data files and fuzz/seeds/, and grows in build-fuzz/corpus/.
# Exits non-zero when the fuzzer finds a crash, a sanitizer report, a leak or a hang;
# the input that caused it is left in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

duration=${1:?usage: fuzz/run.sh DURATION_SECONDS}
jobs=${FUZZ_JOBS:-$(nproc)}
build=build-fuzz

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

mkdir -p "$build/corpus" "$build/artifacts"
for seed in examples/*.TVS tests/fixtures/*.TVS fuzz/seeds/*; do
  [ -f "$seed" ] && cp "$seed" "$build/corpus/seed-$(basename "$seed")"
done

# -fork runs the jobs in parallel for the whole duration and stops at the first
# finding; an input running for 10 seconds is a finding too (a hang), and so is one
# taking 2 GB.
"$build/data_file_fuzzer" "$build/corpus" \
  -fork="$jobs" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
  -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
  -max_len=16384 -dict=fuzz/data_file.dict -artifact_prefix="$build/artifacts/"

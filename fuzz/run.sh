#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ (or FUZZ_BUILD) and runs one of them
# for the given number of seconds on all cores (or FUZZ_JOBS of them): data_file
# (whole sessions over arbitrary data files, the default) or csv_import (arbitrary CSV
# files through the importer). The corpus starts from the example and fixture files
# and the target's seeds, and grows in build-fuzz/corpus/ (data_file) or
# build-fuzz/corpus-csv_import/. Exits non-zero when the fuzzer finds a crash, a
# sanitizer report, a leak or a hang; the input that caused it is left in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

duration=${1:?usage: fuzz/run.sh DURATION_SECONDS [data_file|csv_import]}
target=${2:-data_file}
jobs=${FUZZ_JOBS:-$(nproc)}
build=${FUZZ_BUILD:-build-fuzz}
case "$target" in
  data_file | csv_import) ;;
  *)
    echo "fuzz/run.sh: no fuzzer named $target (data_file or csv_import)" >&2
    exit 64
    ;;
esac

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

mkdir -p "$build/artifacts"
case "$target" in
  data_file)
    corpus="$build/corpus"
    mkdir -p "$corpus"
    for seed in examples/*.TVS tests/fixtures/*.TVS fuzz/seeds/*; do
      [ -f "$seed" ] && cp "$seed" "$corpus/seed-$(basename "$seed")"
    done
    ;;
  csv_import)
    # The target takes its first two bytes as options: zeros choose the long form,
    # mode 1 and a delimiter found from the header row.
    corpus="$build/corpus-csv_import"
    mkdir -p "$corpus"
    for seed in examples/*.csv tests/fixtures/*.csv; do
      [ -f "$seed" ] && { printf '\0\0'; cat "$seed"; } > "$corpus/seed-$(basename "$seed")"
    done
    for seed in fuzz/csv_seeds/*; do
      [ -f "$seed" ] && cp "$seed" "$corpus/seed-$(basename "$seed")"
    done
    ;;
esac

# -fork runs the jobs in parallel for the whole duration and stops at the first
# finding; an input running for 10 seconds is a finding too (a hang), and so is one
# taking 2 GB.
"$build/${target}_fuzzer" "$corpus" \
  -fork="$jobs" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
  -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
  -max_len=16384 -dict="fuzz/${target}.dict" -artifact_prefix="$build/artifacts/"

#!/usr/bin/env bash
# Builds the fuzzers with clang into build-fuzz/ (or FUZZ_BUILD) and runs one of them
# for the given number of seconds on all cores (or FUZZ_JOBS of them): data_file
# (whole sessions over arbitrary data files, the default), csv_import (arbitrary CSV
# files through the importer) or batch_outputs (arbitrary data files through the batch
# run with the figures, the JSON, the CSV and the page). The corpus starts from the
# example and fixture files and the target's seeds, and grows in build-fuzz/corpus/
# (data_file) or build-fuzz/corpus-TARGET/. Exits non-zero when the fuzzer finds a crash, a
# sanitizer report, a leak or a hang; the input that caused it is left in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

duration=${1:?usage: fuzz/run.sh DURATION_SECONDS [data_file|csv_import|batch_outputs]}
target=${2:-data_file}
jobs=${FUZZ_JOBS:-$(nproc)}
build=${FUZZ_BUILD:-build-fuzz}
case "$target" in
  data_file | csv_import | batch_outputs) ;;
  *)
    echo "fuzz/run.sh: no fuzzer named $target (data_file, csv_import or batch_outputs)" >&2
    exit 64
    ;;
esac

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

mkdir -p "$build/artifacts"
dict="fuzz/${target}.dict"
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
  batch_outputs)
    # Data files as for data_file, with files of values at the ends of the doubles,
    # constant groups, heavy ties and 15 groups; the data file's pieces and such values
    # as the dictionary.
    corpus="$build/corpus-batch_outputs"
    mkdir -p "$corpus"
    for seed in examples/*.TVS tests/fixtures/*.TVS fuzz/seeds/* fuzz/output_seeds/*; do
      [ -f "$seed" ] && cp "$seed" "$corpus/seed-$(basename "$seed")"
    done
    dict="$build/batch_outputs.dict"
    cat fuzz/data_file.dict fuzz/batch_outputs.dict > "$dict"
    ;;
esac

# The fuzzers' scratch files (the outputs of batch_outputs, libFuzzer's own) go to a
# temporary folder of this run, removed when it ends: a job that is stopped cannot
# remove its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# -fork runs the jobs in parallel for the whole duration and stops at the first
# finding; an input running for 10 seconds is a finding too (a hang), and so is one
# taking 2 GB.
TMPDIR="$scratch" "$build/${target}_fuzzer" "$corpus" \
  -fork="$jobs" -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 \
  -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
  -max_len=16384 -dict="$dict" -artifact_prefix="$build/artifacts/"

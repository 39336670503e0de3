#!/usr/bin/python3
"""The Python package against SciPy on a screen of many small tests and on one large
test; prints a Markdown table of the least and the median wall time of each case.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [REPEATS]

Screen: 20,000 columns of two samples of 10 and 12 values with ties,
torva.mann_whitney(X, Y, axis=0) with its exact p-values (one worker, 8 workers)
against scipy.stats.mannwhitneyu(X, Y, axis=0), which falls back to the normal
approximation with ties. Large: one call on two samples of 10,000 values."""
import os
import statistics
import sys
import time

import numpy as np
from scipy import stats

import torva

COLUMNS = 20_000


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    rng = np.random.default_rng(20261220)
    X = rng.integers(1, 9, size=(10, COLUMNS)).astype(float)
    Y = rng.integers(2, 10, size=(12, COLUMNS)).astype(float)
    x, y = rng.normal(size=10_000).round(2), rng.normal(0.02, 1, size=10_000).round(2)

    screen = torva.mann_whitney(X, Y, axis=0)
    methods = set(screen.method)
    assert methods == {"exact"}, methods
    assert np.array_equal(torva.mann_whitney(X, Y, axis=0, workers=8).pvalue, screen.pvalue)
    try:
        large = torva.mann_whitney(x, y).method
    except ValueError as refused:  # a build that keeps the data file's limit of 500 values
        large = None
        print(f"torva.mann_whitney(x, y) on 10,000 and 10,000 values: {refused}")

    cases = [
        ("20,000 columns of 10 and 12 with ties", "scipy.stats.mannwhitneyu(X, Y, axis=0) (normal)",
         lambda: stats.mannwhitneyu(X, Y, axis=0)),
        ("", "torva.mann_whitney(X, Y, axis=0) (exact), 1 worker",
         lambda: torva.mann_whitney(X, Y, axis=0, workers=1)),
        ("", "torva.mann_whitney(X, Y, axis=0) (exact), 8 workers",
         lambda: torva.mann_whitney(X, Y, axis=0, workers=8)),
        ("two samples of 10,000", "scipy.stats.mannwhitneyu(x, y) (normal)", lambda: stats.mannwhitneyu(x, y)),
    ]
    if large:
        cases.append(("", f"torva.mann_whitney(x, y) ({large})", lambda: torva.mann_whitney(x, y)))
    print(f"load average before: {os.getloadavg()[0]:.1f}; {repeats} runs of each case, in turns")
    results = {label: [] for _, label, _ in cases}
    for _ in range(repeats):
        for _, label, call in cases:
            results[label].append(seconds(call))
    print(f"load average after: {os.getloadavg()[0]:.1f}")
    print()
    print("| data | call | least (s) | median (s) | SciPy's median / this | one worker's median / this |")
    print("|---|---|---|---|---|---|")
    reference = one_worker = None
    for data, label, _ in cases:
        least, median = min(results[label]), statistics.median(results[label])
        if label.startswith("scipy"):
            reference = median
        if label.endswith("1 worker"):
            one_worker = median
        against_one = f"{one_worker / median:.2f}" if label.endswith("8 workers") else ""
        print(f"| {data} | {label} | {least:.4f} | {median:.4f} | {reference / median:.2f} | {against_one} |")


if __name__ == "__main__":
    main()

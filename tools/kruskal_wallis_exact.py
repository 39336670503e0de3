#!/usr/bin/env python3
"""Compares the small-sample Kruskal-Wallis table with the exact null distribution.

For three groups of the sizes of each table row, every assignment of the ranks
1..N to the groups is enumerated (756,756 for three groups of five) and H is
formed exactly as a fraction. The program classes "H above the entry", so an
entry is exact at level alpha when the reachable H above it are exactly those
with P(H >= h) <= alpha. Prints the rows and levels where that fails, with the
first reachable H above the entry and its p-value, and the exact rule. Takes
about 20 seconds; the user's guide quotes its output.
"""
from collections import Counter
from fractions import Fraction
from itertools import combinations

# (largest, middle, smallest): (5 % value, 10 % value), as the program holds them.
TABLE = {
    (2, 2, 2): ("4.5714", "3.7143"), (3, 2, 1): ("4.2857", "3.8571"),
    (3, 2, 2): ("4.5", "4.4643"), (3, 3, 1): ("4.5714", "4.0"),
    (3, 3, 2): ("5.1389", "4.25"), (3, 3, 3): ("5.0667", "4.6"),
    (4, 2, 1): ("4.8214", "4.0179"), (4, 2, 2): ("5.125", "4.1667"),
    (4, 3, 1): ("5.0", "3.8889"), (4, 3, 2): ("5.4", "4.4444"),
    (4, 3, 3): ("5.7273", "4.7"), (4, 4, 1): ("4.8667", "4.0667"),
    (4, 4, 2): ("5.2364", "4.4455"), (4, 4, 3): ("5.5758", "4.773"),
    (4, 4, 4): ("5.6538", "4.5"), (5, 2, 1): ("4.45", "4.05"),
    (5, 2, 2): ("5.04", "4.2933"), (5, 3, 1): ("4.8711", "3.84"),
    (5, 3, 2): ("5.1055", "4.4946"), (5, 3, 3): ("5.5152", "4.4121"),
    (5, 4, 1): ("4.86", "3.96"), (5, 4, 2): ("5.2682", "4.5182"),
    (5, 4, 3): ("5.6308", "4.5231"), (5, 4, 4): ("5.6176", "4.6181"),
    (5, 5, 1): ("4.9091", "4.0364"), (5, 5, 2): ("5.2462", "4.5077"),
    (5, 5, 3): ("5.6264", "4.5363"), (5, 5, 4): ("5.6429", "4.52"),
    (5, 5, 5): ("5.66", "4.5"),
}
LEVELS = (Fraction(5, 100), Fraction(10, 100))


def upper_tail(sizes):
    """P(H >= h) for every reachable h of untied ranks in groups of these sizes."""
    n1, n2, n3 = sizes
    N = n1 + n2 + n3
    total_rank = N * (N + 1) // 2
    counts = Counter()
    for first in combinations(range(1, N + 1), n1):
        rest = [r for r in range(1, N + 1) if r not in first]
        R1 = sum(first)
        for second in combinations(rest, n2):
            R2 = sum(second)
            R3 = total_rank - R1 - R2
            H = (Fraction(12, N * (N + 1)) * (Fraction(R1 * R1, n1) + Fraction(R2 * R2, n2)
                                               + Fraction(R3 * R3, n3)) - 3 * (N + 1))
            counts[H] += 1
    assignments = sum(counts.values())
    tail, above = {}, 0
    for h in sorted(counts, reverse=True):
        above += counts[h]
        tail[h] = Fraction(above, assignments)
    return tail


def main():
    failures = 0
    for sizes, entries in TABLE.items():
        tail = upper_tail(sizes)
        for alpha, text in zip(LEVELS, entries):
            entry = Fraction(text)
            significant = [h for h in tail if tail[h] <= alpha]
            exact = min(significant) if significant else None
            passed = [h for h in tail if h > entry]
            first = min(passed) if passed else None
            if first == exact:
                continue
            failures += 1
            lets = (f"first H above it {float(first):.4f}, p = {float(tail[first]):.4f}"
                    if first is not None else "no H above it")
            rule = f"H >= {float(exact):.4f}" if exact is not None else "no H reaches the level"
            print(f"{sizes} {float(alpha):.0%} entry {text}: {lets}; exact: {rule}")
    print(f"{failures} entries are not exact critical values")


if __name__ == "__main__":
    main()

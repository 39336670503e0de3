#!/usr/bin/env python3
"""Prints the Mann-Whitney grids A and B of the constant list.

Entry (s, l) at one-sided level alpha is the largest u with P(U <= u) <= alpha
under the exact null distribution of U (all C(s + l, s) arrangements equally
likely), 0 where no such u exists; nine entries are kept as historically
stored. Grid A holds the 99 % entry of (s, l) in row s, column l + 1 and the
95 % entry in row l, column s; grid B likewise holds 90 % and 80 %.
"""
from fractions import Fraction
from functools import lru_cache
from math import comb

LEVELS = {99: Fraction(5, 1000), 95: Fraction(25, 1000),
          90: Fraction(5, 100), 80: Fraction(10, 100)}
EXCEPTIONS = {(99, 5, 7): 2, (99, 5, 8): 3, (99, 8, 8): 8, (99, 13, 19): 56,
              (95, 4, 20): 13, (95, 14, 17): 67, (90, 2, 14): 2,
              (90, 3, 9): 3, (80, 2, 14): 4}


@lru_cache(maxsize=None)
def arrangements(s, l, u):
    """Number of arrangements of s and l values whose U equals u."""
    if u < 0:
        return 0
    if s == 0 or l == 0:
        return 1 if u == 0 else 0
    return arrangements(s - 1, l, u - l) + arrangements(s, l - 1, u)


def entry(level, s, l):
    if (level, s, l) in EXCEPTIONS:
        return EXCEPTIONS[(level, s, l)]
    total, cumulative, best = comb(s + l, s), 0, 0
    for u in range(s * l + 1):
        cumulative += arrangements(s, l, u)
        if Fraction(cumulative, total) > LEVELS[level]:
            break
        best = u
    return best


def grid(upper, lower):
    rows = []
    for r in range(1, 21):
        rows.append([entry(upper, r, c - 1) if c > r else entry(lower, c, r)
                     for c in range(1, 22)])
    return rows


if __name__ == "__main__":
    for name, upper, lower in (("A", 99, 95), ("B", 90, 80)):
        print(f"    // Mann-Whitney grid {name}: row s, column l + 1 holds the "
              f"{upper} % entry; row l, column s the {lower} % entry.")
        for r, row in enumerate(grid(upper, lower), start=1):
            cells = ", ".join(f'"{v}"' for v in row)
            print(f"    {cells},  // row {r}")

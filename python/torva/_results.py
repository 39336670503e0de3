"""The result records of the tests: ``statistic`` and ``pvalue`` first, so that
``stat, p = torva.mann_whitney(x, y)`` unpacks as a SciPy result does, and named
fields for every other figure."""

from __future__ import annotations

import dataclasses
from typing import Any


class _Unpacks:
    """A result that unpacks to (statistic, pvalue) and shows its fields by name."""

    def __iter__(self):
        yield self.statistic
        yield self.pvalue

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return (self.statistic, self.pvalue)[index]


def _record(cls):
    return dataclasses.dataclass(frozen=True, repr=True, eq=False)(cls)


@_record
class MannWhitneyResult(_Unpacks):
    """The Mann-Whitney U test of two samples.

    ``statistic`` is ``U_prime``, SciPy's U of x: the number of pairs in which the
    x value is larger, ties counted one half. ``U`` is the program's U, the same count
    for y; ``Z`` its normal deviate, None where the program uses its exact tables
    (both samples at most 20 values). ``method`` names how ``pvalue`` was found;
    ``pvalue_approx`` is the normal approximation. ``hodges_lehmann`` is the median of
    all differences x - y with its ``confidence_interval``. ``reason`` says why a
    figure is None where the program reports no test.
    """

    statistic: Any
    pvalue: Any
    method: Any
    pvalue_approx: Any
    U: Any
    U_prime: Any
    Z: Any
    sig_class: Any
    superiority: Any
    rank_biserial: Any
    hodges_lehmann: Any
    confidence_interval: Any
    pvalue_interval: Any
    reason: Any


@_record
class SmirnovResult(_Unpacks):
    """The two-sample Kolmogorov-Smirnov test.

    ``statistic`` is ``D``, the largest distance of the two empirical distribution
    functions over all data points (SciPy's ``ks_2samp`` statistic), or one-sided
    ``Dplus`` = max(F_x - F_y) ('greater') or ``Dminus`` = max(F_y - F_x) ('less'), and
    ``pvalue`` its exact p-value given the ties. ``Dmax``, ``probability`` and ``sig_class`` are the
    program's printed test over 15 classes; ``pvalue_dmax`` and ``pvalue_dmax_approx``
    its p-values, ``pvalue_dmax_mc`` and ``pvalue_interval`` its permutation p-value.
    """

    statistic: Any
    pvalue: Any
    method: Any
    pvalue_approx: Any
    D: Any
    Dplus: Any
    Dminus: Any
    Dmax: Any
    probability: Any
    sig_class: Any
    pvalue_dmax: Any
    pvalue_dmax_approx: Any
    pvalue_dmax_mc: Any
    pvalue_interval: Any
    reason: Any


@_record
class SquaredRanksResult(_Unpacks):
    """The squared-ranks test for equal dispersion.

    Two samples: ``statistic`` is ``T``, the sum of the squared deviation ranks of x,
    or its normal deviate T1 where the deviations have ties, as the program prints it
    (then ``T`` holds the deviate). Three or more: ``statistic`` is ``T2`` and ``TSQ``
    the tie sum of the deviation ranks.
    """

    statistic: Any
    pvalue: Any
    method: Any
    pvalue_approx: Any
    T: Any
    T2: Any
    TSQ: Any
    sig_class: Any
    pvalue_interval: Any
    reason: Any


@_record
class KruskalWallisResult(_Unpacks):
    """The Kruskal-Wallis test: ``statistic`` is ``H``, ``epsilon_squared`` its effect
    size H / (N - 1)."""

    statistic: Any
    pvalue: Any
    method: Any
    pvalue_approx: Any
    H: Any
    sig_class: Any
    epsilon_squared: Any
    pvalue_interval: Any
    reason: Any


@_record
class VanDerWaerdenResult(_Unpacks):
    """The Van der Waerden normal-scores test: ``statistic`` is ``T1``."""

    statistic: Any
    pvalue: Any
    method: Any
    pvalue_approx: Any
    T1: Any
    sig_class: Any
    pvalue_interval: Any
    reason: Any


@_record
class DunnResult(_Unpacks):
    """Dunn's comparisons of every pair of samples after Kruskal-Wallis.

    ``pairs`` lists the pairs (i, j), i < j, counted from 1 in the order the samples
    were given; ``statistic`` holds their z, ``pvalue`` their p-values adjusted as
    asked, ``pvalue_unadjusted`` the two-sided normal p-values.
    """

    statistic: Any
    pvalue: Any
    pairs: Any
    pvalue_unadjusted: Any
    adjust: Any
    reason: Any


@_record
class HodgesLehmannResult:
    """The Hodges-Lehmann shift of x against y with its confidence interval; ``method``
    says whether the interval is exact or from the normal approximation."""

    hodges_lehmann: Any
    confidence_interval: Any
    method: Any
    confidence_level: Any
    reason: Any

    @property
    def estimate(self):
        """The shift, the same as ``hodges_lehmann``."""
        return self.hodges_lehmann

"""Bad arguments raise ValueError naming the argument; samples beyond the data file's
limits are analysed; a test the program does not do says why."""
import math
from collections import Counter
from fractions import Fraction
from math import comb

import numpy as np
import pytest
from scipy import stats

import torva

X_AND_Y = [torva.mann_whitney, torva.smirnov, torva.hodges_lehmann]  # their samples are x and y
ANY_GROUPS = [torva.squared_ranks, torva.kruskal_wallis, torva.van_der_waerden, torva.dunn]  # sample 1, 2, ...
X = np.array([1.0, 4, 2, 8])
Y = np.array([3.0, 5, 9, 6, 7])
EMPTY = np.array([])


@pytest.mark.parametrize("function, samples, argument", [
    *[(f, (EMPTY, Y), "^x") for f in X_AND_Y],
    *[(f, (X, EMPTY), "^y") for f in X_AND_Y],
    (torva.squared_ranks, (EMPTY, Y), "sample 1"),
    *[(f, (X, EMPTY, Y), "sample 2") for f in ANY_GROUPS],
    *[(f, (X, Y, EMPTY), "sample 3") for f in ANY_GROUPS],
])
def test_an_empty_sample_is_refused_by_its_name(function, samples, argument):
    with pytest.raises(ValueError, match=argument):
        function(*samples)


@pytest.mark.parametrize("function", ANY_GROUPS)
def test_fewer_than_two_samples_are_refused(function):
    with pytest.raises(ValueError, match="sample"):
        function(X)
    with pytest.raises((ValueError, TypeError)):
        function()


@pytest.mark.parametrize("function", [torva.mann_whitney, torva.smirnov, torva.squared_ranks])
@pytest.mark.parametrize("option, value", [
    ("alternative", "bigger"), ("alternative", "two_sided"), ("nan_policy", "ignore"), ("method", "fast"),
])
def test_a_bad_option_is_refused_by_name(function, option, value):
    with pytest.raises(ValueError, match=option):
        function(X, Y, **{option: value})


def test_a_bad_confidence_level_and_adjust_are_refused_by_name():
    for level in (0.0, 1.0, 1.5, -0.2):
        with pytest.raises(ValueError, match="confidence_level"):
            torva.mann_whitney(X, Y, confidence_level=level)
    with pytest.raises(ValueError, match="adjust"):
        torva.dunn(X, Y, X + 10, adjust="sidak-ish")


def test_exact_above_the_cost_bound_names_the_bound():
    rng = np.random.default_rng(3)
    x, y = rng.normal(size=(2, 5000))
    with pytest.raises(ValueError, match="bound"):
        torva.mann_whitney(x, y, method="exact")
    with pytest.raises(ValueError, match="bound"):
        torva.kruskal_wallis(x, y, x + 1, method="exact")


def test_six_hundred_values_are_analysed():
    """Past the data file's 500 entries: the normal approximation as SciPy forms it."""
    rng = np.random.default_rng(600)
    x = rng.integers(0, 40, size=300).astype(float)
    y = rng.integers(3, 43, size=300).astype(float)
    r = torva.mann_whitney(x, y)
    assert r.statistic == stats.mannwhitneyu(x, y).statistic
    # stats.mannwhitneyu(x, y, method="asymptotic", use_continuity=False)
    assert 2 * stats.norm.sf(r.Z) == pytest.approx(
        stats.mannwhitneyu(x, y, method="asymptotic", use_continuity=False).pvalue, rel=1e-10)
    assert r.pvalue_approx == pytest.approx(stats.mannwhitneyu(x, y, method="asymptotic").pvalue, rel=1e-10)
    k = torva.kruskal_wallis(x[:200], x[200:], y)
    assert k.H == pytest.approx(stats.kruskal(x[:200], x[200:], y).statistic, rel=1e-12)
    assert torva.smirnov(x, y).statistic == stats.ks_2samp(x, y).statistic


def exact_rank_sum_p(x, y):
    """P(|S - E S| >= |s - E S|) for S the rank sum of a sample of len(y) drawn from the
    pooled values, every sample equally likely, counted exactly over the tie groups."""
    doubled = Counter((2 * stats.rankdata(np.concatenate([x, y]))).astype(int).tolist())
    m, n = len(y), len(x) + len(y)
    counts = {0: Counter({0: 1})}  # sample size -> {doubled rank sum: samples}
    for score, ties in doubled.items():
        grown = {}
        for size, sums in counts.items():
            for c in range(min(ties, m - size) + 1):
                target = grown.setdefault(size + c, Counter())
                for total, ways in sums.items():
                    target[total + c * score] += ways * comb(ties, c)
        counts = grown
    observed = abs(int(round(2 * stats.rankdata(np.concatenate([x, y]))[len(x):].sum())) - m * (n + 1))
    hits = sum(ways for total, ways in counts[m].items() if abs(total - m * (n + 1)) >= observed)
    return Fraction(hits, comb(n, m))


def test_two_hundred_and_fifty_ties_are_analysed():
    """Past the data file's 200 members of one tie group: the exact p-value given the
    ties, which the normal approximation misses tenfold here."""
    x = np.concatenate([np.full(250, 3.0), [1.0, 2.0, 4.0]])
    y = np.concatenate([np.full(10, 3.0), [5.0, 6.0, 0.5, 7.0]])
    r = torva.mann_whitney(x, y)
    assert r.statistic == stats.mannwhitneyu(x, y).statistic
    assert r.method == "exact"
    assert r.pvalue == pytest.approx(float(exact_rank_sum_p(x, y)), rel=1e-12)
    assert r.pvalue_approx == pytest.approx(stats.mannwhitneyu(x, y, method="asymptotic").pvalue, rel=1e-10)
    assert math.isfinite(torva.squared_ranks(x, y).statistic)
    k = torva.kruskal_wallis(x, y, np.array([3.0, 3, 8, 9]))
    assert k.H == pytest.approx(stats.kruskal(x, y, [3.0, 3, 8, 9]).statistic, rel=1e-12)


@pytest.mark.parametrize("function, samples", [
    (torva.squared_ranks, ([5.0, 5, 5], [7.0, 7, 7, 7])),  # no spread about the means
    (torva.squared_ranks, ([2.0, 2, 2], [2.0, 2, 2], [2.0, 2])),
    (torva.kruskal_wallis, ([4.0, 4], [4.0, 4, 4], [4.0])),  # all values equal
    (torva.van_der_waerden, ([4.0, 4], [4.0, 4, 4], [4.0])),
    (torva.smirnov, ([1.0, 2], [3.0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21])),
    (torva.squared_ranks, ([1.0, 2], [3.0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21])),
    (torva.mann_whitney, ([1.0, 2], [3.0, 4, 5])),  # too few values for any test
])
def test_no_test_says_why(function, samples):
    r = function(*(np.array(s) for s in samples))
    assert r.sig_class == "No test"
    assert r.pvalue is None  # not a NaN: the reason says why
    assert isinstance(r.reason, str) and r.reason.strip() not in ("", "No test"), r.reason


def test_a_test_done_has_no_reason():
    r = torva.mann_whitney(X, Y)
    assert r.sig_class != "No test" and not r.reason

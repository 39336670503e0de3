"""One-sided p-values and bounds against brute-force enumeration of every split of the
pooled values, and against R's values on untied data (derived here by enumeration, as
R would give them), the Hodges-Lehmann interval among them."""
import itertools
from fractions import Fraction

import numpy as np
import pytest
from scipy import stats

import torva

REL = 1e-12


def splits(pooled, n):
    """Every way to draw group 1's n values from the pooled ones, as (x, y)."""
    for chosen in itertools.combinations(range(len(pooled)), n):
        rest = [pooled[i] for i in range(len(pooled)) if i not in chosen]
        yield [pooled[i] for i in chosen], rest


def pairs_above(x, y):
    """Pairs in which x's value is the larger, a tie counting one half: SciPy's U of x
    and R's W."""
    return sum(Fraction(1 if a > b else 0) + (Fraction(1, 2) if a == b else 0) for a in x for b in y)


def d_plus(x, y):
    """max over the pooled values t of F_x(t) - F_y(t), as a fraction."""
    return max(Fraction(sum(a <= t for a in x), len(x)) - Fraction(sum(b <= t for b in y), len(y))
               for t in list(x) + list(y))


def squared_deviation_scores(x, y):
    deviations = np.concatenate([np.abs(np.array(x) - np.mean(x)), np.abs(np.array(y) - np.mean(y))])
    return [Fraction(r) ** 2 for r in stats.rankdata(deviations)]


def tail(observed, values, alternative):
    hits = sum(v >= observed if alternative == "greater" else v <= observed for v in values)
    return hits / len(values)


# Small designs with ties (and one without) whose deviations from the group means tie
# exactly where they tie in exact arithmetic, so that the program finds the same ties.
DESIGNS = [
    ([1.0, 1, 1, 1, 1], [1.0, 2, 2, 2, 2]),
    ([3.0, 4, 4, 5], [1.0, 2, 2, 3, 7]),
    ([2.0, 2, 5, 7], [4.0, 4, 4, 6, 7, 5]),
    ([6.0, 1, 2], [2.0, 2, 3, 5]),
    ([1.5, 2.5, 3.5], [4.5, 5.5, 6.5]),
]
CASES = [(x, y, alt) for x, y in DESIGNS for alt in ("less", "greater")]


@pytest.mark.parametrize("x, y, alternative", CASES)
def test_mann_whitney_one_sided_is_the_enumerated_tail(x, y, alternative):
    observed = pairs_above(x, y)
    expected = tail(observed, [pairs_above(a, b) for a, b in splits(x + y, len(x))], alternative)
    r = torva.mann_whitney(np.array(x), np.array(y), alternative=alternative)
    assert r.method == "exact"
    assert r.pvalue == pytest.approx(expected, rel=REL)


@pytest.mark.parametrize("x, y, alternative", CASES)
def test_smirnov_one_sided_is_the_enumerated_tail(x, y, alternative):
    # "greater" as SciPy's ks_2samp: D+ = max(F_x - F_y), x tending to smaller values.
    sign = 1 if alternative == "greater" else -1
    statistic = lambda a, b: d_plus(a, b) if sign == 1 else d_plus(b, a)
    observed = statistic(x, y)
    expected = tail(observed, [statistic(a, b) for a, b in splits(x + y, len(x))], "greater")
    r = torva.smirnov(np.array(x), np.array(y), alternative=alternative)
    assert r.statistic == float(observed)
    assert r.pvalue == pytest.approx(expected, rel=REL)


@pytest.mark.parametrize("x, y, alternative", CASES)
def test_squared_ranks_one_sided_is_the_enumerated_tail(x, y, alternative):
    # "greater": group 1 the more spread, so the larger sum of squared deviation ranks.
    scores = squared_deviation_scores(x, y)
    observed = sum(scores[: len(x)])
    sums = [sum(a) for a, _ in splits(scores, len(x))]
    r = torva.squared_ranks(np.array(x), np.array(y), alternative=alternative)
    assert r.method == "exact"
    assert r.pvalue == pytest.approx(tail(observed, sums, alternative), rel=REL)


# Untied samples and what R gives for them.
R_X = [1.1, 2.3, 3.7, 4.2, 8.8]
R_Y = [5.5, 6.1, 7.4, 9.9, 10.2, 11.6]


@pytest.mark.parametrize("alternative, expected", [
    # wilcox.test(x, y, alternative = "less", exact = TRUE)$p.value: W = 3, P(W <= 3) = 7/462
    ("less", Fraction(7, 462)),
    # wilcox.test(x, y, alternative = "greater", exact = TRUE)$p.value: P(W >= 3) = 458/462
    ("greater", Fraction(458, 462)),
])
def test_mann_whitney_one_sided_is_rs_wilcox_test(alternative, expected):
    w = [pairs_above(a, b) for a, b in splits(R_X + R_Y, len(R_X))]
    assert Fraction(tail(pairs_above(R_X, R_Y), w, alternative)).limit_denominator(462) == expected
    r = torva.mann_whitney(np.array(R_X), np.array(R_Y), alternative=alternative)
    assert r.pvalue == pytest.approx(float(expected), rel=REL)
    # stats.mannwhitneyu(x, y, alternative=alternative, method="exact").pvalue
    assert r.pvalue == pytest.approx(stats.mannwhitneyu(R_X, R_Y, alternative=alternative, method="exact").pvalue,
                                     rel=REL)


@pytest.mark.parametrize("alternative, statistic, expected", [
    # ks.test(x, y, alternative = "greater", exact = TRUE): D^+ = max(F_x - F_y) = 0.8, p = 11/462;
    # stats.ks_2samp(x, y, alternative="greater", method="exact"): 0.8, 0.023809523809523808
    ("greater", 0.8, 0.023809523809523808),
    # stats.ks_2samp(x, y, alternative="less", method="exact"): D^- = 0.0 (F_x never below F_y), 1.0
    ("less", 0.0, 1.0),
])
def test_smirnov_one_sided_is_scipys_ks_2samp(alternative, statistic, expected):
    r = torva.smirnov(np.array(R_X), np.array(R_Y), alternative=alternative)
    assert r.statistic == pytest.approx(statistic, rel=REL)
    assert r.pvalue == pytest.approx(expected, rel=REL)


def qwilcox(p):
    """R's qwilcox(p, 5, 6) by enumeration: the least q with P(W <= q) >= p."""
    w = sorted(pairs_above(a, b) for a, b in splits(R_X + R_Y, len(R_X)))
    return next(int(u) for u in sorted(set(w)) if Fraction(sum(v <= u for v in w), len(w)) >= p)


@pytest.mark.parametrize("level", [Fraction(95, 100), Fraction(90, 100), Fraction(80, 100), Fraction(99, 100)])
def test_hodges_lehmann_interval_is_rs(level):
    """wilcox.test(x, y, conf.int = TRUE, conf.level = level, exact = TRUE)$conf.int:
    (d[q], d[n m + 1 - q]) with d the sorted differences x - y (from 1) and
    q = qwilcox((1 - level) / 2, 5, 6)."""
    q = max(qwilcox((1 - level) / 2), 1)
    d = sorted(a - b for a in R_X for b in R_Y)
    r = torva.hodges_lehmann(np.array(R_X), np.array(R_Y), confidence_level=float(level))
    assert r.confidence_interval == (d[q - 1], d[len(d) - q])
    assert r.hodges_lehmann == np.median(d)
    assert r.confidence_level == float(level)


def test_mann_whitney_takes_the_level_of_its_interval_for_one_test_and_for_columns():
    """wilcox.test(x, y, conf.int = TRUE, conf.level = 0.9)$conf.int: q = qwilcox(0.05, 5, 6)."""
    q = max(qwilcox(Fraction(5, 100)), 1)
    d = sorted(a - b for a in R_X for b in R_Y)
    one = torva.mann_whitney(R_X, R_Y, confidence_level=0.9)
    assert one.confidence_interval == (d[q - 1], d[len(d) - q])
    columns = torva.mann_whitney(np.array([R_X, R_X]).T, np.array([R_Y, R_Y]).T, confidence_level=0.9)
    assert columns.confidence_interval.tolist() == [[d[q - 1], d[len(d) - q]]] * 2


@pytest.mark.parametrize("level", [Fraction(95, 100), Fraction(90, 100)])
@pytest.mark.parametrize("alternative", ["less", "greater"])
def test_one_sided_hodges_lehmann_bound_is_rs(alternative, level):
    """wilcox.test(x, y, alternative = ..., conf.int = TRUE, conf.level = level, exact = TRUE)$conf.int:
    for "greater" (d[q], Inf) with d the sorted differences x - y and
    q = qwilcox(1 - level, 5, 6), for "less" (-Inf, d[n m + 1 - q])."""
    q = max(qwilcox(1 - level), 1)
    d = sorted(a - b for a in R_X for b in R_Y)
    r = torva.hodges_lehmann(np.array(R_X), np.array(R_Y), alternative=alternative, confidence_level=float(level))
    lower, upper = r.confidence_interval
    # The open end as R gives it (Inf) or as no value.
    if alternative == "greater":
        assert lower == d[q - 1] and upper in (np.inf, None)
    else:
        assert lower in (-np.inf, None) and upper == d[len(d) - q]

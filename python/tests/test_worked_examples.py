"""The worked examples of the user's guide, and Dunn's comparisons and the Van der
Waerden scores by their formulas."""
import itertools

import numpy as np
import pytest
from scipy import stats

import torva
from test_scipy import van_der_waerden_t1

REL = 1e-12


@pytest.mark.parametrize("function, samples, figures", [
    # Group 1 = 1, 2, 3 and group 2 = 4, 5, 6: the table entries for (3, 3) are 0, 0, 0, 1.
    (torva.mann_whitney, ([1, 2, 3], [4, 5, 6]), {"U": 9.0, "U_prime": 0.0, "Z": None, "sig_class": ">80.0%"}),
    # Ties: midranks give U = 22.5 and U' = 2.5, the (5, 5) table >90.0%, the exact
    # two-sided p-value given the ties 12/252.
    (torva.mann_whitney, ([1, 1, 1, 1, 1], [1, 2, 2, 2, 2]),
     {"U": 22.5, "U_prime": 2.5, "sig_class": ">90.0%", "pvalue": 12 / 252}),
    # Groups 1 to 4 and 5 to 8: Dmax = 1, probability 100 x 68/70, p = 2/70.
    (torva.smirnov, ([1, 2, 3, 4], [5, 6, 7, 8]),
     {"Dmax": 1.0, "probability": 100 * 68 / 70, "pvalue_dmax": 2 / 70, "sig_class": ">95.0%"}),
    # Ties: Dmax = 0.6, probability 64.286 as for untied data; given the ties
    # P(D >= 0.6) = 52/252.
    (torva.smirnov, ([1, 1, 1, 1, 2], [1, 2, 2, 2, 2]),
     {"Dmax": 0.6, "D": 0.6, "pvalue": 52 / 252}),
    # Three groups of five with ranks 1-5, 6-10 and 11-15.
    (torva.kruskal_wallis, (range(1, 6), range(6, 11), range(11, 16)), {"H": 12.5, "sig_class": ">95%"}),
    (torva.van_der_waerden, (range(1, 6), range(6, 11), range(11, 16)), {"sig_class": ">99.0%"}),
    # Ranks {1, 2, 4}, {3, 6, 8}, {5, 7, 9}: H = 4.622, above 4.6 but not 5.0667.
    (torva.kruskal_wallis, ([1, 2, 4], [3, 6, 8], [5, 7, 9]), {"sig_class": ">90%"}),
    # Values 1, 2, 3 / 4, 7, 8 / 5, 6, 9: H = 5.422 (kruskal.test(list(c(1,2,3), c(4,7,8),
    # c(5,6,9))) in R: 5.4222), >95%.
    (torva.kruskal_wallis, ([1, 2, 3], [4, 7, 8], [5, 6, 9]), {"sig_class": ">95%"}),
    # Two groups of six, 1 to 6 and 7 to 12: Dmax = 1, >99.0%; with 1000 for 12 every value
    # but 1000 is in the first class: Dmax = 1 - 5/6.
    (torva.smirnov, (range(1, 7), range(7, 13)), {"Dmax": 1.0, "sig_class": ">99.0%"}),
    (torva.smirnov, (range(1, 7), [7, 8, 9, 10, 11, 1000]), {"Dmax": 1 - 5 / 6, "sig_class": "<80.0%"}),
    # Group 1 = 1.5, 2.5, 3.5, group 2 = 4.5, 5.5, 6.5: estimate -3 and no 95 % interval.
    (torva.hodges_lehmann, ([1.5, 2.5, 3.5], [4.5, 5.5, 6.5]), {"hodges_lehmann": -3.0,
                                                                 "confidence_interval": None}),
])
def test_the_guides_examples(function, samples, figures):
    r = function(*(np.array(s, dtype=float) for s in samples))
    for name, expected in figures.items():
        actual = getattr(r, name)
        if isinstance(expected, float):
            assert actual == pytest.approx(expected, rel=REL), name
        else:
            assert actual == expected, name


def test_the_guides_rounded_figures():
    h = torva.kruskal_wallis([1.0, 2, 4], [3.0, 6, 8], [5.0, 7, 9]).H
    t1 = torva.van_der_waerden(np.arange(1.0, 6), np.arange(6.0, 11), np.arange(11.0, 16)).T1
    h2 = torva.kruskal_wallis([1.0, 2, 3], [4.0, 7, 8], [5.0, 6, 9]).H
    assert (round(h, 3), round(t1, 3), round(h2, 4)) == (4.622, 11.880, 5.4222)


def dunn_by_formula(samples):
    """Dunn (1964): z = (mean rank i - mean rank j) / sqrt((N (N + 1) / 12 - sum(t^3 - t) /
    (12 (N - 1))) (1 / n_i + 1 / n_j)), its two-sided normal p-value, and Holm's step-down
    adjustment (Holm 1979)."""
    pooled = np.concatenate(samples)
    ranks = stats.rankdata(pooled)
    N = len(pooled)
    _, ties = np.unique(pooled, return_counts=True)
    variance = N * (N + 1) / 12 - (ties ** 3 - ties).sum() / (12 * (N - 1))
    bounds = np.cumsum([0] + [len(s) for s in samples])
    means = [ranks[bounds[g]:bounds[g + 1]].mean() for g in range(len(samples))]
    pairs = list(itertools.combinations(range(len(samples)), 2))
    z = [(means[i] - means[j]) / np.sqrt(variance * (1 / len(samples[i]) + 1 / len(samples[j]))) for i, j in pairs]
    p = [2 * stats.norm.sf(abs(v)) for v in z]
    order = np.argsort(p)
    holm, running = np.empty(len(p)), 0.0
    for step, index in enumerate(order):
        running = max(running, min(1.0, (len(p) - step) * p[index]))
        holm[index] = running
    return [(i + 1, j + 1) for i, j in pairs], z, p, list(holm)


@pytest.mark.parametrize("samples", [
    ([12.1, 14.3, 11.8, 13.0], [16.4, 15.9, 17.2, 16.4, 18.0], [13.2, 12.9, 14.3]),
    ([1.0, 2, 2, 3, 3], [3.0, 4, 4], [5.0, 5, 6, 2], [1.0, 1, 7]),
])
def test_dunn_is_its_formula(samples):
    samples = [np.array(s) for s in samples]
    pairs, z, p, holm = dunn_by_formula(samples)
    r = torva.dunn(*samples)
    assert r.pairs == pairs
    assert r.statistic == pytest.approx(z, rel=REL)
    assert r.pvalue_unadjusted == pytest.approx(p, rel=1e-10)
    assert r.pvalue == pytest.approx(holm, rel=1e-10)
    assert torva.dunn(*samples, adjust="none").pvalue == pytest.approx(p, rel=1e-10)


def test_van_der_waerden_is_its_formula():
    """The program's normal quantile (AS 111) is good to about 1e-7, so T1 agrees with
    the formula over SciPy's quantile to 1e-6."""
    samples = [np.array([3.1, 4.4, 2.0, 5.5]), np.array([6.0, 4.4, 7.9]), np.array([1.2, 8.8, 9.1, 7.0, 6.5])]
    assert torva.van_der_waerden(*samples).T1 == pytest.approx(van_der_waerden_t1(*samples), rel=1e-6)

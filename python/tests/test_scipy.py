"""The package against SciPy where both compute the same thing: the Mann-Whitney normal
approximation, the exact Mann-Whitney and Kolmogorov-Smirnov p-values without ties,
the Kruskal-Wallis H, and the exact p-values with ties by full enumeration."""
import numpy as np
import pytest
from scipy import stats

import torva

REL = 1e-12  # SciPy sums in another order: agreement to the last few digits

TIED_X = np.repeat([1.0, 2, 3], [5, 7, 10])
TIED_Y = np.repeat([2.0, 3, 4], [8, 6, 9])
SPREAD_X = np.array([12.5, 3, 7, 7, 9, 14, 2, 8, 8, 10, 11, 6, 5, 4, 13, 1, 15, 16, 17, 18, 19, 20, 21])
SPREAD_Y = np.array([2.5, 6, 6, 7, 30, 22, 25, 24, 23, 26, 27, 28, 29, 31])
UNTIED_X = np.array([1.1, 2.3, 3.7, 4.2, 8.8])
UNTIED_Y = np.array([5.5, 6.1, 7.4, 9.9, 10.2, 11.6])


@pytest.mark.parametrize("x, y, u1, p_uncorrected, p_corrected", [
    # stats.mannwhitneyu(x, y, method="asymptotic", use_continuity=False): statistic, pvalue;
    # the same with use_continuity=True: pvalue
    (TIED_X, TIED_Y, 138.0, 0.00616989932054416, 0.006397005177115224),
    (SPREAD_X, SPREAD_Y, 72.0, 0.005292962193650499, None),
])
def test_mann_whitney_z_is_scipys_normal_approximation(x, y, u1, p_uncorrected, p_corrected):
    r = torva.mann_whitney(x, y)
    assert r.statistic == u1 == r.U_prime
    assert r.U == len(x) * len(y) - u1
    # The printed Z has no continuity correction; its two-sided normal p-value.
    assert 2 * stats.norm.sf(r.Z) == pytest.approx(p_uncorrected, rel=REL)
    if p_corrected is not None:
        assert r.pvalue_approx == pytest.approx(p_corrected, rel=REL)
    assert r.method == "exact"  # exact given the ties, where SciPy can only approximate


def test_mann_whitney_without_ties_is_scipys_exact_test():
    r = torva.mann_whitney(UNTIED_X, UNTIED_Y)
    # stats.mannwhitneyu(x, y, method="exact"): statistic 3.0, pvalue 0.030303030303030304 (10/330)
    assert r.statistic == 3.0
    assert r.method == "exact"
    assert r.pvalue == pytest.approx(0.030303030303030304, rel=REL)


def test_smirnov_without_ties_is_scipys_exact_test():
    r = torva.smirnov(UNTIED_X, UNTIED_Y)
    # stats.ks_2samp(x, y, method="exact"): statistic 0.8, pvalue 0.04761904761904761 (22/462)
    assert r.statistic == r.D == pytest.approx(0.8, rel=REL)
    assert r.pvalue == pytest.approx(0.04761904761904761, rel=REL)


def test_kruskal_wallis_h_is_scipys_kruskal():
    groups = [[1, 2, 2, 4], [3, 5, 5, 6, 9], [7, 8, 8, 10]]
    r = torva.kruskal_wallis(*map(np.array, groups))
    # stats.kruskal(*groups): statistic 8.596121883656512, pvalue 0.013594894762456454
    assert r.H == pytest.approx(8.596121883656512, rel=REL)
    assert r.statistic == r.H
    assert r.pvalue_approx == pytest.approx(0.013594894762456454, rel=REL)


def seeded_pairs(count, untied):
    rng = np.random.default_rng(2026)
    for _ in range(count):
        n, m = rng.integers(3, 30, size=2)
        if untied:
            pool = rng.permutation(200)[: n + m] / 4.0
        else:
            pool = rng.integers(1, 8, size=n + m).astype(float)
        yield pool[:n], pool[n:]


def test_seeded_samples_agree_with_scipy():
    """Fifty tied pairs: H and the normal p-values; fifty untied: the exact p-values."""
    for x, y in seeded_pairs(50, untied=False):
        r = torva.mann_whitney(x, y)
        s = stats.mannwhitneyu(x, y, method="asymptotic", use_continuity=True)
        assert r.statistic == s.statistic
        assert r.pvalue_approx == pytest.approx(s.pvalue, rel=REL)
        if max(len(x), len(y)) > 20:
            s = stats.mannwhitneyu(x, y, method="asymptotic", use_continuity=False)
            assert 2 * stats.norm.sf(r.Z) == pytest.approx(s.pvalue, rel=1e-10)
        k = torva.kruskal_wallis(x[: len(x) // 2 + 1], x[len(x) // 2 + 1:], y)
        s = stats.kruskal(x[: len(x) // 2 + 1], x[len(x) // 2 + 1:], y)
        assert k.H == pytest.approx(s.statistic, rel=REL)
        assert k.pvalue_approx == pytest.approx(s.pvalue, rel=REL)
    for x, y in seeded_pairs(50, untied=True):
        r = torva.mann_whitney(x, y)
        if r.method == "exact":
            assert r.pvalue == pytest.approx(stats.mannwhitneyu(x, y, method="exact").pvalue, rel=REL)
        d = torva.smirnov(x, y)
        s = stats.ks_2samp(x, y, method="exact")
        assert d.D == s.statistic
        assert d.pvalue == pytest.approx(s.pvalue, rel=1e-10)


def enumerated_p(scores, sizes):
    """The exact p-value of a rank test as the program defines it, over every assignment
    of the pooled scores to groups of the sizes: P(|S_1 - E S_1| >= observed) for two
    groups, P(sum S_j^2 / n_j >= observed) for more (which orders the assignments as H,
    the Van der Waerden T1 and T2 do, their other terms being the same for all), S_j the
    sum of group j's scores; by stats.permutation_test(..., permutation_type="independent",
    n_resamples=np.inf, alternative="greater")."""
    parts = np.split(np.asarray(scores, dtype=float), np.cumsum(sizes)[:-1])
    mean = np.mean(scores)

    def statistic(*groups, axis=-1):
        if len(groups) == 2:
            return np.abs(groups[0].sum(axis) - groups[0].shape[axis] * mean)
        return sum(g.sum(axis) ** 2 / g.shape[axis] for g in groups)

    return stats.permutation_test(parts, statistic, permutation_type="independent", n_resamples=np.inf,
                                  alternative="greater", vectorized=True).pvalue


def van_der_waerden_t1(*samples):
    """sum n_j mean(A_j)^2 / S^2 with the normal scores A = Phi^-1(R / (N + 1)) of the
    midranks R and S^2 = sum A^2 / (N - 1) (Conover 1999, 5.2)."""
    pooled = np.concatenate(samples)
    scores = stats.norm.ppf(stats.rankdata(pooled) / (len(pooled) + 1))
    parts = np.split(scores, np.cumsum([len(s) for s in samples])[:-1])
    return sum(len(a) * a.mean() ** 2 for a in parts) / ((scores ** 2).sum() / (len(pooled) - 1))


# Small designs with ties whose deviations from the group means tie exactly where they
# tie in exact arithmetic, so that the program finds the same ties.
TIED_DESIGNS = [
    ([1.0, 1, 1, 1, 1], [1.0, 2, 2, 2, 2]),
    ([1.0, 2, 2, 3], [2.0, 3, 3, 4, 8]),
    ([4.0, 4, 5, 7], [5.0, 5, 5, 9, 1, 5]),
    ([3.0, 1, 2, 2], [2.0, 2, 5], [4.0, 4, 7, 5]),
    ([1.0, 2, 3], [2.0, 4, 4, 6], [5.0, 6, 7]),
]


@pytest.mark.parametrize("samples", TIED_DESIGNS)
def test_exact_p_values_with_ties_are_full_enumerations(samples):
    samples = [np.array(s) for s in samples]
    sizes = [len(s) for s in samples]
    ranks = stats.rankdata(np.concatenate(samples))
    # The squared-ranks tests assign the squared deviation ranks as they fall.
    squared = stats.rankdata(np.concatenate([np.abs(s - s.mean()) for s in samples])) ** 2
    tests = [(torva.squared_ranks, squared)]
    if len(samples) == 2:
        tests.append((torva.mann_whitney, ranks))
    else:
        tests += [(torva.kruskal_wallis, ranks),
                  (torva.van_der_waerden, stats.norm.ppf(ranks / (len(ranks) + 1)))]
    for function, scores in tests:
        r = function(*samples)
        assert r.method == "exact", function
        assert r.pvalue == pytest.approx(enumerated_p(scores, sizes), rel=REL), function


def test_the_guides_tied_example_is_coins_exact_p():
    # Group 1 = 1, 1, 1, 1, 1 and group 2 = 1, 2, 2, 2, 2: 12/252, as coin's
    # pvalue(wilcox_test(x ~ g, distribution = "exact")) gives.
    r = torva.mann_whitney(np.ones(5), np.array([1.0, 2, 2, 2, 2]))
    assert r.pvalue == pytest.approx(12 / 252, rel=REL)

"""2-D samples: one test per column (axis), columns in threads (workers), and the
NaN policies, each against the same tests called one column at a time."""
import math

import numpy as np
import pytest

import torva
from conftest import same

TWO = [(torva.mann_whitney, ("statistic", "pvalue", "pvalue_approx", "U", "Z", "hodges_lehmann", "superiority")),
       (torva.smirnov, ("statistic", "pvalue", "Dmax", "probability", "pvalue_dmax")),
       (torva.squared_ranks, ("statistic", "pvalue", "T"))]
SEVERAL = [(torva.kruskal_wallis, ("statistic", "pvalue", "pvalue_approx", "H", "epsilon_squared")),
           (torva.van_der_waerden, ("statistic", "pvalue", "T1")),
           (torva.squared_ranks, ("statistic", "pvalue", "T2", "TSQ"))]


def columns(rng, rows, count, ties=True):
    """count columns of rows values each, as an array of shape (rows, count)."""
    if ties:
        return rng.integers(1, 9, size=(rows, count)).astype(float)
    return rng.normal(size=(rows, count))


def column_mismatches(result, singles, fields):
    found = []
    for name in fields:
        column = np.asarray(getattr(result, name), dtype=float)
        assert column.shape == (len(singles),), name
        for i, single in enumerate(singles):
            if not same(getattr(single, name), float(column[i])):
                found.append((name, i, getattr(single, name), float(column[i])))
    return found


@pytest.mark.parametrize("function, fields", TWO)
def test_axis_0_and_1_are_the_columns_one_by_one(function, fields):
    rng = np.random.default_rng(19)
    X, Y = columns(rng, 10, 30), columns(rng, 12, 30)
    singles = [function(X[:, i], Y[:, i]) for i in range(30)]
    assert column_mismatches(function(X, Y, axis=0), singles, fields) == []
    assert column_mismatches(function(X.T, Y.T, axis=1), singles, fields) == []
    assert column_mismatches(function(X, Y), singles, fields) == []  # axis=0 is the default
    assert list(function(X, Y, axis=0).sig_class) == [s.sig_class for s in singles]


@pytest.mark.parametrize("function, fields", SEVERAL)
def test_axis_with_several_samples(function, fields):
    rng = np.random.default_rng(23)
    samples = [columns(rng, n, 25) for n in (4, 6, 5, 3)]
    singles = [function(*(s[:, i] for s in samples)) for i in range(25)]
    assert column_mismatches(function(*samples, axis=0), singles, fields) == []
    assert column_mismatches(function(*(s.T for s in samples), axis=1), singles, fields) == []


@pytest.mark.parametrize("function, fields", TWO)
def test_eight_workers_give_the_columns_one_by_one(function, fields):
    """Many columns in 8 threads: the same figures as one thread and as single calls,
    exact p-values with ties, normal ones for the larger columns, and columns of no test."""
    rng = np.random.default_rng(8)
    X, Y = columns(rng, 14, 600), columns(rng, 23, 600)
    X[:, :20] = 5.0  # no spread: no squared-ranks test
    Y[:, :20] = 5.0
    one = function(X, Y, workers=1)
    eight = function(X, Y, workers=8)
    for name in fields:
        assert [repr(float(v)) for v in getattr(eight, name)] == [repr(float(v)) for v in getattr(one, name)], name
    assert list(eight.sig_class) == list(one.sig_class)
    chosen = list(range(0, 600, 37)) + [0, 1, 599]
    singles = [function(X[:, i], Y[:, i]) for i in chosen]
    picked = type("Picked", (), {name: np.asarray(getattr(eight, name))[chosen] for name in fields})
    assert column_mismatches(picked, singles, fields) == []


def test_workers_for_several_samples():
    rng = np.random.default_rng(15)
    samples = [columns(rng, n, 300) for n in (5, 4, 5)]
    one = torva.kruskal_wallis(*samples, workers=1)
    eight = torva.kruskal_wallis(*samples, workers=8)
    assert [repr(float(v)) for v in eight.pvalue] == [repr(float(v)) for v in one.pvalue]
    assert [repr(float(v)) for v in eight.H] == [repr(float(v)) for v in one.H]


def test_nan_policy_omit_drops_the_nans():
    x = np.array([1.5, np.nan, 2.0, 7.0, 3.0, np.nan])
    y = np.array([4.0, 8.0, np.nan, 9.0, 6.0])
    for function in (torva.mann_whitney, torva.smirnov, torva.squared_ranks):
        omitted = function(x, y, nan_policy="omit")
        clean = function(x[~np.isnan(x)], y[~np.isnan(y)])
        assert same(clean.statistic, omitted.statistic) and same(clean.pvalue, omitted.pvalue), function


def test_nan_policy_propagate_gives_nan_and_raise_refuses():
    x = np.array([1.5, np.nan, 2.0, 7.0, 3.0])
    y = np.array([4.0, 8.0, 9.0, 6.0])
    calls = [(f, (x, y)) for f in (torva.mann_whitney, torva.smirnov, torva.squared_ranks)]
    calls += [(f, (x, y, y + 1)) for f in (torva.kruskal_wallis, torva.van_der_waerden, torva.squared_ranks)]
    for function, samples in calls:
        r = function(*samples)
        assert math.isnan(r.statistic) and math.isnan(r.pvalue), function  # propagate is the default
        with pytest.raises(ValueError, match="nan_policy|NaN|nan"):
            function(*samples, nan_policy="raise")


def test_nan_policy_on_columns():
    """A NaN marks its own column only; omit drops it from that column alone."""
    rng = np.random.default_rng(4)
    X, Y = columns(rng, 8, 6), columns(rng, 9, 6)
    X[2, 1] = np.nan
    Y[0, 4] = np.nan
    propagated = torva.mann_whitney(X, Y)
    assert [math.isnan(p) for p in propagated.pvalue] == [False, True, False, False, True, False]
    omitted = torva.mann_whitney(X, Y, nan_policy="omit")
    for i in range(6):
        x, y = X[:, i], Y[:, i]
        single = torva.mann_whitney(x[~np.isnan(x)], y[~np.isnan(y)])
        assert same(single.pvalue, float(omitted.pvalue[i])) and same(single.U, float(omitted.U[i])), i
    with pytest.raises(ValueError):
        torva.mann_whitney(X, Y, nan_policy="raise")


def test_permutation_p_values_in_workers_are_the_single_calls():
    """The program's generator keeps no state between columns or threads: each column's
    Monte Carlo p-value is that of the column alone with the same seed."""
    rng = np.random.default_rng(31)
    X, Y, Z = columns(rng, 6, 40), columns(rng, 7, 40), columns(rng, 5, 40)
    method = torva.PermutationMethod(n_resamples=400, random_state=9)
    eight = torva.kruskal_wallis(X, Y, Z, method=method, workers=8)
    singles = [torva.kruskal_wallis(X[:, i], Y[:, i], Z[:, i], method=method) for i in range(40)]
    assert set(eight.method) == {"monte-carlo"}
    assert [repr(float(p)) for p in eight.pvalue] == [repr(float(s.pvalue)) for s in singles]
    again = torva.kruskal_wallis(X, Y, Z, method=method, workers=3)
    assert [repr(float(p)) for p in again.pvalue] == [repr(float(p)) for p in eight.pvalue]

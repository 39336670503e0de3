"""The tests of the package: the arguments checked and the samples gathered here, the
figures computed by the program's own routines in the module _torva."""

from __future__ import annotations

import dataclasses
import math
import os
from typing import Any

import numpy as np

from . import _torva
from ._results import (DunnResult, HodgesLehmannResult, KruskalWallisResult, MannWhitneyResult,
                       SmirnovResult, SquaredRanksResult, VanDerWaerdenResult)

#: The seed of the program's ``--seed`` when none is given.
DEFAULT_SEED = 20261220

_ALTERNATIVES = ("two-sided", "less", "greater")
_NAN_POLICIES = ("propagate", "omit", "raise")
_METHODS = ("auto", "exact", "asymptotic")
_NAN_REASON = "a sample holds NaN"


@dataclasses.dataclass(frozen=True)
class PermutationMethod:
    """Monte Carlo permutation p-values from the program's own generator.

    Parameters
    ----------
    n_resamples : int, optional
        The number of random reassignments of the values to the samples (default 9999).
    random_state : int or None, optional
        The seed; None takes the program's default seed 20261220. The same seed gives
        the same p-value as ``torva --permutations n_resamples --seed random_state`` for
        the data file's first variable.

    Examples
    --------
    >>> import torva
    >>> r = torva.mann_whitney([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9],
    ...                        method=torva.PermutationMethod(2000, random_state=7))
    >>> r.method
    'monte-carlo'
    """

    n_resamples: int = 9999
    random_state: Any = None


@dataclasses.dataclass
class _Call:
    """What every test is asked: the checked options."""

    alternative: str
    method: Any
    permutations: int
    seed: int
    nan_policy: str
    axis: Any
    workers: int


def _check_call(alternative, method, nan_policy, axis, workers) -> _Call:
    if alternative not in _ALTERNATIVES:
        raise ValueError(f"alternative must be one of {_ALTERNATIVES}, not {alternative!r}")
    if nan_policy not in _NAN_POLICIES:
        raise ValueError(f"nan_policy must be one of {_NAN_POLICIES}, not {nan_policy!r}")
    permutations, seed = 0, DEFAULT_SEED
    if isinstance(method, PermutationMethod):
        permutations = method.n_resamples
        if isinstance(permutations, bool) or not isinstance(permutations, (int, np.integer)) or permutations < 1:
            raise ValueError(f"method: n_resamples must be a whole number of at least 1, not {permutations!r}")
        seed = DEFAULT_SEED if method.random_state is None else method.random_state
        if isinstance(seed, bool) or not isinstance(seed, (int, np.integer)) or not 0 <= seed < 2**64:
            raise ValueError("method: random_state must be None or a whole number from 0 to 2**64 - 1 "
                             "(the program's own generator takes no numpy Generator)")
    elif method not in _METHODS:
        raise ValueError(f"method must be one of {_METHODS} or a torva.PermutationMethod, not {method!r}")
    if workers is None:
        workers = 1
    if workers == -1:
        workers = os.cpu_count() or 1
    if isinstance(workers, bool) or not isinstance(workers, (int, np.integer)) or workers < 1:
        raise ValueError(f"workers must be a whole number of at least 1 (or -1: every core), not {workers!r}")
    return _Call(alternative, method, int(permutations), int(seed), nan_policy, axis, int(workers))


def _check_confidence_level(level):
    if isinstance(level, bool) or not isinstance(level, (int, float, np.floating)) or not 0 < level < 1:
        raise ValueError(f"confidence_level must be a number between 0 and 1, not {level!r}")
    return float(level)


def _as_array(sample, name) -> np.ndarray:
    try:
        a = np.asarray(sample, dtype=np.float64)
    except (TypeError, ValueError) as error:
        raise ValueError(f"{name}: the values must be numbers ({error})") from None
    if a.ndim == 0:
        raise ValueError(f"{name}: a sample is a sequence of values, not one number")
    return a


def _gather(samples, names, call: _Call):
    """The samples as 1-D arrays (one test) or as 2-D arrays of columns x values with the
    shape of the columns (one test per column)."""
    arrays = [_as_array(s, n) for s, n in zip(samples, names)]
    if call.axis is None:
        arrays = [a.ravel() for a in arrays]
    if all(a.ndim == 1 for a in arrays):
        return _gather_one(arrays, names, call), None
    axis = call.axis
    if isinstance(axis, bool) or not isinstance(axis, (int, np.integer)):
        raise ValueError(f"axis must be a whole number or None, not {axis!r}")
    moved = []
    for a, name in zip(arrays, names):
        if not -a.ndim <= axis < a.ndim:
            raise ValueError(f"axis {axis} is out of range for {name} of {a.ndim} dimensions")
        moved.append(np.moveaxis(a, axis, -1))
    shape = moved[0].shape[:-1]
    for a, name in zip(moved, names):
        if a.shape[:-1] != shape:
            raise ValueError(f"{name}: the samples must have the same shape but along axis {axis}")
        if a.shape[-1] == 0:
            raise ValueError(f"{name}: the sample is empty")
        if np.isinf(a).any():
            raise ValueError(f"{name}: the values must be finite (or NaN)")
        if call.nan_policy == "raise" and np.isnan(a).any():
            raise ValueError(f"{name}: the sample holds NaN (nan_policy='raise')")
    columns = [np.ascontiguousarray(a.reshape(-1, a.shape[-1])) for a in moved]
    return columns, shape


def _gather_one(arrays, names, call: _Call):
    kept = []
    for a, name in zip(arrays, names):
        if a.size == 0:
            raise ValueError(f"{name}: the sample is empty")
        if np.isinf(a).any():
            raise ValueError(f"{name}: the values must be finite (or NaN)")
        nan = np.isnan(a)
        if nan.any():
            if call.nan_policy == "raise":
                raise ValueError(f"{name}: the sample holds NaN (nan_policy='raise')")
            if call.nan_policy == "propagate":
                return None
            a = a[~nan]
            if a.size == 0:
                raise ValueError(f"{name}: the sample is empty once its NaN are left out")
        kept.append(np.ascontiguousarray(a))
    return kept


def _figures(samples, names, call: _Call, tests, confidence_level=0.95):
    """The module's figures by name: numbers (None where there is none) for one test,
    arrays (NaN where there is none) of the columns' shape for one test per column.
    tests names the tests whose p-values and effect sizes are wanted ("mw", "ks", "sr",
    "kw", "vdw"); confidence_level is that of the Hodges-Lehmann interval."""
    gathered, shape = _gather(samples, names, call)
    if shape is None:
        if gathered is None:
            return None, None
        return _torva.analyse(gathered, call.permutations, call.seed, 1, tests, call.alternative,
                              confidence_level), None
    figures = _torva.analyse_columns(gathered, call.nan_policy == "omit", call.permutations, call.seed, 1,
                                     call.workers, tests, call.alternative, confidence_level)
    return figures, shape


class _Figures:
    """Reads the module's figures as the result fields: scalars for one test, arrays of
    the columns' shape for one test per column."""

    def __init__(self, figures, shape):
        self.figures = figures
        self.shape = shape
        self.nan = figures is None

    def number(self, key):
        if self.nan:
            return math.nan
        x = self.figures[key]
        return x if self.shape is None else np.asarray(x).reshape(self.shape)

    def text(self, key):
        """A text figure; an empty one (a method of a test not done) is None."""
        if self.nan:
            return None
        x = self.figures[key]
        if self.shape is None:
            return x or None
        return np.array([t or None for t in x], dtype=object).reshape(self.shape)

    def pair(self, low, high, alternative="two-sided"):
        """Two figures as a pair (low, high); one-sided, the open end is infinite."""
        a, b = self.number(low), self.number(high)
        if self.shape is None:
            if a is None and b is None:
                return None
            if alternative == "greater" and a is not None:
                b = math.inf
            if alternative == "less" and b is not None:
                a = -math.inf
            return (a, b)
        if alternative == "greater":
            b = np.where(np.isnan(a), np.nan, np.inf)
        if alternative == "less":
            a = np.where(np.isnan(b), np.nan, -np.inf)
        return np.stack([a, b], axis=-1)

    def reason(self, test_done_key, pvalue, spread="values"):
        """Why figures are missing: a test not done (the screening's reason, else that
        the values, or their deviations from the sample means, have no spread), or a
        test done whose p-value is not defined; else None."""
        if self.nan:
            return _NAN_REASON
        reasons, done = self.figures["reason"], self.figures[test_done_key]
        if self.shape is None:
            return _reason(reasons, done, pvalue, spread)
        out = [_reason(r, d, p, spread) for r, d, p in zip(reasons, done, np.ravel(pvalue))]
        return np.array(out, dtype=object).reshape(self.shape)


def _reason(reason, done, pvalue, spread):
    if done == "No test":
        return reason or f"the {spread} have no spread: the program does no test"
    if pvalue is None or _isnan(pvalue):
        return f"the {spread} have no spread: the p-value is not defined"
    return None


def _bound_message(prefix):
    if prefix in ("mw", "sr2"):
        return (f"the exact distribution (the shift algorithm) costs more than its bound of "
                f"{_torva.shift_cost_bound:.0e} (sample size x scores x sums)")
    if prefix == "ks":
        return (f"the exact distribution (the lattice walk) takes more than its bound of "
                f"{_torva.smirnov_lattice_cells:.0e} cells (m x n)")
    return (f"the exact enumeration costs more than its bound of {_torva.k_sample_work_bound:.0e} "
            f"(tables x distinct scores)")


def _pvalue(f: _Figures, call: _Call, key, method_key, approx_key, approx_method_key, mc_key, bound):
    """The p-value the method asks for, its method's name and, for permutations, its 99 %
    interval."""
    if isinstance(call.method, PermutationMethod):
        return f.number(mc_key), _constant(f, "monte-carlo"), f.pair(mc_key + "_lower", mc_key + "_upper")
    if call.method == "asymptotic":
        return f.number(approx_key), f.text(approx_method_key), None
    p, method = f.number(key), f.text(method_key)
    if call.method == "exact" and not f.nan:
        methods = [method] if f.shape is None else list(np.ravel(method))
        values = [p] if f.shape is None else list(np.ravel(p))
        for m, value in zip(methods, values):
            if m not in ("exact", "lattice") and value is not None and not _isnan(value):
                raise ValueError(f"method='exact': {_bound_message(bound)}; use method='auto' or "
                                 "'asymptotic'")
    return p, method, None


def _constant(f: _Figures, text):
    if f.shape is None:
        return text
    return np.full(f.shape, text, dtype=object)


def _isnan(x):
    return isinstance(x, float) and math.isnan(x)


def _check_count(samples, low, high, name):
    if not low <= len(samples) <= high:
        limits = f"{low}" if low == high else f"{low} to {high}"
        raise ValueError(f"samples: {name} takes {limits} samples, not {len(samples)}")


def _sample_names(samples):
    return [f"sample {i + 1}" for i in range(len(samples))]


def mann_whitney(x, y, *, alternative="two-sided", method="auto", confidence_level=0.95,
                 nan_policy="propagate", axis=0, workers=1):
    """The Mann-Whitney U test of two independent samples, exact with ties.

    Parameters
    ----------
    x, y : array_like
        The samples; along ``axis`` of N-D arrays one test per column.
    alternative : {'two-sided', 'less', 'greater'}, optional
        The alternative hypothesis; 'greater' means x tends to be larger than y. The
        one-sided p-values are tails of the same distributions, and the Hodges-Lehmann
        interval becomes the one-sided bound (low, inf) or (-inf, high).
    method : {'auto', 'exact', 'asymptotic'} or PermutationMethod, optional
        'auto': the exact permutation distribution of the rank sum given the ties where
        its cost stays under the bound ``_torva.shift_cost_bound`` (2e7), else the
        normal approximation; 'exact' raises ValueError above the bound; 'asymptotic'
        the normal approximation; a PermutationMethod the program's Monte Carlo p-value.
    confidence_level : float, optional
        The level of the Hodges-Lehmann interval (or one-sided bound), any number
        between 0 and 1 (default 0.95, the program's); one outside raises ValueError.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        'propagate': a sample with NaN gives NaN figures; 'omit': NaN are left out;
        'raise': ValueError.
    axis : int or None, optional
        The axis of the values in N-D arrays (default 0); None flattens them.
    workers : int, optional
        Threads that share the columns of N-D arrays (-1: every core).

    Returns
    -------
    MannWhitneyResult
        ``statistic`` (U_prime, SciPy's U of x), ``pvalue``, ``method``,
        ``pvalue_approx``, ``U``, ``U_prime``, ``Z``, ``sig_class``, ``superiority``,
        ``rank_biserial``, ``hodges_lehmann``, ``confidence_interval``,
        ``pvalue_interval`` (permutations: the 99 % interval of the p-value) and
        ``reason`` (why a figure is None). One test gives numbers (None where the
        program has none); one test per column arrays (NaN there).

    Notes
    -----
    U and U' are formed from the mid-ranks of the pooled values as the program prints
    them, and its class from the exact tables (both samples at most 20 values) or from
    Z with the tie correction and no continuity correction (Mann & Whitney 1947). The
    exact p-value counts the arrangements of the doubled mid-ranks by the shift
    algorithm (Streitberg & Roehmel 1986); the normal approximation is that of R's
    ``wilcox.test``, with tie correction and continuity correction. The Hodges-Lehmann
    interval is exact without ties and below 50 values, else from the normal
    approximation (Hodges & Lehmann 1963; Bauer 1972).

    Examples
    --------
    >>> import torva
    >>> stat, p = torva.mann_whitney([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9])
    >>> stat, round(p, 6)
    (3.0, 0.028139)
    >>> r = torva.mann_whitney([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9])
    >>> r.method, r.sig_class, r.hodges_lehmann, r.confidence_interval
    ('exact', '>90.0%', -3.5, (-6.0, 0.0))
    """
    call = _check_call(alternative, method, nan_policy, axis, workers)
    level = _check_confidence_level(confidence_level)
    figures, shape = _figures([x, y], ["x", "y"], call, ["mw"], level)
    f = _Figures(figures, shape)
    p, p_method, interval = _pvalue(f, call, "mw.p", "mw.p_method", "mw.p_approx", "mw.p_approx_method",
                                    "mw.p_mc", "mw")
    return MannWhitneyResult(
        statistic=f.number("mw.U_prime"), pvalue=p, method=p_method, pvalue_approx=f.number("mw.p_approx"),
        U=f.number("mw.U"), U_prime=f.number("mw.U_prime"), Z=f.number("mw.Z"), sig_class=f.text("mw.class"),
        superiority=f.number("mw.superiority"), rank_biserial=f.number("mw.rank_biserial"),
        hodges_lehmann=f.number("hl.estimate"),
        confidence_interval=f.pair("hl.lower", "hl.upper", call.alternative), pvalue_interval=interval,
        reason=f.reason("mw.class", p))


def smirnov(x, y, *, alternative="two-sided", method="auto", nan_policy="propagate", axis=0, workers=1):
    """The two-sample Kolmogorov-Smirnov test, exact with ties.

    Parameters
    ----------
    x, y : array_like
        The samples, each of at least 3 values (the program runs the test from there);
        along ``axis`` of N-D arrays one test per column.
    alternative : {'two-sided', 'less', 'greater'}, optional
        As SciPy's ``ks_2samp``: 'two-sided' tests D; 'greater' the alternative that the
        distribution function of x lies above that of y somewhere (x tends to be
        smaller), with D+ = max(F_x - F_y); 'less' the opposite, with
        D- = max(F_y - F_x).
    method : {'auto', 'exact', 'asymptotic'} or PermutationMethod, optional
        'auto': the exact p-value of the statistic by the lattice walk up to
        ``_torva.smirnov_lattice_cells`` (1e6) cells m x n, else the limiting
        distribution; 'exact' raises ValueError above it; 'asymptotic' the limiting
        distribution. A PermutationMethod adds the program's Monte Carlo p-value of
        Dmax (``pvalue_dmax_mc``); ``pvalue`` stays that of D.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.
    axis : int or None, optional
        As for :func:`mann_whitney`.
    workers : int, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    SmirnovResult
        ``statistic`` (D, or D+ or D- one-sided), ``pvalue``, ``method``,
        ``pvalue_approx``, ``D``, ``Dplus``, ``Dminus``, ``Dmax``,
        ``probability`` (percent), ``sig_class``, ``pvalue_dmax`` (lattice),
        ``pvalue_dmax_approx`` (limiting), ``pvalue_dmax_mc``, ``pvalue_interval`` and
        ``reason``.

    Notes
    -----
    D is the largest distance of the empirical distribution functions over all data
    points, its p-value the share of the arrangements of the pooled values with a D at
    least as large, counted by a walk over the lattice of arrangements that respects
    the ties (Hajek & Sidak 1967; Schroer & Trenkler 1995). Dmax is the program's
    statistic over 15 equal-width classes, with its significance class from Massey's
    (1951) tables; the limiting p-values are Kolmogorov's (Smirnov 1948).

    Examples
    --------
    >>> import torva
    >>> r = torva.smirnov([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9])
    >>> round(r.statistic, 6), round(r.pvalue, 6), r.method
    (0.666667, 0.108225, 'exact')
    >>> round(r.Dmax, 6), r.sig_class
    (0.666667, 'Undef.')
    """
    call = _check_call(alternative, method, nan_policy, axis, workers)
    figures, shape = _figures([x, y], ["x", "y"], call, ["ks"])
    f = _Figures(figures, shape)
    auto = dataclasses.replace(call, method="auto") if isinstance(call.method, PermutationMethod) else call
    p, p_method, _ = _pvalue(f, auto, "ks.pD", "ks.pD_method", "ks.pD_approx", "ks.p_approx_method", "ks.p_mc",
                             "ks")
    monte_carlo = isinstance(call.method, PermutationMethod)
    statistic = {"two-sided": "ks.D", "greater": "ks.Dplus", "less": "ks.Dminus"}[call.alternative]
    return SmirnovResult(
        statistic=f.number(statistic), pvalue=p, method=p_method, pvalue_approx=f.number("ks.pD_approx"),
        D=f.number("ks.D"), Dplus=f.number("ks.Dplus"), Dminus=f.number("ks.Dminus"), Dmax=f.number("ks.Dmax"), probability=f.number("ks.probability"),
        sig_class=f.text("ks.class"), pvalue_dmax=f.number("ks.p"), pvalue_dmax_approx=f.number("ks.p_approx"),
        pvalue_dmax_mc=f.number("ks.p_mc") if monte_carlo else None,
        pvalue_interval=f.pair("ks.p_mc_lower", "ks.p_mc_upper") if monte_carlo else None,
        reason=f.reason("ks.class", p))


def squared_ranks(*samples, alternative="two-sided", method="auto", nan_policy="propagate", axis=0, workers=1):
    """The squared-ranks test for equal dispersion of two or more samples.

    Parameters
    ----------
    *samples : array_like
        2 to 15 samples; along ``axis`` of N-D arrays one test per column.
    alternative : {'two-sided', 'less', 'greater'}, optional
        Two samples only: 'greater' means x is more spread than y, 'less' less spread.
    method : {'auto', 'exact', 'asymptotic'} or PermutationMethod, optional
        'auto': the exact permutation distribution where affordable (two samples: the
        shift algorithm under ``_torva.shift_cost_bound``; more: the enumeration under
        ``_torva.k_sample_work_bound``), else the normal (two) or chi-square (more)
        approximation; 'exact' raises ValueError above the bound.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.
    axis : int or None, optional
        As for :func:`mann_whitney`.
    workers : int, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    SquaredRanksResult
        ``statistic`` (T with two samples, T2 with more), ``pvalue``, ``method``,
        ``pvalue_approx``, ``T``, ``T2``, ``TSQ``, ``sig_class``, ``pvalue_interval``,
        ``reason``.

    Notes
    -----
    The absolute deviations of the values from their sample means are ranked over all
    samples with mid-ranks; the test sums their squares (Conover & Iman 1978; Conover
    1999, section 5.3). Two samples use the program's exact tables and normal deviates,
    more the chi-square classes.

    Examples
    --------
    >>> import torva
    >>> r = torva.squared_ranks([10, 12, 11, 13, 9, 14], [5, 20, 1, 25, 8, 30])
    >>> r.method, r.sig_class
    ('exact', '>99%')
    """
    call = _check_call(alternative, method, nan_policy, axis, workers)
    _check_count(samples, 2, 15, "squared_ranks")
    if len(samples) > 2 and alternative != "two-sided":
        raise ValueError("alternative: one-sided tests are those of two samples")
    figures, shape = _figures(samples, _sample_names(samples), call, ["sr"])
    f = _Figures(figures, shape)
    two = len(samples) == 2
    p, p_method, interval = _pvalue(f, call, "sr.p", "sr.p_method", "sr.p_approx", "sr.p_approx_method",
                                    "sr.p_mc", "sr2" if two else "k")
    statistic = f.number("sr.T" if two else "sr.T2")
    return SquaredRanksResult(
        statistic=statistic, pvalue=p, method=p_method, pvalue_approx=f.number("sr.p_approx"),
        T=statistic if two else None, T2=None if two else statistic, TSQ=None if two else f.number("sr.TSQ"),
        sig_class=f.text("sr.class"), pvalue_interval=interval, reason=f.reason("sr.class", p, "deviations from the sample means"))


def _k_samples(samples, name, method, nan_policy, axis, workers, tests):
    call = _check_call("two-sided", method, nan_policy, axis, workers)
    if len(samples) == 2:
        raise ValueError(f"samples: {name} takes 3 to 15 samples; for two, mann_whitney is the same rank test")
    _check_count(samples, 3, 15, name)
    figures, shape = _figures(samples, _sample_names(samples), call, tests)
    return call, _Figures(figures, shape)


def kruskal_wallis(*samples, method="auto", nan_policy="propagate", axis=0, workers=1):
    """The Kruskal-Wallis test of three or more independent samples.

    Parameters
    ----------
    *samples : array_like
        3 to 15 samples; along ``axis`` of N-D arrays one test per column.
    method : {'auto', 'exact', 'asymptotic'} or PermutationMethod, optional
        'auto': the exact permutation p-value by enumeration where its work stays under
        ``_torva.k_sample_work_bound`` (2e7), else the chi-square approximation;
        'exact' raises ValueError above the bound; 'asymptotic' chi-square.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.
    axis : int or None, optional
        As for :func:`mann_whitney`.
    workers : int, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    KruskalWallisResult
        ``statistic`` (H), ``pvalue``, ``method``, ``pvalue_approx``, ``H``,
        ``sig_class``, ``epsilon_squared``, ``pvalue_interval``, ``reason``.

    Notes
    -----
    H is formed from the mid-ranks with the tie correction (Kruskal & Wallis 1952); the
    class comes from the exact tables for three samples of at most 5 values, else from
    the chi-square distribution with k - 1 degrees of freedom.

    Examples
    --------
    >>> import torva
    >>> r = torva.kruskal_wallis([2.9, 3.0, 2.5, 2.6, 3.2], [3.8, 2.7, 4.0, 2.4],
    ...                          [2.8, 3.4, 3.7, 2.2, 2.0])
    >>> round(r.statistic, 6), r.method
    (0.771429, 'exact')
    """
    call, f = _k_samples(samples, "kruskal_wallis", method, nan_policy, axis, workers, ["kw"])
    p, p_method, interval = _pvalue(f, call, "kw.p", "kw.p_method", "kw.p_approx", "kw.p_approx_method",
                                    "kw.p_mc", "k")
    return KruskalWallisResult(
        statistic=f.number("kw.H"), pvalue=p, method=p_method, pvalue_approx=f.number("kw.p_approx"),
        H=f.number("kw.H"), sig_class=f.text("kw.class"), epsilon_squared=f.number("kw.epsilon_squared"),
        pvalue_interval=interval, reason=f.reason("kw.class", p))


def van_der_waerden(*samples, method="auto", nan_policy="propagate", axis=0, workers=1):
    """The Van der Waerden normal-scores test of three or more independent samples.

    Parameters
    ----------
    *samples : array_like
        3 to 15 samples; along ``axis`` of N-D arrays one test per column.
    method : {'auto', 'exact', 'asymptotic'} or PermutationMethod, optional
        As for :func:`kruskal_wallis`.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.
    axis : int or None, optional
        As for :func:`mann_whitney`.
    workers : int, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    VanDerWaerdenResult
        ``statistic`` (T1), ``pvalue``, ``method``, ``pvalue_approx``, ``T1``,
        ``sig_class``, ``pvalue_interval``, ``reason``.

    Notes
    -----
    The normal scores are the normal quantiles of rank / (N + 1), by algorithm AS 111
    (Beasley & Springer 1977); T1 is their between-sample sum of squares over their
    variance (Van der Waerden 1952; Conover 1999, section 5.10), classed on the
    chi-square distribution with k - 1 degrees of freedom.

    Examples
    --------
    >>> import torva
    >>> r = torva.van_der_waerden([2.9, 3.0, 2.5, 2.6, 3.2], [3.8, 2.7, 4.0, 2.4],
    ...                           [2.8, 3.4, 3.7, 2.2, 2.0])
    >>> r.sig_class
    '<80.0%'
    """
    call, f = _k_samples(samples, "van_der_waerden", method, nan_policy, axis, workers, ["vdw"])
    p, p_method, interval = _pvalue(f, call, "vdw.p", "vdw.p_method", "vdw.p_approx", "vdw.p_approx_method",
                                    "vdw.p_mc", "k")
    return VanDerWaerdenResult(
        statistic=f.number("vdw.T1"), pvalue=p, method=p_method, pvalue_approx=f.number("vdw.p_approx"),
        T1=f.number("vdw.T1"), sig_class=f.text("vdw.class"), pvalue_interval=interval,
        reason=f.reason("vdw.class", p))


_ADJUSTS = ("holm", "none")


def dunn(*samples, adjust="holm", nan_policy="propagate"):
    """Dunn's comparisons of every pair of three or more samples.

    Parameters
    ----------
    *samples : array_like, 1-D
        3 to 15 samples.
    adjust : {'holm', 'none'}, optional
        How the p-values are adjusted for the number of pairs (Holm 1979) or not.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    DunnResult
        ``pairs`` [(i, j), ...] counted from 1, ``statistic`` their z, ``pvalue``
        (adjusted as asked), ``pvalue_unadjusted``, ``adjust``, ``reason``.

    Notes
    -----
    z is the difference of the mean ranks of samples i and j over its standard error
    with the tie correction, the p-value two-sided from the normal distribution
    (Dunn 1964).

    Examples
    --------
    >>> import torva
    >>> r = torva.dunn([1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12])
    >>> r.pairs
    [(1, 2), (1, 3), (2, 3)]
    >>> [round(z, 4) for z in r.statistic]
    [-1.5689, -3.1379, -1.5689]
    """
    if adjust is None:
        adjust = "none"
    if adjust not in _ADJUSTS:
        raise ValueError(f"adjust must be one of {_ADJUSTS}, not {adjust!r}")
    call, f = _k_samples(samples, "dunn", "auto", nan_policy, None, 1, ["kw"])
    if f.nan:
        return DunnResult(statistic=[], pvalue=[], pairs=[], pvalue_unadjusted=[], adjust=adjust,
                          reason=_NAN_REASON)
    pairs = f.figures["dunn"]
    unadjusted = [p for _, _, _, p, _ in pairs]
    return DunnResult(
        statistic=[z for _, _, z, _, _ in pairs],
        pvalue=[holm for _, _, _, _, holm in pairs] if adjust == "holm" else unadjusted,
        pairs=[(i, j) for i, j, _, _, _ in pairs], pvalue_unadjusted=unadjusted, adjust=adjust,
        reason=f.reason("kw.class", unadjusted[0] if unadjusted else None))


def hodges_lehmann(x, y, *, alternative="two-sided", confidence_level=0.95, nan_policy="propagate"):
    """The Hodges-Lehmann shift of two samples with its confidence interval.

    Parameters
    ----------
    x, y : array_like, 1-D
        The samples.
    alternative : {'two-sided', 'less', 'greater'}, optional
        'greater': the one-sided lower bound, the interval (low, inf); 'less': the
        upper bound, (-inf, high).
    confidence_level : float, optional
        As for :func:`mann_whitney`.
    nan_policy : {'propagate', 'omit', 'raise'}, optional
        As for :func:`mann_whitney`.

    Returns
    -------
    HodgesLehmannResult
        ``hodges_lehmann`` (also ``estimate``): the median of all differences x - y;
        ``confidence_interval`` (low, high); ``method`` of the interval ('exact' or
        'normal'); ``confidence_level``; ``reason``.

    Notes
    -----
    The interval is that of R's ``wilcox.test(x, y, conf.int = TRUE, conf.level =
    confidence_level)``: exact from the quantiles of the Wilcoxon distribution without
    ties and below 50 values in both samples (qwilcox((1 - level) / 2), one-sided
    qwilcox(1 - level)), else from its normal approximation with the tie and continuity
    corrections, solved at the normal quantile of 1 - (1 - level) / 2 (one-sided of the
    level) (Hodges & Lehmann 1963; Bauer 1972). Where the exact level cannot be reached
    (R warns) there is no interval.

    Examples
    --------
    >>> import torva
    >>> r = torva.hodges_lehmann([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9])
    >>> r.hodges_lehmann, r.confidence_interval, r.method
    (-3.5, (-6.0, 0.0), 'normal')
    >>> torva.hodges_lehmann([1, 2, 3, 4, 5], [3, 5, 6, 7, 8, 9], confidence_level=0.8).confidence_interval
    (-5.0, -2.0)
    """
    call = _check_call(alternative, "auto", nan_policy, None, 1)
    level = _check_confidence_level(confidence_level)
    figures, shape = _figures([x, y], ["x", "y"], call, ["mw"], level)
    f = _Figures(figures, shape)
    estimate = f.number("hl.estimate")
    return HodgesLehmannResult(hodges_lehmann=estimate,
                               confidence_interval=f.pair("hl.lower", "hl.upper", call.alternative),
                               method=f.text("hl.method"),
                               confidence_level=confidence_level,
                               reason=f.reason("mw.class", estimate))

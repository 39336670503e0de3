"""Data files and tables: a .TVS file read or examined as the program does, and a
DataFrame or a dict of samples analysed into the program's tidy and summary tables."""

from __future__ import annotations

import csv
import dataclasses
import io
import json
import os
from typing import Any

import numpy as np

from . import _torva
from ._tests import DEFAULT_SEED, PermutationMethod


@dataclasses.dataclass(frozen=True)
class DataFile:
    """A data file as the program reads it.

    ``values`` holds the observations, one row per variable and one column per data
    entry, the groups in turn; ``group_sizes`` the entries of each group. A value is
    valid (data, not missing) when it is strictly above ``missing_threshold``.
    """

    title: str
    variables: list
    group_sizes: list
    missing_mode: int
    missing_threshold: float
    companion_switch: int
    group_names: list
    values: Any

    def samples(self, variable):
        """The valid values of a variable, one array per group.

        Parameters
        ----------
        variable : int or str
            The variable's number (from 1) or its name.

        Returns
        -------
        list of numpy.ndarray
            The valid values of each group in entry order.
        """
        index = self._index(variable)
        row = self.values[index]
        out, start = [], 0
        for size in self.group_sizes:
            group = row[start:start + size]
            out.append(group[group > self.missing_threshold])
            start += size
        return out

    def _index(self, variable):
        if isinstance(variable, str):
            if variable not in self.variables:
                raise ValueError(f"variable: no variable named {variable!r}")
            return self.variables.index(variable)
        if not 1 <= variable <= len(self.variables):
            raise ValueError(f"variable: a number from 1 to {len(self.variables)}, not {variable!r}")
        return variable - 1


def _path(path) -> str:
    return os.fsdecode(os.fspath(path))


def read_data_file(path):
    """Reads a .TVS data file as the program reads it.

    Parameters
    ----------
    path : str or os.PathLike
        The data file, or its base name (".TVS" is added as the program adds it).

    Returns
    -------
    DataFile
        Its title, variable names, group sizes, missing-data mode and threshold,
        companion switch, group names (empty when the file names none) and values.

    Raises
    ------
    ValueError
        The file cannot be found or read, ends early, or the program's file checks
        refuse it; the message is the program's.

    Examples
    --------
    >>> import torva, os
    >>> data = torva.read_data_file(os.path.join(torva.examples_folder(), "TWOGROUP"))
    >>> data.variables, data.group_sizes
    (['Time ms', 'Errors'], [12, 11])
    >>> [len(g) for g in data.samples("Time ms")]
    [11, 11]
    """
    d = _torva.read_data_file(_path(path))
    return DataFile(title=d["title"], variables=d["variables"], group_sizes=d["group_sizes"],
                    missing_mode=d["missing_mode"], missing_threshold=d["missing_threshold"],
                    companion_switch=d["companion_switch"], group_names=d["group_names"],
                    values=np.array(d["values"], dtype=np.float64).reshape(len(d["variables"]), -1))


def _monte_carlo(method):
    if method is None:
        return 0, DEFAULT_SEED
    if not isinstance(method, PermutationMethod):
        raise ValueError(f"method must be None or a torva.PermutationMethod, not {method!r}")
    seed = DEFAULT_SEED if method.random_state is None else int(method.random_state)
    return int(method.n_resamples), seed


def examine(path, *, method=None, alternative="two-sided"):
    """Examines a .TVS data file as ``torva --json`` does, writing nothing.

    Parameters
    ----------
    path : str or os.PathLike
        The data file or its base name, named in the document as given.
    method : PermutationMethod, optional
        Monte Carlo p-values, as ``--permutations N --seed S``.
    alternative : {'two-sided', 'less', 'greater'}, optional
        Of the two-group tests, as ``--alternative``.

    Returns
    -------
    dict
        The JSON document of the run over this one file: ``{"files": [...],
        "program": "torva", "version": ...}``. A file not examined has its status and
        message there, as in the program's document.

    Examples
    --------
    >>> import torva, os
    >>> doc = torva.examine(os.path.join(torva.examples_folder(), "TWOGROUP"))
    >>> variable = doc["files"][0]["variables"][0]
    >>> variable["name"], variable["tests"]["mannWhitney"]["class"]
    ('Time ms', '>99.0%')
    """
    permutations, seed = _monte_carlo(method)
    document, _, _ = _torva.examine(_path(path), permutations, seed, alternative)
    return json.loads(document)


def _long_table(data, group, columns):
    """A long DataFrame of the data (a DataFrame, or a dict of samples) and its value
    columns."""
    import pandas as pd

    if isinstance(data, dict):
        rows = [(str(label), float(x)) for label, sample in data.items() for x in np.ravel(sample)]
        frame = pd.DataFrame(rows, columns=[group, "value"])
        return frame, ["value"]
    if not isinstance(data, pd.DataFrame):
        raise ValueError("data must be a pandas DataFrame (long form) or a dict of samples")
    if group not in data.columns:
        raise ValueError(f"group: no column named {group!r}")
    if columns is None:
        columns = [c for c in data.columns if c != group]
    missing = [c for c in columns if c not in data.columns]
    if missing:
        raise ValueError(f"columns: no column named {missing[0]!r}")
    return data[[group, *columns]], list(columns)


# A value the program's data file cannot hold: of magnitude above this, or at or below
# the missing code of the mode that keeps the most values as data.
_LARGEST_VALUE = 1e300
_MISSING_CODE = -10000000.0


def _missing(cell):
    if isinstance(cell, str):
        return cell in ("", "NA")
    return cell is None or (isinstance(cell, float) and np.isnan(cell))


def _cell_texts(series):
    """The cells of a column as its CSV text holds them."""
    text = series.to_frame().to_csv(index=False, header=False, lineterminator="\n")
    return [row[0] if row else "" for row in csv.reader(io.StringIO(text))]


def _numbers(series, name):
    """A value column as floats, NaN for a missing cell (empty, NA or NaN)."""
    if _is_numeric(series):
        values = series.to_numpy(dtype=np.float64, na_value=np.nan)
    else:
        values = np.empty(len(series))
        for row, cell in enumerate(series, start=1):
            if _missing(cell):
                values[row - 1] = np.nan
                continue
            try:
                if isinstance(cell, (bool, np.bool_)):
                    raise ValueError(cell)
                values[row - 1] = float(cell)
                if np.isnan(values[row - 1]):
                    raise ValueError(cell)
            except (TypeError, ValueError):
                raise ValueError(f"data: column {name!r}, case {row}: the cell {cell!r} is neither a number "
                                 "nor missing (empty or NA)") from None
    bad = ~np.isnan(values) & ((np.abs(values) > _LARGEST_VALUE) | (values <= _MISSING_CODE))
    if bad.any():
        row = int(np.argmax(bad)) + 1
        raise ValueError(f"data: column {name!r}, case {row}: the value {values[row - 1]!r} is of magnitude "
                         f"above 1E300 or at or below {_MISSING_CODE:.0f}")
    return values


def _is_numeric(series):
    import pandas as pd

    return pd.api.types.is_numeric_dtype(series) and not pd.api.types.is_bool_dtype(series)


def _samples(frame, group, value_columns):
    """The groups of a long table (labels in order of first appearance), the cases of
    each, and per variable and group the valid values in case order. A case with no
    label and no value is no case."""
    labels = _cell_texts(frame[group])
    values = [_numbers(frame[c], c) for c in value_columns]
    names, sizes, members = [], [], []
    for row, label in enumerate(labels):
        if label in ("", "NA"):
            if all(np.isnan(v[row]) for v in values):
                continue
            raise ValueError(f"data: case {row + 1}: the group label is missing")
        if label not in names:
            if len(names) == 15:
                raise ValueError(f"data: the group {label!r} is a 16th group; at most 15 are allowed")
            names.append(label)
            sizes.append(0)
            members.append([])
        g = names.index(label)
        sizes[g] += 1
        members[g].append(row)
    samples = []
    for v in values:
        per_group = []
        for rows in members:
            x = v[rows]
            per_group.append(x[~np.isnan(x)].tolist())
        samples.append(per_group)
    return names, sizes, samples


def _typed(text):
    """A value of the tidy table as the program writes it: a number as a float, true
    and false as bools, an empty cell as None, any other text as it is."""
    if text is None or (isinstance(text, float) and np.isnan(text)):
        return None
    if text in ("true", "false"):
        return text == "true"
    try:
        return float(text)
    except ValueError:
        return text


def analyze(data, group="arm", columns=None, *, name="data", method=None, alternative="two-sided", wide=False):
    """Every test of every variable of a table, as the program examines a CSV file.

    Parameters
    ----------
    data : pandas.DataFrame or dict
        A long table, one row per case with its group label in ``group`` and one
        column per variable; or a dict {group label: sample} of one variable.
    group : str, optional
        The column of the group labels (groups in the order they first appear).
    columns : list of str, optional
        The variables; by default every column but ``group``.
    name : str, optional
        The name of the data in the tables' ``file`` column, ".csv" added as the
        program names a CSV file.
    method : PermutationMethod, optional
        Monte Carlo p-values, as ``--permutations N --seed S``.
    alternative : {'two-sided', 'less', 'greater'}, optional
        Of the two-group tests, as ``--alternative``.
    wide : bool, optional
        False: the tidy table of ``torva --csv`` (file, variable, test, figure, value,
        method); True: the summary of ``torva --summary``, one row per variable and
        test.

    Returns
    -------
    pandas.DataFrame
        The table. In the tidy one, ``value`` holds floats, bools, texts or None.

    Raises
    ------
    ValueError
        A cell that is neither a number nor missing, a value of magnitude above 1E300
        or at or below -10000000, a missing group label, fewer than 2 or more than 15
        groups.

    Notes
    -----
    The cells are read as the program's CSV import reads them (the groups in the order
    their labels first appear, an empty cell, NaN or "NA" missing, a row without label
    and values no case), and each variable is analysed as the program analyses it: a
    table within the limits of a data file gets the rows of the program's tables. No
    such limit holds here: any number of cases and variables, ties of any size.

    Examples
    --------
    >>> import torva
    >>> table = torva.analyze({"placebo": [1, 2, 3, 4, 5], "drug": [3, 5, 6, 7, 8, 9]}, wide=True)
    >>> list(table["test"])
    ['squaredRanks', 'smirnov', 'mannWhitney']
    """
    import pandas as pd

    permutations, seed = _monte_carlo(method)
    frame, value_columns = _long_table(data, group, columns)
    names, sizes, samples = _samples(frame, group, value_columns)
    if len(names) < 2:
        raise ValueError(f"data: {len(names)} group{'' if len(names) == 1 else 's'}; 2 to 15 are analysed")
    name = str(name) if str(name).lower().endswith(".csv") else f"{name}.csv"
    title = os.path.splitext(os.path.basename(name))[0]
    tidy, summary = _torva.analyse_table(name, title, names, sizes, [str(c) for c in value_columns], samples,
                                         permutations, seed, alternative)
    if wide:
        # round_trip: pandas' faster parser may miss the last bit of a 17-digit number.
        return pd.read_csv(io.StringIO(summary), keep_default_na=False, na_values=[""], float_precision="round_trip")
    table = pd.read_csv(io.StringIO(tidy), dtype=str, keep_default_na=False, na_values=[""])
    table["value"] = [_typed(v) for v in table["value"]]
    return table


def examples_folder():
    """The folder of the program's example data files (TWOGROUP, SEVERAL, MISSING).

    Returns
    -------
    str
        The path of the folder installed with the package, or of the source tree's
        ``examples`` when the package runs from a build.
    """
    here = os.path.dirname(os.path.abspath(__file__))
    installed = os.path.join(here, "examples")
    if os.path.isdir(installed):
        return installed
    return os.path.join(os.environ.get("TORVA_SOURCE_DIR", os.path.join(here, "..", "..", "..")), "examples")

"""examine() gives the program's --json document, analyze() the rows of its --csv and
--summary tables, for the data files and spreadsheets of the source tree."""
import io
import json
import subprocess

import numpy as np
import pandas as pd
import pytest

import torva
from conftest import BINARY, copied, run_json, same

# The examples' spreadsheets as pandas reads them, and their group column.
SPREADSHEETS = [("TWOGROUP.csv", "Group", {}), ("MISSING.csv", "Clinic", {}),
                ("SEVERAL.csv", "Field", {"sep": ";", "decimal": ","})]


@pytest.mark.parametrize("folder", ["tests/fixtures", "examples"])
def test_examine_is_the_programs_json_document(folder, tmp_path, program):
    runs = [({}, []),
            ({"method": torva.PermutationMethod(300, random_state=5)}, ["--permutations", "300", "--seed", "5"]),
            ({"alternative": "less"}, ["--alternative", "less"]),
            ({"alternative": "greater"}, ["--alternative", "greater"])]
    for path in copied(folder, "*.TVS", tmp_path):
        for options, arguments in runs:
            document = torva.examine(str(path), **options)
            # As texts, so that every double is compared to its last bit and sign.
            assert json.dumps(document, sort_keys=True) == json.dumps(run_json([path], *arguments), sort_keys=True), \
                (path.name, arguments)


def spreadsheet(tmp_path, name, group, read):
    """The example as a DataFrame, and a function giving the program's table of it
    (--mode -1: every number a value, as pandas marks the missing ones itself)."""
    (path,) = copied("examples", name, tmp_path)
    options = ["--group", group] + (["--delimiter", ";", "--decimal-comma"] if read else [])

    def program_table(output, **reading):
        run = subprocess.run([str(BINARY), "-q", "--no-results", "--mode", "-1", *options, output, "-", str(path)],
                             capture_output=True, check=True)
        return pd.read_csv(io.StringIO(run.stdout.decode()), keep_default_na=False, na_values=[""], **reading)

    return pd.read_csv(path, **read), program_table


def agrees(text, value):
    """Whether a cell of the program's tables is the value analyze() gives for it."""
    if value is None:
        return pd.isna(text)
    if isinstance(value, bool):
        return text == ("true" if value else "false")
    if isinstance(value, int):  # a count, written without a decimal point
        return text == str(value)
    if isinstance(value, float):
        return same(float(text), value)
    return text == value


@pytest.mark.parametrize("name, group, read", SPREADSHEETS)
def test_analyze_gives_the_rows_of_the_programs_csv(name, group, read, tmp_path, program):
    """A DataFrame analysed as the program examines the spreadsheet it came from."""
    frame, program_table = spreadsheet(tmp_path, name, group, read)
    expected = program_table("--csv", dtype=str)
    table = torva.analyze(frame, group=group)
    assert len(table) == len(expected)
    keys = ["variable", "test", "figure", "method"]
    assert table[keys].fillna("").values.tolist() == expected[keys].fillna("").values.tolist()
    differing = [(figure, e, v) for figure, e, v in zip(expected["figure"], expected["value"], table["value"])
                 if figure != "title" and not agrees(e, v)]
    assert differing == []


@pytest.mark.parametrize("name, group, read", SPREADSHEETS)
def test_analyze_wide_gives_the_rows_of_the_programs_summary(name, group, read, tmp_path, program):
    frame, program_table = spreadsheet(tmp_path, name, group, read)
    summary = torva.analyze(frame, group=group, wide=True)
    # round_trip: pandas' own float parser may miss the last bit of a 17-digit text.
    expected = program_table("--summary", float_precision="round_trip")
    assert list(summary.columns) == list(expected.columns)
    differing = [(column, e, v) for column in expected.columns if column != "file"
                 for e, v in zip(expected[column], summary[column])
                 if not (same(None if pd.isna(e) else e, None if pd.isna(v) else v) or e == v)]
    assert differing == []


def test_analyze_takes_a_dict_of_samples():
    samples = {"placebo": [412.0, 398, 455, 430, 441], "drug": [466.0, 481, 455, 502, 470, 490]}
    table = torva.analyze(samples, wide=True)
    mw = table[table["test"] == "mannWhitney"].iloc[0]
    r = torva.mann_whitney(samples["placebo"], samples["drug"])
    assert (mw["value"], mw["p"], mw["estimate"]) == (r.U, r.pvalue, r.hodges_lehmann)


def tied_samples(sizes, tie, seed):
    """Samples of the given sizes, integers with the value 5 given to `tie` of them (as
    evenly spread over the samples as they allow), in an order that mixes the tie in."""
    rng = np.random.default_rng(seed)
    samples = [rng.integers(g, 20 + g, n).astype(float) for g, n in enumerate(sizes)]
    share = [tie * n // sum(sizes) for n in sizes]
    share[0] += tie - sum(share)
    for sample, count in zip(samples, share):
        sample[rng.choice(len(sample), count, replace=False)] = 5.0
    return [np.where(s == 5.0, 5.0, s + 0.5) if i % 2 else s for i, s in enumerate(samples)]


def summary_row(summary, variable, test):
    rows = summary[(summary["variable"] == variable) & (summary["test"] == test)]
    assert len(rows) == 1
    return rows.iloc[0]


# Tables beyond every limit of a data file (500 cases, a tie of 200, 10 variables):
# (group sizes, size of the tie).
BEYOND_LIMITS = [((300, 320), 250), ((200, 210, 220), 250), ((12, 15), 3)]


@pytest.mark.parametrize("sizes, tie", BEYOND_LIMITS)
def test_analyze_has_no_limit_of_a_data_file(sizes, tie):
    """Every variable of a table of any size has the p-values of the single tests."""
    labels = [f"g{g + 1}" for g in range(len(sizes))]
    variables = {f"v{i + 1}": tied_samples(sizes, tie, seed=i) for i in range(11)}
    frame = pd.DataFrame({"arm": np.repeat(labels, sizes),
                          **{name: np.concatenate(samples) for name, samples in variables.items()}})
    frame.loc[3, "v2"] = np.nan  # a missing value leaves its case out of that variable alone
    variables["v2"][0] = np.delete(variables["v2"][0], 3)
    summary = torva.analyze(frame, wide=True)
    tidy = torva.analyze(frame)
    assert sorted(set(summary["variable"])) == sorted(variables)
    for name, samples in variables.items():
        n = tidy[(tidy["variable"] == name) & (tidy["test"].isna())]
        assert n[n["figure"] == "valid"]["value"].tolist() == [float(sum(len(s) for s in samples))]
        if len(samples) == 2:
            expected = {"squaredRanks": torva.squared_ranks(*samples), "smirnov": torva.smirnov(*samples),
                        "mannWhitney": torva.mann_whitney(*samples)}
            p_of = {"squaredRanks": "pvalue", "smirnov": "pvalue_dmax", "mannWhitney": "pvalue"}
        else:
            expected = {"squaredRanks": torva.squared_ranks(*samples), "kruskalWallis": torva.kruskal_wallis(*samples),
                        "vanDerWaerden": torva.van_der_waerden(*samples)}
            p_of = {test: "pvalue" for test in expected}
        for test, result in expected.items():
            row = summary_row(summary, name, test)
            assert (row["p"], row["class"]) == (getattr(result, p_of[test]), result.sig_class), (name, test)
    groups = tidy[tidy["variable"].isna() & tidy["figure"].str.startswith("groupSizes")]
    assert groups["value"].tolist() == [float(n) for n in sizes]


@pytest.mark.parametrize("frame, message", [
    (pd.DataFrame({"arm": ["a", "b", "a"], "x": ["1", "two", "3"]}), "neither a number nor missing"),
    (pd.DataFrame({"arm": ["a", "b", "a"], "x": [True, False, True]}), "neither a number nor missing"),
    (pd.DataFrame({"arm": ["a", "b", "a"], "x": ["1", "nan", "3"]}), "neither a number nor missing"),
    (pd.DataFrame({"arm": ["a", None, "b"], "x": [1.0, 2.0, 3.0]}), "group label is missing"),
    (pd.DataFrame({"arm": ["a", "a"], "x": [1.0, 2.0]}), "1 group"),
    (pd.DataFrame({"arm": [f"g{i}" for i in range(16)], "x": np.arange(16.0)}), "16th group"),
    (pd.DataFrame({"arm": ["a", "b"], "x": [1.0, -1e7]}), "at or below"),
])
def test_analyze_refuses_what_no_data_file_could_hold(frame, message):
    with pytest.raises(ValueError, match=message):
        torva.analyze(frame)


def test_analyze_leaves_out_a_case_with_neither_label_nor_value():
    frame = pd.DataFrame({"arm": ["a", "b", None, "a", "b"], "x": [1.0, 2.0, np.nan, 3.0, 4.0]})
    sizes = torva.analyze(frame)
    sizes = sizes[sizes["figure"].str.startswith("groupSizes")]["value"].tolist()
    assert sizes == [2.0, 2.0]

"""examine() gives the program's --json document, analyze() the rows of its --csv and
--summary tables, for the data files and spreadsheets of the source tree."""
import io
import json
import subprocess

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

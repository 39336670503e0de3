"""The package's figures are the program's --json figures bit for bit, on the fixtures,
the examples and a few hundred generated data files: one core behind both."""
import dataclasses

import numpy as np
import pytest

import torva
from conftest import copied, run_json, same
from data_files import THRESHOLDS, generate

GENERATED = 300

# JSON path of a figure in the program's test object -> attribute of the package's result.
PVALUES = [("class", "sig_class"), ("p.value", "pvalue"), ("p.method", "method"),
           ("pApprox.value", "pvalue_approx")]
TWO_GROUP = {
    "mannWhitney": (torva.mann_whitney, [
        ("U", "U"), ("Uprime", "U_prime"), ("Uprime", "statistic"), ("Z", "Z"), *PVALUES,
        ("superiority", "superiority"), ("rankBiserial", "rank_biserial"), ("hodgesLehmann.estimate", "hodges_lehmann"),
        ("hodgesLehmann.lower", "confidence_interval.0"), ("hodgesLehmann.upper", "confidence_interval.1")]),
    # statistic and pvalue are D over all data points and its p-value, as SciPy's;
    # the printed Dmax over 15 classes has its own p-values.
    "smirnov": (torva.smirnov, [
        ("Dmax", "Dmax"), ("probability", "probability"), ("class", "sig_class"), ("D", "D"), ("D", "statistic"),
        ("pD.value", "pvalue"), ("pD.method", "method"), ("p.value", "pvalue_dmax"),
        ("pApprox.value", "pvalue_dmax_approx")]),
    "squaredRanks": (torva.squared_ranks, [("T", "T"), ("T", "statistic"), *PVALUES]),
}
K_GROUP = {
    "squaredRanks": (torva.squared_ranks, [("TSQ", "TSQ"), ("T2", "T2"), ("T2", "statistic"), *PVALUES]),
    "kruskalWallis": (torva.kruskal_wallis, [
        ("H", "H"), ("H", "statistic"), ("epsilonSquared", "epsilon_squared"), *PVALUES]),
    "vanDerWaerden": (torva.van_der_waerden, [("T1", "T1"), ("T1", "statistic"), *PVALUES]),
}


def member(thing, path):
    """thing's member at a dotted path: keys of a dict, attributes, or list positions."""
    for step in path.split("."):
        if thing is None:
            return None
        if isinstance(thing, dict):
            thing = thing[step]
        elif step.isdigit():
            thing = thing[int(step)]
        else:
            thing = getattr(thing, step)
    return thing


def mismatches(expected, result, figures):
    """The figures that differ; a p-value the program has none of has no method either."""
    return [(json_path, member(expected, json_path), member(result, name))
            for json_path, name in figures
            if not (json_path.endswith(".method") and member(expected, json_path) is None)
            and not same(member(expected, json_path), member(result, name))]


def valid_groups(values, sizes, threshold):
    groups, start = [], 0
    for size in sizes:
        groups.append(np.array([x for x in values[start:start + size] if x > threshold]))
        start += size
    return groups


# One-sided: the Kolmogorov-Smirnov statistic is the side's D+ or D-, as SciPy's.
ONE_SIDED_D = {"greater": "Dplus", "less": "Dminus"}
HODGES_LEHMANN = [("hodgesLehmann.estimate", "hodges_lehmann"), ("hodgesLehmann.lower", "confidence_interval.0"),
                  ("hodgesLehmann.upper", "confidence_interval.1"), ("hodgesLehmann.method", "method")]


def bounded(result):
    """The result with the open end of a one-sided interval (an infinity) as no value,
    as the program's document holds it."""
    interval = result.confidence_interval
    if interval is None:
        return result
    return dataclasses.replace(result, confidence_interval=tuple(None if np.isinf(e) else e for e in interval))


def check_variable(variable, groups, alternative="two-sided"):
    """Every figure of one variable's tests; a list of what differs."""
    tests = TWO_GROUP if len(groups) == 2 else K_GROUP
    if variable["outcome"] == "skipped" and any(len(g) == 0 for g in groups):
        return []  # an empty sample is refused (test_errors)
    sided = {} if alternative == "two-sided" or len(groups) > 2 else {"alternative": alternative}
    found = []
    for key, (function, figures) in tests.items():
        expected = variable["tests"][key]
        result = function(*groups, **sided)
        if key == "smirnov" and sided:
            figures = [(ONE_SIDED_D[alternative] if name == "statistic" else path, name) for path, name in figures]
        if key == "mannWhitney":
            result = bounded(result)
        if expected["class"] == "No test" and not result.reason:
            found.append((key, "no reason", result.sig_class))
        found += [(key, *m) for m in mismatches(expected, result, figures)]
    if len(groups) == 2 and variable["outcome"] != "skipped":
        hl = bounded(torva.hodges_lehmann(*groups, **sided))
        found += [("hodges_lehmann", *m) for m in mismatches(variable["tests"]["mannWhitney"], hl, HODGES_LEHMANN)]
    if len(groups) > 2 and variable["tests"]["kruskalWallis"]["dunn"]:
        dunn = torva.dunn(*groups)
        rows = zip(dunn.pairs, dunn.statistic, dunn.pvalue_unadjusted, dunn.pvalue)
        expected = variable["tests"]["kruskalWallis"]["dunn"]
        if len(list(dunn.pairs)) != len(expected):
            found.append(("dunn", "pairs", len(expected), len(list(dunn.pairs))))
        for pair, ((i, j), z, p, holm) in zip(expected, rows):
            found += [("dunn", pair["groups"], *m) for m in mismatches(
                pair, {"i": i, "j": j, "z": z, "p": p, "pHolm": holm},
                [("groups.0", "i"), ("groups.1", "j"), ("z", "z"), ("p", "p"), ("pHolm", "pHolm")])]
    return found


def check_document(document, values_of, alternative="two-sided"):
    """Every examined variable of the document against the package; values_of(file
    entry) gives each variable's entries and the file's group sizes and threshold."""
    differences, checked = [], 0
    for entry in document["files"]:
        if entry["status"] not in ("examined", "stopped"):
            continue
        values, sizes, threshold = values_of(entry)
        for variable in entry["variables"]:
            groups = valid_groups(values[variable["index"] - 1], sizes, threshold)
            assert [len(g) for g in groups] == variable["validPerGroup"], (entry["file"], variable["name"])
            found = check_variable(variable, groups, alternative)
            differences += [(entry["file"], variable["name"], *d) for d in found]
            checked += 1
    return differences, checked


@pytest.fixture(scope="module")
def generated(tmp_path_factory, program):
    folder = tmp_path_factory.mktemp("generated")
    files = {}
    for seed in range(GENERATED):
        data = generate(seed)
        path = folder / f"G{seed:04d}.TVS"
        path.write_bytes(data.text.encode())
        files[str(path)] = data
    return files, run_json(files)


def generated_values(files):
    """values_of for check_document over the generated files, whose values are known."""
    def values_of(entry):
        data = files[entry["file"]]
        entries = [[x for group in data.values[v] for x in group] for v in range(len(data.values))]
        return entries, data.sizes, entry["missingThreshold"]
    return values_of


def test_generated_files_give_the_programs_figures(generated):
    files, document = generated
    differences, checked = check_document(document, generated_values(files))
    assert checked > 2 * GENERATED
    assert differences == []


@pytest.mark.parametrize("alternative", ["less", "greater"])
def test_one_sided_runs_give_the_programs_figures(generated, alternative):
    """--alternative less or greater on the command line, alternative= in the package."""
    files, _ = generated
    document = run_json(files, "--alternative", alternative)
    differences, checked = check_document(document, generated_values(files), alternative)
    assert checked > 2 * GENERATED
    assert differences == []


def test_the_generated_files_reach_every_outcome_and_method(generated):
    """The generator is worth its files: every outcome and p-value method occurs."""
    _, document = generated
    outcomes, methods = set(), set()
    for entry in document["files"]:
        for variable in entry["variables"]:
            outcomes.add(variable["outcome"])
            for test in variable["tests"].values():
                if test.get("p"):
                    methods.add(test["p"]["method"])
    assert outcomes == {"full", "mannWhitneyOnly", "skipped"}
    assert {"exact", "lattice", "chi-square", "normal"} <= methods


def test_read_data_file_gives_the_generated_values(generated):
    files, _ = generated
    for path, data in list(files.items())[:40]:
        read = torva.read_data_file(path)
        entries = [[x for group in data.values[v] for x in group] for v in range(len(data.values))]
        assert [list(map(repr, map(float, row))) for row in read.values] == [list(map(repr, row)) for row in entries]
        assert list(read.group_sizes) == data.sizes
        assert read.missing_threshold == THRESHOLDS[data.mode]


@pytest.mark.parametrize("folder", ["tests/fixtures", "examples"])
def test_fixtures_and_examples_give_the_programs_figures(folder, tmp_path, program):
    document = run_json(copied(folder, "*.TVS", tmp_path))

    def values_of(entry):
        read = torva.read_data_file(entry["file"])
        return read.values, read.group_sizes, read.missing_threshold

    differences, checked = check_document(document, values_of)
    assert checked >= 4
    assert differences == []


def test_permutation_p_values_repeat_the_command_lines_seed(generated):
    """PermutationMethod(n, seed) gives --permutations n --seed seed's p-value (the
    first variable of each file, whose stream the seed starts)."""
    files, document = generated
    chosen = [entry for entry in document["files"] if entry["variables"][0]["outcome"] == "full"][:12]
    permuted = run_json([entry["file"] for entry in chosen], "--permutations", "500", "--seed", "11")
    compared = 0
    for entry in permuted["files"]:
        data = files[entry["file"]]
        groups = valid_groups([x for g in data.values[0] for x in g], data.sizes, entry["missingThreshold"])
        variable = entry["variables"][0]
        tests = TWO_GROUP if len(groups) == 2 else K_GROUP
        for key, (function, _) in tests.items():
            expected = variable["tests"][key]["pMonteCarlo"]
            if expected is None:
                continue
            result = function(*groups, method=torva.PermutationMethod(n_resamples=500, random_state=11))
            if key == "smirnov":  # the permutations are those of the printed Dmax
                value = result.pvalue_dmax_mc
            else:
                assert result.method == "monte-carlo", (entry["file"], key)
                value = result.pvalue
            assert same(expected["value"], value), (entry["file"], key, expected, value)
            interval = result.pvalue_interval or (None, None)  # None where the p-value has no value
            assert [same(expected[e], v) for e, v in zip(("lower", "upper"), interval)] == [True, True]
            compared += 1
    assert compared >= 12

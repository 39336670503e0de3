"""The package against the program run on the same data files: examine() is the
program's --json document, and each function's figures are the document's, bit for bit."""

import json
import os
import subprocess

import numpy as np
import pytest

import torva

SOURCE = os.environ.get("TORVA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
PROGRAM = os.environ.get("TORVA_BINARY", os.path.join(SOURCE, "build", "torva"))
FILES = [os.path.join(SOURCE, "examples", name) for name in ("TWOGROUP", "SEVERAL", "MISSING")]
FILES += [os.path.join(SOURCE, "tests", "fixtures", name[:-4])
          for name in sorted(os.listdir(os.path.join(SOURCE, "tests", "fixtures"))) if name.endswith(".TVS")]


def program_document(path, *options):
    out = subprocess.run([PROGRAM, "--no-results", "-q", "--json", "-", *options, path],
                         capture_output=True, check=False, cwd=os.path.dirname(path))
    return json.loads(out.stdout)


def examined(path):
    document = program_document(path)
    return document["files"][0]


@pytest.mark.parametrize("path", FILES, ids=os.path.basename)
def test_examine_is_the_program_document(path):
    assert torva.examine(path) == program_document(path)


@pytest.mark.parametrize("path", FILES[:3], ids=os.path.basename)
def test_permutations_give_the_program_p_values(path):
    method = torva.PermutationMethod(300, random_state=11)
    assert torva.examine(path, method=method) == program_document(path, "--permutations", "300", "--seed", "11")


def p_value(test):
    return None if test["p"] is None else test["p"]["value"]


def two_group_cases():
    for path in FILES:
        file = examined(path)
        if file["status"] != "examined" or file["groupCount"] != 2:
            continue
        data = torva.read_data_file(path)
        for variable in file["variables"]:
            if variable["outcome"] != "skipped":
                yield pytest.param(data.samples(variable["index"]), variable["tests"],
                                   id=f"{os.path.basename(path)}-{variable['index']}")


def k_group_cases():
    for path in FILES:
        file = examined(path)
        if file["status"] != "examined" or file["groupCount"] < 3:
            continue
        data = torva.read_data_file(path)
        for variable in file["variables"]:
            if variable["outcome"] != "skipped":
                yield pytest.param(data.samples(variable["index"]), variable["tests"],
                                   id=f"{os.path.basename(path)}-{variable['index']}")


@pytest.mark.parametrize("samples,tests", list(two_group_cases()))
def test_two_group_figures_are_the_document(samples, tests):
    mw = torva.mann_whitney(*samples)
    doc = tests["mannWhitney"]
    assert (mw.U, mw.U_prime, mw.Z, mw.sig_class) == (doc["U"], doc["Uprime"], doc["Z"], doc["class"])
    assert (mw.pvalue, mw.method) == (p_value(doc), doc["p"]["method"] if doc["p"] else None) or doc["p"] is None
    assert (mw.superiority, mw.rank_biserial) == (doc["superiority"], doc["rankBiserial"])
    hl = doc["hodgesLehmann"]
    if hl is not None:
        assert mw.hodges_lehmann == hl["estimate"]
        assert mw.confidence_interval == ((hl["lower"], hl["upper"]) if hl["lower"] is not None
                                          or hl["upper"] is not None else None)
    ks, doc = torva.smirnov(*samples), tests["smirnov"]
    assert (ks.Dmax, ks.sig_class, ks.probability, ks.D) == (doc["Dmax"], doc["class"], doc["probability"],
                                                             doc["D"])
    assert ks.pvalue_dmax == (doc["p"]["value"] if doc["p"] else None)
    sr, doc = torva.squared_ranks(*samples), tests["squaredRanks"]
    assert (sr.statistic, sr.sig_class, sr.pvalue) == (doc["T"], doc["class"], p_value(doc))


@pytest.mark.parametrize("samples,tests", list(k_group_cases()))
def test_k_group_figures_are_the_document(samples, tests):
    kw, doc = torva.kruskal_wallis(*samples), tests["kruskalWallis"]
    assert (kw.H, kw.sig_class, kw.pvalue, kw.epsilon_squared) == (doc["H"], doc["class"], p_value(doc),
                                                                  doc["epsilonSquared"])
    if doc["dunn"] is not None:
        d = torva.dunn(*samples)
        assert d.statistic == [pair["z"] for pair in doc["dunn"]]
        assert d.pvalue == [pair["pHolm"] for pair in doc["dunn"]]
    sr, doc = torva.squared_ranks(*samples), tests["squaredRanks"]
    assert (sr.T2, sr.TSQ, sr.sig_class, sr.pvalue) == (doc["T2"], doc["TSQ"], doc["class"], p_value(doc))
    vdw, doc = torva.van_der_waerden(*samples), tests["vanDerWaerden"]
    assert (vdw.T1, vdw.sig_class, vdw.pvalue) == (doc["T1"], doc["class"], p_value(doc))


def test_columns_in_workers_equal_the_columns_one_by_one():
    rng = np.random.default_rng(5)
    x = rng.integers(0, 6, size=(12, 300)).astype(float)
    y = rng.integers(1, 7, size=(10, 300)).astype(float)
    together = torva.mann_whitney(x, y, axis=0, workers=8)
    for j in range(0, 300, 7):
        alone = torva.mann_whitney(x[:, j], y[:, j])
        assert (together.pvalue[j], together.U[j], together.hodges_lehmann[j]) == (
            alone.pvalue, alone.U, alone.hodges_lehmann)

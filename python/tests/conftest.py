"""What the tests share: the source tree, the built program, its JSON document of data
files, and the comparison of figures bit for bit."""
import json
import math
import os
import pathlib
import shutil
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(os.environ.get("TORVA_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
BINARY = pathlib.Path(os.environ.get("TORVA_BINARY", SOURCE_DIR / "build" / "torva"))


def run_json(paths, *options):
    """The program's --json document of a batch run over the data files."""
    run = subprocess.run([str(BINARY), "-q", "--no-results", *options, "--json", "-", *map(str, paths)],
                         capture_output=True, check=False)
    assert run.returncode in (0, 1), run.stderr.decode()
    return json.loads(run.stdout)


def same(expected, actual):
    """Whether a figure of the package is the program's bit for bit: equal doubles with
    equal signs, equal texts, or no value on both sides (None, or NaN in an array)."""
    if expected is None:
        return actual is None or (isinstance(actual, float) and math.isnan(actual))
    if isinstance(expected, str):
        return actual == expected
    return actual is not None and repr(float(expected)) == repr(float(actual))


def copied(folder, pattern, into):
    """The source tree's files of a folder copied into a scratch folder: the fixtures
    ask for companion files, which a run writes beside its data files."""
    paths = []
    for source in sorted((SOURCE_DIR / folder).glob(pattern)):
        shutil.copy(source, into / source.name)
        paths.append(into / source.name)
    return paths


@pytest.fixture(scope="session")
def program():
    if not BINARY.exists():
        pytest.fail(f"the program is not built: {BINARY}")
    return BINARY

#!/usr/bin/env python3
"""Writes the data files of tests/corpus and, given a build of the program, their
expected results file, companion file and piped transcript.

Usage: tools/make_output_corpus.py FOLDER [PROGRAM]

Every file is made from a fixed seed, so the same files come out on every run. The
files cover every missing-data mode, heavy ties, -0.0 beside 0.0, values from 1e-300
to 1e300, every item form of the reader (D exponents, ".5", "5.E1", signs, empty
items), values equal to the bound of validity, exactly 200 equal values, and 201
equal values or deviations, which stop the program. In every analysed variable each
group holds at least three valid values that are not all equal.

With PROGRAM, each file is examined once by piping the answers "NAME", "", "Y", "Y",
"N"; its .TVO, .TVI and the transcript (NAME.out) are kept beside it. A file named
tie_stop_* must end with status 1, every other one with status 0.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

THRESHOLD = {1: 0.0001, 0: -0.0001, -1: -10000000.0}
ANSWERS = "{name}\n\nY\nY\nN\n"


def item_text(rng, value):
    """One of the item forms that read back as value."""
    text = repr(value)
    if text.endswith(".0") and abs(value) < 1e15:
        text = text[:-2]
    form = rng.random()
    if value == 0 and not str(value).startswith("-") and form < 0.2:
        return ""
    if "e" in text and form < 0.4:
        return text.replace("e", rng.choice("DdEe"))
    if text.startswith("0.") and form < 0.6:
        return text[1:]
    if text.startswith("-0.") and form < 0.6:
        return "-" + text[2:]
    if "." not in text and "e" not in text and abs(value) >= 10 and value % 10 == 0 and form < 0.7:
        return text[:-1] + ".E1"
    if value > 0 and form < 0.8:
        return "+" + text
    return text


def missing_value(rng, mode):
    if mode > 0:
        return rng.choice([0.0, -0.0, -1.5, -7.0, THRESHOLD[1], 0.00005])
    if mode == 0:
        return rng.choice([-0.5, -3.0, THRESHOLD[0], -1e300])
    return rng.choice([THRESHOLD[-1], -1e8, -1e300])


def valid_value(rng, kind, mode, spread):
    if kind == "ties":
        return float(rng.randint(1, spread))
    if kind == "zeros":
        if mode <= 0 and rng.random() < spread:
            return rng.choice([0.0, -0.0])
        return round(rng.uniform(0.01, 3), 2)
    if kind == "magnitudes":
        sign = -1 if mode < 0 and rng.random() < 0.3 else 1
        value = sign * rng.uniform(1, 10) * 10.0 ** rng.randint(-300, 299)
        return value if value > -1e7 else -value
    if kind == "decimals":
        return round(rng.uniform(0.001, 100), rng.randint(0, 6)) or 1.0
    if kind == "negatives":
        return round(rng.uniform(-50, 50), 2) if mode < 0 else round(rng.uniform(1, 50), 2)
    return rng.gauss(40, 12) if mode <= 0 else abs(rng.gauss(40, 12)) + 0.01


def group_column(rng, kind, mode, size, missing_share, spread):
    """Values of one group: at least three valid ones, not all equal."""
    while True:
        column = [missing_value(rng, mode) if rng.random() < missing_share
                  else valid_value(rng, kind, mode, spread) for _ in range(size)]
        valid = [x for x in column if x > THRESHOLD[mode]]
        if len(valid) >= 3 and len(set(valid)) >= 2:
            return column


def sizes_for(rng, groups, entries):
    sizes = [3] * groups
    for _ in range(entries - 3 * groups):
        sizes[rng.randrange(groups)] += 1
    return sizes


def write_file(path, title, names, sizes, mode, rows, rng):
    lines = ['"%s"' % title, str(len(names))] + ['"%s"' % n for n in names]
    lines += [str(len(sizes)), ",".join(str(s) for s in sizes), str(mode), "1"]
    for row in rows:
        lines.append(",".join(item_text(rng, x) for x in row))
    with open(path, "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def random_file(rng, name, entries, groups, variables, mode):
    sizes = sizes_for(rng, groups, entries)
    kinds = [rng.choice(["ties", "zeros", "magnitudes", "decimals", "negatives", "gauss"])
             for _ in range(variables)]
    columns = []
    for kind in kinds:
        share = rng.choice([0.0, 0.1, 0.3])
        spread = {"ties": max(4, entries // 120 + 2), "zeros": min(0.5, 120 / entries)}.get(kind, 0)
        column = []
        for size in sizes:
            column += group_column(rng, kind, mode, size, share, spread)
        columns.append(column)
    rows = [[columns[v][j] for v in range(variables)] for j in range(sum(sizes))]
    names = ["%s_%d" % (k.upper()[:4], v + 1) for v, k in enumerate(kinds)]
    return "%s: %d groups, mode %d" % (name, groups, mode), names, sizes, mode, rows


def tie_file(rng, name, equal, deviations):
    """Variable 2 holds `equal` equal values spread over both groups (or, with
    deviations, values whose absolute deviations from the group mean are all equal)."""
    sizes = [210, 210]
    mode = 0
    first = [abs(rng.gauss(30, 8)) for _ in range(420)]
    if deviations:
        second = [(10.0 if j % 2 else 20.0) + (20 if j >= 210 else 0) for j in range(420)]
    else:
        second = [7.0] * equal + [rng.uniform(8, 60) for _ in range(420 - equal)]
        rng.shuffle(second)
        while len(set(second[:210])) < 2 or len(set(second[210:])) < 2:
            rng.shuffle(second)
    third = [rng.uniform(1, 9) for _ in range(420)]
    rows = [[first[j], second[j], third[j]] for j in range(420)]
    return "%s: %d equal" % (name, equal), ["FIRST", "EQUAL", "THIRD"], sizes, mode, rows


def corpus():
    files = []
    everyMode = (1, 0, -1)
    plan = [(500, 2, 10, (0,)), (500, 15, 10, (-1,)), (420, 7, 4, (1,)), (300, 3, 3, everyMode),
            (120, 2, 3, everyMode), (60, 4, 3, everyMode), (45, 15, 2, everyMode),
            (30, 2, 2, everyMode), (24, 5, 3, everyMode), (12, 2, 4, everyMode),
            (200, 10, 3, everyMode), (80, 3, 6, everyMode)]
    for seed, (entries, groups, variables, modes) in enumerate(plan):
        for mode in modes:
            name = "gen_%02d_%s" % (seed, {1: "pos", 0: "zero", -1: "neg"}[mode])
            files.append((name, seed * 10 + mode + 1, lambda rng, n=name, e=entries, g=groups,
                          v=variables, m=mode: random_file(rng, n, e, g, v, m)))
    files.append(("ties_200", 901, lambda rng: tie_file(rng, "ties_200", 200, False)))
    files.append(("tie_stop_values", 902, lambda rng: tie_file(rng, "tie_stop_values", 201, False)))
    files.append(("tie_stop_deviations", 903, lambda rng: tie_file(rng, "tie_stop_deviations", 0, True)))
    return files


def examine(program, folder, name):
    work = tempfile.mkdtemp()
    try:
        shutil.copy(os.path.join(folder, name + ".TVS"), work)
        run = subprocess.run([program], input=ANSWERS.format(name=name).encode(), cwd=work,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        expected = 1 if name.startswith("tie_stop") else 0
        if run.returncode != expected:
            sys.exit("%s ended with status %d" % (name, run.returncode))
        with open(os.path.join(folder, name + ".out"), "wb") as out:
            out.write(run.stdout)
        for extension in (".TVO", ".TVI"):
            if os.path.exists(os.path.join(work, name + extension)):
                shutil.copy(os.path.join(work, name + extension), folder)
    finally:
        shutil.rmtree(work)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, seed, make in corpus():
        rng = random.Random(seed)
        title, names, sizes, mode, rows = make(rng)
        write_file(os.path.join(folder, name + ".TVS"), title, names, sizes, mode, rows, rng)
        if len(sys.argv) > 2:
            examine(sys.argv[2], folder, name)


if __name__ == "__main__":
    main()

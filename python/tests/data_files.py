"""Seeded random data files (.TVS) that the program accepts, with the values each
file holds, and the valid values of a variable's groups."""
import random
from dataclasses import dataclass, field

# The bound a value must exceed to count as data, by missing-data mode.
THRESHOLDS = {1: 0.0001, 0: -0.0001, -1: -10000000.0}
# What marks a missing entry under each mode (an empty item reads as 0).
MISSING = {1: ["", "0", "-3"], 0: ["-1", "-0.5"], -1: ["-10000000", "-1E8"]}


@dataclass
class DataFile:
    text: str
    mode: int
    sizes: list
    # values[v][g]: the values of variable v in group g as the file holds them.
    values: list = field(default_factory=list)

    def valid(self, v):
        """The valid values of variable v, one list per group."""
        bound = THRESHOLDS[self.mode]
        return [[x for x in group if x > bound] for group in self.values[v]]


def _value(rng, style, mode):
    """One item and the value it reads as."""
    if rng.random() < 0.08:
        item = rng.choice(MISSING[mode])
        return item, float(item.replace("E", "e")) if item else 0.0
    if style == "ties":
        item = str(rng.randint(1, 6))
    elif style == "signed":
        item = str(rng.randint(-4, 4))
    elif style == "const":
        item = "7.25"
    elif style == "halves":
        item = repr(rng.randint(1, 40) / 2)
    elif style == "zeros":  # signed zeros: equal values whose sign a figure may carry
        item = rng.choice(["0", "-0.0", "0.5", "-0.5", "1", "-0.0"])
    elif style == "large":  # beyond 99999, with tiny steps
        item = repr(rng.choice([1.0, -1.0]) * rng.choice([123456.5, 1e7, 99999.0, 2.5e12, 1e-7, 3e-300]))
    else:
        item = repr(round(rng.gauss(50, 15), rng.randint(0, 4)))
    return item, float(item)


def _sizes(rng, k):
    if k == 2:
        top = rng.choice([6, 12, 25, 45])
        return [rng.randint(0 if rng.random() < 0.05 else 1, top) for _ in range(k)]
    return [rng.randint(0 if rng.random() < 0.03 else 1, rng.choice([4, 6, 12])) for _ in range(k)]


def generate(seed):
    """A valid data file: 2 to 15 groups, 1 to 4 variables, every missing-data mode,
    ties, signed zeros, constant groups, values far beyond 99999 and far below 1, and
    missing entries; at most 200 entries, so that no tie group passes 200."""
    rng = random.Random(seed)
    k = rng.choice([2, 2, 2, 2, 3, 3, 4, 5, 8, 15])
    nv = rng.randint(1, 4)
    sizes = _sizes(rng, k)
    while sum(sizes) > 200:
        sizes = [s // 2 for s in sizes]
    mode = rng.choice([1, 0, -1])
    lines = ['"File %d",%d' % (seed, nv), ",".join('"V%d"' % (v + 1) for v in range(nv)), str(k),
             ",".join(map(str, sizes)), str(mode), "0"]
    styles = [rng.choice(["plain", "ties", "signed", "const", "halves", "plain", "zeros", "large"]) for _ in range(nv)]
    values = [[[] for _ in range(k)] for _ in range(nv)]
    for g, size in enumerate(sizes):
        for _ in range(size):
            items = []
            for v in range(nv):
                item, x = _value(rng, styles[v], mode)
                items.append(item)
                values[v][g].append(x)
            lines.append(",".join(items))
    return DataFile("\r\n".join(lines) + "\r\n", mode, sizes, values)

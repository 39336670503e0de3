"""torva: exact rank tests for independent samples, by the routines of the TORVA program.

The Mann-Whitney, Kolmogorov-Smirnov and squared-ranks tests of two samples, the
Kruskal-Wallis, Van der Waerden and squared-ranks tests of three to fifteen, Dunn's
comparisons and the Hodges-Lehmann shift, with SciPy's conventions (``statistic`` and
``pvalue``, ``alternative``, ``method``, ``nan_policy``, ``axis``), and the program's
data files and tables. The figures are the program's own, bit for bit.
"""

from ._files import DataFile, analyze, examine, examples_folder, read_data_file
from ._results import (DunnResult, HodgesLehmannResult, KruskalWallisResult, MannWhitneyResult,
                       SmirnovResult, SquaredRanksResult, VanDerWaerdenResult)
from ._tests import (PermutationMethod, dunn, hodges_lehmann, kruskal_wallis, mann_whitney, smirnov,
                     squared_ranks, van_der_waerden)
from ._torva import version as __version__

__all__ = [
    "DataFile", "DunnResult", "HodgesLehmannResult", "KruskalWallisResult", "MannWhitneyResult",
    "PermutationMethod", "SmirnovResult", "SquaredRanksResult", "VanDerWaerdenResult", "analyze", "dunn",
    "examine", "examples_folder", "hodges_lehmann", "kruskal_wallis", "mann_whitney", "read_data_file",
    "smirnov", "squared_ranks", "van_der_waerden",
]

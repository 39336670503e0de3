// Monte Carlo permutation p-values of the three two-group tests, all three read from the
// same random reassignments of the valid values to the groups.
#pragma once

#include <vector>

#include "stats/variable_figures.h"

namespace torva {

// The valid values of a variable in entry order, with what each test scores them by.
struct TwoGroupScores {
  std::vector<double> inFirst;      // 1 for a value of group 1, 0 for one of group 2
  std::vector<double> rank;         // value midranks
  std::vector<double> squaredRank;  // squared deviation midranks; empty unless outcome Full
  std::vector<int> smirnovClass;    // the class 1..15 of the printed Dmax; empty unless Full
};

// Sets pMonteCarlo of the three tests of figures: for a test whose p has a value the
// share of options.permutations reassignments whose statistic is at least as extreme
// as the observed one (|S - E S| for the rank sum and the squared-rank sum, Dmax
// itself; for options.alternative greater S - E S at least and D+, for less S - E S at
// most and D-), with a relative tolerance of 1e-7; for the others no value.
// options.permutations > 0.
void TwoGroupMonteCarlo(const TwoGroupScores& scores, int v, const FigureOptions& options,
                        VariableFigures& figures);

}  // namespace torva

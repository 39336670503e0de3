// Monte Carlo permutation p-values of the three two-group tests, all three read from the
// same random reassignments of the valid values to the groups.
#pragma once

#include <vector>

#include "figures/variable_figures.h"

namespace torva {

// The valid values of a variable in entry order, with what each test scores them by.
struct TwoGroupScores {
  std::vector<double> inFirst;      // 1 for a value of group 1, 0 for one of group 2
  std::vector<double> rank;         // value midranks
  std::vector<double> squaredRank;  // squared deviation midranks; empty unless outcome Full
  std::vector<int> smirnovClass;    // the class 1..15 of the printed Dmax; empty unless Full
};

// TwoGroupMonteCarlo: sets pMonteCarlo of the Mann-Whitney, squared-ranks and
// Kolmogorov-Smirnov tests of figures. For a test whose p has a value it is the
// MonteCarloPValue of the share of options.permutations reassignments whose statistic
// is at least as extreme as the observed one, with a relative tolerance of 1e-7: the
// distance |S - E S| of the rank sum and of the squared-rank sum of group 1 from its
// mean n1 x (mean score), and Dmax itself, formed over the 15 classes of the printed
// Dmax; for options.alternative greater S - E S at least the observed and D+, for less
// S - E S at most and D-, as the exact p-values. For the others it is NoMonteCarloPValue.
//
// Method: a PermutationStream of VariableStreamSeed(options.seed, v) shuffles the group
// labels inFirst by Fisher-Yates, the arrangement carried on from one permutation to
// the next; each arrangement is scored by the three statistics in one pass.
// Inputs: scores of a variable with both groups non-empty, inFirst the observed
// arrangement, rank, squaredRank and smirnovClass as long as inFirst or (the last two)
// empty; v the variable's index; options.permutations > 0; figures with the p of each
// test already set (TwoGroupFigures sets them first).
// Cost: options.permutations x (N draws + 3 N additions + 15 class steps).
void TwoGroupMonteCarlo(const TwoGroupScores& scores, int v, const FigureOptions& options,
                        VariableFigures& figures);

}  // namespace torva

// The Van der Waerden normal-scores test for three or more groups: the value ranks
// become normal scores, and T1 is classed against chi-square values.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/records.h"

namespace torva {

// What the test finds for one variable besides the scores.
struct VanDerWaerdenStatistic {
  TestResult t1;  // T1 and its class; "No test" when all scores are 0
  // The first rank whose probability R / (N + 1) lies outside (0, 1), where the test
  // cannot go on (no T1); the number of ranks when every one lies inside.
  std::size_t firstOutside = 0;
};

// What the test finds for one variable.
struct VanDerWaerdenResult : VanDerWaerdenStatistic {
  std::vector<double> scores;  // the normal score of each rank, 0 where it has none
};

// VanDerWaerdenTest: the Van der Waerden normal-scores test (van der Waerden, 1952;
// Conover, Practical Nonparametric Statistics, 3rd ed., 1999, sec. 5.10).
//   valueRanks: the value ranks of the valid values, pooled over the groups with
//     mid-ranks for ties, the groups one after another, each in entry order.
//   validCounts: the valid values of each group, k = validCounts.size() from 3 to 15,
//     each at least 1, adding up to N = valueRanks.size() (at least 2).
// Each rank R gets the score A = z(R / (N + 1)), z the normal quantile of algorithm
// AS 111 (Beasley and Springer, 1977); T1 = sum over the groups of n_j * mean_j^2,
// divided by S^2 = sum(A^2) / (N - 1). Ranks of a tie ranking always give a
// probability inside (0, 1).
VanDerWaerdenResult VanDerWaerdenTest(std::span<const double> valueRanks, std::span<const int> validCounts);

// The same with the scores written into scores, one per rank, every element
// overwritten. Spans that do not agree in size (scores or the counts against the
// ranks) give no test and leave scores as they were.
VanDerWaerdenStatistic VanDerWaerdenTest(std::span<const double> valueRanks, std::span<const int> validCounts,
                                         std::span<double> scores);

// The probability R / (N + 1) whose normal quantile is rank R's score.
double VanDerWaerdenProbability(double R, int N);

}  // namespace torva

// The exact permutation p-value of a statistic of three or more groups, by enumeration
// of the compositions of the groups by distinct score, within a cost bound.
#pragma once

#include <optional>

#include "stats/k_sample_statistic.h"

namespace torva {

// Method: the network algorithm's layout (Mehta, Patel and Tsiatis 1984, "Exact
// significance testing to establish treatment equivalence with ordered categorical
// data", Biometrics 40, 819-825). The groups are filled one after another with counts
// x_l of each distinct score l, each composition weighted by its multivariate
// hypergeometric probability prod C(left_l, x_l) / C(left, n_j); the last group takes
// what is left. The statistic being an increasing function of Q = sum(S_j^2 / n_j)
// (KSampleQuadraticForm), the compositions whose Q reaches that of
// ReachingStatistic(observed) add up. In the last group filled, Q is convex in the
// group's sum, so a subtree whose sums all fall on one side of the observed Q is
// counted or dropped whole; a margin of 1e-12 of Q leaves the subtrees near the bound
// to the exact comparison.

// The most work the enumeration may take: the tables it may visit (bounded by the
// multinomial N! / (n_1! ... n_k!) and by the group compositions over the distinct
// scores) times the number of distinct scores each table walks through. Every design
// of three groups and at most 15 values (at most 756756 tables of 15 scores) fits.
// Runs well inside it take milliseconds (three groups of 5 untied values 4 ms, nine of
// 1 value 17 ms, three groups of 40 values on three levels under 1 ms).
inline constexpr double kMaxExactWork = 2e7;

// KSampleExactAffordable: whether the enumeration of these scores' design stays within
// kMaxExactWork. The bound is computed from the sizes alone where it settles the
// question (all scores distinct is the worst case, two distinct the best); the scores
// are sorted to count their distinct values only in between. False for k < 2 or N < 1.
bool KSampleExactAffordable(const KSampleScores& scores);

// KSampleExactP: P(statistic >= observed) under random assignment of the N scores to
// groups of the observed sizes, all N! / (n_1! ... n_k!) assignments equally likely,
// ties among the scores as they stand; "reaching" with the relative tolerance of
// ReachingStatistic. No value when the enumeration is not affordable.
// Inputs: scores within the limits of KSampleScores, with the tieSum, sr4 or S2 of the
// observed statistic; observed the statistic as the test formed it.
// Result: in [0, 1], a sum of positive probabilities, each a product of binomial
// ratios in doubles: relative error of the order of N x 1.1e-16; 0 for an observed
// statistic above every arrangement's.
std::optional<double> KSampleExactP(const KSampleScores& scores, double observed);

}  // namespace torva

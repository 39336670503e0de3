// One variable's whole analysis as a pure function: the screening rules, both
// rankings and every test that fits, over the valid values of each group.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/records.h"

namespace torva {

// Why a variable is not analysed (or why only the Mann-Whitney test is done).
enum class SkipReason {
  None,
  NoValues,        // no valid value in any group
  EmptyGroup,      // some group has no valid value
  TooFewValues,    // no group has more than one valid value
  SmallTwoGroups,  // two groups, one with at most 2 valid values: with more than 18 in
                   // the other only the Mann-Whitney test, otherwise none
  GroupCount,      // fewer than 2 or more than kMaxGroups groups
  NotFinite,       // some value is infinite or not a number
};

// What the screening rules decide for the valid counts of a variable's groups.
struct ScreeningVerdict {
  ScreenOutcome outcome = ScreenOutcome::Skip;
  SkipReason reason = SkipReason::None;  // None for Full; SmallTwoGroups for MannWhitneyOnly
};

// ScreenGroups: which tests fit the valid counts of k groups, checked in this order:
// no valid value at all, a group without one, no group of more than one, and with two
// groups one of at most 2 (the Mann-Whitney test alone when the other has more than
// 18, otherwise none). Any other design of 2 to kMaxGroups groups gets every test.
ScreeningVerdict ScreenGroups(std::span<const int> validCounts);

struct AnalysisOptions {
  // The upper bound of the last Kolmogorov-Smirnov class. The program passes the
  // largest entry of the variable, valid or not, and never below 0; without it the
  // largest valid value is taken, and never below 0.
  std::optional<double> smirnovTop;
};

// Everything AnalyseVariable finds for one variable. Values, ranks and scores are per
// valid value, the groups one after another, each in entry order; the vectors of a
// step not taken are empty.
struct VariableAnalysis {
  ScreenOutcome outcome = ScreenOutcome::Skip;
  SkipReason skipReason = SkipReason::None;
  std::vector<int> validCounts;  // per group
  int N = 0;                     // all valid values
  int n_min = 0;                 // the fewest and the most valid values of a group
  int n_max = 0;
  std::vector<double> values;
  std::vector<double> groupMeans;      // per group; Full only
  std::vector<double> deviationRanks;  // ranks of |x - group mean|; Full only
  std::vector<double> valueRanks;      // ranks of the values over all groups
  std::vector<double> normalScores;    // Van der Waerden scores; three or more groups
  std::vector<double> squaredRankSums; // per group, sums of squared deviation ranks; Full only
  double deviationTieSum = 0;          // sum of t^3 - t of each ranking
  double valueTieSum = 0;
  double sr4 = 0;                      // sum of fourth powers of the deviation ranks; with ties only
  int largestDeviationTie = 0;         // members of each ranking's largest tie group
  int largestValueTie = 0;
  TestStatistics statistics;           // the tests not done hold kNoTestValue and "No test"
  // The Kolmogorov-Smirnov classes (two groups, Full): bounds[0] the lowest value,
  // bounds[1..15] the upper bounds, cumulative[g][j] group g + 1's share up to bounds[j].
  std::array<double, 16> smirnovBounds{};
  std::array<std::array<double, 16>, 2> smirnovCumulative{};
  // The flags of the closing notes.
  bool smirnovClassUndefined = false;   // Dmax classed "Undef. "
  bool mannWhitneyTablesUsed = false;   // the exact tables gave the Mann-Whitney class
  bool criticalHUnavailable = false;    // H classed "Undef. "
  bool chiSquareSmallGroups = false;    // chi-square classes of groups under 5 values
  // The first value whose Van der Waerden probability fell outside (0, 1); N when none.
  std::size_t probabilityOutsideAt = 0;
};

// AnalyseVariable: screens a variable (ScreenGroups), ranks it and runs every test
// that fits, in the program's order. Two groups: the squared-ranks test for equal
// dispersion (Conover, 1999, sec. 5.3), the Kolmogorov-Smirnov test (sec. 6.3) and the
// Mann-Whitney test (sec. 5.1); three or more: the squared-ranks test, the
// Kruskal-Wallis test (sec. 5.2) and the Van der Waerden test (sec. 5.10).
//   groups: the valid values of each group in entry order, any number of them.
//   options: see AnalysisOptions.
// The deviations are taken from each group's mean, its value exactly when all its
// values are equal; the deviation ranking and the value ranking give mid-ranks for
// ties (RankWithTies), with no limit on the size of a tie group. Nothing is printed.
VariableAnalysis AnalyseVariable(const std::vector<std::vector<double>>& groups,
                                 const AnalysisOptions& options = {});

// The same over the valid values of all groups one after another (each group in entry
// order) and the count of each group, which must add up to the number of values.
VariableAnalysis AnalyseVariable(std::span<const double> values, std::span<const int> validCounts,
                                 const AnalysisOptions& options = {});

// The same into a record of an earlier variable, whose vectors keep their storage: a
// caller that analyses variable after variable spares their allocation and zeroing.
// Every field is set anew; the record's earlier contents have no bearing on the result.
// values and validCounts must not lie in the record's own vectors.
void AnalyseVariable(std::span<const double> values, std::span<const int> validCounts, const AnalysisOptions& options,
                     VariableAnalysis& into);

}  // namespace torva

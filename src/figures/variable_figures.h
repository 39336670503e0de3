// The figures the new outputs report beside the printed statistics of one variable:
// p-values with their methods, effect sizes with intervals, pairwise comparisons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "stats/alternative.h"
#include "stats/hodges_lehmann.h"
#include "stats/p_value.h"

namespace torva {

struct VariableFigures {
  std::array<std::optional<double>, kMaxGroups + 1> medianPerGroup{};  // of the valid values
  // Two groups; the p-values and the interval for this alternative.
  Alternative alternative = Alternative::TwoSided;
  TestFigures mannWhitney;
  // p, pApprox and pMonteCarlo for the printed Dmax, or for a one-sided alternative
  // for its D+ or D- on the same classes.
  TestFigures smirnov;
  TestFigures squaredRanks;
  std::optional<double> D;  // the ordinary two-sample statistic over all data points
  std::optional<double> Dplus;   // max (F1 - F2) over all data points
  std::optional<double> Dminus;  // max (F2 - F1)
  PValue pD;                     // of D, or of D+ (greater) or D- (less)
  ShiftEstimate hodgesLehmann;
  std::optional<double> superiority;
  std::optional<double> rankBiserial;
  // Three or more groups (squaredRanks above holds the k-group form).
  TestFigures kruskalWallis;
  TestFigures vanDerWaerden;
  std::optional<double> epsilonSquared;
  std::vector<DunnPair> dunn;
};

struct FigureOptions {
  std::int64_t permutations = 0;  // 0: no Monte Carlo p-values
  std::uint64_t seed = 0;
  Alternative alternative = Alternative::TwoSided;  // of the two-group tests
  double confidenceLevel = kDefaultConfidenceLevel;  // of the Hodges-Lehmann interval, in (0, 1)
};

// The printed statistics of a variable as its tests found them; a test not done has
// the label kNoTest.
struct PrintedStatistics {
  TestResult squaredRanks;   // T or T1 (two groups), T2 (three or more)
  TestResult mannWhitney;    // Z (two groups)
  TestResult smirnov;        // Dmax (two groups)
  TestResult kruskalWallis;  // H (three or more groups)
  TestResult vanDerWaerden;  // T1 (three or more groups)
};

// One variable as its figures read it. The valid values lie in entry order, the
// groups one after another from group 1, groupSizes[g - 1] of group g; every other
// span holds one entry per valid value in the same layout, so that the sums the
// figures form run in entry order as the printed tests formed theirs. The ranks are
// midranks among all valid values (1..N, ties sharing their mean); the spans are read
// only and must outlive the call.
struct FigureInput {
  int v = 1;  // the variable's number, which picks its Monte Carlo stream
  ScreenOutcome outcome = ScreenOutcome::Skip;
  std::span<const double> values;
  std::span<const int> groupSizes;         // k = 2..kMaxGroups groups, none empty unless Skip
  std::span<const double> valueRanks;      // midranks of the values among all; unless Skip
  std::span<const double> deviationRanks;  // midranks of |x - group mean|; outcome Full
  std::span<const double> normalScores;    // the Van der Waerden test's; three or more groups, Full
  double valueTieSum = 0;      // sum of t^3 - t over the ties of the valid values
  double deviationTieSum = 0;  // the same over the ties of the deviations (outcome Full)
  PrintedStatistics statistics;
  // Two groups, outcome Full, read only for the Monte Carlo p-values and a one-sided
  // alternative: the classes of the printed Dmax, b[0] the smallest valid value and b[j]
  // the upper bound of class j = 1..15.
  std::array<double, 16> smirnovClassBounds{};
};

// The valid values of each group of a two-group variable, ascending: those of group g
// from values[start[g]] to values[start[g + 1]], sorted once for all the figures.
struct SortedGroups {
  std::vector<double> values;
  std::array<std::size_t, kMaxGroups + 2> start{};
};

std::span<const double> SortedGroup(const SortedGroups& sorted, int g);

// ComputeVariableFigures: the figures of one variable.
//
// Computes, from the input's spans and printed statistics:
//   every variable    the median of each group's valid values (the middle one, or the
//                     mean of the two middle ones);
//   two groups        for the Mann-Whitney test (U = R1 - n1 (n1 + 1) / 2) the exact
//                     two-sided p of the rank sum by the shift algorithm (Streitberg
//                     and Roehmel 1986) over the doubled midranks, else the normal
//                     approximation of R's wilcox.test (tie-corrected variance,
//                     continuity correction); the probability of superiority
//                     A = U / (n1 n2) and the rank-biserial 2 A - 1; the Hodges-Lehmann
//                     shift with its interval at options.confidenceLevel (Hodges and
//                     Lehmann 1963).
//                     With outcome Full also the squared-ranks test (Conover 1999,
//                     sec. 5.3), exact over 4 r^2 of the deviation ranks or by its
//                     tie-corrected normal deviate, and for the printed Dmax the
//                     lattice tail without ties (Hodges 1957; Schroer and Trenkler
//                     1995) and Kolmogorov's limiting tail, beside the ordinary
//                     statistic D over all data points with its exact p given the ties.
//   three or more     for the squared-ranks T2, Kruskal-Wallis H and Van der Waerden T1
//                     the exact permutation p (network algorithm of Mehta, Patel and
//                     Tsiatis 1984), else and beside it the chi-square p with k - 1
//                     degrees of freedom; epsilon squared H / (N - 1), held in [0, 1];
//                     Dunn's (1964) pairwise z of the mean ranks with Holm's (1979)
//                     adjustment.
//   with permutations the Monte Carlo p of each test from options.permutations random
//                     reassignments of the values to groups of the observed sizes,
//                     drawn from the variable's own stream of options.seed, with the
//                     99 % Clopper-Pearson interval.
//   one-sided         with options.alternative less or greater, every two-group p for
//                     that side alone, from the same distributions: the tail P(S <= s)
//                     or P(S >= s) of the rank sum and of the squared-rank sum, the
//                     normal tail with that side's continuity correction, D- or D+ on
//                     the classes of the printed Dmax (lattice walk, Smirnov's limit
//                     exp(-2 m n D^2 / (m + n)), the reassignments) and over all data
//                     points with the ties; the Hodges-Lehmann one-sided bound.
//
// Inputs and limits: the spans as FigureInput describes them, 2 to kMaxGroups groups
// and fewer than 2^31 values in all; their sizes are otherwise bounded by memory only
// (a few copies of the values, 32-bit counts for the group sort). A test whose printed
// statistic is kNoTest, or whose scores have no spread, gets no p-value. The exact
// methods keep within documented bounds on their work and give way to the
// approximation beyond them: the shift algorithm kShiftCostBound (2e7: sample size x
// scores x sums), the lattice walks kSmirnovLatticeCells (1e6 cells m n; beyond it
// the lattice tail of Dmax has no value and D takes the limiting p), the k-sample
// enumeration kMaxExactWork (2e7 tables x distinct scores), the exact Hodges-Lehmann
// interval both groups below 50 values without ties. The Monte Carlo p-values take
// options.permutations times the number of values.
//
// Result: the figures; for a skipped variable the group medians only, and for an input
// whose spans disagree (group count out of range, sizes that do not add up to the
// values, scores missing for the outcome) no figures at all.
VariableFigures ComputeVariableFigures(const FigureInput& input, const FigureOptions& options);

// The two halves of ComputeVariableFigures, by group count, which fill in figures
// (not called for Skip).
void TwoGroupFigures(const FigureInput& input, const SortedGroups& sorted, const FigureOptions& options,
                     VariableFigures& figures);
void KGroupFigures(const FigureInput& input, const FigureOptions& options, VariableFigures& figures);

}  // namespace torva

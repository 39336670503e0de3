// The records of a p-value and its method, a Monte Carlo p-value, a shift estimate and a
// pairwise comparison: what the statistics routines return beside a statistic.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace torva {

// How a p-value was found: Exact, from the whole permutation distribution given the
// ties (ShiftAlgorithmP, SmirnovTies, KSampleExactP, and the exact Hodges-Lehmann
// interval); Normal, from a standardised statistic (TwoSidedNormalP); ChiSquare,
// ChiSquareUpperP with k - 1 degrees of freedom; Lattice, SmirnovTailP of a Dmax read
// as if untied; Limiting, KolmogorovLimitP; MonteCarlo, the share of random
// reassignments (MonteCarloPValue).
enum class PMethod { Exact, Normal, ChiSquare, Lattice, Limiting, MonteCarlo };

// PMethodName: "exact", "normal", "chi-square", "lattice", "limiting", "monte-carlo",
// the names the outputs write; "exact" for a value outside the enumeration.
std::string_view PMethodName(PMethod method);

// A p-value; no value where the test or its distribution is not defined (a test not
// done, no spread, too few values), the method then says which one would have served.
struct PValue {
  std::optional<double> value;
  PMethod method = PMethod::Exact;
};

// A Monte Carlo permutation p-value with its 99 % Clopper-Pearson interval
// (MonteCarloPValue), and the permutations and seed that drew it; no value and no
// interval for a test not done (NoMonteCarloPValue).
struct MonteCarloP {
  std::optional<double> value;
  std::optional<double> lower;
  std::optional<double> upper;
  std::int64_t permutations = 0;
  std::uint64_t seed = 0;
};

// The p-values of one test: the best the program has for the printed statistic, the
// large-sample approximation, and with permutations asked for, the Monte Carlo one.
struct TestFigures {
  PValue p;
  PValue pApprox;
  std::optional<MonteCarloP> pMonteCarlo;
};

// The Hodges-Lehmann shift (median of all differences group 1 - group 2) with its
// confidence interval (HodgesLehmann, 95 % by default), or its one-sided bound with
// the open end without a value; method Exact or Normal, the interval's.
struct ShiftEstimate {
  std::optional<double> estimate;
  std::optional<double> lower;
  std::optional<double> upper;
  PMethod method = PMethod::Exact;
};

// Dunn's comparison of groups i < j (DunnComparisons): z, its two-sided normal p-value,
// and that p Holm-adjusted over all pairs; no values where the ranks have no spread.
struct DunnPair {
  int i = 0;
  int j = 0;
  std::optional<double> z;
  std::optional<double> p;
  std::optional<double> pHolm;
};

}  // namespace torva

// The records of a p-value and its method, a Monte Carlo p-value, a shift estimate and a
// pairwise comparison: what the statistics routines return beside a statistic.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace torva {

// How a p-value was found.
enum class PMethod { Exact, Normal, ChiSquare, Lattice, Limiting, MonteCarlo };

// "exact", "normal", "chi-square", "lattice", "limiting", "monte-carlo".
std::string_view PMethodName(PMethod method);

// A p-value; no value where the test or its distribution is not defined (a test not
// done, no spread, too few values), the method then says which one would have served.
struct PValue {
  std::optional<double> value;
  PMethod method = PMethod::Exact;
};

// A Monte Carlo permutation p-value with its 99 % confidence interval.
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
// 95 % confidence interval.
struct ShiftEstimate {
  std::optional<double> estimate;
  std::optional<double> lower;
  std::optional<double> upper;
  PMethod method = PMethod::Exact;
};

// Dunn's comparison of groups i < j: z, its two-sided normal p-value, Holm-adjusted.
struct DunnPair {
  int i = 0;
  int j = 0;
  std::optional<double> z;
  std::optional<double> p;
  std::optional<double> pHolm;
};

}  // namespace torva

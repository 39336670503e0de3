// The two-sample Kolmogorov-Smirnov test: Dmax over 15 classes spanning the data,
// its exact null probability by a lattice walk, and its significance class.
#pragma once

#include <array>
#include <span>

#include "intake/records.h"

namespace torva {

// What the test finds for one variable.
struct SmirnovResult {
  TestResult dmax;                  // Dmax and its class
  double probability = kNoTestValue;  // 100 times P(D < Dmax) under the null hypothesis
  bool classUndefined = false;      // the class is "Undef. ": noteSmirnovSigUndefined
  std::array<double, 16> bounds{};  // b[0] the lowest value, b[1..15] the classes' upper bounds
  // cumulative[g][j]: the share of group g + 1's values at or below b[j], j = 1..15.
  std::array<std::array<double, 16>, 2> cumulative{};
};

// SmirnovTest: the two-sample Kolmogorov-Smirnov test (Smirnov, 1939; Conover,
// Practical Nonparametric Statistics, 3rd ed., 1999, sec. 6.3) on 15 equal-width
// classes spanning the data.
//   group1, group2: the valid values of each group, each at least one, any number.
//   top: the upper bound of the last class. The program passes the largest entry of
//     the variable, valid or not, and never below 0 (SmirnovClassBounds).
// The classes run from the smallest value of both groups to top in 15 equal steps.
// Dmax is the largest difference of the groups' cumulative relative frequencies at
// the class bounds; its probability is exact, by a walk over the lattice of paths;
// the class comes from the table of equal sizes up to 40, the large-sample values
// of equal sizes, or of sizes above 79 and 99; otherwise "Undef. ".
SmirnovResult SmirnovTest(std::span<const double> group1, std::span<const double> group2, double top);

// The classes from lowest to top: b[0] = lowest, b[j] the upper bound of class
// j = 1..15, formed as b[1] + (j - 1) width, b[15] = top.
std::array<double, 16> SmirnovClassBounds(double lowest, double top);

// The classes of variable x's test as the program forms them: from the smallest valid
// entry (0 when none is) to the largest entry, valid or not, and never below 0.
std::array<double, 16> SmirnovClassBounds(const Column& x, int entryCount, double missingThreshold);

// SmirnovProb: 100 times the null probability that the two-sample statistic of groups
// of m and n values (each at least 1) stays below d, by the exact walk over the
// lattice of the C(m + n, m) equally likely paths (Hodges, 1957).
double SmirnovProb(int m, int n, double d);

}  // namespace torva
